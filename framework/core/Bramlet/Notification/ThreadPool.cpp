#include "ThreadPool.h"

#include <Bramlet/Notification/CreateTask.h>
#include <Bramlet/Notification/DeleteTask.h>
#include <Bramlet/Notification/Interfaces/NotificationHandleInterface.h>
#include <Bramlet/Notification/UpdateTask.h>
#include <Bramlet/Notification/utils/PoolThreadWait.h>
#include <Bramlet/Notification/utils/TaskInfoInterface.h>

#include <Shared/Logging/Log.h>

#include <QThread>

#include <algorithm>

namespace Bramlet::Notification {

// Runs a task or handler call for the pool and counts its start. The pool deletes it after
// the run, or when it is dropped from the queue; its completion runs then.
template<typename T>
class ThreadPool::RunnableWrapper : public QRunnable, public utils::TaskInfoInterface
{
public:
    RunnableWrapper(std::unique_ptr<T> runnable, const std::shared_ptr<RunnableCounter> &counter,
                    ThreadPool *pool, const std::function<void()> &completion)
        : m_runnable(std::move(runnable))
        , m_counter(counter)
        , m_pool(pool)
        , m_completion(completion)
        , m_information(m_runnable ? m_runnable->getTaskInformation() : QString())
    {
        setAutoDelete(true);
    }

    ~RunnableWrapper() override
    {
        if (m_counter)
            m_counter->count.deref();
        m_runnable.reset();
        if (m_completion)
            m_completion();
    }

    void run() override
    {
        m_counter->count.deref();
        m_counter.reset();
        const utils::PoolThreadScope scope(m_pool);
        if (m_runnable)
            m_runnable->run();
        m_runnable.reset();
    }

    QString getTaskInformation() const override { return m_information; }

private:
    std::unique_ptr<T> m_runnable;
    std::shared_ptr<RunnableCounter> m_counter;
    ThreadPool *const m_pool;
    const std::function<void()> m_completion;
    const QString m_information;
};

// One queued handler call; it keeps the inner handle alive until the call has run.
class ThreadPool::HandlerRunnable : public QRunnable, public utils::TaskInfoInterface
{
public:
    HandlerRunnable(const std::shared_ptr<Interfaces::NotificationHandleInterface> &handle,
                    const std::function<void()> &call)
        : m_handle(handle), m_call(call)
    {
        setAutoDelete(false);
    }

    void run() override
    {
        try {
            m_call();
        } catch (...) {
            MODULE_LOG().critical() << "HandlerRunnable::run() catched exception";
        }
    }

    QString getTaskInformation() const override
    {
        const QString none = QStringLiteral("<nullptr>");
        return QStringLiteral("Handler runnable taks with path=") +
               (m_handle ? m_handle->getPath() : none) + QStringLiteral(" uuid=") +
               (m_handle ? m_handle->getUuid() : none);
    }

private:
    const std::shared_ptr<Interfaces::NotificationHandleInterface> m_handle;
    const std::function<void()> m_call;
};

ThreadPool::ThreadPool(const QString &name, const CreateTaskFactory &createFactory,
                       const UpdateTaskFactory &updateFactory,
                       const DeleteTaskFactory &deleteFactory, const int &requestedMinimum,
                       const int &disabled)
    : QThreadPool(nullptr)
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
                 other.maxThreadCount(), other.m_disabled.loadAcquire())
{}

ThreadPool::~ThreadPool()
{
    clear();
    waitForDone();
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
    return &pool;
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
    pool->waitForDone();
}

template<typename Task, typename TaskObserver>
std::shared_ptr<TaskObserver> ThreadPool::startTask(std::unique_ptr<Task> task)
{
    if (!task)
        return {};
    adjustThreadCount();
    std::shared_ptr<TaskObserver> observer = task->getObserver();
    startCounted(new RunnableWrapper<Task>(std::move(task), m_pending, this, [observer] {
        if (observer)
            observer->finish();
    }));
    return observer;
}

CreateObserver::Ptr ThreadPool::startCreateTask(const NodeWeakPtr &node, const QString &path,
                                                const QVariant &value, const CreatePoint &point)
{
    if (!isTaskProcessingEnabled() || !m_createFactory)
        return {};
    return startTask<CreateTask, CreateObserver>(m_createFactory(node, path, value, point));
}

