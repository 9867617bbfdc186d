/*
 * Puts one lock around the registering and unregistering of examiners. Each operation takes the
 * lock for writing, forwards its arguments unchanged and returns the provider's result; the locker
 * lets go only when the method returns, after that result has been built. No registration is
 * recorded here, so the provider remains the one place that knows them.
 */
#include "WrappedNotificationProvider.h"

#include <QReadWriteLock>

namespace Bramlet::Notification::utils {

// The provider must not be null, since the methods dereference it unchecked. With a null lock,
// QWriteLocker does nothing and the calls run unguarded.
WrappedNotificationProvider::WrappedNotificationProvider(const NotificationProvider::Ptr &provider,
                                                         QReadWriteLock *lock)
    : m_provider(provider), m_lock(lock)
{}

WrappedNotificationProvider::~WrappedNotificationProvider() = default;

std::shared_ptr<Interfaces::NotificationHandleInterface>
WrappedNotificationProvider::registerCreateExaminer(const QString &path,
                                                    const CreateHandler &handler,
                                                    const CreatePoint &point)
{
    // A thread that already holds this lock gets through only if the lock is recursive and held
    // for writing; with a read lock held it would block on itself.
    QWriteLocker locker(m_lock);
    // The handle comes straight from the provider; nothing is added here that would make later
    // calls on it take m_lock.
    return m_provider->registerCreateExaminer(path, handler, point);
}

std::shared_ptr<Interfaces::NotificationHandleInterface>
WrappedNotificationProvider::registerUpdateExaminer(const QString &path,
                                                    const UpdateHandler &handler,
                                                    const UpdatePoint &point)
{
    QWriteLocker locker(m_lock);
    return m_provider->registerUpdateExaminer(path, handler, point);
}

std::shared_ptr<Interfaces::NotificationHandleInterface>
WrappedNotificationProvider::registerDeleteExaminer(const QString &path,
                                                    const DeleteHandler &handler,
                                                    const DeletePoint &point)
{
    QWriteLocker locker(m_lock);
    return m_provider->registerDeleteExaminer(path, handler, point);
}

bool WrappedNotificationProvider::unregisterCreateExaminer(const QString &uuid)
{
    QWriteLocker locker(m_lock);
    return m_provider->unregisterCreateExaminer(uuid);
}

bool WrappedNotificationProvider::unregisterUpdateExaminer(const QString &uuid)
{
    QWriteLocker locker(m_lock);
    return m_provider->unregisterUpdateExaminer(uuid);
}

bool WrappedNotificationProvider::unregisterDeleteExaminer(const QString &uuid)
{
    QWriteLocker locker(m_lock);
    return m_provider->unregisterDeleteExaminer(uuid);
}

std::shared_ptr<Interfaces::NotificationHandleInterface>
WrappedNotificationProvider::registerSerialCreateExaminer(const QString &path,
                                                          const SerialCreateHandler &handler,
                                                          const CreatePoint &point)
{
    QWriteLocker locker(m_lock);
    // Differs from registerCreateExaminer in the handler type and the provider method called, not
    // in the locking.
    return m_provider->registerSerialCreateExaminer(path, handler, point);
}

std::shared_ptr<Interfaces::NotificationHandleInterface>
WrappedNotificationProvider::registerSerialUpdateExaminer(const QString &path,
                                                          const SerialUpdateHandler &handler,
                                                          const UpdatePoint &point)
{
    QWriteLocker locker(m_lock);
    return m_provider->registerSerialUpdateExaminer(path, handler, point);
}

} // namespace Bramlet::Notification::utils
