#include "ThreadPool.h"

#include <Shared/UnloadedLibraryTls.h>

#include <Bramlet/Notification/CreateTask.h>
#include <Bramlet/Notification/DeleteTask.h>
#include <Bramlet/Notification/UpdateTask.h>
#include <Bramlet/Notification/utils/PoolThreadWait.h>
#include <Bramlet/Notification/utils/TaskInfoInterface.h>

#include <Shared/Logging/Log.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <iterator>

namespace Bramlet::Notification {

namespace {

// The task the calling pool thread runs, if any.
QUENBY_UNLOADED_LIBRARY_TLS thread_local const void *ThreadPoolRunningTask = nullptr;

class ThreadPoolRunningTaskScope
{
public:
    explicit ThreadPoolRunningTaskScope(const void *task) : m_outer(ThreadPoolRunningTask)
    {
        ThreadPoolRunningTask = task;
    }
    ~ThreadPoolRunningTaskScope() { ThreadPoolRunningTask = m_outer; }
    ThreadPoolRunningTaskScope(const ThreadPoolRunningTaskScope &) = delete;
    ThreadPoolRunningTaskScope &operator=(const ThreadPoolRunningTaskScope &) = delete;

private:
    const void *const m_outer;
};

// The uses of the notification pool and whether its destruction has begun. Constant-initialized
// and trivially destructible: valid while the process's static objects are destroyed.
std::atomic<int> ThreadPoolNotificationUses{0};
std::atomic<bool> ThreadPoolNotificationGone{false};

// The notification pool's handler calls end with the application object, before the static
// objects they use are destroyed at process exit (the pool is destroyed after them). Made after
// the pool, so gone before it: a library unloaded first takes its routine along. Gone, it lets
// no new use of the pool begin and waits for those under way, so the pool is destroyed unused.
class ThreadPoolEndsWithApplication
{
public:
    ThreadPoolEndsWithApplication() { qAddPostRoutine(&ThreadPoolEndsWithApplication::end); }
    ~ThreadPoolEndsWithApplication()
    {
        qRemovePostRoutine(&ThreadPoolEndsWithApplication::end);
        ThreadPoolNotificationGone.store(true);
        while (ThreadPoolNotificationUses.load() != 0)
            QThread::yieldCurrentThread();
    }
    ThreadPoolEndsWithApplication(const ThreadPoolEndsWithApplication &) = delete;
    ThreadPoolEndsWithApplication &operator=(const ThreadPoolEndsWithApplication &) = delete;

private:
    static void end() { ThreadPool::setNotificationProcessingEnabled(false); }
};

} // namespace

// A runnable of the pool's registry: started with auto-deletion off, it unregisters itself as
// the last thing its run does, after which the pool deletes it. A runnable removed from the
// queue is dropped instead: its run does nothing then, even when a pool thread had already
// taken it from the queue.
class ThreadPool::RegisteredRunnable : public QRunnable
{
public:
    explicit RegisteredRunnable(ThreadPool *pool) : m_pool(pool) { setAutoDelete(false); }

    void run() final
    {
        if (!m_state.testAndSetOrdered(Queued, Running))
            return;
        {
            const utils::PoolThreadScope scope(m_pool);
            runOnce();
        }
        m_pool->unregisterRunnable(this);
    }

    // True when the runnable had not started; it never will then. Under the registry lock.
    bool markDropped() { return m_state.testAndSetOrdered(Queued, Dropped); }
    // What a dropped runnable owes its waiters; once, after markDropped.
    virtual void dropped() = 0;

protected:
    virtual void runOnce() = 0;

    ThreadPool *const m_pool;

private:
    enum State { Queued, Running, Dropped };
    QAtomicInt m_state{Queued};
};

// Runs a task for the pool and counts its start. Its completion wakes the task's writers when
// the run ends or the task is dropped, and again when the wrapper is deleted.
template<typename T>
class ThreadPool::RunnableWrapper : public RegisteredRunnable, public utils::TaskInfoInterface
{
public:
    // A task with a writer is one of that writer's sequence.
    RunnableWrapper(std::unique_ptr<T> runnable, const std::shared_ptr<RunnableCounter> &counter,
                    ThreadPool *pool, const std::function<void()> &completion, Qt::HANDLE writer)
        : RegisteredRunnable(pool)
        , m_runnable(std::move(runnable))
        , m_counter(counter)
        , m_completion(completion)
        , m_writer(writer)
    {}

