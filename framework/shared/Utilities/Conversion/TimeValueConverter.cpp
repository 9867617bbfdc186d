/*
 * Turns millisecond values into text and text back into milliseconds, as dates or as durations
 * depending on m_type. Printing first narrows the double to a 64-bit count, then goes through
 * ConvertDateTimeToString or ConvertDuration, whose two overloads share one helper that picks a
 * pattern by the size of the duration. Reading branches on the same m_type and m_details and gives
 * the caller's default when the text cannot be read. Neither convertValue nor parseString changes
 * the object, so they can be called in any order.
 */
#include "TimeValueConverter.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <limits>

namespace Utilities::Conversion {

using Shared::Conversion::DateTime::DateTimeFormattingType;

namespace {

// Fallbacks for durations without their own pattern. QString::arg replaces the lowest-numbered
// marker left, so the markers run from the largest unit down; none of the three has a place for
// milliseconds.
const QString TimeValueConverterMinutesPattern = QStringLiteral("%1 m %2 s");
const QString TimeValueConverterHoursPattern = QStringLiteral("%1 h %2 m %3 s");
const QString TimeValueConverterSecondsPattern = QStringLiteral("%1 s");

// The magnitude is already absolute and only the leading number carries the sign: -90000 arrives
// as negative with 90000 and prints "-1 m 30 s" with the default pattern.
QString TimeValueConverterPrintDuration(bool negative, quint64 magnitude, bool showMilliseconds,
                                        const QString &minutesPattern, const QString &hoursPattern,
                                        const QString &secondsPattern)
{
    const QChar zero = QLatin1Char('0');
    const quint64 seconds = magnitude / 1000;
    const qint64 sign = negative ? -1 : 1;
    if (seconds < 60) {
        // Without a seconds pattern anything under a minute gives an empty text, while the two
        // longer ranges below fall back to a built-in pattern.
        if (secondsPattern.isEmpty())
            return QString();
        QString text = secondsPattern.arg(sign * qint64(seconds), 2, 10, zero);
        // The pattern needs a second marker for this: "%1.%2 s" turns 5250 ms into "05.250 s".
        // Durations of a minute or more ignore showMilliseconds.
        if (showMilliseconds)
            text = text.arg(qint64(magnitude % 1000), 3, 10, zero);
        return text;
    }
    if (seconds < 3600) {
        // The fallback starts at %2 and still works, since arg fills the lowest marker first: %2
        // gets the minutes and %3 the seconds.
        const QString pattern =
            minutesPattern.isEmpty() ? QStringLiteral("%2 m %3 s") : minutesPattern;
        return pattern.arg(sign * qint64(seconds / 60), 2, 10, zero)
            .arg(qint64(seconds % 60), 2, 10, zero);
    }
    const QString pattern = hoursPattern.isEmpty() ? TimeValueConverterHoursPattern : hoursPattern;
    // Each smaller unit comes from the remainder of the larger one: 3661 s gives 3661 / 3600 = 1
    // h, 61 / 60 = 1 m and 3661 % 60 = 1 s, by default "01 h 01 m 01 s".
    return pattern.arg(sign * qint64(seconds / 3600), 2, 10, zero)
        .arg(qint64((seconds % 3600) / 60), 2, 10, zero)
        .arg(qint64(seconds % 60), 2, 10, zero);
}

// Truncates towards zero; values beyond the 64-bit range saturate and NaN gives 0.
qint64 TimeValueConverterToMilliseconds(double value)
{
    // NaN compares false with both limits below, so without this test it would reach the cast.
    if (std::isnan(value))
        return 0;
    // As a double this limit rounds up to 2^63, so >= catches every value too large for qint64,
    // whose conversion would be undefined.
    if (value >= 9223372036854775807.0)
        return std::numeric_limits<qint64>::max();
    if (value <= -9223372036854775807.0)
        return std::numeric_limits<qint64>::min();
    return qint64(value);
}

// Types without a case of their own, the duration type included, print in Qt's text format.
// QLocale::system() follows the platform settings, QLocale() the default that QLocale::setDefault
// can change.
QString TimeValueConverterPrintDateTime(const QDateTime &dateTime, DateTimeFormattingType type)
{
    switch (type) {
    case Shared::Conversion::DateTime::IsoDateTimeFormatting:
        return dateTime.toString(Qt::ISODate);
    case Shared::Conversion::DateTime::SystemLocaleShortFormatting:
        return QLocale::system().toString(dateTime, QLocale::ShortFormat);
    case Shared::Conversion::DateTime::SystemLocaleLongFormatting:
        return QLocale::system().toString(dateTime, QLocale::LongFormat);
    case Shared::Conversion::DateTime::DefaultLocaleShortFormatting:
        return QLocale().toString(dateTime, QLocale::ShortFormat);
    case Shared::Conversion::DateTime::DefaultLocaleLongFormatting:
        return QLocale().toString(dateTime, QLocale::LongFormat);
    case Shared::Conversion::DateTime::Rfc2822Formatting:
        return dateTime.toString(Qt::RFC2822Date);
    default:
        return dateTime.toString(Qt::TextDate);
    }
}

// Keep each case paired with the one in TimeValueConverterPrintDateTime, or a converter can no
// longer read what it printed. Parts that a format leaves out are lost: Qt::ISODate prints no
// milliseconds, so 1500 comes back as 1000.
QDateTime TimeValueConverterReadDateTime(const QString &text, DateTimeFormattingType type)
{
    switch (type) {
    case Shared::Conversion::DateTime::IsoDateTimeFormatting:
        return QDateTime::fromString(text, Qt::ISODate);
    case Shared::Conversion::DateTime::SystemLocaleShortFormatting:
        return QLocale::system().toDateTime(text, QLocale::ShortFormat);
    case Shared::Conversion::DateTime::SystemLocaleLongFormatting:
        return QLocale::system().toDateTime(text, QLocale::LongFormat);
    case Shared::Conversion::DateTime::DefaultLocaleShortFormatting:
        return QLocale().toDateTime(text, QLocale::ShortFormat);
    case Shared::Conversion::DateTime::DefaultLocaleLongFormatting:
        return QLocale().toDateTime(text, QLocale::LongFormat);
    case Shared::Conversion::DateTime::Rfc2822Formatting:
        return QDateTime::fromString(text, Qt::RFC2822Date);
    default:
        return QDateTime::fromString(text, Qt::TextDate);
    }
}

// Every number followed by a unit counts, "ms" before "m" so that "500 ms" is not minutes.
// Returns milliseconds, the unit that convertValue takes.
double TimeValueConverterReadDuration(const QString &text, const double &defaultValue)
{
    // "1h 30m" matches twice and adds up to 3600000 + 30 * 60000 = 5400000; text between the
    // matches is skipped.
    static const QRegularExpression expression(QStringLiteral("(\\d+)\\s*(ms|d|h|m|s)"));
    bool counted = false;
    double total = 0.0;
    QRegularExpressionMatchIterator matches = expression.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        bool ok = false;
        const qlonglong number = match.captured(1).toLongLong(&ok, 10);
        // A number too long for 64 bits is left out of the sum, and the other matches still count.
        if (!ok)
            continue;
        const QString unit = match.captured(2);
        double factor = 1.0;
        if (unit == QLatin1String("d"))
            factor = 86400000.0;
        else if (unit == QLatin1String("h"))
            factor = 3600000.0;
        else if (unit == QLatin1String("m"))
            factor = 60000.0;
        else if (unit == QLatin1String("s"))
            factor = 1000.0;
        total += double(number) * factor;
        counted = true;
    }
    // The flag tells "0 s", which is a real 0, from a text without any usable number.
    return counted ? total : defaultValue;
}

} // namespace

