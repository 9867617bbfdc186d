#pragma once

#include <Bramlet/Notification/NotificationPoints.h>
#include <Bramlet/Notification/utils/NotificationHandleProvider.h>

namespace Bramlet::Notification {

// Links an examiner to one handle without keeping the handle alive, and turns a reported
// point into one handler call on the notification thread pool.
class ExaminerConnection
{
public:
    using Ptr = std::shared_ptr<ExaminerConnection>;

    explicit ExaminerConnection(const std::shared_ptr<utils::NotificationHandleProvider> &handle);
    virtual ~ExaminerConnection();

    // The uuid of the linked handle, read when the connection was made; empty when the handle
    // had no inner handle then.
    QString getUuid() const;

    void notifyCreate(const QString &path, const CreatePoint &point, const bool &result) const;
    void notifyUpdate(const QString &path, const UpdatePoint &point, const UpdateResult &result,
                      const QVariant &oldValue, const QVariant &newValue) const;
    void notifyDelete(const QString &path, const DeletePoint &point, const bool &result) const;

private:
    template<typename F, typename... Args> void queueHandlerCall(const Args &...args) const;

    std::weak_ptr<utils::NotificationHandleProvider> m_handle;
    // Only looked at, never locked, when the connection goes: locking could make this the
    // last owner of the handle inside a registration's locks.
    std::weak_ptr<Interfaces::NotificationHandleInterface> m_innerHandle;
    QString m_uuid;
};

} // namespace Bramlet::Notification
