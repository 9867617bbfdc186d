/*
 * Forwards calls to an inner handle through two references: a strong one, which invalidation
 * drops, and a weak one, which the state queries lock. Queries can therefore still reach the inner
 * handle after invalidation while another owner keeps it alive, whereas the setters need the
 * strong reference.
 */
#include "WrappedNotificationHandle.h"

namespace Bramlet::Notification::utils {

WrappedNotificationHandle::WrappedNotificationHandle(
    const std::shared_ptr<Interfaces::NotificationHandleInterface> &handle)
    : m_handle(handle), m_weakHandle(handle), m_uuid(handle ? handle->getUuid() : QString())
{}

WrappedNotificationHandle::~WrappedNotificationHandle()
{
    invalidate();
}

void WrappedNotificationHandle::invalidate()
{
    std::shared_ptr<Interfaces::NotificationHandleInterface> handle;
    {
        QWriteLocker locker(&m_lock);
        // Taken from the weak reference, so a repeated call, such as the destructor's after an
        // explicit one, still reaches an inner handle that others own.
        handle = m_weakHandle.lock();
        m_handle.reset();
    }
    // Outside the lock: the inner handle waits for a running handler call, and that handler
    // may read this wrapper.
    if (handle)
        handle->invalidate();
}

std::shared_ptr<Interfaces::NotificationHandleInterface>
WrappedNotificationHandle::lockedHandle() const
{
    QReadLocker locker(&m_lock);
    // The returned shared pointer keeps the inner handle alive while the caller uses it without
    // the lock.
    return m_weakHandle.lock();
}

bool WrappedNotificationHandle::isValid() const
{
    const auto handle = lockedHandle();
    return handle && handle->isValid();
}

int WrappedNotificationHandle::getNotificationType() const
{
    const auto handle = lockedHandle();
    return handle ? handle->getNotificationType() : 0;
}

bool WrappedNotificationHandle::isActive() const
{
    const auto handle = lockedHandle();
    return handle && handle->isActive();
}

QString WrappedNotificationHandle::getUuid() const
{
    // Needs no lock, because m_uuid is const.
    return m_uuid;
}

QString WrappedNotificationHandle::getPath() const
{
    const auto handle = lockedHandle();
    return handle ? handle->getPath() : QString();
}

bool WrappedNotificationHandle::setActive(const bool &active)
{
    // Held through the inner call, so invalidate() cannot drop m_handle midway.
    QWriteLocker locker(&m_lock);
    return m_handle && m_handle->setActive(active);
}

void WrappedNotificationHandle::setFailuresHeard(const bool &heard)
{
    QWriteLocker locker(&m_lock);
    if (m_handle)
        m_handle->setFailuresHeard(heard);
}

void WrappedNotificationHandle::setCalledOnWriter(const bool &onWriter)
{
    QWriteLocker locker(&m_lock);
    if (m_handle)
        m_handle->setCalledOnWriter(onWriter);
}

std::shared_ptr<Interfaces::NotificationHandleInterface>
WrappedNotificationHandle::getNotificationHandle() const
{
    // Returns null once invalidated, even if the weak reference still locks.
    QReadLocker locker(&m_lock);
    return m_handle;
}

} // namespace Bramlet::Notification::utils
