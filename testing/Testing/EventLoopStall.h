#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <functional>

namespace Testing {

// The sanitizers run the code several times slower (ThreadSanitizer up to ten times): a bound on a
// stall is this many times larger in their builds. A GUI thread that waits for a load still stands
// still for far longer.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr qint64 cStallBoundFactor = 3;
#else
inline constexpr qint64 cStallBoundFactor = 1;
#endif

// The longest time the calling thread's event loop stood still while it lives: a timer of a few
// milliseconds on that thread records the largest gap between two of its ticks, less the time the
// thread waited for a processor meanwhile (a loaded machine's, not the code's).
class EventLoopStallMeter
{
public:
    EventLoopStallMeter();
    // Forgets what was measured so far: what comes before is not measured.
    void restart();
    qint64 longestStallMs() const { return m_longest; }

private:
    QElapsedTimer m_sinceTick;
    QTimer m_ticks;
    qint64 m_longest = 0;
    qint64 m_waitedAtTick = 0;
};

// The shortest of the longest stalls of `attempts` runs of `run`, stopping at the first run below
// `boundMs`. A stall the code makes shows in every run; one the machine's load makes rarely shows
// twice. A run may restart the meter after its preparation; one that returns false ends the
// attempts (its stall is still counted).
qint64 FewestEventLoopStallMs(const std::function<bool(EventLoopStallMeter &)> &run, qint64 boundMs,
                              int attempts = 3);

} // namespace Testing
