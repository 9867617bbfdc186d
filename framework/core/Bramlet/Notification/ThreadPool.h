#pragma once

#include <Bramlet/Notification/Observer.h>

#include <QElapsedTimer>
#include <QMutex>
#include <QThread>
#include <QThreadPool>

#include <deque>
#include <unordered_map>

namespace Shared::Hierarchy {
class HierarchyNode;
}

namespace Bramlet::Notification {

class CreateTask;
class UpdateTask;
class DeleteTask;

namespace Interfaces {
class NotificationHandleInterface;
}

// A pool that runs the change tasks of one repository, or the handler calls of both
// repositories (the notification pool). It counts the runnables queued and not yet started,
// grows and shrinks with that count, and can refuse new work. Every runnable is deleted by the
// pool once it has run; clear() deletes the queued ones at once, which wakes the writers that
// wait for a dropped task.
class BRAMLET_EXPORT ThreadPool : public QThreadPool
{
    Q_OBJECT

public:
    using NodeWeakPtr = std::weak_ptr<Shared::Hierarchy::HierarchyNode>;
    using CreateTaskFactory = std::function<std::unique_ptr<CreateTask>(
        const NodeWeakPtr &, const QString &, const QVariant &, const CreatePoint &)>;
    using UpdateTaskFactory = std::function<std::unique_ptr<UpdateTask>(
        const NodeWeakPtr &, const QVariant &, const UpdatePoint &)>;
    using DeleteTaskFactory = std::function<std::unique_ptr<DeleteTask>(
        const NodeWeakPtr &, const QString &, const DeletePoint &)>;

    // The number of runnables accepted and not yet started.
    class RunnableCounter
    {
    public:
        QAtomicInt count{0};
    };
    template<typename T> class RunnableWrapper;
    class HandlerRunnable;

    ThreadPool(const QString &name, const CreateTaskFactory &createFactory,
               const UpdateTaskFactory &updateFactory, const DeleteTaskFactory &deleteFactory,
               const int &requestedMinimum, const int &disabled);
    ThreadPool(const ThreadPool &other, const QString &name);
    ~ThreadPool() override;

    // The task pool of a repository, refusing tasks until the repository enables it; its
    // tasks are made by the provider's members.
    template<typename Provider, typename MakeCreate, typename MakeUpdate, typename MakeDelete>
    static std::unique_ptr<ThreadPool>
    CreateRepositoryPool(const QString &name, Provider *provider, MakeCreate makeCreate,
                         MakeUpdate makeUpdate, MakeDelete makeDelete)
    {
        return std::make_unique<ThreadPool>(
            name,
            [provider, makeCreate](const auto &...args) {
                return (provider->*makeCreate)(args...);
            },
            [provider, makeUpdate](const auto &...args) {
                return (provider->*makeUpdate)(args...);
            },
            [provider, makeDelete](const auto &...args) {
                return (provider->*makeDelete)(args...);
            },
            QThread::idealThreadCount(), 1);
    }

    // The larger of the ideal thread count and 2.
    static int getMinimumThreadCount();

    static ThreadPool *getNotificationThreadPool();
    // Switches handler calls on, or off: then queued calls are dropped and running ones are
    // waited for.
    static void setNotificationProcessingEnabled(const bool &enabled);

    // Each returns the task's observer, or null when no task was started. The point is the
    // synchronization point the writer waits for.
    CreateObserver::Ptr startCreateTask(const NodeWeakPtr &node, const QString &path,
                                        const QVariant &value, const CreatePoint &point);
    UpdateObserver::Ptr startUpdateTask(const NodeWeakPtr &node, const QVariant &value,
                                        const UpdatePoint &point);
    DeleteObserver::Ptr startDeleteTask(const NodeWeakPtr &node, const QString &path,
                                        const DeletePoint &point);

    void disableTaskProcessing();
    int enableTaskProcessing();
    bool isTaskProcessingEnabled() const;

    // Sizing before a task is started.
    void adjustThreadCount();
    // Sizing before a handler call is started.
    void adjustHandlerThreadCount();
    // Queues one handler call of the handle. The calls of one handle run one after the other,
    // in the order they were queued.
    void startHandlerCall(const std::shared_ptr<Interfaces::NotificationHandleInterface> &handle,
                          const std::function<void()> &call);

private:
    template<typename Task, typename TaskObserver>
    std::shared_ptr<TaskObserver> startTask(std::unique_ptr<Task> task);
    void startCounted(QRunnable *runnable);
    // Runs the calls queued for the handle until none is left, or handler calls are refused.
    void drainHandlerCalls(const void *handle, quint64 drain);
    // Forgets the handle's queue, unless a later drain has taken it over.
    void dropHandlerCalls(const void *handle, quint64 drain);

    // The calls waiting behind the running (or queued) drain of a handle.
    struct HandlerCalls
    {
        quint64 drain = 0;
        std::deque<std::function<void()>> calls;
    };
    QMutex m_handlerCallsMutex;
    std::unordered_map<const void *, HandlerCalls> m_handlerCalls;
    quint64 m_lastDrain = 0;

    QMutex m_sizingMutex;
    QElapsedTimer m_shrinkTimer;
    const QString m_name;
    const CreateTaskFactory m_createFactory;
    const UpdateTaskFactory m_updateFactory;
    const DeleteTaskFactory m_deleteFactory;
    const std::shared_ptr<RunnableCounter> m_pending;
    QAtomicInt m_disabled;
};

} // namespace Bramlet::Notification
