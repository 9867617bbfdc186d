#include "CommonDRELM/Entries/Cable/CableV1.h"

#include <CommonDRELM/DAC/CableCoreUtilities.h>
#include <CommonDRELM/DAC/DacEnumerations.h>
#include <CommonDRELM/DataEntryRawData.h>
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

void CompleteCableCores(CableV1 &cable)
{
    auto cores = cable.cores();
    if (DAC::utils::CheckAndUpdateCableCoreListDependingOnCableTopology(CableTopology(cable),
                                                                        cores))
        cable.setCores(cores);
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

QString CableV1::name() const
{
    return ReadEntryProperty(*this, CablePropertyNames::Name);
}

double CableV1::length() const
{
    return ReadEntryProperty(*this, CablePropertyNames::Length);
}

void CableV1::setLength(const double value)
{
    WriteEntryProperty(*this, CablePropertyNames::Length, value);
}

double CableV1::u0() const
{
    return ReadEntryProperty(*this, CablePropertyNames::U0);
}

quint64 CableV1::topology() const
{
    return ReadEntryProperty(*this, CablePropertyNames::Topology);
}

QList<CableCoreV1> CableV1::cores() const
{
    return ReadEntryProperty(*this, CablePropertyNames::Cores);
}

void CableV1::setCores(const QList<CableCoreV1> &cores)
{
    WriteEntryProperty(*this, CablePropertyNames::Cores, cores);
}

QStringList CableV1::tdrCalibrationRefs() const
{
    return ReadEntryProperty(*this, CablePropertyNames::TdrCalibrationRef);
}

void CableV1::setTdrCalibrationRefs(const QStringList &references)
{
    WriteEntryProperty(*this, CablePropertyNames::TdrCalibrationRef, references);
}

double CableV1::velocity() const
{
    return ReadEntryProperty(*this, CablePropertyNames::Velocity);
}

void CableV1::setVelocity(const double value)
{
    WriteEntryProperty(*this, CablePropertyNames::Velocity, value);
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
    columns.removeAll(CablePropertyNames::Index);
    model->setColumnCount(columns.size() + 1);
    model->setHeaderData(0, Qt::Horizontal, getProperty(CablePropertyNames::Cores).getDescription(),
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
        auto joints = core.joints();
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

bool CableV1::IsVoltageProperty(const QString &name)
{
    return name == CablePropertyNames::U0 || name == CablePropertyNames::U ||
           name == CablePropertyNames::Um;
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
        IsVoltageProperty(name)) {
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
[[maybe_unused]] const DataEntryTypeSelfRegistration<CableV1> CableV1Registration;
} // namespace

} // namespace CommonDRELM::Entries::Cable
