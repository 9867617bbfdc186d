#include "CommonDRELM/DateTimeClock.h"

namespace CommonDRELM {

DateTimeClock::DateTimeClock(const DateTimeSource &source, const QVariant &parameter)
    : m_source(source), m_parameter(parameter)
{}

DateTimeClock::~DateTimeClock() = default;

bool DateTimeClock::setDateTimeSourceParameter(const DateTimeSource &source,
                                               const QVariant &parameter)
{
    m_source = source;
    m_parameter = parameter;
    return true;
}

DateTimeClock::DateTimeSource DateTimeClock::source() const
{
    return m_source;
}

bool DateTimeClock::isValid() const
{
    return true;
}

QDateTime DateTimeClock::getCurrentDateTime() const
{
    return m_source == SystemClock ? currentTimeFromSystem() : QDateTime();
}

QString DateTimeClock::getCurrentDateTimeString() const
{
    const QDateTime now = getCurrentDateTime();
    return now.isValid() ? now.toString(Qt::ISODate) : QString();
}

QDateTime DateTimeClock::currentTimeFromSystem()
{
    return QDateTime::currentDateTimeUtc();
}

quint64 GetCurrentDateTimeMSecs()
{
    return quint64(QDateTime::currentMSecsSinceEpoch());
}

} // namespace CommonDRELM
