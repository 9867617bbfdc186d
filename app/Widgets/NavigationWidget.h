/*
 * Declares a navigation column that keeps its mode pages and application containers in maps keyed
 * by string. Both maps hold guarded pointers, so when Qt deletes a widget its entry turns null
 * while the key stays, and a key that is found does not prove a live widget.
 */
#pragma once

#include "FrameworkGuiContextUser.h"

#include <Shared/Localization/TranslatableWidget.h>
#include <Utilities/ApplicationPlugins/ApplicationPluginInterface.h>

#include <QMap>
#include <QPointer>
#include <QSet>
#include <QVariant>

#include <memory>

namespace Utilities {
class AbstractButtonsToAttributeValueMapper;
class BindingAttributeWrapper;
class BindingNotificationWrapper;
} // namespace Utilities

namespace Ui {
class NavigationWidget;
}

namespace Widgets {

class ControlWidgetContainer;

// The left-hand column of the main window: the applications in a tool box (complete mode) or the
// active one alone (single mode), or a narrow bar of application icons (collapsed style). Mode,
// style and the active application live in "gui.navigation".
class NavigationWidget : public Shared::Localization::TranslatableWidget,
                         public FrameworkGuiContextUser
{
    Q_OBJECT

public:
    explicit NavigationWidget(QWidget *parent);
    // Defined out of line because m_ui's deleter needs the complete Ui::NavigationWidget, which is
    // only declared here.
    ~NavigationWidget() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

    void switchNavigationModeWidget();
    void updateActiveApplication();
    // Test the result before each later use: it turns null as soon as the container is deleted.
    QPointer<ControlWidgetContainer> getControlWidgetContainer(
        const Utilities::ApplicationPlugins::ApplicationPluginInterfacePtr &application,
        bool create);

Q_SIGNALS:
    void navigationModeChanged();

public Q_SLOTS:
    void onApplicationEnableChanged(QVariant application, QString strApplicationPath,
                                    QVariant newValue);
    // Qt's connectSlotsByName matches this name to the object toolBoxApplications and its signal
    // currentChanged at run time, so renaming either side still compiles but loses that
    // connection. QToolBox reports index -1 when no page is current.
    void on_toolBoxApplications_currentChanged(int index);
    void on_toolButtonNavigationExpand_clicked();
    void onNavigationNotification();
    void onRetranslateUi();

private:
    void watchToolBox();
    void insertToolBoxPage(
        const Utilities::ApplicationPlugins::ApplicationPluginInterfacePtr &application,
        ControlWidgetContainer *container);
    void addCollapsedContainer(
        const Utilities::ApplicationPlugins::ApplicationPluginInterfacePtr &application);
    Utilities::ApplicationPlugins::ApplicationPluginInterfacePtr
    findApplication(const QString &identification);

    std::unique_ptr<Ui::NavigationWidget> m_ui;
    // Unlike m_ui, a shared_ptr stores its deleter on creation, so a forward declaration is enough
    // here.
    std::shared_ptr<Utilities::BindingNotificationWrapper> m_notifications;
    std::shared_ptr<Utilities::BindingAttributeWrapper> m_attributes;
    std::shared_ptr<Utilities::AbstractButtonsToAttributeValueMapper> m_activeMapper;
    QMap<QString, QPointer<QWidget>> m_modePages;
    QMap<QString, QPointer<ControlWidgetContainer>> m_controlContainers;
    QSet<QString> m_disabledApplications;
};

} // namespace Widgets
