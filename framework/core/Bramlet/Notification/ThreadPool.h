#pragma once

#include <Bramlet/Notification/Observer.h>
#include <Bramlet/Notification/utils/HandlerCallQueue.h>

#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QThread>
#include <QThreadPool>
#include <QWaitCondition>

#include <atomic>
#include <deque>
#include <mutex>
#include <vector>

namespace Shared::Hierarchy {
class HierarchyNode;
}

namespace Bramlet::Notification {

class CreateTask;
class UpdateTask;
class DeleteTask;

// A pool that runs the change tasks of one repository, or the handler calls of both
// repositories (the notification pool). It counts the runnables queued and not yet started,
// grows and shrinks with that count, and can refuse new work. Every runnable it starts is kept
// in its registry until it has run, and deleted by the next releaseFinishedRunnables (at the
// next start, when task processing is disabled, and when the pool is destroyed); clear()
// removes the queued ones, which never run then and wake the writers of their tasks at once.
// Handler calls wait in one queue per handle; a HandlerRunnable runs the queued calls of one
// handle after the other as a batch, and goes on with the next waiting handle until none is
// left. A pool that orders writes runs the writes issued by one thread (update tasks, and
// create tasks started as writes) one after the other, in the order they were issued.
class ThreadPool : public QThreadPool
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
    class RegisteredRunnable;
    template<typename T> class RunnableWrapper;
    class HandlerRunnable;

    ThreadPool(const QString &name, const CreateTaskFactory &createFactory,
               const UpdateTaskFactory &updateFactory, const DeleteTaskFactory &deleteFactory,
               const int &requestedMinimum, const int &disabled,
               const bool &orderWritesPerThread = false);
    ThreadPool(const ThreadPool &other, const QString &name);
    ~ThreadPool() override;

