/*
 * Declares a widget whose two slots flip the navigation's mode and style through attribute
 * wrappers it owns.
 */
#pragma once

#include "FrameworkGuiContextUser.h"

#include <Shared/Localization/TranslatableWidget.h>

#include <memory>

namespace Utilities {
class AttributeWrapper;
}

namespace Ui {
class NavigationSelectionWidget;
}

namespace Widgets {

// The collapse and mode buttons below a control widget container.
class NavigationSelectionWidget : public Shared::Localization::TranslatableWidget,
                                  public FrameworkGuiContextUser
{
    Q_OBJECT

public:
    explicit NavigationSelectionWidget(QWidget *parent);
    // Defined in the source file, where the types behind the unique_ptr members are complete.
    ~NavigationSelectionWidget() override;

public Q_SLOTS:
    // setupUi() connects both slots by name: on_, the button's object name, then _clicked.
    void on_toolButtonNavigationType_clicked();
    void on_toolButtonNavigationCollapse_clicked();

private:
    std::unique_ptr<Ui::NavigationSelectionWidget> m_ui;
    std::unique_ptr<Utilities::AttributeWrapper> m_mode;
    std::unique_ptr<Utilities::AttributeWrapper> m_style;
};

} // namespace Widgets
