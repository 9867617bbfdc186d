#pragma once

#include "FrameworkGuiContextUser.h"

#include <Shared/Localization/TranslatableWidget.h>

#include <memory>

namespace Utilities {
class BindingAttributeWrapper;
class BindingNotificationWrapper;
} // namespace Utilities

namespace Ui {
class ControlWidgetContainer;
}

namespace Widgets {

// Holds the control widget of the active application while the navigation's mode and style match
// its own. An empty identification makes the single-mode container, which follows whatever
// application is active and shows it in a header button.
class ControlWidgetContainer : public Shared::Localization::TranslatableWidget,
                               public FrameworkGuiContextUser
{
    Q_OBJECT

public:
    ControlWidgetContainer(const QString &applicationIdentification, const QString &mode,
                           const QString &style, QWidget *parent);
    ~ControlWidgetContainer() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

public Q_SLOTS:
    void onNavigationNotification();

private:
    std::unique_ptr<Ui::ControlWidgetContainer> m_ui;
    const QString m_applicationIdentification;
    const QString m_mode;
    const QString m_style;
    std::shared_ptr<Utilities::BindingNotificationWrapper> m_notifications;
    std::shared_ptr<Utilities::BindingAttributeWrapper> m_attributes;
};

} // namespace Widgets
