/*
 * Reads the two ends of a time window from JSON and turns them into absolute times, where either
 * end may stay open. New parameters and markForRecomputation() only mark the window; the next
 * isValid() or isTimeStampInRange() recomputes it through invalidate(). The mark is atomic, but
 * the ends and the computed times are plain fields, so callers must keep setParameters() and the
 * queries from overlapping.
 */
#include "TimeRangeProvider.h"

#include <Shared/Logging/Log.h>

#include <QJsonDocument>

#include <limits>

namespace Bramlet::AppData::MemoryStrategy::Strategies::utils {

TimeRangePoint::TimeRangePoint(const QString &name) : name(name)
{}

TimeRangePoint::~TimeRangePoint() = default;

bool TimeRangePoint::read(const QJsonObject &object)
{
    if (object.isEmpty()) {
        value = 0;
        type = NotSet;
        return true;
    }
    bool success = false;
    const QJsonValue number = object.value(QStringLiteral("value"));
    if (number.isDouble()) {
        // The number passes through a double, so whole values are exact only up to 2^53.
        value = static_cast<quint64>(number.toDouble());
        success = true;
    }
    const QJsonValue typeValue = object.value(QStringLiteral("type"));
    // A point without a type is absolute, but it still needs a numeric value to be accepted.
    if (typeValue.isUndefined()) {
        type = Absolute;
        return success;
    }
    if (!typeValue.isString())
        return false;

    // The order must follow RangeType, because the index plus one becomes the type:
    // "relative_from_end" has index 2 and gives 3. An unknown name has index -1 and gives NotSet,
    // which is rejected.
    static const QStringList typeNames{
        QStringLiteral("absolute"), QStringLiteral("relative_to_start"),
        QStringLiteral("relative_from_end"), QStringLiteral("relative_to_from"),
        QStringLiteral("relative_from_to")};
    type = static_cast<qint32>(typeNames.indexOf(typeValue.toString().toLower()) + 1);
    if (type == NotSet)
        return false;
    // An end cannot be defined relative to itself.
    if ((name == QLatin1String("from") && type == RelativeToFrom) ||
        (name == QLatin1String("to") && type == RelativeFromTo))
        return false;
    return success;
}

TimeRangeProvider::TimeRangeProvider(const TimeSpanFunction &timeSpan, const QString &parameters)
    : m_timeSpan(timeSpan)
    , m_from(QStringLiteral("from"))
    , m_to(QStringLiteral("to"))
    , m_toTime(std::numeric_limits<quint64>::max())
    , m_state(MustRecompute)
{
    if (!parameters.isEmpty())
        setParameters(parameters);
}

TimeRangeProvider::~TimeRangeProvider() = default;

bool TimeRangeProvider::setParameters(const QString &parameters)
{
    if (parameters.isEmpty()) {
        m_from.read(QJsonObject());
        m_to.read(QJsonObject());
        markForRecomputation();
        return true;
    }
    const QJsonDocument document = QJsonDocument::fromJson(parameters.toUtf8());
    if (!document.isObject())
        return false;
    const QJsonObject object = document.object();

    bool success = true;
    // A missing end is simply unset, while one that is not an object is unset and makes the result
    // false. read() stands first in the condition so that it runs for both ends whatever failed
    // before.
    const auto readPoint = [&object, &success](TimeRangePoint &point) {
        const QJsonValue value = object.value(point.name);
        const bool acceptable = value.isUndefined() || value.isObject();
        success =
            point.read(acceptable ? value.toObject() : QJsonObject()) && acceptable && success;
    };
    readPoint(m_from);
    readPoint(m_to);
    if (success)
        markForRecomputation();
    return success;
}

bool TimeRangeProvider::isValid()
{
    recomputeWhenMarked();
    return m_rangeMode != 0;
}

bool TimeRangeProvider::isTimeStampInRange(const quint64 &timestamp)
{
    recomputeWhenMarked();
    // Mode 1 has only a start, 2 only an end and 3 both. The limits are inclusive, so a window
    // from 100 to 200 contains both 100 and 200.
    switch (m_rangeMode) {
    case 1:
        return timestamp >= m_fromTime;
    case 2:
        return timestamp <= m_toTime;
    case 3:
        return m_fromTime <= timestamp && timestamp <= m_toTime;
    default:
        return false;
    }
}

void TimeRangeProvider::markForRecomputation()
{
    m_state.storeRelease(MustRecompute);
}

void TimeRangeProvider::recomputeWhenMarked()
{
    // Only the caller that moves the state from MustRecompute to Recomputing does the work; others
    // return at once.
    if (!m_state.testAndSetAcquire(MustRecompute, Recomputing))
        return;
    invalidate();
    // If the window was marked again during the computation, the state is no longer Recomputing.
    // The exchange then fails and the mark survives for the next use.
    m_state.testAndSetRelease(Recomputing, Current);
}

quint64 TimeRangeProvider::TimeOfPoint(const TimeRangePoint &point, const quint64 &first,
                                       const quint64 &last)
{
    switch (point.type) {
    case TimeRangePoint::Absolute:
        return point.value;
    case TimeRangePoint::RelativeToStart:
        return first + point.value;
    case TimeRangePoint::RelativeFromEnd:
        // With last at 1000, an offset of 50 gives 950, while 2000 gives the first time stamp
        // instead of wrapping below zero.
        return last < point.value ? first : last - point.value;
    default:
        // Covers unset ends and those relative to the other end, which invalidate() fills in
        // afterwards.
        return 0;
    }
}

void TimeRangeProvider::invalidate()
{
    const qint32 fromType = m_from.type;
    const qint32 toType = m_to.type;
    // Two ends that refer to each other have no fixed time to start from. The return keeps the
    // previous window.
    if (fromType == TimeRangePoint::RelativeToFrom || toType == TimeRangePoint::RelativeFromTo ||
        (fromType == TimeRangePoint::RelativeFromTo && toType == TimeRangePoint::RelativeToFrom)) {
        MODULE_LOG().warning()
            << "TimeRangeProvider::invalidate() provides invalid time positions with from="
            << fromType << " and to=" << toType;
        return;
    }

    quint64 fromTime = 0;
    quint64 toTime = 0;
    // Two absolute ends need no time span, so they work even for an entry without elements. Other
    // combinations ask for the span.
    if (fromType == TimeRangePoint::Absolute && toType == TimeRangePoint::Absolute) {
        fromTime = m_from.value;
        toTime = m_to.value;
    } else {
        quint64 first = 0;
        quint64 last = 0;
        if (!m_timeSpan || !m_timeSpan(first, last)) {
            MODULE_LOG().warning() << "TimeRangeProvider::invalidate() time span could not be "
                                      "retrieved. No elements available!";
            return;
        }
        fromTime = TimeOfPoint(m_from, first, last);
        toTime = TimeOfPoint(m_to, first, last);
        // The other end must be known by now: with "to" at 500 and an offset of 100, "from"
        // becomes 400.
        if (fromType == TimeRangePoint::RelativeFromTo)
            fromTime = toTime - m_from.value;
        if (toType == TimeRangePoint::RelativeToFrom)
            toTime = fromTime + m_to.value;
    }
    // Ends given in reverse are put in order, so 300 to 100 becomes 100 to 300. An unset end is 0
    // here and must not be swapped into the other's place.
    if (fromTime != 0 && toTime != 0 && toTime < fromTime)
        std::swap(fromTime, toTime);

    m_fromTime = fromTime;
    m_toTime = toTime;
    m_rangeMode = 0;
    if (fromType != TimeRangePoint::NotSet)
        m_rangeMode = 1;
    if (toType != TimeRangePoint::NotSet)
        m_rangeMode = fromType != TimeRangePoint::NotSet ? 3 : 2;
}

} // namespace Bramlet::AppData::MemoryStrategy::Strategies::utils