    // The task pool of a repository, refusing tasks until the repository enables it; its
    // tasks are made by the provider's members.
    template<typename Provider, typename MakeCreate, typename MakeUpdate, typename MakeDelete>
    static std::unique_ptr<ThreadPool>
    CreateRepositoryPool(const QString &name, Provider *provider, MakeCreate makeCreate,
                         MakeUpdate makeUpdate, MakeDelete makeDelete,
                         const bool &orderWritesPerThread = false)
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
            QThread::idealThreadCount(), 1, orderWritesPerThread);
    }

    // The larger of the ideal thread count and 2.
    static int getMinimumThreadCount();

    static ThreadPool *getNotificationThreadPool();
    // The notification pool held for one use, by a task that reports what it did. Empty once the
    // process's end has begun to destroy the pool: a repository task still running then (a
    // program that ends without stopping the framework core) drops its reports. The pool's
    // destruction waits until every use is done.
    class NotificationPoolUse
    {
    public:
        NotificationPoolUse();
        ~NotificationPoolUse();
        NotificationPoolUse(const NotificationPoolUse &) = delete;
        NotificationPoolUse &operator=(const NotificationPoolUse &) = delete;

        ThreadPool *get() const { return m_pool; }

    private:
        ThreadPool *m_pool = nullptr;
    };
    // Switches handler calls on, or off: then queued calls are dropped and running ones are
    // waited for.
    static void setNotificationProcessingEnabled(const bool &enabled);

    // Each returns the task's observer, or null when no task was started. The point is the
    // synchronization point the writer waits for. On a pool that orders writes, every update
    // task is one of its writer's writes, and so is a create task started as one (an append to
    // a data entry): it keeps its place among them.
    CreateObserver::Ptr startCreateTask(const NodeWeakPtr &node, const QString &path,
                                        const QVariant &value, const CreatePoint &point,
                                        const bool &asWrite = false);
    UpdateObserver::Ptr startUpdateTask(const NodeWeakPtr &node, const QVariant &value,
                                        const UpdatePoint &point);
    DeleteObserver::Ptr startDeleteTask(const NodeWeakPtr &node, const QString &path,
                                        const DeletePoint &point);

    // Whether writes that the calling thread (inside a task: that task) started earlier have
    // not ended yet (always false on a pool that does not order writes): a write that should
    // run on the calling thread goes to the pool behind them instead.
    bool hasUnfinishedWritesOfCurrentThread() const;

    void disableTaskProcessing();
    int enableTaskProcessing();
    bool isTaskProcessingEnabled() const;

    // Sizing before a task is started.
    void adjustThreadCount();

    // The registry of started runnables: registered when started (once, however often it is
    // registered), unregistered when its run has ended, deleted by the pool afterwards.
    void registerRunnable(QRunnable *runnable);
    void unregisterRunnable(QRunnable *runnable);
    // Deletes the runnables that were unregistered, or with all every registered one: only
    // when none of them can run any more (the pool's queue is empty and its threads are done).
    void releaseFinishedRunnables(const bool &all);

    // Removes the queued runnables (hides QThreadPool::clear, which leaves runnables that the
    // pool owns undeleted): they never run, the writers of their tasks wake at once, and they
    // stay registered until the pool is destroyed. A runnable a thread has taken from the
    // queue but not started yet is dropped the same way.
    void clear();

    // Waits for the queued and running tasks, those run on their writers' threads included;
    // false when the time-out (milliseconds, -1 without limit) passed first. Meanwhile the
    // waiting thread runs the waiting service, if one is set.
    bool waitForDone(int msecs = -1);

    // What a thread waiting for a pool does every few milliseconds: tasks may wait for calls on
    // the objects of that thread (mapped properties read in an update), which it must serve,
    // else each would wait for the other. Set once by the library that makes such calls.
    using WaitingService = void (*)();
    static void setWaitingService(WaitingService service);

    // A task made to run on its writer's thread, for a writer that waits for it anyway (a
    // configuration write, a create that waits for PostCreate): it saves the hand-off to a pool
    // thread and back. From its making to its end the pool's waitForDone waits for it; its
    // end wakes the observer's waiters as the end of a pool task does.
    template<typename Task, typename TaskObserver> class LocalTask
    {
    public:
        LocalTask(std::unique_ptr<Task> task, ThreadPool *pool);
        ~LocalTask();
        LocalTask(const LocalTask &) = delete;
        LocalTask &operator=(const LocalTask &) = delete;

        std::shared_ptr<TaskObserver> getObserver() const;
        // Runs the task on the calling thread, unless the pool refuses tasks by now (as a
        // queued task would be dropped); a second call does nothing.
        void run();

    private:
        std::unique_ptr<Task> m_task;
        const std::shared_ptr<TaskObserver> m_observer;
        ThreadPool *const m_pool;
    };
    // The work of a write or create done in place by its writer without a task (a kept path's):
    // counted as a local task while it lives, so that waitForDone waits for it too.
    class LocalRun
    {
    public:
        explicit LocalRun(ThreadPool *pool);
        ~LocalRun();
        LocalRun(const LocalRun &) = delete;
        LocalRun &operator=(const LocalRun &) = delete;

    private:
        ThreadPool *const m_pool;
    };
    using LocalUpdateTask = LocalTask<UpdateTask, UpdateObserver>;
    using LocalCreateTask = LocalTask<CreateTask, CreateObserver>;
    // Null when the pool refuses tasks or its factory makes none.
    std::unique_ptr<LocalUpdateTask>
    makeLocalUpdateTask(const NodeWeakPtr &node, const QVariant &value, const UpdatePoint &point);
    std::unique_ptr<LocalCreateTask> makeLocalCreateTask(const NodeWeakPtr &node,
                                                         const QString &path, const QVariant &value,
                                                         const CreatePoint &point);

    // One handler call to queue, and the queue of the inner handle it calls, which the caller
    // keeps alive until the calls are queued; the pool holds the queue while calls of it wait
    // or run, and the handle only while a batch of them runs.
    struct HandlerCall
    {
        utils::HandlerCallQueue *handle;
        utils::HandlerCallQueue::QueuedCall call;
    };
    using HandlerCalls = std::vector<HandlerCall>;
    // Queues the calls in their order (and empties the list); nothing while handler calls are
    // switched off. The calls of one handle run one after the other, in the order they were
    // queued. A call of a handle called on its writer, when none of that handle's calls waits or
    // runs, is made on the calling thread before this returns.
    void startHandlerCalls(HandlerCalls &calls);

