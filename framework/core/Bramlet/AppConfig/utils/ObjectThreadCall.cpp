/*
 * Hands a function to the thread of a QObject by two routes at once: a queued event, for a thread
 * that runs its event loop, and a list of pending calls, for a thread that is blocked in a wait.
 * Whichever route claims the shared state first runs the call; the other then finds it taken. The
 * caller sleeps on the state's condition and serves its own pending calls whenever that wait times
 * out, so two threads that call into each other both get on.
 */
#include "ObjectThreadCall.h"

#include <Bramlet/Notification/ThreadPool.h>

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QThread>
#include <QWaitCondition>

#include <algorithm>

namespace Bramlet::AppConfig::utils {

namespace {

// One call; whoever claims it first runs it (or gives it up).
struct ObjectThreadCallState
{
    // The call runs with no lock held, so it may use Run itself. Only the result is published
    // under the mutex.
    void run()
    {
        if (!claimed.testAndSetOrdered(0, 1))
            return;
        const bool called = call();
        QMutexLocker locker(&mutex);
        result = called;
        finished = true;
        condition.wakeAll();
    }
    // Leaves the result false, so the waiting Run returns false. After a normal run this does
    // nothing, as the claim is already gone.
    void abandon()
    {
        if (!claimed.testAndSetOrdered(0, 1))
            return;
        QMutexLocker locker(&mutex);
        finished = true;
        condition.wakeAll();
    }

    std::function<bool()> call;
    QAtomicInt claimed{0};
    QMutex mutex;
    QWaitCondition condition;
    bool finished = false;
    bool result = false;
};

// Held by the posted event only: dropping the event with its object gives the call up.
struct ObjectThreadCallTicket
{
    ~ObjectThreadCallTicket() { state->abandon(); }
    std::shared_ptr<ObjectThreadCallState> state;
};

// The calls not yet run, by the thread they must run in, and the threads waiting to run them.
struct ObjectThreadCallPending
{
    QMutex mutex;
    QHash<QThread *, QList<std::weak_ptr<ObjectThreadCallState>>> calls;
    QHash<QThread *, ObjectThreadCall::Waiting *> waiting;
};

ObjectThreadCallPending &ObjectThreadCallPendingCalls()
{
    static ObjectThreadCallPending pending;
    return pending;
}

// A thread waiting for a notification pool serves the calls meant for it.
const bool ObjectThreadCallServesPoolWaits = [] {
    Notification::ThreadPool::setWaitingService(&ObjectThreadCall::RunPending);
    return true;
}();

} // namespace

ObjectThreadCall::Waiting::Waiting(std::function<void()> wake) : m_wake(std::move(wake))
{
    ObjectThreadCallPending &pending = ObjectThreadCallPendingCalls();
    QThread *const thread = QThread::currentThread();
    QMutexLocker locker(&pending.mutex);
    // Waits can nest in one thread; the outer one is remembered and put back by the destructor.
    m_previous = pending.waiting.value(thread);
    pending.waiting.insert(thread, this);
    // A call posted before ends the first wait at once.
    if (pending.calls.contains(thread))
        m_interruption.requested = true;
}

// Must run in the thread that created the object, innermost wait first, because the entry is found
// by the current thread.
ObjectThreadCall::Waiting::~Waiting()
{
    ObjectThreadCallPending &pending = ObjectThreadCallPendingCalls();
    QThread *const thread = QThread::currentThread();
    QMutexLocker locker(&pending.mutex);
    if (m_previous)
        pending.waiting.insert(thread, m_previous);
    else
        pending.waiting.remove(thread);
}

bool ObjectThreadCall::Run(QObject *object, const std::function<bool()> &call)
{
    if (!object)
        return false;
    QThread *const thread = object->thread();
    if (thread == QThread::currentThread())
        return call();

    const auto state = std::make_shared<ObjectThreadCallState>();
    state->call = call;
    ObjectThreadCallPending &pending = ObjectThreadCallPendingCalls();
    {
        // Waking happens under the list's lock, which the destructor of Waiting also takes, so the
        // waiting object cannot vanish while it is used.
        QMutexLocker locker(&pending.mutex);
        pending.calls[thread].append(state);
        if (Waiting *waiting = pending.waiting.value(thread)) {
            waiting->m_interruption.requested = true;
            waiting->m_wake();
        }
    }
    auto ticket = std::make_shared<ObjectThreadCallTicket>();
    ticket->state = state;
    QMetaObject::invokeMethod(
        object, [ticket] { ticket->state->run(); }, Qt::QueuedConnection);
    // Leaves the event as the only holder of the ticket. If the object is deleted first, the event
    // is dropped and the call given up; with a ticket still held here, the loop below would never
    // end.
    ticket.reset();

    QMutexLocker locker(&state->mutex);
    while (!state->finished) {
        if (!state->condition.wait(&state->mutex, PendingPollIntervalMs)) {
            // The state's mutex is released because run() needs it to publish the result, and a
            // pending call may take long.
            locker.unlock();
            RunPending();
            locker.relock();
        }
    }
    const bool result = state->result;
    locker.unlock();

    // A call served by its event is still listed. Left there, it would interrupt the thread's next
    // Waiting for nothing.
    QMutexLocker pendingLocker(&pending.mutex);
    const auto entry = pending.calls.find(thread);
    if (entry != pending.calls.end()) {
        auto &calls = entry.value();
        calls.erase(std::remove_if(calls.begin(), calls.end(),
                                   [&state](const std::weak_ptr<ObjectThreadCallState> &waiting) {
                                       const auto other = waiting.lock();
                                       return !other || other == state;
                                   }),
                    calls.end());
        if (calls.isEmpty())
            pending.calls.erase(entry);
    }
    return result;
}

void ObjectThreadCall::RunPending()
{
    QList<std::weak_ptr<ObjectThreadCallState>> calls;
    {
        ObjectThreadCallPending &pending = ObjectThreadCallPendingCalls();
        QMutexLocker locker(&pending.mutex);
        // The whole list is taken under the lock and run without it, since a call may post further
        // calls through Run.
        calls = pending.calls.take(QThread::currentThread());
    }
    for (const auto &waiting : calls) {
        if (const auto state = waiting.lock())
            state->run();
    }
}

} // namespace Bramlet::AppConfig::utils
