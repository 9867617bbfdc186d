#pragma once

#include <Shared/Localization/TranslatableWidget.h>

#include <Utilities/GuiContextVisitor.h>

#include <memory>

namespace Shared::Diagrams::Specification {
class GridSpecification;
}
namespace Ui {
class GridEditWidget;
}

namespace Widgets {

// Switches the major and minor lines of one grid through its attributes; the minor box shows
// only while major lines are on.
class GridEditWidget : public Shared::Localization::TranslatableWidget,
                       public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    GridEditWidget(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                   const std::shared_ptr<const Shared::Diagrams::Specification::GridSpecification>
                       &specification,
                   QWidget *parent);
    ~GridEditWidget() override;

    void retranslateUi();

private Q_SLOTS:
    void on_chkEnableMajorGrid_clicked(bool checked);

private:
    void drawIcon();

    std::unique_ptr<Ui::GridEditWidget> m_ui;
    std::shared_ptr<const Shared::Diagrams::Specification::GridSpecification> m_specification;
};

} // namespace Widgets