private:
    template<typename Task, typename TaskObserver>
    std::shared_ptr<TaskObserver> startTask(std::unique_ptr<Task> task, Qt::HANDLE writer);
    // Whose writes the calling thread issues, when the pool orders writes: the task it runs, or
    // else the thread itself; none on a pool that does not order writes.
    Qt::HANDLE currentWriter() const;
    // Registers and starts the runnable; a counted one (a task) counts as pending until it runs.
    void startRegistered(RegisteredRunnable *runnable, bool counted);
    void localTaskEnded();
    // Writes in order: a task of a writer thread starts when the one before it has ended or was
    // dropped; every task of a sequence reports its end (or drop) once.
    void startWrite(RegisteredRunnable *runnable, Qt::HANDLE writer);
    void writeEnded(RegisteredRunnable *runnable, Qt::HANDLE writer);

    // Handler calls (notification pool). Runs queued calls, one handle's batch at a time, until
    // no handle waits; the body of a HandlerRunnable.
    void runHandlerCalls();
    // A HandlerRunnable dropped from the queue before it ran.
    void handlerRunnableDropped();
    // The calls a writer claimed for the handles called on it, each handle held for its call.
    using InPlaceCalls = std::vector<
        std::pair<std::shared_ptr<utils::HandlerCallQueue>, utils::HandlerCallQueue::QueuedCall>>;
    // Makes them on the calling thread; a handle that got calls meanwhile waits for a runnable.
    void runHandlerCallsInPlace(InPlaceCalls &calls);
    // Sizing for handler calls, from the handles waiting before and after a batch was queued.
    void adjustHandlerThreadCount(int waitingBefore, int waitingAfter);
    // Drops every queued call; the calls being run go on.
    void dropHandlerCalls();

    // Held for a few pointer moves at a time by the dispatch and every handler runnable: a
    // thread that finds it taken tries again a bounded number of times before it sleeps, so
    // that the runnables do not queue up in the kernel behind each other.
    class HandlerMutex
    {
    public:
        void lock();
        void unlock() { m_mutex.unlock(); }

    private:
        QMutex m_mutex;
    };
    HandlerMutex m_handlerMutex;
    // Handles with queued calls that no runnable holds, in the order they came.
    std::deque<std::shared_ptr<utils::HandlerCallQueue>> m_waitingHandles;
    // Handles whose batch a runnable runs, or whose call a writer makes in place.
    std::vector<utils::HandlerCallQueue *> m_heldHandles;
    // HandlerRunnables started and not ended, and those of them queued, not yet busy with a
    // batch.
    int m_handlerRunnables = 0;
    int m_idleHandlerRunnables = 0;

    // The update tasks of each writer thread: the one started on the pool and those waiting
    // behind it. A writer without unfinished tasks has no entry.
    struct WriterSequence
    {
        RegisteredRunnable *started = nullptr;
        std::deque<RegisteredRunnable *> waiting;
    };
    mutable QMutex m_writerMutex;
    QHash<Qt::HANDLE, WriterSequence> m_writers;
    // The size of m_writers, changed under its lock: a thread that started no write reads a
    // pool without unfinished writes without the lock.
    std::atomic<int> m_writerCount{0};
    const bool m_orderWritesPerThread;

    // Local tasks are counted without the lock; an end takes it only to wake a waiter.
    QMutex m_localMutex;
    QWaitCondition m_localEnded;
    std::atomic<int> m_localTasks{0};
    std::atomic<int> m_localWaiters{0};

    // The registry: the runnables started and not yet ended, and those ended and not yet
    // deleted. Runnables are deleted outside the lock (a deletion may start work on the pool).
    QMutex m_registryMutex;
    QSet<QRunnable *> m_unfinishedRunnables;
    std::vector<QRunnable *> m_finishedRunnables;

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
