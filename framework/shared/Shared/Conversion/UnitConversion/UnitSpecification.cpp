#include "UnitSpecification.h"

#include "Shared/Conversion/LocalizedNumber_p.h"

#include <QJsonArray>

#include <cmath>
#include <limits>

namespace Shared::Conversion::UnitConversion {

namespace {

double UnitSpecificationReadNumber(const QJsonObject &object, const QString &key,
                                   double defaultValue)
{
    // Numbers are written as JSON strings; a JSON number is not read.
    const QJsonValue member = object.value(key);
    if (!member.isString())
        return defaultValue;
    bool ok = false;
    const double value = ReadLocalizedNumber(member.toString(), &ok);
    return ok ? value : defaultValue;
}

} // namespace

UnitSpecification::UnitSpecification()
    : m_inputPrefix(NoPrefix)
    , m_allowedPrefixes{NoPrefix}
    , m_minimum(std::numeric_limits<double>::lowest())
    , m_maximum(std::numeric_limits<double>::max())
    , m_scaling(1.0)
{}

UnitSpecification::UnitSpecification(const QString &unit, SiPrefix inputPrefix,
                                     const QVector<SiPrefix> &allowedPrefixes, double minimum,
                                     double maximum, double scaling)
    : m_unit(unit)
    , m_inputPrefix(inputPrefix)
    , m_allowedPrefixes(allowedPrefixes)
    , m_minimum(minimum)
    , m_maximum(maximum)
    , m_scaling(scaling)
{}

UnitSpecification UnitSpecification::ParseUnitSpecificationFromJson(const QJsonObject &object)
{
    const QString unit = object.value(QStringLiteral("baseUnit")).toString();
    const SiPrefix inputPrefix =
        ParseStringToSiPrefix(object.value(QStringLiteral("inputPrefix")).toString(), NoPrefix);

    QVector<SiPrefix> allowed;
    const QJsonArray symbols = object.value(QStringLiteral("allowedSiPrefixes")).toArray();
    for (const QJsonValue &symbol : symbols) {
        bool found = false;
        const SiPrefix prefix = ParseStringToSiPrefix(symbol.toString(), NoPrefix, &found);
        if (found)
            allowed.append(prefix);
    }
    if (allowed.isEmpty())
        allowed = cvFullPrefixes;
    if (!allowed.contains(inputPrefix))
        allowed.append(inputPrefix);

    const double minimum = std::abs(UnitSpecificationReadNumber(
        object, QStringLiteral("minimum"), std::numeric_limits<double>::min()));
    const double maximum = std::abs(UnitSpecificationReadNumber(
        object, QStringLiteral("maximum"), std::numeric_limits<double>::max()));
    const double scaling = UnitSpecificationReadNumber(object, QStringLiteral("scaling"), 1.0);

    return UnitSpecification(unit, inputPrefix, allowed, minimum, maximum, scaling);
}

QString UnitSpecification::getUnitString() const
{
    return m_unit;
}

SiPrefix UnitSpecification::getInputPrefix() const
{
    return m_inputPrefix;
}

QVector<SiPrefix> UnitSpecification::getEnabledPrefixes() const
{
    return m_allowedPrefixes;
}

double UnitSpecification::getMinimumRange() const
{
    return m_minimum;
}

double UnitSpecification::getMaximumRange() const
{
    return m_maximum;
}

double UnitSpecification::getScalingFactor() const
{
    return m_scaling;
}

bool UnitSpecification::isValid() const
{
    return m_maximum >= m_minimum && !m_allowedPrefixes.isEmpty();
}

} // namespace Shared::Conversion::UnitConversion
