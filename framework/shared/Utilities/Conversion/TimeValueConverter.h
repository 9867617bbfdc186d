#pragma once

#include <Shared/Conversion/DateTime/DateTimeFormattingType.h>
#include <Shared/Export.h>
#include <Utilities/Conversion/ConverterInterface.h>

#include <QDateTime>
#include <QString>

namespace Utilities::Conversion {

// Converter for times: values are milliseconds, either since the epoch (printed as a date and
// time) or a duration (formatting type 8). Parsing gives back the same unit.
class QUENBY_EXPORT TimeValueConverter : public ConverterInterface
{
public:
    // details: the custom format of type 1, or for type 8 the duration patterns
    // "minutes;hours;seconds" (e.g. "%1 m %2 s;%1 h %2 m %3 s;%1 s").
    TimeValueConverter(const Shared::Conversion::DateTime::DateTimeFormattingType &type,
                       const QString &details);
    TimeValueConverter(const TimeValueConverter &other) = default;
    TimeValueConverter(TimeValueConverter &&other) = default;
    TimeValueConverter &operator=(const TimeValueConverter &other) = default;
    TimeValueConverter &operator=(TimeValueConverter &&other) = default;
    ~TimeValueConverter() override;

    QString convertValue(const double &value) const override;
    // The unit pointer is never written. A duration text ("1h 30m") is read as milliseconds,
    // the unit convertValue prints, not as seconds: a parsed value prints back as it was typed.
    // Every duration of this converter, read or printed, is in milliseconds; code that hands
    // durations to it or takes them from it (axes, step durations) uses milliseconds too.
    double parseString(const QString &text, const double &defaultValue,
                       QString *unit) const override;

    static QString
    ConvertDateTimeToString(const QDateTime &dateTime,
                            const Shared::Conversion::DateTime::DateTimeFormattingType &type,
                            const QString &format);
    static QString ConvertDateTimeToStringWithTextDateFormat(const QDateTime &dateTime,
                                                             const QString &format);
    static QString ConvertDuration(qint64 milliseconds, bool showMilliseconds,
                                   const QString &minutesPattern, const QString &hoursPattern,
                                   const QString &secondsPattern);
    // The same for an unsigned count; note the order of the patterns.
    static QString ConvertDuration(quint64 milliseconds, bool showMilliseconds,
                                   const QString &hoursPattern, const QString &secondsPattern,
                                   const QString &minutesPattern);

private:
    Shared::Conversion::DateTime::DateTimeFormattingType m_type;
    QString m_details;
};

} // namespace Utilities::Conversion
