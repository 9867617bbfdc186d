#pragma once

#include <CommonDRELM/Export.h>

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace CommonDRELM {

// The current date and time from a source: 0 is the computer's clock (UTC); other sources give
// no time.
class TRASTOR_EXPORT DateTimeClock
{
public:
    enum DateTimeSource : qint32 { SystemClock = 0 };

    DateTimeClock(const DateTimeSource &source = SystemClock,
                  const QVariant &parameter = QVariant());
    DateTimeClock(const DateTimeClock &other) = default;
    DateTimeClock &operator=(const DateTimeClock &other) = default;
    virtual ~DateTimeClock();

    bool setDateTimeSourceParameter(const DateTimeSource &source, const QVariant &parameter);
    DateTimeSource source() const;
    bool isValid() const;

    // Invalid for a source other than the computer's clock.
    QDateTime getCurrentDateTime() const;
    // ISO 8601; empty when there is no time.
    QString getCurrentDateTimeString() const;

private:
    static QDateTime currentTimeFromSystem();

    DateTimeSource m_source = SystemClock;
    QVariant m_parameter;
};

// Milliseconds since the epoch.
TRASTOR_EXPORT quint64 GetCurrentDateTimeMSecs();

} // namespace CommonDRELM
