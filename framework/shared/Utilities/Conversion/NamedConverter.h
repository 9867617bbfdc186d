#pragma once

#include <Shared/Conversion/UnitConversion/SiPrefix.h>
#include <Shared/Conversion/UnitConversion/Specification.h>
#include <Shared/Export.h>
#include <Shared/GuiContexts/ReaderInterface.h>
#include <Utilities/Conversion/ConverterInterface.h>
#include <Utilities/GuiContextVisitor.h>

#include <QLocale>
#include <QMap>
#include <QPair>
#include <QString>
#include <QVariant>

#include <functional>

namespace Utilities::Conversion {

// Formats and parses through a unit specification chosen by name. Values are always given in
// the input prefix of the specification's unit.
class QUENBY_EXPORT NamedConverter : public ConverterInterface, public Utilities::GuiContextVisitor
{
public:
    using Specification = Shared::Conversion::UnitConversion::Specification;
    using SiPrefix = Shared::Conversion::UnitConversion::SiPrefix;
    using LocaleProvider = std::function<QLocale()>;

    // The specification is copied from the loader of the context now and on
    // reloadSpecification only.
    NamedConverter(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                   const QString &specificationName, const LocaleProvider &localeProvider,
                   const QPair<QString, QVariant> &representation,
                   const std::function<void()> &precisionNotification);
    // Without context: the default specification of the empty name, printed unformatted.
    explicit NamedConverter(const LocaleProvider &localeProvider = DefaultLocaleProvider());
    NamedConverter(const NamedConverter &other);
    NamedConverter &operator=(const NamedConverter &other);
    ~NamedConverter() override;

    static QString
    ConvertValueWithSpecificationAndOptions(const double &value, const Specification &specification,
                                            const QPair<QString, QVariant> &representation,
                                            const QLocale &locale,
                                            const QMap<QString, QVariant> &options);

    QString convertValue(const double &value) const override;
    // Merges the converter's options into the caller's map and raises its
    // "precision_increment" until the value's text differs from the texts of the range ends.
    QString convertValueInRange(const double &value, const QPair<double, double> &range,
                                QMap<QString, QVariant> &options) const override;
    double parseString(const QString &text, const double &defaultValue,
                       QString *unit) const override;

    // prefix, unit and outOfRange may be null. The value is not clipped.
    bool parseStringAndConvertValueToInputPrefix(const QString &text, double &value,
                                                 SiPrefix *prefix, QString *unit,
                                                 bool *outOfRange) const;
    bool isValidString(const QString &text) const;
    double clipInputPrefixValueToRange(const double &value) const;
    double clipValueToRange(const double &value, const SiPrefix &prefix) const;
    QString getMaximumLengthString() const;

    QString getIdentification() const;
    QLocale getLocale() const;
    QString getRepresentationName() const;
    Specification getSpecification() const;
    bool isDefault() const;
    bool hasOption(const QString &name) const;
    bool hasRepresentationName(const QString &name) const;
    bool setRepresentation(const QPair<QString, QVariant> &representation);
    bool reloadSpecification(const QString &specificationName);

private:
    static LocaleProvider DefaultLocaleProvider();

    bool isSpecificationUnitStringSiPrefix() const;
    bool isValidUnitInputString(const QString &unitText) const;
    QString format(const double &value, const QMap<QString, QVariant> &options) const;
    // From the loader of the converter's context.
    Specification loadSpecification(const QString &specificationName) const;

    LocaleProvider m_localeProvider;
    Specification m_specification;
    QPair<QString, QVariant> m_representation;
    std::function<void()> m_precisionNotification;
};

} // namespace Utilities::Conversion