    ~RunnableWrapper() override
    {
        if (m_counter)
            m_counter->count.deref();
        m_runnable.reset();
        if (m_completion)
            m_completion();
    }

    void dropped() override
    {
        end();
        if (m_writer)
            m_pool->writeEnded(this, m_writer);
    }

    // Built on demand: building it for every task would cost each write a text of its path
    // and value.
    QString getTaskInformation() const override
    {
        return m_runnable ? m_runnable->getTaskInformation() : QString();
    }

protected:
    void runOnce() override
    {
        m_counter->count.deref();
        m_counter.reset();
        if (m_runnable) {
            const ThreadPoolRunningTaskScope scope(this);
            m_runnable->run();
        }
        end();
        if (m_writer)
            m_pool->writeEnded(this, m_writer);
    }

private:
    // The task is deleted before its writers wake.
    void end()
    {
        if (m_counter) {
            m_counter->count.deref();
            m_counter.reset();
        }
        m_runnable.reset();
        if (m_completion)
            m_completion();
    }

    std::unique_ptr<T> m_runnable;
    std::shared_ptr<RunnableCounter> m_counter;
    const std::function<void()> m_completion;
    const Qt::HANDLE m_writer;
};

// Runs queued handler calls of the notification pool, a batch of one handle at a time, until
// no handle waits: one wake-up serves every call queued meanwhile.
class ThreadPool::HandlerRunnable : public RegisteredRunnable
{
public:
    explicit HandlerRunnable(ThreadPool *pool) : RegisteredRunnable(pool) {}

