/*
 * Loads, completes, lists, formats and searches cable entries. Both load paths, the stream
 * operator and ReadEmptyRawData, clear the date that the constructor presets and then let
 * CompleteCableCores fit the cores to the topology. Formatting and searching pick a case by
 * property name and leave the remaining names to DataEntry. The topology is stored as a mode id,
 * so it is converted wherever the enumeration or its text is needed.
 */
#include "CommonDRELM/Entries/Cable/CableV1.h"

#include <CommonDRELM/DAC/CableCoreUtilities.h>
#include <CommonDRELM/DAC/DacEnumerations.h>
#include <CommonDRELM/DataEntryRawData.h>
#include <CommonDRELM/DataEntryRegisterFactory.h>
#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Cable/CablePropertyNames.h>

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

DAC::DacCableTopology CableTopology(const CableV1 &cable)
{
    return DAC::utils::ConvertModeIdToDacCableTopology(cable.topology());
}

// The cores are changed in a local copy and stored again only when the helper returns true;
// otherwise the cable is not written to.
void CompleteCableCores(CableV1 &cable)
{
    auto cores = cable.cores();
    if (DAC::utils::CheckAndUpdateCableCoreListDependingOnCableTopology(CableTopology(cable),
                                                                        cores))
        cable.setCores(cores);
}

QDateTime CableDateTime(const QVariant &value)
{
    // QVariant reads text as an ISO date. A string in Qt's text format, such as "Wed May 20
    // 03:40:13 1998", fails there and is parsed in the second step; text in neither format gives
    // an invalid date.
    QDateTime dateTime = value.toDateTime();
    if (!dateTime.isValid())
        dateTime = QDateTime::fromString(value.toString(), Qt::TextDate);
    return dateTime;
}

} // namespace

CableV1::CableV1()
    : DataEntry(Guid(), CablePropertyNames::Name, CablePropertyNames::DateOfManufacture,
                CablePropertyNames::Length, CablePropertyNames::Material, CablePropertyNames::U0,
                CablePropertyNames::U, CablePropertyNames::Um, CablePropertyNames::Topology,
                CablePropertyNames::Cores, CablePropertyNames::Ancestor,
                CablePropertyNames::TdrCalibrationRef, CablePropertyNames::Velocity)
{}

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
    const auto cores = this->cores();

    const CableJointV1 jointColumns;
    QStringList columns = jointColumns.getPropertyNames();
    columns.removeAll(CablePropertyNames::Index.name());
    // An extra first column holds the core name: five joint properties less the index make four,
    // plus one is five columns. The count has to be set before the captions, as setHeaderData
    // rejects sections beyond it.
    model->setColumnCount(columns.size() + 1);
    model->setHeaderData(0, Qt::Horizontal,
                         getProperty(CablePropertyNames::Cores.name()).getDescription(),
                         Qt::EditRole);
    for (int column = 0; column < columns.size(); ++column)
        model->setHeaderData(column + 1, Qt::Horizontal,
                             jointColumns.getProperty(columns.at(column)).getDescription(),
                             Qt::EditRole);

    const double length = this->length();
    for (const CableCoreV1 &core : cores) {
        const QString name = core.name();
        if (!coreName.isEmpty() && coreName != name)
            continue;
        // The cable end is appended as a further joint to a local copy, so the stored core keeps
        // its own joints. With joints at 50 m and 120 m on a 300 m cable, the core gets three
        // rows, the last with the offset 300 m.
        auto joints = core.joints();
        CableJointV1 end;
        end.setVariant(CablePropertyNames::Index, joints.size());
        end.setValue(CablePropertyNames::Offset, length);
        joints.append(end);

        QList<QStandardItem *> row{new QStandardItem(name)};
        for (const CableJointV1 &joint : qAsConst(joints)) {
            // Only a core's first row carries its name; later rows start with an empty item to
            // keep the columns aligned.
            if (row.isEmpty())
                row.append(new QStandardItem());
            for (const QString &column : qAsConst(columns)) {
                const QVariant value = joint.get(column);
                row.append(new QStandardItem(column == CablePropertyNames::Offset.name()
                                                 ? QStringLiteral("%1 m").arg(value.toInt())
                                                 : value.toString()));
            }
            model->appendRow(row);
            // The model owns the items now. Clearing drops just the pointers and makes the next
            // pass add the empty first item.
            row.clear();
        }
    }
    return model;
}

