#include "StepThreadEventDispatcher.h"

#include <chrono>

#include <Utilities/PlainEventDispatcher.h>

namespace Utilities::MeasurementLogic {

StepThreadEventDispatcher::StepThreadEventDispatcher() = default;

StepThreadEventDispatcher::~StepThreadEventDispatcher()
{
    // A thread ending in its dispatcher's thread deletes it while another may just have woken
    // it (Qt reads the thread's dispatcher and calls it without a lock): a wake-up done before
    // comes before the end, a later one finds none to hand on to.
    QAbstractEventDispatcher *made = nullptr;
    {
        const std::lock_guard<std::mutex> lock(m_wakeUpMutex);
        made = m_platform.exchange(nullptr);
    }
    delete made;
}

StepThreadEventDispatcher *StepThreadEventDispatcher::current()
{
    return qobject_cast<StepThreadEventDispatcher *>(QAbstractEventDispatcher::instance());
}

QAbstractEventDispatcher *StepThreadEventDispatcher::platform() const
{
    if (auto *const made = m_platform.load(std::memory_order_acquire))
        return made;
    auto *const made = MakePlainEventDispatcher();
    // Who listens, listens to the thread's dispatcher.
    connect(made, &QAbstractEventDispatcher::aboutToBlock, this,
            &QAbstractEventDispatcher::aboutToBlock);
    connect(made, &QAbstractEventDispatcher::awake, this, &QAbstractEventDispatcher::awake);
    // A wake-up from another thread before this finds none to wake: nothing waited in it yet,
    // and its first turn takes in what was posted.
    m_platform.store(made, std::memory_order_release);
    return made;
}

bool StepThreadEventDispatcher::mayHaveWork() const
{
    return m_woken.load(std::memory_order_acquire) || hasTimersOrNotifiers();
}

bool StepThreadEventDispatcher::hasTimersOrNotifiers() const
{
    return m_timers > 0 || m_socketNotifiers > 0;
}

bool StepThreadEventDispatcher::sleepUntilWoken(const QDeadlineTimer &deadline)
{
    const auto woken = [this] { return m_woken.load(std::memory_order_relaxed); };
    std::unique_lock<std::mutex> lock(m_wakeUpMutex);
    if (deadline.isForever()) {
        m_wakeUpCondition.wait(lock, woken);
        return true;
    }
    // A deadline counts on the monotonic clock, as the steady one does.
    const std::chrono::steady_clock::time_point end(
        std::chrono::nanoseconds(deadline.deadlineNSecs()));
    return m_wakeUpCondition.wait_until(lock, end, woken);
}

void StepThreadEventDispatcher::beginTurn()
{
    // Before the turn looks at the posted events: a post it misses wakes after this.
    m_woken.exchange(false, std::memory_order_acq_rel);
}

bool StepThreadEventDispatcher::processEvents(QEventLoop::ProcessEventsFlags flags)
{
    return platform()->processEvents(flags);
}

bool StepThreadEventDispatcher::hasPendingEvents()
{
    return platform()->hasPendingEvents();
}

void StepThreadEventDispatcher::registerSocketNotifier(QSocketNotifier *notifier)
{
    platform()->registerSocketNotifier(notifier);
    ++m_socketNotifiers;
}

void StepThreadEventDispatcher::unregisterSocketNotifier(QSocketNotifier *notifier)
{
    platform()->unregisterSocketNotifier(notifier);
    if (m_socketNotifiers > 0)
        --m_socketNotifiers;
}

void StepThreadEventDispatcher::registerTimer(int timerId, int interval, Qt::TimerType timerType,
                                              QObject *object)
{
    platform()->registerTimer(timerId, interval, timerType, object);
    ++m_timers;
}

bool StepThreadEventDispatcher::unregisterTimer(int timerId)
{
    const bool removed = platform()->unregisterTimer(timerId);
    if (removed)
        --m_timers;
    return removed;
}

bool StepThreadEventDispatcher::unregisterTimers(QObject *object)
{
    const int count = platform()->registeredTimers(object).size();
    const bool removed = platform()->unregisterTimers(object);
    if (removed)
        m_timers -= count;
    return removed;
}

QList<QAbstractEventDispatcher::TimerInfo>
StepThreadEventDispatcher::registeredTimers(QObject *object) const
{
    return platform()->registeredTimers(object);
}

int StepThreadEventDispatcher::remainingTime(int timerId)
{
    return platform()->remainingTime(timerId);
}

void StepThreadEventDispatcher::wakeUp()
{
    const std::lock_guard<std::mutex> lock(m_wakeUpMutex);
    m_woken.store(true, std::memory_order_release);
    if (auto *const made = m_platform.load(std::memory_order_acquire))
        made->wakeUp();
    m_wakeUpCondition.notify_all();
}

void StepThreadEventDispatcher::interrupt()
{
    const std::lock_guard<std::mutex> lock(m_wakeUpMutex);
    m_woken.store(true, std::memory_order_release);
    if (auto *const made = m_platform.load(std::memory_order_acquire))
        made->interrupt();
    m_wakeUpCondition.notify_all();
}

void StepThreadEventDispatcher::flush()
{
    platform()->flush();
}

void StepThreadEventDispatcher::startingUp()
{
    platform()->startingUp();
}

void StepThreadEventDispatcher::closingDown()
{
    if (auto *const made = m_platform.load(std::memory_order_acquire))
        made->closingDown();
}

} // namespace Utilities::MeasurementLogic