    void dropped() override { m_pool->handlerRunnableDropped(); }

protected:
    void runOnce() override { m_pool->runHandlerCalls(); }
};

ThreadPool::ThreadPool(const QString &name, const CreateTaskFactory &createFactory,
                       const UpdateTaskFactory &updateFactory,
                       const DeleteTaskFactory &deleteFactory, const int &requestedMinimum,
                       const int &disabled, const bool &orderWritesPerThread)
    : QThreadPool(nullptr)
    , m_orderWritesPerThread(orderWritesPerThread)
    , m_name(name)
    , m_createFactory(createFactory)
    , m_updateFactory(updateFactory)
    , m_deleteFactory(deleteFactory)
    , m_pending(std::make_shared<RunnableCounter>())
    , m_disabled(disabled)
{
    const int maximum = std::max(requestedMinimum, getMinimumThreadCount());
    if (maximum != requestedMinimum) {
        MODULE_LOG().debug() << "ThreadPool::ThreadPool(" << m_name
                             << ") changing requested minimum thread size from " << requestedMinimum
                             << " to " << maximum;
    }
    setMaxThreadCount(maximum);
}

ThreadPool::ThreadPool(const ThreadPool &other, const QString &name)
    : ThreadPool(name, other.m_createFactory, other.m_updateFactory, other.m_deleteFactory,
                 other.maxThreadCount(), other.m_disabled.loadAcquire(),
                 other.m_orderWritesPerThread)
{}

ThreadPool::~ThreadPool()
{
    clear();
    dropHandlerCalls();
    waitForDone();
    releaseFinishedRunnables(true);
}

int ThreadPool::getMinimumThreadCount()
{
    static const int minimum = std::max(QThread::idealThreadCount(), 2);
    return minimum;
}

ThreadPool *ThreadPool::getNotificationThreadPool()
{
    static ThreadPool pool(QStringLiteral("NotificationThreadPool"), {}, {}, {},
                           QThread::idealThreadCount(), 0);
    static const ThreadPoolEndsWithApplication endsWithApplication;
    return &pool;
}

ThreadPool::NotificationPoolUse::NotificationPoolUse()
{
    ThreadPoolNotificationUses.fetch_add(1);
    if (ThreadPoolNotificationGone.load()) {
        ThreadPoolNotificationUses.fetch_sub(1);
        return;
    }
    m_pool = getNotificationThreadPool();
}

ThreadPool::NotificationPoolUse::~NotificationPoolUse()
{
    if (m_pool)
        ThreadPoolNotificationUses.fetch_sub(1);
}

void ThreadPool::setNotificationProcessingEnabled(const bool &enabled)
{
    ThreadPool *pool = getNotificationThreadPool();
    if (enabled) {
        pool->enableTaskProcessing();
        return;
    }
    pool->disableTaskProcessing();
    pool->clear();
    pool->dropHandlerCalls();
    pool->waitForDone();
}

template<typename Task, typename TaskObserver>
std::shared_ptr<TaskObserver> ThreadPool::startTask(std::unique_ptr<Task> task,
                                                    const Qt::HANDLE writer)
{
    if (!task)
        return {};
    adjustThreadCount();
    std::shared_ptr<TaskObserver> observer = task->getObserver();
    auto *runnable = new RunnableWrapper<Task>(
        std::move(task), m_pending, this,
        [observer] {
            if (observer)
                observer->finish();
        },
        writer);
    if (writer)
        startWrite(runnable, writer);
    else
        startRegistered(runnable, true);
    return observer;
}

Qt::HANDLE ThreadPool::currentWriter() const
{
    if (!m_orderWritesPerThread)
        return nullptr;
    // Inside a task, the task is the writer: keyed by the thread, a write the task waits for
    // could queue behind a later write of that thread which this very thread is to run after it.
    if (ThreadPoolRunningTask)
        return const_cast<void *>(ThreadPoolRunningTask);
    return QThread::currentThreadId();
}

CreateObserver::Ptr ThreadPool::startCreateTask(const NodeWeakPtr &node, const QString &path,
                                                const QVariant &value, const CreatePoint &point,
                                                const bool &asWrite)
{
    releaseFinishedRunnables(false);
    if (!isTaskProcessingEnabled() || !m_createFactory)
        return {};
    return startTask<CreateTask, CreateObserver>(m_createFactory(node, path, value, point),
                                                 asWrite ? currentWriter() : nullptr);
}

UpdateObserver::Ptr ThreadPool::startUpdateTask(const NodeWeakPtr &node, const QVariant &value,
                                                const UpdatePoint &point)
{
    releaseFinishedRunnables(false);
    if (!isTaskProcessingEnabled() || !m_updateFactory)
        return {};
    return startTask<UpdateTask, UpdateObserver>(m_updateFactory(node, value, point),
                                                 currentWriter());
}

DeleteObserver::Ptr ThreadPool::startDeleteTask(const NodeWeakPtr &node, const QString &path,
                                                const DeletePoint &point)
{
    releaseFinishedRunnables(false);
    if (!isTaskProcessingEnabled() || !m_deleteFactory)
        return {};
    return startTask<DeleteTask, DeleteObserver>(m_deleteFactory(node, path, point), nullptr);
}

void ThreadPool::registerRunnable(QRunnable *runnable)
{
    QMutexLocker locker(&m_registryMutex);
    m_unfinishedRunnables.insert(runnable);
}

void ThreadPool::unregisterRunnable(QRunnable *runnable)
{
    QMutexLocker locker(&m_registryMutex);
    if (m_unfinishedRunnables.remove(runnable))
        m_finishedRunnables.push_back(runnable);
}

void ThreadPool::releaseFinishedRunnables(const bool &all)
{
    std::vector<QRunnable *> released;
    {
        QMutexLocker locker(&m_registryMutex);
        released.swap(m_finishedRunnables);
        if (all) {
            released.insert(released.end(), m_unfinishedRunnables.cbegin(),
                            m_unfinishedRunnables.cend());
            m_unfinishedRunnables.clear();
        }
    }
    for (QRunnable *runnable : released)
        delete runnable;
}

void ThreadPool::clear()
{
    QThreadPool::clear();
    std::vector<RegisteredRunnable *> dropped;
    {
        QMutexLocker locker(&m_registryMutex);
        for (QRunnable *runnable : qAsConst(m_unfinishedRunnables)) {
            auto *registered = dynamic_cast<RegisteredRunnable *>(runnable);
            if (registered && registered->markDropped())
                dropped.push_back(registered);
        }
    }
    // A dropped runnable stays registered, so nothing deletes it before the pool's end.
    for (RegisteredRunnable *runnable : dropped)
        runnable->dropped();
}

bool ThreadPool::hasUnfinishedWritesOfCurrentThread() const
{
    const Qt::HANDLE writer = currentWriter();
    if (!writer)
        return false;
    if (m_writerCount.load(std::memory_order_acquire) == 0)
        return false;
    QMutexLocker locker(&m_writerMutex);
    return m_writers.contains(writer);
}

void ThreadPool::startWrite(RegisteredRunnable *runnable, const Qt::HANDLE writer)
{
    registerRunnable(runnable);
    m_pending->count.ref();
    {
        QMutexLocker locker(&m_writerMutex);
        WriterSequence &sequence = m_writers[writer];
        m_writerCount.store(int(m_writers.size()), std::memory_order_release);
        if (sequence.started) {
            sequence.waiting.push_back(runnable);
            return;
        }
        sequence.started = runnable;
    }
    start(runnable, 0);
}

void ThreadPool::writeEnded(RegisteredRunnable *runnable, const Qt::HANDLE writer)
{
    RegisteredRunnable *next = nullptr;
    {
        QMutexLocker locker(&m_writerMutex);
        const auto sequence = m_writers.find(writer);
        if (sequence == m_writers.end())
            return;
        if (sequence->started != runnable) {
            // Dropped while it waited: the queue forgets it.
            auto &waiting = sequence->waiting;
            waiting.erase(std::remove(waiting.begin(), waiting.end(), runnable), waiting.end());
            return;
        }
        if (sequence->waiting.empty()) {
            m_writers.erase(sequence);
            m_writerCount.store(int(m_writers.size()), std::memory_order_release);
            return;
        }
        next = sequence->waiting.front();
        sequence->waiting.pop_front();
        sequence->started = next;
    }
    // Started before this run ends, so the pool is never idle while writes wait. A next one
    // dropped meanwhile does nothing when it runs, and reports its end from its drop.
    start(next, 0);
}

void ThreadPool::disableTaskProcessing()
{
    m_disabled.testAndSetOrdered(0, 1);
    releaseFinishedRunnables(false);
}

int ThreadPool::enableTaskProcessing()
{
    return m_disabled.fetchAndStoreOrdered(0);
}

bool ThreadPool::isTaskProcessingEnabled() const
{
    return m_disabled.loadAcquire() == 0;
}

void ThreadPool::adjustThreadCount()
{
    QMutexLocker locker(&m_sizingMutex);
    const int maximum = maxThreadCount();
    const int pending = m_pending->count.loadAcquire();
    const int base = getMinimumThreadCount();
    const int ceiling = std::max(base, 8);
    if (pending >= maximum - 1 && maximum < ceiling) {
        setMaxThreadCount(std::min(2 * maximum, ceiling));
    } else if (pending < base) {
        if (!m_shrinkTimer.isValid()) {
            m_shrinkTimer.start();
        } else if (m_shrinkTimer.elapsed() > 1000) {
            m_shrinkTimer.invalidate();
            setMaxThreadCount(std::max(base, maximum / 2));
        }
    } else if (m_shrinkTimer.isValid()) {
        m_shrinkTimer.invalidate();
    }
}

namespace {

std::atomic<ThreadPool::WaitingService> ThreadPoolWaitingService{nullptr};

// Waits in slices, running the waiting service between them.
bool ThreadPoolWaitServing(QThreadPool &pool, const QDeadlineTimer &deadline)
{
    constexpr qint64 slice = 5;
    while (true) {
        const ThreadPool::WaitingService service = ThreadPoolWaitingService.load();
        const qint64 remaining = deadline.remainingTime();
        const int wait =
            !service ? int(remaining) : int(remaining < 0 ? slice : std::min(remaining, slice));
        if (pool.waitForDone(wait))
            return true;
        if (deadline.hasExpired() || !service)
            return false;
        service();
    }
}

} // namespace

void ThreadPool::setWaitingService(WaitingService service)
{
    ThreadPoolWaitingService.store(service);
}

bool ThreadPool::waitForDone(int msecs)
{
    const QDeadlineTimer deadline(msecs);
    // A local task may start pool tasks, and a pool task may run local ones.
    while (true) {
        if (!ThreadPoolWaitServing(*this, deadline))
            return false;
        {
            QMutexLocker locker(&m_localMutex);
            // Counted before the tasks are read: an end that follows sees the waiter.
            m_localWaiters.fetch_add(1);
            bool ended = true;
            while (m_localTasks.load() > 0) {
                if (!m_localEnded.wait(&m_localMutex, deadline)) {
                    ended = false;
                    break;
                }
            }
            m_localWaiters.fetch_sub(1);
            if (!ended)
                return false;
        }
        if (QThreadPool::waitForDone(0))
            return true;
    }
}

template<typename Task, typename TaskObserver>
ThreadPool::LocalTask<Task, TaskObserver>::LocalTask(std::unique_ptr<Task> task, ThreadPool *pool)
    : m_task(std::move(task)), m_observer(m_task->getObserver()), m_pool(pool)
{
    m_pool->m_localTasks.fetch_add(1);
}

template<typename Task, typename TaskObserver>
ThreadPool::LocalTask<Task, TaskObserver>::~LocalTask()
{
    m_task.reset();
    if (m_observer)
        m_observer->finish();
    m_pool->localTaskEnded();
}

template<typename Task, typename TaskObserver>
std::shared_ptr<TaskObserver> ThreadPool::LocalTask<Task, TaskObserver>::getObserver() const
{
    return m_observer;
}

template<typename Task, typename TaskObserver> void ThreadPool::LocalTask<Task, TaskObserver>::run()
{
    if (m_task && m_pool->isTaskProcessingEnabled())
        m_task->run();
    m_task.reset();
}

template class ThreadPool::LocalTask<UpdateTask, UpdateObserver>;
template class ThreadPool::LocalTask<CreateTask, CreateObserver>;

std::unique_ptr<ThreadPool::LocalUpdateTask>
ThreadPool::makeLocalUpdateTask(const NodeWeakPtr &node, const QVariant &value,
                                const UpdatePoint &point)
{
    if (!isTaskProcessingEnabled() || !m_updateFactory)
        return {};
    std::unique_ptr<UpdateTask> task = m_updateFactory(node, value, point);
    if (!task)
        return {};
    return std::make_unique<LocalUpdateTask>(std::move(task), this);
}

std::unique_ptr<ThreadPool::LocalCreateTask>
ThreadPool::makeLocalCreateTask(const NodeWeakPtr &node, const QString &path, const QVariant &value,
                                const CreatePoint &point)
{
    if (!isTaskProcessingEnabled() || !m_createFactory)
        return {};
    std::unique_ptr<CreateTask> task = m_createFactory(node, path, value, point);
    if (!task)
        return {};
    return std::make_unique<LocalCreateTask>(std::move(task), this);
}

ThreadPool::LocalRun::LocalRun(ThreadPool *pool) : m_pool(pool)
{
    m_pool->m_localTasks.fetch_add(1);
}

ThreadPool::LocalRun::~LocalRun()
{
    m_pool->localTaskEnded();
}

void ThreadPool::localTaskEnded()
{
    if (m_localTasks.fetch_sub(1) == 1 && m_localWaiters.load() > 0) {
        QMutexLocker locker(&m_localMutex);
        m_localEnded.wakeAll();
    }
}

void ThreadPool::adjustHandlerThreadCount(const int waitingBefore, const int waitingAfter)
{
    QMutexLocker locker(&m_sizingMutex);
    const int maximum = maxThreadCount();
    const int base = getMinimumThreadCount();
    // Grows with a burst of handler calls, but not without bound.
    const int ceiling = 4 * base;
    if (waitingAfter >= maximum - 1) {
        m_shrinkTimer.invalidate();
        int grown = maximum;
        while (waitingAfter >= grown - 1 && grown < ceiling)
            grown = std::min(2 * grown, ceiling);
        if (grown != maximum)
            setMaxThreadCount(grown);
    } else if (maximum > base && waitingBefore == 0) {
        // Back to the base count once nothing has been waiting for a second: shrinking at once
        // would end the extra threads between the changes of a stream and create them again.
        if (!m_shrinkTimer.isValid()) {
            m_shrinkTimer.start();
        } else if (m_shrinkTimer.elapsed() > 1000) {
            m_shrinkTimer.invalidate();
            setMaxThreadCount(base);
        }
    }
}

void ThreadPool::HandlerMutex::lock()
{
    constexpr int attempts = 200;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (m_mutex.tryLock())
            return;
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#elif defined(__aarch64__)
        asm volatile("yield");
#endif
    }
    m_mutex.lock();
}

