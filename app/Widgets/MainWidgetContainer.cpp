/*
 * Switches a stack of pages to the main widget of the active application. Updates of the status
 * and active attributes arrive through the notification wrapper and run
 * onNavigationNotification(), which looks the application up and adds its widget to the stack the
 * first time it is needed. Without an application the stack returns to its first page. The focus
 * is corrected after the switch.
 */
#include "MainWidgetContainer.h"

#include "ui_MainWidgetContainer.h"

#include "ApplicationPaths.h"
#include "GetApplications.h"
#include "Widgets/NavigationTabOrder.h"

#include <Shared/Widgets/CurrentPageSize.h>

#include <Utilities/ApplicationWidgets/ApplicationWidget.h>
#include <Utilities/BindingAttributeWrapper.h>
#include <Utilities/BindingNotificationWrapper.h>
#include <Utilities/CoreLibrary.h>

#include <QStackedWidget>

namespace Widgets {
namespace {

// Deferred deletion lets a wrapper finish delivering the signal during which it is released.
void MainWidgetContainerDeleteLater(QObject *object)
{
    if (object)
        object->deleteLater();
}

} // namespace

MainWidgetContainer::MainWidgetContainer(QWidget *parent)
    : TranslatableWidget(parent,
                         [this] {
                             if (m_ui)
                                 m_ui->retranslateUi(this);
                         })
    , FrameworkGuiContextUser()
    , m_ui(std::make_unique<Ui::MainWidgetContainer>())
    , m_notifications(new Utilities::BindingNotificationWrapper(), &MainWidgetContainerDeleteLater)
    , m_attributes(new Utilities::BindingAttributeWrapper(), &MainWidgetContainerDeleteLater)
{
    m_ui->setupUi(this);
    Shared::Widgets::SizeStackToCurrentPage(m_ui->applicationWidgets);
    connect(m_notifications.get(), &Utilities::BindingNotificationWrapper::updateSuccessful, this,
            &MainWidgetContainer::onNavigationNotification);
    const QList<QPair<QString, QString>> bindings = {
        {QStringLiteral("status"), GuiStatusPath(*this)},
        {QStringLiteral("active"), NavigationActivePath(*this)},
    };
    for (const auto &binding : bindings) {
        m_attributes->addBinding(binding.first, binding.second,
                                 Bramlet::Notification::AnyUpdatePoint);
        m_notifications->addBinding(binding.first, binding.second);
    }
}

MainWidgetContainer::~MainWidgetContainer() = default;

void MainWidgetContainer::onNavigationNotification()
{
    const auto status = m_attributes->get(QStringLiteral("status"));
    if (!status || status->getValue<QString>() != QLatin1String("ready"))
        return;

    const auto active = m_attributes->get(QStringLiteral("active"));
    const auto application =
        active ? GetApplicationByIdentification(active->getValue<QString>(), *this,
                                                Utilities::GetAppConfigRepositoryInterface())
               : Utilities::ApplicationPlugins::ApplicationPluginInterfacePtr();
    // A missing active attribute and an identification that finds no application end up here
    // alike.
    if (!application) {
        m_ui->applicationWidgets->setCurrentIndex(0);
        // Called after the switch, because the check goes by which widgets are visible now.
        KeepFocusOnShownWidget(m_ui->applicationWidgets->currentWidget());
        return;
    }
    const QPointer<Utilities::ApplicationWidgets::ApplicationWidget> main =
        application->getWidgetByType(Utilities::Main);
    // An application without a main widget leaves the page shown before in place.
    if (!main)
        return;
    // addWidget() makes the stack the widget's parent; the check keeps later updates from adding
    // the widget again.
    if (m_ui->applicationWidgets->indexOf(main) < 0)
        m_ui->applicationWidgets->addWidget(main);
    m_ui->applicationWidgets->setCurrentWidget(main);
    KeepFocusOnShownWidget(main);
}

} // namespace Widgets
