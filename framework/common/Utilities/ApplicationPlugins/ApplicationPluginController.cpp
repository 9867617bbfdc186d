#include "ApplicationPluginController.h"

#include <QMutexLocker>
#include <QThread>

namespace Utilities::ApplicationPlugins {

ApplicationPluginController::ApplicationPluginController(QObject *parent) : QObject(parent)
{}

ApplicationPluginController::~ApplicationPluginController() = default;

ApplicationPluginController::ApplicationEvent
ApplicationPluginController::getLastEventByType(const ApplicationEventType &type) const
{
    QMutexLocker lock(&m_mutex);
    return m_lastEvents.value(type);
}

void ApplicationPluginController::postApplicationEvent(const ApplicationEvent &event)
{
    bool scheduleBroadcast = false;
    if (!accept(event, scheduleBroadcast))
        return;
    if (QThread::currentThread() == thread())
        broadcastAccepted();
    else if (scheduleBroadcast)
        QMetaObject::invokeMethod(this, &ApplicationPluginController::broadcastAccepted,
                                  Qt::QueuedConnection);
}

bool ApplicationPluginController::acceptApplicationEvent(const ApplicationEvent &event)
{
    bool scheduleBroadcast = false;
    if (!accept(event, scheduleBroadcast))
        return false;
    if (scheduleBroadcast)
        QMetaObject::invokeMethod(this, &ApplicationPluginController::broadcastAccepted,
                                  Qt::QueuedConnection);
    return true;
}

bool ApplicationPluginController::accept(const ApplicationEvent &event, bool &scheduleBroadcast)
{
    ApplicationEvent accepted = event;
    if (!processApplicationEvent(accepted))
        return false;
    QMutexLocker lock(&m_mutex);
    m_lastEvents.insert(accepted.type, accepted);
    m_unbroadcast.append(accepted);
    scheduleBroadcast = !m_broadcastScheduled;
    m_broadcastScheduled = true;
    return true;
}

void ApplicationPluginController::broadcastAccepted()
{
    for (;;) {
        ApplicationEvent next;
        {
            QMutexLocker lock(&m_mutex);
            if (m_unbroadcast.isEmpty()) {
                m_broadcastScheduled = false;
                return;
            }
            next = m_unbroadcast.takeFirst();
        }
        Q_EMIT applicationEvent(next);
    }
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