UpdateObserver::Ptr ThreadPool::startUpdateTask(const NodeWeakPtr &node, const QVariant &value,
                                                const UpdatePoint &point)
{
    if (!isTaskProcessingEnabled() || !m_updateFactory)
        return {};
    return startTask<UpdateTask, UpdateObserver>(m_updateFactory(node, value, point));
}

DeleteObserver::Ptr ThreadPool::startDeleteTask(const NodeWeakPtr &node, const QString &path,
                                                const DeletePoint &point)
{
    if (!isTaskProcessingEnabled() || !m_deleteFactory)
        return {};
    return startTask<DeleteTask, DeleteObserver>(m_deleteFactory(node, path, point));
}

void ThreadPool::disableTaskProcessing()
{
    m_disabled.testAndSetOrdered(0, 1);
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

void ThreadPool::adjustHandlerThreadCount()
{
    QMutexLocker locker(&m_sizingMutex);
    const int maximum = maxThreadCount();
    const int pending = m_pending->count.loadAcquire();
    const int base = getMinimumThreadCount();
    // Grows with a burst of handler calls, but not without bound.
    const int ceiling = 4 * base;
    if (pending >= maximum - 1) {
        m_shrinkTimer.invalidate();
        if (maximum < ceiling)
            setMaxThreadCount(std::min(2 * maximum, ceiling));
    } else if (maximum > base && pending == 0) {
        // Back to the base count once nothing has been queued for a second: shrinking at once
        // would end the extra threads between the changes of a stream and create them again.
        if (!m_shrinkTimer.isValid()) {
            m_shrinkTimer.start();
        } else if (m_shrinkTimer.elapsed() > 1000) {
            m_shrinkTimer.invalidate();
            setMaxThreadCount(base);
        }
    }
}

void ThreadPool::startHandlerCall(
    const std::shared_ptr<Interfaces::NotificationHandleInterface> &handle,
    const std::function<void()> &call)
{
    const void *key = handle.get();
    quint64 drain = 0;
    {
        QMutexLocker locker(&m_handlerCallsMutex);
        const auto queued = m_handlerCalls.find(key);
        if (queued != m_handlerCalls.end()) {
            queued->second.calls.push_back(call);
            return;
        }
        drain = ++m_lastDrain;
        m_handlerCalls[key].drain = drain;
    }
    // The queue entry stays until the drain ends or the pool drops it; the queued calls hold
    // the handle, so its address is not reused meanwhile.
    startCounted(new RunnableWrapper<HandlerRunnable>(
        std::make_unique<HandlerRunnable>(handle,
                                          [this, key, drain, call] {
                                              call();
                                              drainHandlerCalls(key, drain);
                                          }),
        m_pending, this, [this, key, drain] { dropHandlerCalls(key, drain); }));
}

void ThreadPool::drainHandlerCalls(const void *handle, const quint64 drain)
{
    while (true) {
        std::function<void()> next;
        {
            QMutexLocker locker(&m_handlerCallsMutex);
            const auto queued = m_handlerCalls.find(handle);
            if (queued == m_handlerCalls.end() || queued->second.drain != drain)
                return;
            if (queued->second.calls.empty() || !isTaskProcessingEnabled()) {
                m_handlerCalls.erase(queued);
                return;
            }
            next = std::move(queued->second.calls.front());
            queued->second.calls.pop_front();
        }
        try {
            next();
        } catch (...) {
            MODULE_LOG().critical() << "HandlerRunnable::run() catched exception";
        }
    }
}

void ThreadPool::dropHandlerCalls(const void *handle, const quint64 drain)
{
    std::deque<std::function<void()>> dropped;
    {
        QMutexLocker locker(&m_handlerCallsMutex);
        const auto queued = m_handlerCalls.find(handle);
        if (queued == m_handlerCalls.end() || queued->second.drain != drain)
            return;
        dropped.swap(queued->second.calls);
        m_handlerCalls.erase(queued);
    }
    // The dropped calls release their handles outside the lock.
}

void ThreadPool::startCounted(QRunnable *runnable)
{
    m_pending->count.ref();
    start(runnable, 0);
}

} // namespace Bramlet::Notification
