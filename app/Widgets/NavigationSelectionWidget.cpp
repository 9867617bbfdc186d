/*
 * Turns clicks on two buttons into writes to the navigation's mode and style attributes, to which
 * the widgets bound to the same paths then react.
 */
#include "NavigationSelectionWidget.h"

#include "ui_NavigationSelectionWidget.h"

#include "ApplicationPaths.h"

#include <Utilities/AttributeWrapper.h>

namespace Widgets {

NavigationSelectionWidget::NavigationSelectionWidget(QWidget *parent)
    : TranslatableWidget(parent,
                         [this] {
                             if (m_ui)
                                 m_ui->retranslateUi(this);
                         })
    , FrameworkGuiContextUser()
    , m_ui(std::make_unique<Ui::NavigationSelectionWidget>())
{
    // Both attributes are made before setupUi(), which connects the clicked slots by name, so a
    // slot does not meet a null wrapper.
    m_mode = std::make_unique<Utilities::AttributeWrapper>(NavigationModePath(*this),
                                                           Bramlet::Notification::AnyUpdatePoint);
    m_style = std::make_unique<Utilities::AttributeWrapper>(NavigationStylePath(*this),
                                                            Bramlet::Notification::AnyUpdatePoint);
    m_ui->setupUi(this);
}

NavigationSelectionWidget::~NavigationSelectionWidget() = default;

void NavigationSelectionWidget::on_toolButtonNavigationType_clicked()
{
    // Complete becomes single; any other value, an unknown one included, becomes complete.
    m_mode->setValue(m_mode->getValue<QString>() == QLatin1String("complete")
                         ? QStringLiteral("single")
                         : QStringLiteral("complete"));
}

void NavigationSelectionWidget::on_toolButtonNavigationCollapse_clicked()
{
    // Collapsed becomes normal, and anything else becomes collapsed.
    m_style->setValue(m_style->getValue<QString>() == QLatin1String("collapsed")
                          ? QStringLiteral("normal")
                          : QStringLiteral("collapsed"));
}

} // namespace Widgets
