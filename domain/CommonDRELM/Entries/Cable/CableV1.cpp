#include "CommonDRELM/Entries/Cable/CableV1.h"

#include <CommonDRELM/DAC/CableCoreUtilities.h>
#include <CommonDRELM/DAC/DacEnumerations.h>
#include <CommonDRELM/DataEntryRawData.h>
#include <CommonDRELM/DataEntryRegisterFactory.h>
#include <CommonDRELM/DataEntryTypeRegistration.h>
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
#include <QtMath>

#include <QDataStream>
#include <QDateTime>
#include <QIcon>
#include <QLocale>
#include <QObject>
#include <QPair>
#include <QStandardItem>
#include <QStringList>

namespace CommonDRELM::Entries::Cable {
namespace {

using DateTimeRange = QPair<QDateTime, QDateTime>;
using NumberRange = QPair<double, double>;

bool IsCableVoltage(const QString &name)
{
    return name == CablePropertyNames::U0 || name == CablePropertyNames::U ||
           name == CablePropertyNames::Um;
}

DAC::DacCableTopology CableTopology(const DataEntry &cable)
{
    return DAC::utils::ConvertModeIdToDacCableTopology(
        cable.get(CablePropertyNames::Topology).toULongLong());
}

void CompleteCableCores(CableV1 &cable)
{
    auto cores = cable.get(CablePropertyNames::Cores).value<QList<CableCoreV1>>();
    if (DAC::utils::CheckAndUpdateCableCoreListDependingOnCableTopology(CableTopology(cable),
                                                                        cores))
        cable.set(CablePropertyNames::Cores, QVariant::fromValue(cores));
}

using CableCardRow = Widgets::EntryDisplayWidgets::BasicDataEntryDisplayWidget::Row;
using CableVoltageFormatter = std::function<QString(
    const std::shared_ptr<Utilities::Conversion::NamedConverter> &, const double &)>;

// A card row of a number shown through a named converter, as copied when the card is made.
CableCardRow CableConverterRow(const CableV1::ReaderPtr &reader, const DataEntryConstPtr &entry,
                               const QString &name, const QString &converterName,
                               const CableVoltageFormatter &formatter)
{
    const auto converter = std::make_shared<Utilities::Conversion::NamedConverter>(
        reader, converterName, [] { return qApp->property("current_language").value<QLocale>(); },
        qMakePair(QStringLiteral("bestFit"), QVariant()), std::function<void()>());
    const DataEntryProperty property = entry->getProperty(name);
    return {[property] { return property.getDescription(); },
            [property, name, converter, formatter] {
                const double value = property.getValue().toDouble();
                if (IsCableVoltage(name) && value == 0.0)
                    return QObject::tr("n/a");
                return formatter ? formatter(converter, value) : converter->convertValue(value);
            }};
}

QString CableRmsAndPeak(const std::shared_ptr<Utilities::Conversion::NamedConverter> &converter,
                        const double &value)
{
    return QObject::tr("RMS: %1 Peak: %2")
        .arg(converter->convertValue(value / qSqrt(2.0)))
        .arg(converter->convertValue(value));
}

QDateTime CableDateTime(const QVariant &value)
{
    QDateTime dateTime = value.toDateTime();
    if (!dateTime.isValid())
        dateTime = QDateTime::fromString(value.toString(), Qt::TextDate);
    return dateTime;
}

} // namespace

CableV1::CableV1()
    : DataEntry(Guid(),
                {{CablePropertyNames::Name, QString(), true, QIcon(), QString()},
                 {CablePropertyNames::DateOfManufacture, QDateTime::currentDateTimeUtc(), true,
                  QIcon(), QString()},
                 {CablePropertyNames::Length, 0.0, true, QIcon(), QString()},
                 {CablePropertyNames::Material, QString(), true, QIcon(), QString()},
                 {CablePropertyNames::U0, 0.0, true, QIcon(), QString()},
                 {CablePropertyNames::U, 0.0, true, QIcon(), QString()},
                 {CablePropertyNames::Um, 0.0, true, QIcon(), QString()},
                 {CablePropertyNames::Topology, quint64(0), true, QIcon(), QString()},
                 {CablePropertyNames::Cores, QList<CableCoreV1>(), true, QIcon(), QString()},
                 {CablePropertyNames::Ancestor, QString(), false, QIcon(), QString()},
                 {CablePropertyNames::TdrCalibrationRef, QStringList(), false, QIcon(), QString()},
                 {CablePropertyNames::Velocity, 0.0, true, QIcon(), QString()}})
{
    customize(CablePropertyNames::Name,
              QIcon(QStringLiteral(":/CommonDRELM/Entries/Cable/name.png")),
              [] { return QObject::tr("Cable ID"); });
    customize(CablePropertyNames::DateOfManufacture,
              QIcon(QStringLiteral(":/CommonDRELM/Entries/Cable/day_of_manufacture.png")),
              [] { return QObject::tr("Date of manufacture"); });
    customize(CablePropertyNames::Length,
              QIcon(QStringLiteral(":/CommonDRELM/Entries/Cable/length.png")),
              [] { return QObject::tr("Length"); });
    customize(CablePropertyNames::Material, QIcon(), [] { return QObject::tr("Material"); });
    customize(CablePropertyNames::U0, QIcon(), [] { return QObject::tr("U0"); });
    customize(CablePropertyNames::U, QIcon(), [] { return QObject::tr("U"); });
    customize(CablePropertyNames::Um, QIcon(), [] { return QObject::tr("Um"); });
    customize(CablePropertyNames::Topology, QIcon(), [] { return QObject::tr("Topology"); });
    customize(CablePropertyNames::Cores, QIcon(), [] { return QObject::tr("Cores"); });
    customize(CablePropertyNames::Ancestor, QIcon(), [] { return QObject::tr("Ancestor"); });
    customize(CablePropertyNames::TdrCalibrationRef, QIcon(),
              [] { return QObject::tr("TDR Calibration References"); });
    customize(CablePropertyNames::Velocity, QIcon(QStringLiteral(":/CommonDRELM/speedometer.png")),
              [] { return QObject::tr("Velocity"); });
}

CableV1::CableV1(const CableV1 &other) = default;

CableV1 &CableV1::operator=(const CableV1 &other) = default;

CableV1::~CableV1() = default;

QString CableV1::Category()
{
    return QStringLiteral("drelm_dac_cable");
}

QString CableV1::Guid()
{
    return QStringLiteral("{8FE4A092-6C05-1014-BF91-511EC21865E5}");
}

QString CableV1::Version()
{
    return QStringLiteral("v1");
}

bool CableV1::isMultiCoreCable() const
{
    const DAC::DacCableTopology topology = CableTopology(*this);
    return topology == DAC::ThreePhaseSingleCore || topology == DAC::ThreeCore;
}

QPointer<QStandardItemModel> CableV1::getCableModel(const QString &coreName) const
{
    QPointer<QStandardItemModel> model = new QStandardItemModel();
    const auto cores = get(CablePropertyNames::Cores).value<QList<CableCoreV1>>();

    const CableJointV1 jointColumns;
    QStringList columns = jointColumns.getPropertyNames();
    columns.removeAll(CablePropertyNames::Index);
    model->setColumnCount(columns.size() + 1);
    model->setHeaderData(0, Qt::Horizontal, getProperty(CablePropertyNames::Cores).getDescription(),
                         Qt::EditRole);
    for (int column = 0; column < columns.size(); ++column)
        model->setHeaderData(column + 1, Qt::Horizontal,
                             jointColumns.getProperty(columns.at(column)).getDescription(),
                             Qt::EditRole);

    const double length = get(CablePropertyNames::Length).toDouble();
    for (const CableCoreV1 &core : cores) {
        const QString name = core.get(CablePropertyNames::Name).toString();
        if (!coreName.isEmpty() && coreName != name)
            continue;
        auto joints = core.get(CablePropertyNames::Joints).value<QList<CableJointV1>>();
        CableJointV1 end;
        end.set(CablePropertyNames::Index, joints.size());
        end.set(CablePropertyNames::Offset, length);
        joints.append(end);

        QList<QStandardItem *> row{new QStandardItem(name)};
        for (const CableJointV1 &joint : qAsConst(joints)) {
            if (row.isEmpty())
                row.append(new QStandardItem());
            for (const QString &column : qAsConst(columns)) {
                const QVariant value = joint.get(column);
                row.append(new QStandardItem(column == CablePropertyNames::Offset
                                                 ? QStringLiteral("%1 m").arg(value.toInt())
                                                 : value.toString()));
            }
            model->appendRow(row);
            row.clear();
        }
    }
    return model;
}

DataEntryDisplayWidget *CableV1::CreateEntryDisplayWidget(const ReaderPtr &reader,
                                                          const DataEntryConstPtr &entry,
                                                          const QString &, QWidget *parent)
{
    if (!entry)
        return nullptr;
    const QString highVoltage = QStringLiteral("DrelmHighVoltageConversion");
    QVector<CableCardRow> rows{CableConverterRow(reader, entry, CablePropertyNames::Length,
                                                 QStringLiteral("DrelmCableLengthConversion"), {})};
    bool uConverted = false;
    bool umConverted = false;
    const double u = entry->get(CablePropertyNames::U).toDouble(&uConverted);
    const double um = entry->get(CablePropertyNames::Um).toDouble(&umConverted);
    rows.append(
        CableConverterRow(reader, entry, CablePropertyNames::U0, highVoltage, CableRmsAndPeak));
    if (uConverted && u != 0.0) {
        rows.append(
            CableConverterRow(reader, entry, CablePropertyNames::U, highVoltage, CableRmsAndPeak));
    }
    if (umConverted && um != 0.0) {
        rows.append(
            CableConverterRow(reader, entry, CablePropertyNames::Um, highVoltage, CableRmsAndPeak));
    }
    rows.append(CableConverterRow(reader, entry, CablePropertyNames::Velocity,
                                  QStringLiteral("DrelmTdrVelocityConversion"), {}));
    return new Widgets::EntryDisplayWidgets::BasicDataEntryDisplayWidget(
        [entry] { return entry->get(CablePropertyNames::Name).toString(); },
        [entry] {
            return QObject::tr("Date of Manufacture: ") +
                   CableV1::FormatProperty(entry, CablePropertyNames::DateOfManufacture);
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
    if (!entry || !entry->getPropertyNames().contains(propertyName))
        return nullptr;
    const DataEntryProperty property = entry->getProperty(propertyName);
    if (propertyName == CablePropertyNames::DateOfManufacture)
        return new Fields::DateTimePropertyDisplayWidget(property, 0, readOnly, false, parent);
    if (IsCableVoltage(propertyName))
        return new Fields::CableVoltagePropertyDisplayWidget(property, readOnly, reader, parent);
    if (propertyName == CablePropertyNames::Length ||
        propertyName == CablePropertyNames::Velocity) {
        return new Fields::FormattedPropertyDisplayWidget(
            property, readOnly, reader,
            propertyName == CablePropertyNames::Length
                ? QStringLiteral("DrelmCableLengthConversion")
                : QStringLiteral("DrelmTdrVelocityConversion"),
            parent, false);
    }
    if (propertyName == CablePropertyNames::Topology) {
        auto *field = new Fields::EnumerationPropertyDisplayWidget(
            property, readOnly,
            [](const DataEntryProperty &shown) {
                return DAC::utils::ConvertDacCableTopologyIdToString(
                    shown.getValue().toULongLong());
            },
            parent);
        for (const QString &text : DAC::utils::GetDacCableTopologyStrings()) {
            DAC::DacEnumerationValueInfo info;
            if (DAC::utils::ConvertStringToDacCableTopologyInfo(text, info)) {
                field->registerEnumeration(
                    text, info.icon,
                    QVariant::fromValue(DAC::utils::ConvertStringToDacCableTopologyId(text)),
                    info.translator);
            }
        }
        return field;
    }
    if (propertyName == CablePropertyNames::Cores) {
        auto *field =
            new Fields::CableCorePropertyDisplayWidget(property, reader, readOnly, parent);
        field->handlePropertyInContextChanged(CablePropertyNames::Length,
                                              entry->get(CablePropertyNames::Length));
        field->handlePropertyInContextChanged(CablePropertyNames::Topology,
                                              entry->get(CablePropertyNames::Topology));
        return field;
    }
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
    if (!entry || path.isEmpty() || !entry->getPropertyNames().contains(path.last()))
        return nullptr;
    const QString property = path.last();
    if (property == CablePropertyNames::DateOfManufacture)
        return new Searches::DateTimePropertySearchWidget(reader, classification, name, path,
                                                          parent);
    QString converter;
    if (property == CablePropertyNames::Length)
        converter = QStringLiteral("DrelmCableLengthConversion");
    else if (property == CablePropertyNames::Velocity)
        converter = QStringLiteral("DrelmTdrVelocityConversion");
    else if (IsCableVoltage(property))
        converter = QStringLiteral("DrelmHighVoltageConversion");
    if (!converter.isEmpty())
        return new Searches::FormattedPropertySearchWidget(reader, classification, name, path,
                                                           converter, parent);
    if (property == CablePropertyNames::Topology) {
        auto *search = new Searches::EnumerationPropertySearchWidget(reader, classification, name,
                                                                     path, parent);
        search->startInitialization();
        for (const QString &text : DAC::utils::GetDacCableTopologyStrings()) {
            DAC::DacEnumerationValueInfo info;
            if (DAC::utils::ConvertStringToDacCableTopologyInfo(text, info))
                search->insertEnumeration(info.name, info.translator, info.icon);
        }
        search->endInitialization();
        return search;
    }
    return DataEntry::CreateQueryWidget(reader, entry, classification, name, path, parent);
}

QString CableV1::FormatProperty(const DataEntryConstPtr &entry, const QString &name)
{
    if (!entry)
        return QString();
    const QVariant value = entry->get(name);
    if (name == CablePropertyNames::DateOfManufacture) {
        const QDateTime dateTime = value.toDateTime();
        return dateTime.isValid()
                   ? QLocale::system().toString(dateTime.date(), QLocale::ShortFormat)
                   : QObject::tr("No date provided");
    }
    if (name == CablePropertyNames::Topology) {
        DAC::DacEnumerationValueInfo info;
        if (DAC::utils::ConvertStringToDacCableTopologyInfo(
                DAC::utils::ConvertDacCableTopologyIdToString(value.toULongLong()), info))
            return info.translator();
    }
    if (IsCableVoltage(name) && qFuzzyCompare(1.0, value.toDouble() + 1.0))
        return QObject::tr("n/a");
    return DataEntry::FormatProperty(entry, name);
}

bool CableV1::QueryProperty(const DataEntryConstPtr &entry, const QString &name,
                            const QVariant &query)
{
    if (!entry)
        return false;
    const QVariant value = entry->get(name);
    if (name == CablePropertyNames::DateOfManufacture) {
        const auto range = query.value<DateTimeRange>();
        const QDateTime dateTime = CableDateTime(value);
        if (!dateTime.isValid())
            return false;
        const qint64 milliseconds = dateTime.toMSecsSinceEpoch();
        return range.first.toMSecsSinceEpoch() <= milliseconds &&
               milliseconds <= range.second.toMSecsSinceEpoch();
    }
    if (name == CablePropertyNames::Topology)
        return query.toString() ==
               DAC::utils::ConvertDacCableTopologyIdToString(value.toULongLong());
    if (name == CablePropertyNames::Length || name == CablePropertyNames::Velocity ||
        IsCableVoltage(name)) {
        const auto range = query.value<NumberRange>();
        const double number = value.toDouble();
        return range.first <= number && number <= range.second;
    }
    return DataEntry::QueryProperty(entry, name, query);
}

QDataStream &operator>>(QDataStream &stream, CableV1 &cable)
{
    cable.set(CablePropertyNames::DateOfManufacture, QDateTime());
    stream >> static_cast<DataEntry &>(cable);
    CompleteCableCores(cable);
    return stream;
}

void ReadEmptyRawData(CableV1 &cable)
{
    cable.set(CablePropertyNames::DateOfManufacture, QDateTime());
    CompleteCableCores(cable);
}

namespace {
[[maybe_unused]] const DataEntryRegisterSelfRegistration<CableV1> CableV1MakerRegistration;
[[maybe_unused]] const DataEntryTypeSelfRegistration<CableV1> CableV1Registration;
} // namespace

} // namespace CommonDRELM::Entries::Cable
