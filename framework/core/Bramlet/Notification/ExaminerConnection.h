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
    // Whether an update report with the result queues a call: the handle is an active update
    // handle, and the update succeeded or the handle hears failures.
    bool hearsUpdate(const UpdateResult &result) const;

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
    using SharedCreateArguments = utils::HandlerCallQueue::ArgumentsOf<CreateArguments>;
    using SharedUpdateArguments = utils::HandlerCallQueue::ArgumentsOf<UpdateArguments>;
    using SharedDeleteArguments = utils::HandlerCallQueue::ArgumentsOf<DeleteArguments>;
    // The same, adding the call to a list that the dispatch queues at once. Each added call
    // owns one reference of the arguments, which the dispatch counts in before it queues the
    // list.
    void addCreateCall(ThreadPool::HandlerCalls &calls, SharedCreateArguments &arguments) const;
    void addUpdateCall(ThreadPool::HandlerCalls &calls, SharedUpdateArguments &arguments) const;
    void addDeleteCall(ThreadPool::HandlerCalls &calls, SharedDeleteArguments &arguments) const;

private:
    // Nothing when the handle has no queue, is of another notification type or is not active.
    template<typename Arguments>
    void addHandlerCall(const int &type, ThreadPool::HandlerCalls &calls,
                        utils::HandlerCallQueue::ArgumentsOf<Arguments> &arguments) const;

    std::weak_ptr<utils::NotificationHandleProvider> m_handle;
    // Only looked at, never locked, when the connection goes: locking could make this the
    // last owner of the handle inside a registration's locks.
    std::weak_ptr<Interfaces::NotificationHandleInterface> m_innerHandle;
    // The queue of the inner handle's calls, the notification type of its class (0 for a
    // class without a queue) and the call of its handler with a report's arguments. Calls go
    // straight to it: the handle's wrapper only ever hands out this inner handle, and
    // invalidates it when it is invalidated or released. The queue outlives the handle and
    // does not keep it alive.
    std::shared_ptr<utils::HandlerCallQueue> m_queue;
    int m_queueType = 0;
    utils::HandlerCallQueue::Call m_call = nullptr;
    bool m_takesSerial = false;
    QString m_uuid;
};

} // namespace Bramlet::Notification