TimeValueConverter::TimeValueConverter(const DateTimeFormattingType &type, const QString &details)
    : m_type(type), m_details(details)
{}

TimeValueConverter::~TimeValueConverter() = default;

QString TimeValueConverter::convertValue(const double &value) const
{
    const qint64 milliseconds = TimeValueConverterToMilliseconds(value);
    if (m_type != Shared::Conversion::DateTime::DurationFormatting)
        return ConvertDateTimeToString(QDateTime::fromMSecsSinceEpoch(milliseconds), m_type,
                                       m_details);

    if (m_details.isEmpty())
        return ConvertDuration(milliseconds, false, TimeValueConverterMinutesPattern,
                               TimeValueConverterHoursPattern, TimeValueConverterSecondsPattern);
    // Only non-empty parts are counted, and exactly three of them are taken as minutes, hours and
    // seconds.
    const QStringList patterns = m_details.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (patterns.size() == 3)
        return ConvertDuration(milliseconds, false, patterns.at(0), patterns.at(1), patterns.at(2));
    // Any other count makes the whole text the minutes pattern. The signed argument selects the
    // overload with the order minutes, hours, seconds; a quint64 here would compile too but assign
    // the patterns differently.
    return ConvertDuration(milliseconds, false, m_details, TimeValueConverterHoursPattern,
                           TimeValueConverterSecondsPattern);
}

