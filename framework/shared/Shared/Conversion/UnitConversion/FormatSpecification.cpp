/*
 * Parses a compact text that describes how a number is printed, and applies it to doubles. parse()
 * sets defaults first and overwrites them with what the text gives, so an object can print even
 * when isValid() is false. The non-const accessors change single fields afterwards, and
 * formatDouble() uses the fields as they then stand, limiting width and precision itself.
 */
#include "FormatSpecification.h"

#include <cmath>

namespace Shared::Conversion::UnitConversion {

namespace {

// The whole text must match; the padding may be any character, a line break included.
const QRegularExpression &FormatSpecificationGrammar()
{
    // Width and format are required; padding needs a precision before it. A signed precision and
    // its padding fill groups 3 and 4, an unsigned one groups 5 and 6, a difference that parse()
    // evens out.
    static const QRegularExpression grammar(
        QRegularExpression::anchoredPattern(
            QStringLiteral("(\\d+);([eEfgG])(?:;(?:([\\+-]\\d+)(?:;(.?))?|(\\d+)(?:;(.?))?))?")),
        QRegularExpression::DotMatchesEverythingOption);
    return grammar;
}

// At or below this size a value counts as zero and has no order worked out, since log10(0) is
// minus infinity.
constexpr double FormatSpecificationZeroLimit = 1e-12;

// Width and precision come from files; beyond this a number text would take gigabytes. Every
// digit of a double fits well within it.
constexpr int FormatSpecificationMaxDigits = 1100;

} // namespace

FormatSpecification::FormatSpecification(const QString &text)
    : m_expression(FormatSpecificationGrammar())
{
    parse(text);
}

FormatSpecification::FormatSpecification(const FormatSpecification &other)
    : m_expression(FormatSpecificationGrammar())
{
    // The copy's text is the full four-field form: a source parsed from "0;f" is copied from
    // "0;f;-1; ".
    parse(QStringLiteral("%1;%2;%3;%4")
              .arg(other.m_fieldWidth)
              .arg(other.m_format)
              .arg(other.m_precision)
              .arg(other.m_padding));
}

FormatSpecification &FormatSpecification::operator=(const FormatSpecification &other)
{
    // Unlike copy construction, assignment takes over the text and the valid flag directly,
    // without parsing.
    m_expression = other.m_expression;
    m_text = other.m_text;
    m_valid = other.m_valid;
    m_fieldWidth = other.m_fieldWidth;
    m_format = other.m_format;
    m_precision = other.m_precision;
    m_padding = other.m_padding;
    return *this;
}

FormatSpecification::~FormatSpecification() = default;

FormatSpecification FormatSpecification::ParseFormatSpecificationFromJson(const QJsonValue &value)
{
    // A value that is not a string gives the default specification, which is valid. A string that
    // breaks the grammar gives the same field values, but isValid() is false.
    if (!value.isString())
        return FormatSpecification();
    return FormatSpecification(value.toString());
}

void FormatSpecification::parse(const QString &text)
{
    m_text = text;
    m_fieldWidth = 0;
    m_format = QLatin1Char('g');
    m_precision = -1;
    m_padding = QLatin1Char(' ');

    const QRegularExpressionMatch match = m_expression.match(text);
    m_valid = match.hasMatch();
    if (!m_valid)
        return;

    // Without the empty groups the precision sits at 3 whichever alternative matched.
    QStringList groups = match.capturedTexts();
    // "0;f;2" captures two empty groups before the "2". An empty padding, as in "0;f;2;", is
    // dropped as well, so the default blank stays.
    groups.removeAll(QString());
    m_fieldWidth = groups.at(1).toInt();
    m_format = groups.at(2).at(0);
    if (groups.size() > 3)
        m_precision = groups.at(3).toInt();
    if (groups.size() > 4)
        m_padding = groups.at(4).at(0);
}

bool FormatSpecification::isValid() const
{
    return m_valid;
}

// Callers write straight into the field: nothing is checked against the grammar and isValid()
// keeps its value.
int &FormatSpecification::fieldWidth()
{
    return m_fieldWidth;
}

int FormatSpecification::fieldWidth() const
{
    return m_fieldWidth;
}

int &FormatSpecification::precision()
{
    return m_precision;
}

int FormatSpecification::precision() const
{
    return m_precision;
}

QChar &FormatSpecification::padding()
{
    return m_padding;
}

QChar FormatSpecification::padding() const
{
    return m_padding;
}

QString FormatSpecification::formatSpecification() const
{
    return QString(m_format);
}

QString FormatSpecification::formatDouble(const double &value, const QLocale &locale,
                                          const QString &pattern) const
{
    int precision = qMin(m_precision, FormatSpecificationMaxDigits);
    if (std::abs(value) > FormatSpecificationZeroLimit) {
        // A value below 1 gets at least the digits up to its first significant one.
        const double order = std::floor(std::log10(std::abs(value)));
        // With "0;f;2" the value 0.00123 has order -3, so the precision rises from 2 to 3 and the
        // text is 0.001 instead of 0.00. The zero limit keeps this raise to 12 digits at most.
        if (order < 0 && precision < -order)
            precision = int(-order);
    }
    const QString number = locale.toString(value, m_format.toLatin1(), precision);
    // A positive width aligns right, a negative one left. In the C locale "10;e;+3;#" prints 1500
    // as "1.500e+03", nine characters, which one "#" in front fills up to ten.
    const int width =
        qBound(-FormatSpecificationMaxDigits, m_fieldWidth, FormatSpecificationMaxDigits);
    return pattern.arg(number, width, m_padding);
}

} // namespace Shared::Conversion::UnitConversion
