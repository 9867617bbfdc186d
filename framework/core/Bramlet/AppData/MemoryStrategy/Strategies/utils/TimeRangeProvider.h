#pragma once

#include <QAtomicInteger>
#include <QJsonObject>
#include <QString>

#include <functional>

namespace Bramlet::AppData::MemoryStrategy::Strategies::utils {

// One end of a time window: an absolute time stamp or an offset relative to the entry's first
// or last time stamp or to the other end.
class TimeRangePoint
{
public:
    enum RangeType : qint32 {
        NotSet = 0,
        Absolute = 1,
        RelativeToStart = 2,
        RelativeFromEnd = 3,
        RelativeToFrom = 4,
        RelativeFromTo = 5
    };

    explicit TimeRangePoint(const QString &name);
    virtual ~TimeRangePoint();

    // Reads "value" and "type" of the point; an empty object unsets it.
    bool read(const QJsonObject &object);

    QString name;
    quint64 value = 0;
    qint32 type = NotSet;
};

// The time window of a time-span strategy, recomputed lazily from the entry's time span.
class TimeRangeProvider
{
public:
    // Fills the first and last time stamp of the entry; false when there are none.
    using TimeSpanFunction = std::function<bool(quint64 &first, quint64 &last)>;

    TimeRangeProvider(const TimeSpanFunction &timeSpan, const QString &parameters);
    virtual ~TimeRangeProvider();

    bool setParameters(const QString &parameters);
    // True when the window has at least one end.
    bool isValid();
    bool isTimeStampInRange(const quint64 &timestamp);
    // Recomputes the window now.
    void invalidate();
    // Has the window recomputed before its next use.
    void markForRecomputation();

private:
    enum State : qint32 { Current = 0, MustRecompute = 1, Recomputing = 2 };

    void recomputeWhenMarked();
    static quint64 TimeOfPoint(const TimeRangePoint &point, const quint64 &first,
                               const quint64 &last);

    TimeSpanFunction m_timeSpan;
    qint32 m_rangeMode = 0;
    TimeRangePoint m_from;
    TimeRangePoint m_to;
    quint64 m_fromTime = 0;
    quint64 m_toTime;
    QAtomicInteger<qint32> m_state;
};

} // namespace Bramlet::AppData::MemoryStrategy::Strategies::utils
