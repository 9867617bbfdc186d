#pragma once

#include <Shared/Export.h>

#include <QObject>

namespace Utilities::MeasurementLogic {

// Tells what waits in one thread's event loop (a step) that the thread's interruption was
// requested, so that nothing has to look for it on a timer. Made on the stack of the thread it
// serves, for as long as it serves it; whoever interrupts that thread calls interrupt() through a
// queued connection, which wakes the thread's event loop. Its end in its own thread drops the
// calls still queued for it.
class QUENBY_EXPORT ThreadInterruption : public QObject
{
    Q_OBJECT

public:
    ThreadInterruption();
    ~ThreadInterruption() override;

    // The one serving the calling thread, or null.
    static ThreadInterruption *current();

public Q_SLOTS:
    // In the served thread: requests its interruption, then tells the watchers.
    void interrupt();

Q_SIGNALS:
    void interrupted();

private:
    // The one this replaced as the thread's, back in place at this one's end.
    ThreadInterruption *const m_previous;
};

} // namespace Utilities::MeasurementLogic
