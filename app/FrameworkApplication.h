#pragma once

#include <Shared/CleanUpEventType.h>

#include <QApplication>
#include <QEvent>

class QMutex;
class QWaitCondition;

// Asks the GUI thread to unload the measurement logic and the framework core, and releases the
// shut-down that waits for it: when handled, or at the latest when the event is destroyed
// undelivered.
class FrameworkCleanupEvent : public QEvent
{
public:
    static constexpr QEvent::Type CleanupType = Shared::CleanUpEventType;

    // The waiting thread is released by setting released under the mutex and waking the condition.
    FrameworkCleanupEvent(QMutex *mutex, QWaitCondition *condition, bool *released);
    ~FrameworkCleanupEvent() override;

    bool isDone() const;
    void release();

private:
    bool m_done = false;
    QMutex *m_mutex;
    QWaitCondition *m_condition;
    bool *m_released;
};

// The program's application object: handles the clean-up event of the shut-down.
class FrameworkApplication : public QApplication
{
    Q_OBJECT

public:
    FrameworkApplication(int &argc, char **argv);
    ~FrameworkApplication() override;

    bool event(QEvent *event) override;
};