double TimeValueConverter::parseString(const QString &text, const double &defaultValue,
                                       QString *unit) const
{
    QDateTime dateTime;
    switch (m_type) {
    case Shared::Conversion::DateTime::DurationFormatting:
        return TimeValueConverterReadDuration(text, defaultValue);
    case Shared::Conversion::DateTime::TextDateTimeFormatting:
        // Uses the same custom format as printing does, so text from convertValue matches it.
        dateTime = m_details.isEmpty() ? QDateTime::fromString(text, Qt::TextDate)
                                       : QDateTime::fromString(text, m_details);
        break;
    default:
        dateTime = TimeValueConverterReadDateTime(text, m_type);
        break;
    }
    return dateTime.isValid() ? double(dateTime.toMSecsSinceEpoch()) : defaultValue;
}

QString TimeValueConverter::ConvertDateTimeToString(const QDateTime &dateTime,
                                                    const DateTimeFormattingType &type,
                                                    const QString &format)
{
    if (type == Shared::Conversion::DateTime::TextDateTimeFormatting)
        return ConvertDateTimeToStringWithTextDateFormat(dateTime, format);
    return TimeValueConverterPrintDateTime(dateTime, type);
}

QString TimeValueConverter::ConvertDateTimeToStringWithTextDateFormat(const QDateTime &dateTime,
                                                                      const QString &format)
{
    return format.isEmpty() ? dateTime.toString(Qt::TextDate) : dateTime.toString(format);
}

QString TimeValueConverter::ConvertDuration(qint64 milliseconds, bool showMilliseconds,
                                            const QString &minutesPattern,
                                            const QString &hoursPattern,
                                            const QString &secondsPattern)
{
    const bool negative = milliseconds < 0;
    // Subtracting in unsigned arithmetic also works for the lowest qint64, where negating the
    // signed value would overflow: it gives 2^63.
    const quint64 magnitude = negative ? quint64(0) - quint64(milliseconds) : quint64(milliseconds);
    return TimeValueConverterPrintDuration(negative, magnitude, showMilliseconds, minutesPattern,
                                           hoursPattern, secondsPattern);
}

QString TimeValueConverter::ConvertDuration(quint64 milliseconds, bool showMilliseconds,
                                            const QString &hoursPattern,
                                            const QString &secondsPattern,
                                            const QString &minutesPattern)
{
    return TimeValueConverterPrintDuration(false, milliseconds, showMilliseconds, minutesPattern,
                                           hoursPattern, secondsPattern);
}

} // namespace Utilities::Conversion
