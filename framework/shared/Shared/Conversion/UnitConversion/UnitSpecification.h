#pragma once

#include <Shared/Conversion/UnitConversion/SiPrefix.h>
#include <Shared/Export.h>

#include <QJsonObject>
#include <QString>
#include <QVector>

namespace Shared::Conversion::UnitConversion {

// The unit part of a unit-conversion specification: base unit, input prefix, allowed
// prefixes, range of magnitudes (in input-prefix units) and the scaling applied for printing.
class QUENBY_EXPORT UnitSpecification
{
public:
    UnitSpecification();
    UnitSpecification(const UnitSpecification &other) = default;
    UnitSpecification &operator=(const UnitSpecification &other) = default;

    static UnitSpecification ParseUnitSpecificationFromJson(const QJsonObject &object);

    QString getUnitString() const;
    SiPrefix getInputPrefix() const;
    QVector<SiPrefix> getEnabledPrefixes() const;
    double getMinimumRange() const;
    double getMaximumRange() const;
    double getScalingFactor() const;

    bool isValid() const;

private:
    UnitSpecification(const QString &unit, SiPrefix inputPrefix,
                      const QVector<SiPrefix> &allowedPrefixes, double minimum, double maximum,
                      double scaling);

    QString m_unit;
    SiPrefix m_inputPrefix;
    QVector<SiPrefix> m_allowedPrefixes;
    double m_minimum;
    double m_maximum;
    double m_scaling;
};

} // namespace Shared::Conversion::UnitConversion
