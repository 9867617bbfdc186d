#include "Specification.h"

#include "Shared/Conversion/LocalizedNumber_p.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Shared::Conversion::UnitConversion {

namespace {

const QString SpecificationDefaultFormat = QStringLiteral("0;g;-1; ");
constexpr double SpecificationZeroLimit = 1e-12;

} // namespace

Specification::Specification(const QString &identification)
    : m_identification(identification), m_isDefault(true)
{}

Specification::Specification(const QString &identification,
                             const UnitSpecification &unitSpecification,
                             const QHash<SiPrefix, QList<RangedFormatSpecification>> &rangedFormats,
                             const QHash<SiPrefix, FormatSpecification> &formats,
                             const VisualizationSpecification &visualizationSpecification,
                             bool isDefault, const FormatFunction &formatFunction)
    : m_identification(identification)
    , m_unitSpecification(unitSpecification)
    , m_rangedFormats(rangedFormats)
    , m_formats(formats)
    , m_visualizationSpecification(visualizationSpecification)
    , m_isDefault(isDefault)
    , m_formatFunction(formatFunction)
{}

Specification::Specification(const Specification &other)
    : Specification(other.m_identification, other.m_unitSpecification, other.m_rangedFormats,
                    other.m_formats, other.m_visualizationSpecification, other.m_isDefault,
                    other.m_formatFunction)
{}

Specification &Specification::operator=(const Specification &other)
{
    m_identification = other.m_identification;
    m_unitSpecification = other.m_unitSpecification;
    m_rangedFormats = other.m_rangedFormats;
    m_formats = other.m_formats;
    m_visualizationSpecification = other.m_visualizationSpecification;
    m_isDefault = other.m_isDefault;
    m_formatFunction = other.m_formatFunction;
    return *this;
}

Specification::~Specification() = default;

Specification Specification::ParseSpecificationFromJson(const QString &identification,
                                                        const QJsonObject &object,
                                                        const FormatFunction &formatFunction)
{
    const UnitSpecification unit = UnitSpecification::ParseUnitSpecificationFromJson(
        object.value(QStringLiteral("unit")).toObject());

    // The format tables always cover the empty prefix; the unit's own list stays as read.
    QVector<SiPrefix> prefixes = unit.getEnabledPrefixes();
    if (!prefixes.contains(NoPrefix))
        prefixes.append(NoPrefix);

    QHash<SiPrefix, QList<RangedFormatSpecification>> rangedFormats;
    QHash<SiPrefix, FormatSpecification> formats;
    for (const SiPrefix prefix : qAsConst(prefixes)) {
        formats.insert(prefix, FormatSpecification(SpecificationDefaultFormat));

        QString memberName = QStringLiteral("format");
        if (prefix != NoPrefix)
            memberName += QLatin1Char('-') + ConvertSiPrefixToLongString(prefix);
        if (!object.contains(memberName))
            memberName = QStringLiteral("format");
        const QJsonObject formatObject = object.value(memberName).toObject();

        QList<RangedFormatSpecification> ranged;
        const QStringList names = formatObject.keys(); // sorted
        for (const QString &name : names) {
            const FormatSpecification format =
                FormatSpecification::ParseFormatSpecificationFromJson(formatObject.value(name));
            if (name == QLatin1String("default")) {
                formats.insert(prefix, format);
                continue;
            }
            bool isNumber = false;
            const double threshold = ReadLocalizedNumber(name, &isNumber);
            if (isNumber)
                ranged.append({threshold, format});
        }
        std::stable_sort(
            ranged.begin(), ranged.end(),
            [](const RangedFormatSpecification &a, const RangedFormatSpecification &b) {
                return a.threshold < b.threshold;
            });
        rangedFormats.insert(prefix, ranged);
    }

    return Specification(identification, unit, rangedFormats, formats,
                         VisualizationSpecification::ParseVisualizationSpecificationFromJson(
                             object.value(QStringLiteral("visualization")).toObject()),
                         false, formatFunction);
}

QString Specification::getIdentification() const
{
    return m_identification;
}

UnitSpecification Specification::getUnitSpecification() const
{
    return m_unitSpecification;
}

VisualizationSpecification Specification::getVisualizationSpecification() const
{
    return m_visualizationSpecification;
}

bool Specification::isDefault() const
{
    return m_isDefault;
}

