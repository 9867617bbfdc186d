#pragma once

#include "FrameworkGuiContextUser.h"

#include <Shared/Localization/TranslatableWidget.h>

#include <memory>

namespace Utilities {
class BindingAttributeWrapper;
class BindingNotificationWrapper;
} // namespace Utilities

namespace Ui {
class MainWidgetContainer;
}

namespace Widgets {

// The main area: the active application's main widget, or the main application's own pages.
class MainWidgetContainer : public Shared::Localization::TranslatableWidget,
                            public FrameworkGuiContextUser
{
    Q_OBJECT

public:
    explicit MainWidgetContainer(QWidget *parent);
    ~MainWidgetContainer() override;

public Q_SLOTS:
    void onNavigationNotification();

private:
    std::unique_ptr<Ui::MainWidgetContainer> m_ui;
    std::shared_ptr<Utilities::BindingNotificationWrapper> m_notifications;
    std::shared_ptr<Utilities::BindingAttributeWrapper> m_attributes;
};

} // namespace Widgets
