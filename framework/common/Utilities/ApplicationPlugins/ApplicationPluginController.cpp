#include "ApplicationPluginController.h"

namespace Utilities::ApplicationPlugins {

ApplicationPluginController::ApplicationPluginController(QObject *parent) : QObject(parent)
{
    qRegisterMetaType<ApplicationEvent>(
        "Utilities::ApplicationPlugins::ApplicationPluginController::ApplicationEvent");
}

ApplicationPluginController::~ApplicationPluginController() = default;

ApplicationPluginController::ApplicationEvent
ApplicationPluginController::getLastEventByType(const ApplicationEventType &type) const
{
    return m_lastEvents.value(type);
}

void ApplicationPluginController::postApplicationEvent(const ApplicationEvent &event)
{
    ApplicationEvent accepted = event;
    if (!processApplicationEvent(accepted))
        return;
    m_lastEvents.insert(accepted.type, accepted);
    Q_EMIT applicationEvent(accepted);
}

bool ApplicationPluginController::processApplicationEvent(ApplicationEvent &)
{
    return true;
}

ApplicationPluginControllerPtr::ApplicationPluginControllerPtr() = default;

ApplicationPluginControllerPtr::ApplicationPluginControllerPtr(
    ApplicationPluginController *controller)
    : m_controller(controller, [](ApplicationPluginController *owned) {
        if (owned)
            owned->deleteLater();
    })
{}

ApplicationPluginControllerPtr::ApplicationPluginControllerPtr(
    const ApplicationPluginControllerPtr &other) = default;

ApplicationPluginControllerPtr::ApplicationPluginControllerPtr(
    ApplicationPluginControllerPtr &&other) noexcept = default;

ApplicationPluginControllerPtr &
ApplicationPluginControllerPtr::operator=(const ApplicationPluginControllerPtr &other) = default;

ApplicationPluginControllerPtr &ApplicationPluginControllerPtr::operator=(
    ApplicationPluginControllerPtr &&other) noexcept = default;

ApplicationPluginControllerPtr::~ApplicationPluginControllerPtr() = default;

ApplicationPluginController *ApplicationPluginControllerPtr::get() const
{
    return m_controller.get();
}

ApplicationPluginController *ApplicationPluginControllerPtr::operator->() const
{
    return m_controller.get();
}

ApplicationPluginControllerPtr::operator bool() const
{
    return m_controller != nullptr;
}

bool ApplicationPluginControllerPtr::operator==(const ApplicationPluginControllerPtr &other) const
{
    return m_controller == other.m_controller;
}

bool ApplicationPluginControllerPtr::operator!=(const ApplicationPluginControllerPtr &other) const
{
    return !(*this == other);
}

} // namespace Utilities::ApplicationPlugins
