/*
 * Declares a locking front for a provider's examiner registrations: create, update and delete,
 * with serial variants for create and update. Both members are fixed at construction, so the
 * object has no changing state of its own, and the lock guards what lies behind the provider.
 */
#pragma once

#include <Bramlet/Notification/Interfaces/NotificationInterface.h>
#include <Bramlet/Notification/utils/NotificationProvider.h>

// The forward declaration is enough for a pointer member; the source file includes the full type,
// which QWriteLocker needs.
class QReadWriteLock;

namespace Bramlet::Notification::utils {

// The notification interface a repository hands out: every operation runs under the
// repository's lock, held for writing.
class WrappedNotificationProvider : public Interfaces::NotificationInterface
{
public:
    // The caller keeps ownership of the lock, which must outlive this object.
    WrappedNotificationProvider(const NotificationProvider::Ptr &provider, QReadWriteLock *lock);
    ~WrappedNotificationProvider() override;

    std::shared_ptr<Interfaces::NotificationHandleInterface>
    registerCreateExaminer(const QString &path, const CreateHandler &handler,
                           const CreatePoint &point) override;
    std::shared_ptr<Interfaces::NotificationHandleInterface>
    registerUpdateExaminer(const QString &path, const UpdateHandler &handler,
                           const UpdatePoint &point) override;
    std::shared_ptr<Interfaces::NotificationHandleInterface>
    registerDeleteExaminer(const QString &path, const DeleteHandler &handler,
                           const DeletePoint &point) override;
    bool unregisterCreateExaminer(const QString &uuid) override;
    bool unregisterUpdateExaminer(const QString &uuid) override;
    bool unregisterDeleteExaminer(const QString &uuid) override;
    std::shared_ptr<Interfaces::NotificationHandleInterface>
    registerSerialCreateExaminer(const QString &path, const SerialCreateHandler &handler,
                                 const CreatePoint &point) override;
    std::shared_ptr<Interfaces::NotificationHandleInterface>
    registerSerialUpdateExaminer(const QString &path, const SerialUpdateHandler &handler,
                                 const UpdatePoint &point) override;

private:
    const NotificationProvider::Ptr m_provider;
    // Read before the lock is held, which works because the pointer never changes after
    // construction.
    QReadWriteLock *const m_lock;
};

} // namespace Bramlet::Notification::utils
