/*
 * Creates the widgets through which a cable is shown, edited and searched. The card takes its
 * texts from callables, and its number rows all come from CableConverterRow. The field and search
 * functions test the property name against the special cases first and end in a general one: a
 * plain text field for display, DataEntry's widget for the search. All three return null without
 * an entry. Card and search use the same converter names for lengths, velocities and voltages, so
 * a changed name has to be changed in both.
 */
#include "CommonDRELM/Entries/Cable/CableV1.h"

#include <CommonDRELM/DAC/DacEnumerations.h>
#include <CommonDRELM/Entries/Cable/CablePropertyNames.h>
#include <CommonDRELM/Widgets/EntryDisplayWidgets/BasicDataEntryDisplayWidget.h>
#include <CommonDRELM/Widgets/PropertyDisplayWidgets/CableCorePropertyDisplayWidget.h>
#include <CommonDRELM/Widgets/PropertyDisplayWidgets/CableVoltagePropertyDisplayWidget.h>
#include <CommonDRELM/Widgets/PropertyDisplayWidgets/DateTimePropertyDisplayWidget.h>
#include <CommonDRELM/Widgets/PropertyDisplayWidgets/EnumerationPropertyDisplayWidget.h>
#include <CommonDRELM/Widgets/PropertyDisplayWidgets/FormattedPropertyDisplayWidget.h>
#include <CommonDRELM/Widgets/PropertyDisplayWidgets/StringPropertyDisplayWidget.h>
#include <CommonDRELM/Widgets/QueryWidgets/DateTimePropertySearchWidget.h>
#include <CommonDRELM/Widgets/QueryWidgets/EnumerationPropertySearchWidget.h>
#include <CommonDRELM/Widgets/QueryWidgets/FormattedPropertySearchWidget.h>

#include <Utilities/Conversion/NamedConverter.h>

#include <QCoreApplication>
#include <QIcon>
#include <QLocale>
#include <QObject>
#include <QtMath>

