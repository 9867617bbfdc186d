#pragma once

#include <Bramlet/Notification/NotificationPoints.h>
#include <Bramlet/Notification/ThreadPool.h>
#include <Bramlet/Notification/utils/NotificationHandleProvider.h>

#include <tuple>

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
    // Whether the handle's handler takes the value and serial of a report.
    bool takesSerial() const;

    // Each queues the handler call of the reported point.
    void notifyCreate(const QString &path, const CreatePoint &point, const bool &result) const;
    void notifyUpdate(const QString &path, const UpdatePoint &point, const UpdateResult &result,
                      const QVariant &oldValue, const QVariant &newValue) const;
    void notifyDelete(const QString &path, const DeletePoint &point, const bool &result) const;

    // The arguments of the handler calls of one reported point, shared by the calls of one
    // dispatch; the trailing value and serial go only to the handlers that take them.
    using CreateArguments = std::tuple<QString, CreatePoint, bool, QVariant, quint64>;
    using UpdateArguments =
        std::tuple<QString, UpdatePoint, UpdateResult, QVariant, QVariant, quint64>;
    using DeleteArguments = std::tuple<QString, DeletePoint, bool>;
    // The same, adding the call to a list that the dispatch queues at once.
    void addCreateCall(ThreadPool::HandlerCalls &calls,
                       const std::shared_ptr<const CreateArguments> &arguments) const;
    void addUpdateCall(ThreadPool::HandlerCalls &calls,
                       const std::shared_ptr<const UpdateArguments> &arguments) const;
    void addDeleteCall(ThreadPool::HandlerCalls &calls,
                       const std::shared_ptr<const DeleteArguments> &arguments) const;

private:
    // Nothing when the handle is gone, is of another notification type or is not active.
    template<typename Arguments>
    void addHandlerCall(const int &type, ThreadPool::HandlerCalls &calls,
                        const std::shared_ptr<const Arguments> &arguments) const;

    std::weak_ptr<utils::NotificationHandleProvider> m_handle;
    // Only looked at, never locked, when the connection goes: locking could make this the
    // last owner of the handle inside a registration's locks.
    std::weak_ptr<Interfaces::NotificationHandleInterface> m_innerHandle;
    // The inner handle as the queue of its calls, the notification type of its class (0 for
    // a class without a queue), the call of its handler with a report's arguments and its
    // isActive. Calls go straight to it: the handle's wrapper only ever hands out this inner
    // handle, and invalidates it when it is invalidated or released.
    std::weak_ptr<utils::HandlerCallQueue> m_queue;
    int m_queueType = 0;
    utils::HandlerCallQueue::Call m_call = nullptr;
    bool (*m_isActive)(const utils::HandlerCallQueue &) = nullptr;
    bool m_takesSerial = false;
    QString m_uuid;
};

} // namespace Bramlet::Notification
