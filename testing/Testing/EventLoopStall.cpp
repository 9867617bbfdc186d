/*
 * Measures how long a thread's event loop stands still. Each timer tick takes the time since the
 * previous one, subtracts the processor wait the kernel reports for the thread meanwhile, and
 * keeps the largest result. FewestEventLoopStallMs repeats a run with a fresh meter and returns
 * the smallest of these.
 */
#include "EventLoopStall.h"

#include <QFile>

#include <limits>

namespace Testing {
namespace {

// The time the calling thread has waited for a processor so far, in ns (the kernel's scheduler
// statistics); 0 where the kernel does not keep them.
qint64 StallMeterRunQueueWaitNs()
{
    QFile stat(QStringLiteral("/proc/thread-self/schedstat"));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = stat.readAll().simplified().split(' ');
    return fields.size() >= 2 ? fields.at(1).toLongLong() : 0;
}

} // namespace

EventLoopStallMeter::EventLoopStallMeter()
{
    m_ticks.setInterval(5);
    QObject::connect(&m_ticks, &QTimer::timeout, [this] {
        const qint64 waited = StallMeterRunQueueWaitNs();
        // Example: 48 ms since the last tick, 20 ms of them spent queued for a processor, count as
        // 28 ms. The timer's own 5 ms interval is included.
        const qint64 stallNs = m_sinceTick.nsecsElapsed() - (waited - m_waitedAtTick);
        m_longest = qMax(m_longest, stallNs / 1000000);
        m_sinceTick.restart();
        m_waitedAtTick = waited;
    });
    restart();
    m_ticks.start();
}

void EventLoopStallMeter::restart()
{
    m_longest = 0;
    m_sinceTick.start();
    m_waitedAtTick = StallMeterRunQueueWaitNs();
}

qint64 FewestEventLoopStallMs(const std::function<bool(EventLoopStallMeter &)> &run, qint64 boundMs,
                              int attempts)
{
    qint64 fewest = std::numeric_limits<qint64>::max();
    for (int attempt = 0; attempt < attempts && fewest >= boundMs; ++attempt) {
        EventLoopStallMeter meter;
        const bool ran = run(meter);
        fewest = qMin(fewest, meter.longestStallMs());
        if (!ran)
            break;
    }
    return fewest;
}

} // namespace Testing
