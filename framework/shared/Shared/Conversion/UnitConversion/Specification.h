#pragma once

#include <Shared/Conversion/UnitConversion/FormatSpecification.h>
#include <Shared/Conversion/UnitConversion/SiPrefix.h>
#include <Shared/Conversion/UnitConversion/UnitSpecification.h>
#include <Shared/Conversion/UnitConversion/VisualizationSpecification.h>
#include <Shared/Export.h>

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QLocale>
#include <QMap>
#include <QString>
#include <QVariant>

#include <functional>

namespace Shared::Conversion::UnitConversion {

// One displayed quantity as read from a unit-conversion file: unit, number formats per prefix
// and per value range, and what converters may offer for it.
class QUENBY_EXPORT Specification
{
public:
    using FormatFunction = std::function<QString(const FormatSpecification &, const double &,
                                                 const QLocale &, const QString &)>;

    struct RangedFormatSpecification
    {
        double threshold;
        FormatSpecification format;
    };

    enum ValueClipping { NotClipped = 0, ClippedToMinimum = 1, ClippedToMaximum = 2 };

    // The default specification of the identification (not read from a file).
    explicit Specification(const QString &identification);
    Specification(const Specification &other);
    Specification &operator=(const Specification &other);
    virtual ~Specification();

    static Specification ParseSpecificationFromJson(const QString &identification,
                                                    const QJsonObject &object,
                                                    const FormatFunction &formatFunction);

    QString getIdentification() const;
    UnitSpecification getUnitSpecification() const;
    VisualizationSpecification getVisualizationSpecification() const;
    bool isDefault() const;

    // The value is given in units of the input prefix. Representations: "bestFit",
    // "fixedPrefix" (the value holds an SiPrefix or a symbol), anything else prints the bare
    // number. Options: "clipping", "allowZero", "allowNegativeValue", "precision_increment".
    QString formatValueWithRepresentationAndOptions(const QLocale &locale, const double &value,
                                                    const QString &representationName,
                                                    const QVariant &representationValue,
                                                    const QMap<QString, QVariant> &options) const;

private:
    Specification(const QString &identification, const UnitSpecification &unitSpecification,
                  const QHash<SiPrefix, QList<RangedFormatSpecification>> &rangedFormats,
                  const QHash<SiPrefix, FormatSpecification> &formats,
                  const VisualizationSpecification &visualizationSpecification, bool isDefault,
                  const FormatFunction &formatFunction);

    QString bestFitConversion(const QLocale &locale, const double &value,
                              const QMap<QString, QVariant> &options) const;
    QString fixedPrefixConversion(const QLocale &locale, const double &value,
                                  const SiPrefix &prefix,
                                  const QMap<QString, QVariant> &options) const;
    QString unformattedConversion(const QLocale &locale, const double &value) const;
    ValueClipping clipToRange(double &value, const QMap<QString, QVariant> &options) const;
    QString createResultString(const QLocale &locale, const double &value, const SiPrefix &prefix,
                               const ValueClipping &clipping,
                               const QMap<QString, QVariant> &options) const;
    FormatSpecification getFormatSpecificationFromValue(const double &value,
                                                        const SiPrefix &prefix) const;

    QString m_identification;
    UnitSpecification m_unitSpecification;
    QHash<SiPrefix, QList<RangedFormatSpecification>> m_rangedFormats;
    QHash<SiPrefix, FormatSpecification> m_formats;
    VisualizationSpecification m_visualizationSpecification;
    bool m_isDefault;
    FormatFunction m_formatFunction;
};

} // namespace Shared::Conversion::UnitConversion