bool CableV1::IsVoltageProperty(const QString &name)
{
    return name == CablePropertyNames::U0.name() || name == CablePropertyNames::U.name() ||
           name == CablePropertyNames::Um.name();
}

QString CableV1::FormatProperty(const DataEntryConstPtr &entry, const QString &name)
{
    if (!entry)
        return QString();
    const QVariant value = entry->get(name);
    if (name == CablePropertyNames::DateOfManufacture.name()) {
        const QDateTime dateTime = value.toDateTime();
        return dateTime.isValid()
                   ? QLocale::system().toString(dateTime.date(), QLocale::ShortFormat)
                   : QObject::tr("No date provided");
    }
    if (name == CablePropertyNames::Topology.name()) {
        DAC::DacEnumerationValueInfo info;
        if (DAC::utils::ConvertStringToDacCableTopologyInfo(
                DAC::utils::ConvertDacCableTopologyIdToString(value.toULongLong()), info))
            return info.translator();
    }
    // qFuzzyCompare does not work against zero, so both sides are shifted by one: 0 V compares 1.0
    // with 1.0 and gives "n/a", while 0.5 V compares 1.0 with 1.5 and is formatted. A value that
    // is not a number converts to 0 and also reads "n/a".
    if (IsVoltageProperty(name) && qFuzzyCompare(1.0, value.toDouble() + 1.0))
        return QObject::tr("n/a");
    return DataEntry::FormatProperty(entry, name);
}

bool CableV1::QueryProperty(const DataEntryConstPtr &entry, const QString &name,
                            const QVariant &query)
{
    if (!entry)
        return false;
    const QVariant value = entry->get(name);
    if (name == CablePropertyNames::DateOfManufacture.name()) {
        const auto range = query.value<DateTimeRange>();
        const QDateTime dateTime = CableDateTime(value);
        if (!dateTime.isValid())
            return false;
        // Milliseconds since the epoch compare instants regardless of time zone; both ends of the
        // range match.
        const qint64 milliseconds = dateTime.toMSecsSinceEpoch();
        return range.first.toMSecsSinceEpoch() <= milliseconds &&
               milliseconds <= range.second.toMSecsSinceEpoch();
    }
    if (name == CablePropertyNames::Topology.name())
        return query.toString() ==
               DAC::utils::ConvertDacCableTopologyIdToString(value.toULongLong());
    if (name == CablePropertyNames::Length.name() || name == CablePropertyNames::Velocity.name() ||
        IsVoltageProperty(name)) {
        const auto range = query.value<NumberRange>();
        // A value that is not a number counts as 0 and so matches a range that includes 0.
        const double number = value.toDouble();
        return range.first <= number && number <= range.second;
    }
    return DataEntry::QueryProperty(entry, name, query);
}

QDataStream &operator>>(QDataStream &stream, CableV1 &cable)
{
    cable.setValue(CablePropertyNames::DateOfManufacture, QDateTime());
    // The cast selects DataEntry's operator; without it this operator would call itself endlessly.
    // The cores are completed afterwards because they depend on the topology just read.
    stream >> static_cast<DataEntry &>(cable);
    CompleteCableCores(cable);
    return stream;
}

void ReadEmptyRawData(CableV1 &cable)
{
    cable.setValue(CablePropertyNames::DateOfManufacture, QDateTime());
    CompleteCableCores(cable);
}

namespace {
// The widget functions first, then the type.
[[maybe_unused]] const DataEntryRegisterSelfRegistration<CableV1> CableV1WidgetsRegistration;
// Objects at namespace scope in one source file are initialised in the order of their definitions,
// so swapping these two would swap the registrations.
[[maybe_unused]] const DataEntryTypeSelfRegistration<CableV1> CableV1Registration;
} // namespace

} // namespace CommonDRELM::Entries::Cable