QString Specification::formatValueWithRepresentationAndOptions(
    const QLocale &locale, const double &value, const QString &representationName,
    const QVariant &representationValue, const QMap<QString, QVariant> &options) const
{
    if (representationName == QLatin1String("bestFit"))
        return bestFitConversion(locale, value, options);
    if (representationName == QLatin1String("fixedPrefix")) {
        const SiPrefix inputPrefix = m_unitSpecification.getInputPrefix();
        SiPrefix target = inputPrefix;
        if (representationValue.userType() == qMetaTypeId<SiPrefix>())
            target = representationValue.value<SiPrefix>();
        else if (representationValue.canConvert<QString>())
            target = ParseStringToSiPrefix(representationValue.toString(), inputPrefix);
        return fixedPrefixConversion(locale, value, target, options);
    }
    return unformattedConversion(locale, value);
}

QString Specification::bestFitConversion(const QLocale &locale, const double &value,
                                         const QMap<QString, QVariant> &options) const
{
    double clipped = value;
    const ValueClipping clipping = clipToRange(clipped, options);
    double adjusted = clipped;
    SiPrefix prefix = m_unitSpecification.getInputPrefix();
    AdjustSignificantDigits(clipped, prefix, m_unitSpecification.getEnabledPrefixes(), adjusted,
                            prefix);
    return createResultString(locale, adjusted, prefix, clipping, options);
}

QString Specification::fixedPrefixConversion(const QLocale &locale, const double &value,
                                             const SiPrefix &prefix,
                                             const QMap<QString, QVariant> &options) const
{
    double clipped = value;
    const ValueClipping clipping = clipToRange(clipped, options);
    const double converted =
        ConvertValueToTargetPrefix(clipped, m_unitSpecification.getInputPrefix(), prefix);
    return createResultString(locale, converted, prefix, clipping, options);
}

QString Specification::unformattedConversion(const QLocale &locale, const double &value) const
{
    return locale.toString(value, 'g', 6);
}

Specification::ValueClipping
Specification::clipToRange(double &value, const QMap<QString, QVariant> &options) const
{
    if (!options.contains(QStringLiteral("clipping")))
        return NotClipped;
    if (options.contains(QStringLiteral("allowZero")) && std::abs(value) <= SpecificationZeroLimit)
        return NotClipped;

    const bool allowNegative = options.contains(QStringLiteral("allowNegativeValue"));
    const bool negative = value < 0;
    if (allowNegative)
        value = std::abs(value);

    ValueClipping clipping = NotClipped;
    if (value < m_unitSpecification.getMinimumRange()) {
        value = m_unitSpecification.getMinimumRange();
        clipping = ClippedToMinimum;
    } else if (value > m_unitSpecification.getMaximumRange()) {
        value = m_unitSpecification.getMaximumRange();
        clipping = ClippedToMaximum;
    }

    if (allowNegative && negative)
        value = -value;
    return clipping;
}

QString Specification::createResultString(const QLocale &locale, const double &value,
                                          const SiPrefix &prefix, const ValueClipping &clipping,
                                          const QMap<QString, QVariant> &options) const
{
    QString pattern = QStringLiteral("%1 %2%3");
    if (clipping == ClippedToMinimum)
        pattern.prepend(QStringLiteral("< "));
    else if (clipping == ClippedToMaximum)
        pattern.prepend(QStringLiteral("> "));

    const double scaled = value * m_unitSpecification.getScalingFactor();
    FormatSpecification format = getFormatSpecificationFromValue(scaled, prefix);
    const auto increment = options.constFind(QStringLiteral("precision_increment"));
    if (increment != options.constEnd()) {
        bool isInteger = false;
        const int steps = increment->toInt(&isInteger);
        if (isInteger)
            format.precision() = int(qBound<qint64>(std::numeric_limits<int>::min(),
                                                    qint64(format.precision()) + steps,
                                                    std::numeric_limits<int>::max()));
    }

    const QString number = m_formatFunction ? m_formatFunction(format, scaled, locale, pattern)
                                            : format.formatDouble(scaled, locale, pattern);
    return number.arg(ConvertSiPrefixToString(prefix), m_unitSpecification.getUnitString())
        .trimmed();
}

FormatSpecification Specification::getFormatSpecificationFromValue(const double &value,
                                                                   const SiPrefix &prefix) const
{
    const auto ranged = m_rangedFormats.contains(prefix) ? m_rangedFormats.value(prefix)
                                                         : m_rangedFormats.value(NoPrefix);
    const double magnitude = std::abs(value);
    for (const RangedFormatSpecification &entry : ranged) {
        if (entry.threshold > magnitude)
            return FormatSpecification(entry.format);
    }
    if (m_formats.contains(prefix))
        return FormatSpecification(m_formats.value(prefix));
    if (m_formats.contains(NoPrefix))
        return FormatSpecification(m_formats.value(NoPrefix));
    return FormatSpecification(SpecificationDefaultFormat);
}

} // namespace Shared::Conversion::UnitConversion