void ThreadPool::startHandlerCalls(HandlerCalls &calls)
{
    if (calls.empty())
        return;
    releaseFinishedRunnables(false);
    bool startRunnable = false;
    InPlaceCalls inPlace;
    {
        std::unique_lock<HandlerMutex> locker(m_handlerMutex);
        if (isTaskProcessingEnabled()) {
            const int waitingBefore = int(m_waitingHandles.size());
            for (HandlerCall &call : calls) {
                // Held by this writer for its call: calls that come meanwhile queue behind it.
                if (!call.handle->m_listed && call.handle->isCalledOnWriter()) {
                    call.handle->m_listed = true;
                    m_heldHandles.push_back(call.handle);
                    inPlace.emplace_back(call.handle->shared_from_this(), std::move(call.call));
                    continue;
                }
                // Room for a batch at once: the vectors change hands between queues and
                // runnables, and keep their room.
                if (call.handle->m_calls.capacity() == 0)
                    call.handle->m_calls.reserve(16);
                call.handle->m_calls.push_back(std::move(call.call));
                if (!call.handle->m_listed) {
                    call.handle->m_listed = true;
                    m_waitingHandles.push_back(call.handle->shared_from_this());
                }
            }
            adjustHandlerThreadCount(waitingBefore, int(m_waitingHandles.size()));
            // A runnable on its way takes the waiting handles; another one starts only while
            // every runnable is busy with a batch.
            startRunnable = !m_waitingHandles.empty() && m_idleHandlerRunnables == 0 &&
                            m_handlerRunnables < maxThreadCount();
            if (startRunnable) {
                ++m_handlerRunnables;
                ++m_idleHandlerRunnables;
            }
        }
    }
    // Refused calls are released outside the lock.
    calls.clear();
    if (startRunnable)
        startRegistered(new HandlerRunnable(this), false);
    if (!inPlace.empty())
        runHandlerCallsInPlace(inPlace);
}

