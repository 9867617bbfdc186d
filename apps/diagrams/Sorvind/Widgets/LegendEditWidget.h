/*
 * Declares a settings widget without slots or public methods of its own, since its behaviour is
 * set up entirely in the constructor.
 */
#pragma once

#include <Shared/Localization/TranslatableWidget.h>

#include <Utilities/GuiContextVisitor.h>

#include <memory>

namespace Shared::Diagrams::Specification {
class LegendSpecification;
}
namespace Ui {
class LegendEditWidget;
}

namespace Widgets {

// The "Show legend" check box, bound to legend/enabled.
class LegendEditWidget : public Shared::Localization::TranslatableWidget,
                         public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    LegendEditWidget(
        const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
        const std::shared_ptr<const Shared::Diagrams::Specification::LegendSpecification>
            &specification,
        QWidget *parent);
    // Defined in the source file, where the form class is complete; std::unique_ptr cannot delete
    // the type that is only forward declared here.
    ~LegendEditWidget() override;

private:
    std::unique_ptr<Ui::LegendEditWidget> m_ui;
    std::shared_ptr<const Shared::Diagrams::Specification::LegendSpecification> m_specification;
};

} // namespace Widgets
