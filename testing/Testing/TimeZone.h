#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

namespace Testing {

// The process's time zone as TZ names it while this lives; the one before comes back after.
class TimeZone
{
public:
    explicit TimeZone(const QByteArray &zone)
        : m_before(qgetenv("TZ")), m_hadOne(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~TimeZone()
    {
        if (m_hadOne)
            qputenv("TZ", m_before);
        else
            qunsetenv("TZ");
        tzset();
    }
    TimeZone(const TimeZone &) = delete;
    TimeZone &operator=(const TimeZone &) = delete;

private:
    const QByteArray m_before;
    const bool m_hadOne;
};

} // namespace Testing