void ThreadPool::runHandlerCallsInPlace(InPlaceCalls &calls)
{
    // The pool's waitForDone waits for these calls as for its runnables.
    const LocalRun counted(this);
    for (auto &[handle, call] : calls) {
        {
            const auto target = handle->m_handle.lock();
            if (target && isTaskProcessingEnabled()) {
                try {
                    call(*target);
                } catch (...) {
                    MODULE_LOG().critical()
                        << "ThreadPool::runHandlerCallsInPlace() catched exception";
                }
            }
        }
        bool startRunnable = false;
        std::vector<utils::HandlerCallQueue::QueuedCall> dropped;
        {
            std::unique_lock<HandlerMutex> locker(m_handlerMutex);
            m_heldHandles.erase(
                std::find(m_heldHandles.begin(), m_heldHandles.end(), handle.get()));
            if (!handle->m_calls.empty() && !isTaskProcessingEnabled())
                dropped.swap(handle->m_calls);
            if (handle->m_calls.empty()) {
                handle->m_listed = false;
            } else {
                const int waitingBefore = int(m_waitingHandles.size());
                m_waitingHandles.push_back(handle);
                adjustHandlerThreadCount(waitingBefore, int(m_waitingHandles.size()));
                startRunnable =
                    m_idleHandlerRunnables == 0 && m_handlerRunnables < maxThreadCount();
                if (startRunnable) {
                    ++m_handlerRunnables;
                    ++m_idleHandlerRunnables;
                }
            }
        }
        if (startRunnable)
            startRegistered(new HandlerRunnable(this), false);
    }
    // The calls and queues are released outside the lock: this may be a queue's last reference.
    calls.clear();
}

