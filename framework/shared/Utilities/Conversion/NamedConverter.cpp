/*
 * Turns numbers into text and typed text back into numbers with the help of one unit
 * specification, which the converter copies from the loader published for its context. Formatting
 * goes through format, which combines the specification, the chosen representation, the current
 * locale and a map of options. Parsing goes through parseStringAndConvertValueToInputPrefix, which
 * brings the number to the specification's input prefix; parseString then clips it, while
 * isValidString ignores the range. The range limits are compared in the input prefix as well, so a
 * value in another prefix must be converted before it is clipped.
 */
#include "NamedConverter.h"

#include "Utilities/Conversion/SpecificationLoader.h"

#include <QRegularExpression>
#include <QtGlobal>

#include <algorithm>

#include <cmath>

namespace Utilities::Conversion {

namespace {

namespace UC = Shared::Conversion::UnitConversion;

// Qt's fuzzy comparison of both values shifted by 1, so that zero compares sensibly.
bool NamedConverterFuzzyEqual(double a, double b)
{
    // A plain relative comparison with 0 would accept only 0 itself. Shifted by 1, 1e-13 counts as
    // equal to 0, while 1e-9 does not.
    return qFuzzyCompare(1 + a, 1 + b);
}

bool NamedConverterFuzzyZero(double value)
{
    return NamedConverterFuzzyEqual(value, 0);
}

const QString NamedConverterAllowZero = QStringLiteral("allowZero");
const QString NamedConverterAllowNegative = QStringLiteral("allowNegativeValue");
const QString NamedConverterPrecisionIncrement = QStringLiteral("precision_increment");

} // namespace

// The visitor base is initialised first, and loadSpecification depends on that because it asks for
// the context. The representation is taken without the check that setRepresentation makes.
NamedConverter::NamedConverter(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                               const QString &specificationName,
                               const LocaleProvider &localeProvider,
                               const QPair<QString, QVariant> &representation,
                               const std::function<void()> &precisionNotification)
    : Utilities::GuiContextVisitor(context)
    , m_localeProvider(localeProvider)
    , m_specification(loadSpecification(specificationName))
    , m_representation(representation)
    , m_precisionNotification(precisionNotification)
{}

NamedConverter::NamedConverter(const LocaleProvider &localeProvider)
    : Utilities::GuiContextVisitor(nullptr)
    , m_localeProvider(localeProvider)
    , m_specification(QString())
    , m_representation(QStringLiteral("unformatted"), QVariant())
{}

NamedConverter::NamedConverter(const NamedConverter &other) = default;

NamedConverter &NamedConverter::operator=(const NamedConverter &other) = default;

NamedConverter::~NamedConverter() = default;

NamedConverter::LocaleProvider NamedConverter::DefaultLocaleProvider()
{
    return [] { return QLocale::system(); };
}

QString NamedConverter::ConvertValueWithSpecificationAndOptions(
    const double &value, const Specification &specification,
    const QPair<QString, QVariant> &representation, const QLocale &locale,
    const QMap<QString, QVariant> &options)
{
    return specification.formatValueWithRepresentationAndOptions(
        locale, value, representation.first, representation.second, options);
}

QString NamedConverter::format(const double &value, const QMap<QString, QVariant> &options) const
{
    return ConvertValueWithSpecificationAndOptions(value, m_specification, m_representation,
                                                   getLocale(), options);
}

QString NamedConverter::convertValue(const double &value) const
{
    return format(value, getEnabledOptions());
}

QString NamedConverter::convertValueInRange(const double &value, const QPair<double, double> &range,
                                            QMap<QString, QVariant> &options) const
{
    // Options that the caller already put into the map win over the converter's own.
    const QMap<QString, QVariant> &own = getEnabledOptions();
    for (auto it = own.constBegin(); it != own.constEnd(); ++it) {
        if (!options.contains(it.key()))
            options.insert(it.key(), it.value());
    }

    QString low = format(range.first, options);
    QString high = format(range.second, options);
    QString result = format(value, options);
    // Zero and the range ends are returned as first formatted. An end would match its own text at
    // any precision, so the loop below would only run into its limit.
    if (NamedConverterFuzzyZero(value) || NamedConverterFuzzyEqual(value, range.first) ||
        NamedConverterFuzzyEqual(value, range.second)) {
        return result;
    }

    // Counting goes on from an increment already in the map: with 3 stored, the first retry uses
    // 4.
    int increment = options.contains(NamedConverterPrecisionIncrement)
                        ? options.value(NamedConverterPrecisionIncrement).toInt()
                        : 0;
    bool raised = false;
    // All three texts are formatted anew in each round, since they are comparable only at the same
    // precision. The map keeps the last increment, so the caller can format further values to
    // match.
    while (result == low || result == high) {
        raised = true;
        ++increment;
        options.insert(NamedConverterPrecisionIncrement, QVariant(increment));
        low = format(range.first, options);
        high = format(range.second, options);
        result = format(value, options);
        // Ends the search when the texts never differ; starting from 0, the last try uses 11.
        if (increment > 10)
            break;
    }
    // Called once per conversion however many rounds it took, and also when the limit ended the
    // search.
    if (raised && m_precisionNotification)
        m_precisionNotification();
    return result;
}

double NamedConverter::parseString(const QString &text, const double &defaultValue,
                                   QString *unit) const
{
    double value = defaultValue;
    // On failure the local value may already have been overwritten, hence the return of the
    // untouched default, which is not clipped either.
    if (!parseStringAndConvertValueToInputPrefix(text, value, nullptr, unit, nullptr))
        return defaultValue;
    return clipInputPrefixValueToRange(value);
}

// Reads a number, then an optional prefix and unit, and leaves the result in the input prefix.
// With milli as input prefix and "V" as unit, "5 mV" stays 5 and "5 V" becomes 5000. After a false
// return value may have changed and must not be used, whereas prefix, unit and outOfRange are
// still untouched.
bool NamedConverter::parseStringAndConvertValueToInputPrefix(const QString &text, double &value,
                                                             SiPrefix *prefix, QString *unit,
                                                             bool *outOfRange) const
{
    const UC::UnitSpecification unitSpecification = m_specification.getUnitSpecification();
    const SiPrefix inputPrefix = unitSpecification.getInputPrefix();
    SiPrefix detected = inputPrefix;

    QString remainder;
    // "nan" reads as a number but would pass every range check.
    const bool found =
        UC::ParseStringToValueAndRemainder(text, value, remainder) && !std::isnan(value);
    // A scaling factor of 100 turns a typed 50 into 0.5. A factor of practically zero is skipped
    // to avoid the division.
    const double scaling = unitSpecification.getScalingFactor();
    if (std::abs(scaling) > 1e-12)
        value /= scaling;
    if (!found)
        return false;

    // Removes inner blanks too, so "k Hz" is read like "kHz".
    static const QRegularExpression whitespace(QStringLiteral("\\s"));
    remainder.remove(whitespace);
    const QString unitString = unitSpecification.getUnitString();
    // The whole unit is compared before any prefix is split off; otherwise the "m" of a length in
    // metres would be taken for milli.
    if (!remainder.isEmpty() && remainder == unitString) {
        detected = UC::NoPrefix;
        if (unit)
            *unit = remainder;
    } else if (!remainder.isEmpty()) {
        QString unitText;
        UC::ParseStringToSiPrefixAndRemainder(remainder, detected, unitText);
        // With a unit such as "m", a lone symbol is treated as a unit and not as a bare prefix. "5
        // k" therefore fails the check below even where a prefix without unit is allowed, while "5
        // km" still passes.
        if (isSpecificationUnitStringSiPrefix() && unitText.isEmpty()) {
            unitText = remainder;
            detected = UC::NoPrefix;
        }
        if (!isValidUnitInputString(unitText))
            return false;
        // A bare number passes only with "allowValueOnly" or when the specification has no unit.
        // Its prefix is still the input prefix, so it is not converted.
        if (unit)
            *unit = unitText;
    } else if (!hasParsingOptionEnabled(QStringLiteral("allowValueOnly")) &&
               !unitString.isEmpty()) {
        return false;
    }

    if (detected != inputPrefix)
        value = UC::ConvertValueToTargetPrefix(value, detected, inputPrefix);

    // The limits themselves count as inside. With negative values allowed the magnitude is tested,
    // and an allowed zero passes even when the minimum lies above it.
    if (outOfRange) {
        const double checked =
            hasOptionEnabled(NamedConverterAllowNegative) ? std::abs(value) : value;
        if (hasOptionEnabled(NamedConverterAllowZero) && NamedConverterFuzzyZero(checked))
            *outOfRange = false;
        else
            *outOfRange = checked < unitSpecification.getMinimumRange() ||
                          checked > unitSpecification.getMaximumRange();
    }
    // This is the prefix the user typed, not the one value is now in.
    if (prefix)
        *prefix = detected;
    return true;
}

bool NamedConverter::isValidString(const QString &text) const
{
    double value = 0;
    return parseStringAndConvertValueToInputPrefix(text, value, nullptr, nullptr, nullptr);
}

// With limits 1 and 10, -20 becomes 1, or -10 when negative values are allowed, and -0.5 then
// becomes -1. Zero becomes 1 unless "allowZero" is set.
double NamedConverter::clipInputPrefixValueToRange(const double &value) const
{
    if (hasOptionEnabled(NamedConverterAllowZero) && NamedConverterFuzzyZero(value))
        return 0;
    const UC::UnitSpecification unitSpecification = m_specification.getUnitSpecification();
    const double minimum = unitSpecification.getMinimumRange();
    const double maximum = unitSpecification.getMaximumRange();
    if (hasOptionEnabled(NamedConverterAllowNegative)) {
        const double magnitude = std::abs(value);
        const double clipped = magnitude > maximum ? maximum : std::max(magnitude, minimum);
        return std::copysign(clipped, value);
    }
    return value > maximum ? maximum : std::max(value, minimum);
}

// Clips in the input prefix and converts back. With no input prefix and a maximum of 1000, 2 in
// kilo becomes 2000, is cut to 1000 and returns as 1.
double NamedConverter::clipValueToRange(const double &value, const SiPrefix &prefix) const
{
    const SiPrefix inputPrefix = m_specification.getUnitSpecification().getInputPrefix();
    const double clipped =
        clipInputPrefixValueToRange(UC::ConvertValueToTargetPrefix(value, prefix, inputPrefix));
    return UC::ConvertValueToTargetPrefix(clipped, inputPrefix, prefix);
}

// Builds a long sample text by printing the largest number in the prefix that suits the smallest.
// If a minimum of 0.001 V prints in milli, a maximum of 1000 V is printed as 1001 V in milli,
// which is 1001000 mV. Adding 1 takes the number just past the range.
QString NamedConverter::getMaximumLengthString() const
{
    QMap<QString, QVariant> options;
    options.insert(QStringLiteral("clipping"), QVariant());
    const UC::UnitSpecification unitSpecification = m_specification.getUnitSpecification();
    const QLocale locale = getLocale();
    const QString minimumText = m_specification.formatValueWithRepresentationAndOptions(
        locale, unitSpecification.getMinimumRange(), QStringLiteral("bestFit"), QVariant(),
        options);
    double number = 0;
    SiPrefix prefix = UC::NoPrefix;
    // A text that is no number keeps the input prefix.
    if (!UC::ParseStringToSiPrefixUnitAndValue(minimumText, number, &prefix))
        prefix = unitSpecification.getInputPrefix();
    return m_specification.formatValueWithRepresentationAndOptions(
        locale, unitSpecification.getMaximumRange() + 1, QStringLiteral("fixedPrefix"),
        QVariant::fromValue(prefix), options);
}

QString NamedConverter::getIdentification() const
{
    return m_specification.getIdentification();
}

QLocale NamedConverter::getLocale() const
{
    // Asked again on each call, so a changed locale shows in the next text without touching the
    // converter.
    return m_localeProvider ? m_localeProvider() : QLocale::system();
}

QString NamedConverter::getRepresentationName() const
{
    return m_representation.first;
}

NamedConverter::Specification NamedConverter::getSpecification() const
{
    return m_specification;
}

bool NamedConverter::isDefault() const
{
    return m_specification.isDefault();
}

bool NamedConverter::hasOption(const QString &name) const
{
    return m_specification.getVisualizationSpecification().hasOption(name);
}

bool NamedConverter::hasRepresentationName(const QString &name) const
{
    return m_specification.getVisualizationSpecification().hasRepresentation(name);
}

bool NamedConverter::setRepresentation(const QPair<QString, QVariant> &representation)
{
    // An unknown name leaves the current representation in place.
    if (!hasRepresentationName(representation.first))
        return false;
    m_representation = representation;
    return true;
}

bool NamedConverter::reloadSpecification(const QString &specificationName)
{
    // The old specification is replaced even when the result is false. The representation stays as
    // it was and is not checked against the new specification.
    m_specification = loadSpecification(specificationName);
    return !m_specification.isDefault();
}

NamedConverter::Specification
NamedConverter::loadSpecification(const QString &specificationName) const
{
    // The loader is looked up on each call and not kept as a member.
    return SpecificationLoader::GetPublishedSpecificationLoader(getContext())
        ->loadSpecification(specificationName);
}

bool NamedConverter::isSpecificationUnitStringSiPrefix() const
{
    const QString unitString = m_specification.getUnitSpecification().getUnitString();
    return !unitString.isEmpty() &&
           UC::ParseStringToSiPrefix(unitString, UC::NoPrefix) != UC::NoPrefix;
}

bool NamedConverter::isValidUnitInputString(const QString &unitText) const
{
    if (unitText == m_specification.getUnitSpecification().getUnitString())
        return true;
    // Reached with an empty unit when the text held only a prefix, such as "5 k"; either parsing
    // option permits that.
    return unitText.isEmpty() &&
           (hasParsingOptionEnabled(QStringLiteral("allowValueAndPrefixOnly")) ||
            hasParsingOptionEnabled(QStringLiteral("allowValueOnly")));
}

} // namespace Utilities::Conversion
