/*
 * Reads a duration from text, keeps it as seconds and divides by a unit's length when a getter
 * asks for it. One unit table drives both the expression that accepts the text and the arithmetic,
 * so a unit added there is recognised at once, though a getter for it has to be written.
 * Construction parses immediately, and parseTimeString() can be called again to replace the
 * result. Check isValid() before using a getter, because a failed parse also reads as 0.
 */
#include "TimeStringConversion.h"

#include <Shared/Logging/Log.h>

#include <QLocale>
#include <QMap>
#include <QStringList>

namespace Shared::Conversion {

namespace {

// Unit name to seconds per unit; a year is 365.25 days.
const QMap<QString, double> &TimeStringConversionUnits()
{
    static const QMap<QString, double> units = {
        {QStringLiteral("a"), 31557600.0}, {QStringLiteral("d"), 86400.0},
        {QStringLiteral("h"), 3600.0},     {QStringLiteral("m"), 60.0},
        {QStringLiteral("s"), 1.0},        {QStringLiteral("ms"), 1e-3},
        {QStringLiteral("us"), 1e-6},      {QStringLiteral("ns"), 1e-9},
        {QStringLiteral("ps"), 1e-12},
    };
    return units;
}

// Builds the pattern once from the table's keys. They come out sorted, "m" ahead of "ms"; "500ms"
// still matches because the anchored pattern rejects "m" with an "s" left over and goes on to
// "ms".
QRegularExpression TimeStringConversionExpression()
{
    // Blanks are allowed only between the number and a unit, never around the duration.
    static const QRegularExpression expression(QRegularExpression::anchoredPattern(
        QStringLiteral("(\\d+\\.?\\d*)(?:\\s*(%1))?")
            .arg(QStringList(TimeStringConversionUnits().keys()).join(QLatin1Char('|')))));
    return expression;
}

} // namespace

TimeStringConversion::TimeStringConversion(const QString &text)
    : m_expression(TimeStringConversionExpression())
{
    parseTimeString(text);
}

bool TimeStringConversion::parseTimeString(const QString &text)
{
    // Cleared before matching, so that a failed second parse does not leave the previous duration
    // behind.
    m_seconds = 0.0;
    m_valid = false;

    // The number is digits with an optional point after them: a sign, an exponent or a leading
    // point as in ".5" does not match.
    const QRegularExpressionMatch match = m_expression.match(text);
    if (!match.hasMatch()) {
        MODULE_LOG().warning()
            << "TimeStringConversion::parseTimeString() can not parse the provided duration="
            << text;
        return false;
    }
    const QString numberText = match.captured(1);
    bool ok = false;
    // The C locale reads the point as decimal separator whatever the user's locale is. Digits can
    // match the pattern and still fail here when the number is too large for a double.
    const double number = QLocale::c().toDouble(numberText, &ok);
    if (!ok) {
        MODULE_LOG().warning() << "TimeStringConversion::parseTimeString() can not convert the "
                                  "provided duration value="
                               << numberText;
        return false;
    }
    const QString unit = match.captured(2);
    // "1.5 h" stores 1.5 * 3600 = 5400, from which toMinutes() gives 90. The second group holds a
    // table key or nothing, so this lookup can't miss.
    m_seconds =
        number * TimeStringConversionUnits().value(unit.isEmpty() ? QStringLiteral("s") : unit);
    m_valid = true;
    return true;
}

bool TimeStringConversion::isValid() const
{
    return m_valid;
}

double TimeStringConversion::toYears() const
{
    return convertParsedSecondsToUnit(QStringLiteral("a"));
}

double TimeStringConversion::toDays() const
{
    return convertParsedSecondsToUnit(QStringLiteral("d"));
}

double TimeStringConversion::toHours() const
{
    return convertParsedSecondsToUnit(QStringLiteral("h"));
}

double TimeStringConversion::toMinutes() const
{
    return convertParsedSecondsToUnit(QStringLiteral("m"));
}

double TimeStringConversion::toSeconds() const
{
    return convertParsedSecondsToUnit(QStringLiteral("s"));
}

double TimeStringConversion::toMilliSeconds() const
{
    return convertParsedSecondsToUnit(QStringLiteral("ms"));
}

double TimeStringConversion::toMicroSeconds() const
{
    return convertParsedSecondsToUnit(QStringLiteral("us"));
}

double TimeStringConversion::toNanoSeconds() const
{
    return convertParsedSecondsToUnit(QStringLiteral("ns"));
}

double TimeStringConversion::toPicoSeconds() const
{
    return convertParsedSecondsToUnit(QStringLiteral("ps"));
}

double TimeStringConversion::convertParsedSecondsToUnit(const QString &unit) const
{
    // The fallback of 1.0 keeps an unknown unit from dividing by zero; the getters above all pass
    // keys of the table.
    return m_seconds / TimeStringConversionUnits().value(unit, 1.0);
}

} // namespace Shared::Conversion
