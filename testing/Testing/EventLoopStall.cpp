#include "EventLoopStall.h"

#include <limits>

namespace Testing {

EventLoopStallMeter::EventLoopStallMeter()
{
    m_ticks.setInterval(5);
    QObject::connect(&m_ticks, &QTimer::timeout,
                     [this] { m_longest = qMax(m_longest, m_sinceTick.restart()); });
    m_sinceTick.start();
    m_ticks.start();
}

void EventLoopStallMeter::restart()
{
    m_longest = 0;
    m_sinceTick.restart();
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
