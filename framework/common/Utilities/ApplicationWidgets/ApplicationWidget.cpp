#include "ApplicationWidget.h"

#include <Shared/Logging/Log.h>

#include <Utilities/ApplicationWidgets/DeleteEventProvider.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryBackendInterface.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QEvent>

namespace Utilities::ApplicationWidgets {

const QString ApplicationWidget::ControlWidgetType = QStringLiteral("control");
const QString ApplicationWidget::MainWidgetType = QStringLiteral("main");
const QString ApplicationWidget::SettingsWidgetType = QStringLiteral("settings");

ApplicationWidget::ApplicationWidget(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                     const QString &applicationIdentification,
                                     const QString &widgetKind, QWidget *parent)
    : TranslatableWidget(parent, [this] { retranslateUi(); })
    , GuiContextVisitor(context)
    , m_applicationIdentification(applicationIdentification)
    , m_widgetKind(widgetKind)
{
    const auto appConfig = getAppConfig();
    if (!appConfig)
        return;
    const QString backendType = QStringLiteral("object_properties");
    if (!appConfig->getBackendTypes().contains(backendType)) {
        MODULE_LOG().warning() << "ApplicationWidget::ApplicationWidget() no support for "
                               << backendType
                               << " backends within the repository, falling back to raw object "
                                  "mapper instances";
        return;
    }
    if (const auto backends = appConfig->getBackendInterface()) {
        const QString path =
            getAttributePath(Shared::GuiContexts::Widgets, applicationIdentification, widgetKind);
        // Waits until the backend has read the widget: the create task holds the widget by a
        // plain pointer, which must not outlive it.
        backends->createBackend(
            backendType, path,
            {QVariant::fromValue<QObject *>(this), QString(), Bramlet::AppConfig::ReadWriteAccess},
            Bramlet::Notification::PostCreate);
    }
}

ApplicationWidget::~ApplicationWidget()
{
    for (const DeleteEventRegistration &registration : qAsConst(m_deleteEventRegistrations)) {
        if (const auto provider = registration.provider.lock())
            provider->unregisterDeleteEventConsumer(registration.consumer);
    }
}

QString ApplicationWidget::getApplicationIdentification() const
{
    return m_applicationIdentification;
}

QString ApplicationWidget::getWidgetType() const
{
    return m_widgetKind;
}

bool ApplicationWidget::installApplicationPluginController(
    const ApplicationPlugins::ApplicationPluginControllerPtr &controller)
{
    if (!controller)
        return false;
    if (m_controller)
        disconnect(m_controller.get(),
                   &ApplicationPlugins::ApplicationPluginController::applicationEvent, this,
                   &ApplicationWidget::handleApplicationEvent);
    m_controller = controller;
    connect(m_controller.get(), &ApplicationPlugins::ApplicationPluginController::applicationEvent,
            this, &ApplicationWidget::handleApplicationEvent);
    return true;
}

ApplicationPlugins::ApplicationPluginControllerPtr
ApplicationWidget::getApplicationPluginController()
{
    return m_controller;
}

bool ApplicationWidget::registerDeleteEventProvider(
    const std::shared_ptr<DeleteEventProvider> &provider)
{
    if (!provider)
        return false;
    const QString consumer = provider->registerDeleteEventConsumer([this] { handleDeleteEvent(); });
    m_deleteEventRegistrations.append({provider, consumer});
    return true;
}

bool ApplicationWidget::unregisterDeleteEventProvider(
    const std::shared_ptr<DeleteEventProvider> &provider)
{
    QStringList consumers;
    for (const DeleteEventRegistration &registration : qAsConst(m_deleteEventRegistrations)) {
        const auto registered = registration.provider.lock();
        if (registered && registered == provider) {
            registered->unregisterDeleteEventConsumer(registration.consumer);
            consumers << registration.consumer;
        }
    }
    const int before = m_deleteEventRegistrations.size();
    m_deleteEventRegistrations.erase(
        std::remove_if(m_deleteEventRegistrations.begin(), m_deleteEventRegistrations.end(),
                       [&consumers](const DeleteEventRegistration &registration) {
                           return consumers.contains(registration.consumer);
                       }),
        m_deleteEventRegistrations.end());
    return m_deleteEventRegistrations.size() != before;
}

void ApplicationWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange && parentWidget())
        retranslateUi();
    TranslatableWidget::changeEvent(event);
}

void ApplicationWidget::handleApplicationEvent(
    const ApplicationPlugins::ApplicationPluginController::ApplicationEvent &)
{}

void ApplicationWidget::handleDeleteEvent()
{}

void ApplicationWidget::retranslateUi()
{}

ApplicationControlWidget::ApplicationControlWidget(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const QString &applicationIdentification, QWidget *parent)
    : ApplicationWidget(context, applicationIdentification, ControlWidgetType, parent)
{}

ApplicationMainWidget::ApplicationMainWidget(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const QString &applicationIdentification, QWidget *parent)
    : ApplicationWidget(context, applicationIdentification, MainWidgetType, parent)
{}

ApplicationSettingsWidget::ApplicationSettingsWidget(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const QString &applicationIdentification, QWidget *parent)
    : ApplicationWidget(context, applicationIdentification, SettingsWidgetType, parent)
{}

} // namespace Utilities::ApplicationWidgets
