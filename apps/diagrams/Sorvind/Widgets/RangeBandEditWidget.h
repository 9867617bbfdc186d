/*
 * Declares a widget that holds its band weakly and its specification as a shared constant, so it
 * can outlive the band but keeps the specification alive.
 */
#pragma once

#include <Shared/Localization/TranslatableWidget.h>

#include <Utilities/GuiContextVisitor.h>

#include <QPointer>

#include <memory>

namespace Shared::Diagrams::Specification {
class RangeBandSpecification;
}
namespace ToolsProvider::utils::RangeBand {
class RangeBand;
}
namespace Ui {
class RangeBandEditWidget;
}

namespace Widgets {

// Switches one range band on and off in the settings panel; acts on the band only.
class RangeBandEditWidget : public Shared::Localization::TranslatableWidget,
                            public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    RangeBandEditWidget(
        const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
        const std::shared_ptr<const Shared::Diagrams::Specification::RangeBandSpecification>
            &specification,
        const QPointer<ToolsProvider::utils::RangeBand::RangeBand> &band, QWidget *parent);
    // Defined in the source file, since deleting the form needs its complete type.
    ~RangeBandEditWidget() override;

    void retranslateUi();

private:
    std::unique_ptr<Ui::RangeBandEditWidget> m_ui;
    std::shared_ptr<const Shared::Diagrams::Specification::RangeBandSpecification> m_specification;
    // Becomes null when the band is destroyed; the widget never deletes the band itself.
    QPointer<ToolsProvider::utils::RangeBand::RangeBand> m_band;
};

} // namespace Widgets
