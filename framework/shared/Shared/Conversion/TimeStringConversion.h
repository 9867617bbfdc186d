#pragma once

#include <Shared/Export.h>

#include <QRegularExpression>
#include <QString>

namespace Shared::Conversion {

// A duration typed as a number with an optional time unit ("1.5 h", "500ms", "10" seconds),
// reported in any time unit. Units: a, d, h, m, s, ms, us, ns, ps.
class QUENBY_EXPORT TimeStringConversion
{
public:
    explicit TimeStringConversion(const QString &text);
    TimeStringConversion(const TimeStringConversion &other) = default;
    TimeStringConversion(TimeStringConversion &&other) = default;
    TimeStringConversion &operator=(const TimeStringConversion &other) = default;
    TimeStringConversion &operator=(TimeStringConversion &&other) = default;
    ~TimeStringConversion() = default;

    bool parseTimeString(const QString &text);
    bool isValid() const;

    double toYears() const;
    double toDays() const;
    double toHours() const;
    double toMinutes() const;
    double toSeconds() const;
    double toMilliSeconds() const;
    double toMicroSeconds() const;
    double toNanoSeconds() const;
    double toPicoSeconds() const;

private:
    double convertParsedSecondsToUnit(const QString &unit) const;

    QRegularExpression m_expression;
    double m_seconds = 0.0;
    bool m_valid = false;
};

} // namespace Shared::Conversion