void ThreadPool::runHandlerCalls()
{
    std::vector<utils::HandlerCallQueue::QueuedCall> batch;
    // A queue is released outside the lock: this may be its last reference.
    std::shared_ptr<utils::HandlerCallQueue> done;
    std::unique_lock<HandlerMutex> locker(m_handlerMutex);
    --m_idleHandlerRunnables;
    while (isTaskProcessingEnabled() && !m_waitingHandles.empty()) {
        std::shared_ptr<utils::HandlerCallQueue> handle = std::move(m_waitingHandles.front());
        m_waitingHandles.pop_front();
        m_heldHandles.push_back(handle.get());
        batch.swap(handle->m_calls);
        // While this batch runs, a call that blocks must not hold up the other handles.
        const bool helper = !m_waitingHandles.empty() && m_idleHandlerRunnables == 0 &&
                            m_handlerRunnables < maxThreadCount();
        if (helper) {
            ++m_handlerRunnables;
            ++m_idleHandlerRunnables;
        }
        locker.unlock();
        done.reset();
        if (helper)
            startRegistered(new HandlerRunnable(this), false);
        {
            // Released before the lock is taken again: this may be the handle's last reference.
            const auto target = handle->m_handle.lock();
            for (const auto &call : batch) {
                if (!target || !isTaskProcessingEnabled())
                    break;
                try {
                    call(*target);
                } catch (...) {
                    MODULE_LOG().critical() << "HandlerRunnable::run() catched exception";
                }
            }
        }
        batch.clear();
        locker.lock();
        m_heldHandles.erase(std::find(m_heldHandles.begin(), m_heldHandles.end(), handle.get()));
        if (handle->m_calls.empty()) {
            handle->m_listed = false;
            done = std::move(handle);
        } else {
            m_waitingHandles.push_back(std::move(handle));
        }
    }
    --m_handlerRunnables;
    locker.unlock();
}