namespace CommonDRELM::Entries::Cable {
namespace {

namespace CableNames = CablePropertyNames;

using CableCardRow = Widgets::EntryDisplayWidgets::BasicDataEntryDisplayWidget::Row;
using CableVoltageFormatter = std::function<QString(
    const std::shared_ptr<Utilities::Conversion::NamedConverter> &, const double &)>;

// A card row of a number shown through a named converter, as copied when the card is made.
CableCardRow CableConverterRow(const CableV1::ReaderPtr &reader, const DataEntryConstPtr &entry,
                               const QString &name, const QString &converterName,
                               const CableVoltageFormatter &formatter)
{
    // The text callable below captures this shared pointer, which keeps the converter alive as
    // long as a copy of the row exists. The locale is read from the application property each time
    // the converter asks for it and is not fixed here.
    const auto converter = std::make_shared<Utilities::Conversion::NamedConverter>(
        reader, converterName, [] { return qApp->property("current_language").value<QLocale>(); },
        qMakePair(QStringLiteral("bestFit"), QVariant()), std::function<void()>());
    const DataEntryProperty property = entry->getProperty(name);
    return {[property] { return property.getDescription(); },
            [property, name, converter, formatter] {
                // A value that is not a number becomes 0 here, so a voltage reads "n/a"; a length
                // or velocity of 0 is still converted and shown.
                const double value = property.getValue().toDouble();
                if (CableV1::IsVoltageProperty(name) && value == 0.0)
                    return QObject::tr("n/a");
                // An empty formatter, passed as {} for length and velocity, selects the
                // converter's plain text.
                return formatter ? formatter(converter, value) : converter->convertValue(value);
            }};
}

// The value is a peak voltage. For a sine wave the RMS value is the peak divided by the square
// root of two, so 10000 V peak gives about 7071 V RMS. The division is done on the number in
// volts, before the converter turns it into text.
QString CableRmsAndPeak(const std::shared_ptr<Utilities::Conversion::NamedConverter> &converter,
                        const double &value)
{
    return QObject::tr("RMS: %1 Peak: %2")
        .arg(converter->convertValue(value / qSqrt(2.0)))
        .arg(converter->convertValue(value));
}

} // namespace

DataEntryDisplayWidget *CableV1::CreateEntryDisplayWidget(const ReaderPtr &reader,
                                                          const DataEntryConstPtr &entry,
                                                          const QString &, QWidget *parent)
{
    if (!entry)
        return nullptr;
    const QString highVoltage = QStringLiteral("DrelmHighVoltageConversion");
    QVector<CableCardRow> rows{CableConverterRow(reader, entry, CableNames::Length.name(),
                                                 QStringLiteral("DrelmCableLengthConversion"), {})};
    // The flags tell whether the stored values are numbers at all. U and Um get a row only for a
    // non-zero number, while U0 always has one: with U0 = 0, U = 0 and Um = 17000 the rows are
    // length, U0 as "n/a", Um and velocity.
    bool uConverted = false;
    bool umConverted = false;
    const double u = entry->variant(CableNames::U).toDouble(&uConverted);
    const double um = entry->variant(CableNames::Um).toDouble(&umConverted);
    rows.append(
        CableConverterRow(reader, entry, CableNames::U0.name(), highVoltage, CableRmsAndPeak));
    if (uConverted && u != 0.0)
        rows.append(
            CableConverterRow(reader, entry, CableNames::U.name(), highVoltage, CableRmsAndPeak));
    if (umConverted && um != 0.0)
        rows.append(
            CableConverterRow(reader, entry, CableNames::Um.name(), highVoltage, CableRmsAndPeak));
    rows.append(CableConverterRow(reader, entry, CableNames::Velocity.name(),
                                  QStringLiteral("DrelmTdrVelocityConversion"), {}));
    // Name and date are read from the entry whenever their callables run, and the captured shared
    // pointer keeps the entry alive for that. The number rows use the property copies taken above
    // instead.
    return new Widgets::EntryDisplayWidgets::BasicDataEntryDisplayWidget(
        [entry] { return entry->value(CableNames::Name); },
        [entry] {
            return QObject::tr("Date of Manufacture: ") +
                   CableV1::FormatProperty(entry, CableNames::DateOfManufacture.name());
        },
        [] { return QIcon(QStringLiteral(":/CommonDRELM/Entries/Cable/cable.png")); }, rows, parent,
        true);
}

DataEntryPropertyDisplayWidget *
CableV1::CreatePropertyDisplayWidget(const ReaderPtr &reader, const DataEntryConstPtr &entry,
                                     const QString &, const QString &propertyName,
                                     const bool &readOnly, QWidget *parent)
{
    namespace Fields = Widgets::PropertyDisplayWidgets;
    // The name is checked first, so getProperty is called only for a property that the entry has.
    if (!entry || !entry->getPropertyNames().contains(propertyName))
        return nullptr;
    const DataEntryProperty property = entry->getProperty(propertyName);
    if (propertyName == CableNames::DateOfManufacture.name())
        return new Fields::DateTimePropertyDisplayWidget(property, 0, readOnly, false, parent);
    if (CableV1::IsVoltageProperty(propertyName))
        return new Fields::CableVoltagePropertyDisplayWidget(property, readOnly, reader, parent);
    if (propertyName == CableNames::Length.name() || propertyName == CableNames::Velocity.name()) {
        return new Fields::FormattedPropertyDisplayWidget(
            property, readOnly, reader,
            propertyName == CableNames::Length.name()
                ? QStringLiteral("DrelmCableLengthConversion")
                : QStringLiteral("DrelmTdrVelocityConversion"),
            parent, false);
    }
    if (propertyName == CableNames::Topology.name()) {
        // The lambda turns the stored id into the topology's text, the key under which the loop
        // below registers the choices. The id itself is registered as the value of each choice.
        auto *field = new Fields::EnumerationPropertyDisplayWidget(
            property, readOnly,
            [](const DataEntryProperty &shown) {
                return DAC::utils::ConvertDacCableTopologyIdToString(
                    shown.getValue().toULongLong());
            },
            parent);
        for (const QString &text : DAC::utils::GetDacCableTopologyStrings()) {
            DAC::DacEnumerationValueInfo info;
            // A text without enumeration info is left out of the choices.
            if (DAC::utils::ConvertStringToDacCableTopologyInfo(text, info)) {
                field->registerEnumeration(
                    text, info.icon,
                    QVariant::fromValue(DAC::utils::ConvertStringToDacCableTopologyId(text)),
                    info.translator);
            }
        }
        return field;
    }
    if (propertyName == CableNames::Cores.name()) {
        auto *field =
            new Fields::CableCorePropertyDisplayWidget(property, reader, readOnly, parent);
        // The core field is also told the cable's length and topology, which are not among its
        // constructor's arguments. Reporting both as changed hands it their current values before
        // it is returned.
        field->handlePropertyInContextChanged(CableNames::Length.name(),
                                              entry->variant(CableNames::Length));
        field->handlePropertyInContextChanged(CableNames::Topology.name(),
                                              entry->variant(CableNames::Topology));
        return field;
    }
    // Properties without a case above, such as the material or the ancestor, are shown as text.
    // The formatted text replaces the value in a local copy of the property, which the field is
    // then built from.
    DataEntryProperty text = property;
    text.setValue(CableV1::FormatProperty(entry, propertyName));
    return new Fields::StringPropertyDisplayWidget(text, readOnly, parent, false);
}

DataEntryPropertyQueryWidget *CableV1::CreateQueryWidget(const ReaderPtr &reader,
                                                         const DataEntryConstPtr &entry,
                                                         const QString &classification,
                                                         const QString &name,
                                                         const QStringList &path, QWidget *parent)
{
    namespace Searches = Widgets::QueryWidgets;
    // The test for an empty path has to come before path.last(), which must not be called on an
    // empty list.
    if (!entry || path.isEmpty() || !entry->getPropertyNames().contains(path.last()))
        return nullptr;
    const QString property = path.last();
    if (property == CableNames::DateOfManufacture.name())
        return new Searches::DateTimePropertySearchWidget(reader, classification, name, path,
                                                          parent);
    // Stays empty for a property without a converter, which then moves on to the topology case or
    // to the base class.
    QString converter;
    if (property == CableNames::Length.name())
        converter = QStringLiteral("DrelmCableLengthConversion");
    else if (property == CableNames::Velocity.name())
        converter = QStringLiteral("DrelmTdrVelocityConversion");
    else if (CableV1::IsVoltageProperty(property))
        converter = QStringLiteral("DrelmHighVoltageConversion");
    if (!converter.isEmpty())
        return new Searches::FormattedPropertySearchWidget(reader, classification, name, path,
                                                           converter, parent);
    if (property == CableNames::Topology.name()) {
        auto *search = new Searches::EnumerationPropertySearchWidget(reader, classification, name,
                                                                     path, parent);
        // The topology choices are inserted between the start and end calls, and the widget is
        // handed out only after initialisation has ended.
        search->startInitialization();
        for (const QString &text : DAC::utils::GetDacCableTopologyStrings()) {
            DAC::DacEnumerationValueInfo info;
            if (DAC::utils::ConvertStringToDacCableTopologyInfo(text, info))
                search->insertEnumeration(info.name, info.translator, info.icon);
        }
        search->endInitialization();
        return search;
    }
    // The name, the material, the cores and the other remaining properties get the search widget
    // of the base class.
    return DataEntry::CreateQueryWidget(reader, entry, classification, name, path, parent);
}

} // namespace CommonDRELM::Entries::Cable
