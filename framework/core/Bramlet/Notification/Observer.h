#pragma once

#include <Bramlet/Notification/NotificationPoints.h>
#include <Bramlet/Notification/utils/PoolThreadWait.h>

#include <QAtomicInt>
#include <QDeadlineTimer>
#include <QMutex>
#include <QPair>
#include <QWaitCondition>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace Bramlet::Notification {

// Another thread's request to cut a wait short (to hand the waiting thread a call to run): set
// it, then wake the observer's waiters.
struct WaitInterruption
{
    // True once after each request.
    bool takeRequest() { return requested.exchange(false); }

    std::atomic_bool requested{false};
};

// What a writer waits on: a task reports each point of its change here. Every report goes to
// the callback (the task's dispatch to the handlers) first; the first report that the predicate
// accepts then marks the observer done and wakes every waiter.
template<typename T> class Observer
{
public:
    using ResultType = T;
    using Ptr = std::shared_ptr<Observer<T>>;
    using Predicate = std::function<bool(const T &)>;
    using Callback = std::function<void(const T &)>;

    Observer(const Predicate &predicate, const Callback &callback)
        : m_predicate(predicate), m_callback(callback)
    {}

    virtual ~Observer()
    {
        QMutexLocker locker(&m_mutex);
        wakeAllLocked();
    }

    Observer(const Observer &) = delete;
    Observer &operator=(const Observer &) = delete;

    void notify(const T &value)
    {
        {
            QMutexLocker locker(&m_mutex);
            m_lastValue = value;
        }
        // Dispatched before the writer wakes: a handler registered once the write has returned
        // never hears of it.
        if (m_callback)
            m_callback(value);
        if (m_predicate && m_predicate(value)) {
            // Set and woken under the mutex: a waiter that has just found the flag clear is
            // already waiting on the condition and cannot miss the wake-up.
            QMutexLocker locker(&m_mutex);
            if (m_done.testAndSetOrdered(0, 1)) {
                m_reachedValue = value;
                wakeAllLocked();
            }
        }
    }

    // Marks the task as ended (run, or dropped without running) and wakes every waiter; a
    // wait that starts later returns at once.
    void finish()
    {
        QMutexLocker locker(&m_mutex);
        m_finished = true;
        wakeAllLocked();
    }

    // True when the change reached its synchronization point or the task ended within the
    // time-out (milliseconds, -1 without limit); the whole call is bounded by one time-out. A
    // request of the interruption ends it early (false).
    bool wait(const int &timeoutMs, WaitInterruption *interruption = nullptr)
    {
        // A task run on the writer's own thread is done before its writer waits.
        if (m_done.loadAcquire() != 0)
            return true;
        const QDeadlineTimer deadline(timeoutMs);
        std::optional<utils::PoolThreadWait> poolWait;
        if (timeoutMs != 0)
            poolWait.emplace();
        if (!m_mutex.tryLock(int(deadline.remainingTime())))
            return false;
        if (!m_condition)
            m_condition.emplace();
        ++m_waiters;
        while (!isCompleted()) {
            // Checked under the mutex: a request made now wakes the wait below.
            if (interruption && interruption->takeRequest())
                break;
            if (!m_condition->wait(&m_mutex, deadline))
                break;
        }
        --m_waiters;
        const bool completed = isCompleted();
        m_mutex.unlock();
        return completed;
    }

    // Wakes the waiters to look at their interruptions.
    void wakeWaiters()
    {
        QMutexLocker locker(&m_mutex);
        wakeAllLocked();
    }

    T getLastValue() const
    {
        QMutexLocker locker(&m_mutex);
        return m_lastValue;
    }

    // The report that the predicate accepted first, or else the last one: what a waiter that
    // returned at once would have read.
    T getReachedValue() const
    {
        QMutexLocker locker(&m_mutex);
        return m_done.loadAcquire() != 0 ? m_reachedValue : m_lastValue;
    }

private:
    bool isCompleted() const { return m_done.loadAcquire() != 0 || m_finished; }
    // Under the mutex. Most tasks end before anyone waits for them (those run on their
    // writer's thread always do): their observer makes no wait condition and wakes nobody.
    void wakeAllLocked()
    {
        if (m_waiters > 0)
            m_condition->wakeAll();
    }

    const Predicate m_predicate;
    const Callback m_callback;
    QAtomicInt m_done{0};
    T m_lastValue{};
    T m_reachedValue{};
    bool m_finished = false;
    mutable QMutex m_mutex;
    std::optional<QWaitCondition> m_condition;
    int m_waiters = 0;
};

using CreateObserver = Observer<QPair<CreatePoint, bool>>;
using UpdateObserver = Observer<QPair<UpdatePoint, UpdateResult>>;
using DeleteObserver = Observer<QPair<DeletePoint, bool>>;

// Whether a reported pair ends a writer's wait for waitPoint: that point or a later one, any
// point when the writer waits for any, and every failed report.
inline bool HasReachedWaitPoint(const CreatePoint &waitPoint,
                                const CreateObserver::ResultType &pair)
{
    return waitPoint == AnyCreatePoint || pair.first >= waitPoint || !pair.second;
}

inline bool HasReachedWaitPoint(const UpdatePoint &waitPoint,
                                const UpdateObserver::ResultType &pair)
{
    return waitPoint == AnyUpdatePoint || pair.first >= waitPoint || pair.second != UpdateSucceeded;
}

inline bool HasReachedWaitPoint(const DeletePoint &waitPoint,
                                const DeleteObserver::ResultType &pair)
{
    return waitPoint == AnyDeletePoint || pair.first >= waitPoint || !pair.second;
}

// The observer of a change task: done when the task's hasReachedWaitPoint accepts a report;
// every report goes on to dispatch. Only the task's own run reports, so the task outlives every
// call; the observer, which may outlive the task, holds nothing of it.
template<typename TaskObserver, typename Task>
std::shared_ptr<TaskObserver> MakeTaskObserver(const Task *task,
                                               const typename TaskObserver::Callback &dispatch)
{
    return std::make_shared<TaskObserver>(
        [task](const typename TaskObserver::ResultType &pair) {
            return task->hasReachedWaitPoint(pair);
        },
        dispatch);
}

} // namespace Bramlet::Notification
