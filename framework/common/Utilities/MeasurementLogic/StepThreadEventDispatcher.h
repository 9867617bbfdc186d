#pragma once

#include <Shared/Export.h>

#include <QAbstractEventDispatcher>

#include <QDeadlineTimer>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace Utilities::MeasurementLogic {

// The event dispatcher of a step loop's thread: a plain one (MakePlainEventDispatcher), made in
// the thread at its first use and handed every call, that notes what could give a turn of the
// thread's events work: a wake-up (Qt wakes a thread's dispatcher for every event posted to the
// thread) and the timers and socket notifiers registered. Install it on a thread before the
// thread starts (QThread::setEventDispatcher).
class QUENBY_EXPORT StepThreadEventDispatcher : public QAbstractEventDispatcher
{
    Q_OBJECT

public:
    StepThreadEventDispatcher();
    ~StepThreadEventDispatcher() override;

    // The calling thread's, when it is one of these.
    static StepThreadEventDispatcher *current();

    // In the dispatcher's thread: whether a turn of its events could find anything to handle,
    // i.e. a wake-up came since the last beginTurn, or a timer or socket notifier is registered.
    bool mayHaveWork() const;
    // In the dispatcher's thread: whether a timer or socket notifier is registered.
    bool hasTimersOrNotifiers() const;
    // In the dispatcher's thread, before a turn of its events that takes every posted event,
    // deferred deletions included (outside any event loop: inside one, deletions kept for an
    // outer loop are posted again without a wake-up): what is posted from now on is noted again.
    void beginTurn();
    // In the dispatcher's thread, outside any event loop: sleeps until a wake-up (one since the
    // last beginTurn counts) or the deadline; true for a wake-up.
    bool sleepUntilWoken(const QDeadlineTimer &deadline);

    bool processEvents(QEventLoop::ProcessEventsFlags flags) override;
    bool hasPendingEvents() override;
    void registerSocketNotifier(QSocketNotifier *notifier) override;
    void unregisterSocketNotifier(QSocketNotifier *notifier) override;
    void registerTimer(int timerId, int interval, Qt::TimerType timerType,
                       QObject *object) override;
    bool unregisterTimer(int timerId) override;
    bool unregisterTimers(QObject *object) override;
    QList<TimerInfo> registeredTimers(QObject *object) const override;
    int remainingTime(int timerId) override;
    // From any thread.
    void wakeUp() override;
    void interrupt() override;
    void flush() override;
    void startingUp() override;
    void closingDown() override;

private:
    // Made on first use, in the dispatcher's thread.
    QAbstractEventDispatcher *platform() const;

    mutable std::atomic<QAbstractEventDispatcher *> m_platform{nullptr};
    // Held by wake-ups from any thread while they hand on, and by the end.
    std::mutex m_wakeUpMutex;
    // Told of every wake-up, under the wake-up mutex.
    std::condition_variable m_wakeUpCondition;
    // Set until the first turn: what was posted before the thread ran counts.
    std::atomic<bool> m_woken{true};
    // Used in the dispatcher's thread only.
    int m_timers = 0;
    int m_socketNotifiers = 0;
};

} // namespace Utilities::MeasurementLogic