void ThreadPool::handlerRunnableDropped()
{
    std::unique_lock<HandlerMutex> locker(m_handlerMutex);
    --m_handlerRunnables;
    --m_idleHandlerRunnables;
}

void ThreadPool::dropHandlerCalls()
{
    std::vector<utils::HandlerCallQueue::QueuedCall> dropped;
    std::deque<std::shared_ptr<utils::HandlerCallQueue>> unlisted;
    {
        std::unique_lock<HandlerMutex> locker(m_handlerMutex);
        const auto drop = [&dropped](utils::HandlerCallQueue &handle) {
            std::move(handle.m_calls.begin(), handle.m_calls.end(), std::back_inserter(dropped));
            handle.m_calls.clear();
        };
        for (const auto &handle : m_waitingHandles) {
            drop(*handle);
            handle->m_listed = false;
        }
        unlisted.swap(m_waitingHandles);
        // A held handle stays listed for the runnable that holds it.
        for (utils::HandlerCallQueue *handle : m_heldHandles)
            drop(*handle);
    }
    // The dropped calls and handles are released outside the lock.
}

void ThreadPool::startRegistered(RegisteredRunnable *runnable, const bool counted)
{
    registerRunnable(runnable);
    if (counted)
        m_pending->count.ref();
    start(runnable, 0);
}

} // namespace Bramlet::Notification
