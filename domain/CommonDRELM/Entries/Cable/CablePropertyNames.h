#pragma once

#include <CommonDRELM/EntryPropertyKey.h>

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace CommonDRELM::Entries::Cable {
class CableCoreV1;
class CableJointV1;
} // namespace CommonDRELM::Entries::Cable

// The property names of the cable, core and joint entries, with the types their values are
// stored as: case-sensitive and shared by every user of the entries. The three types share
// "Name", "DateOfManufacture" and "Material".
namespace CommonDRELM::Entries::Cable::CablePropertyNames {

constexpr EntryPropertyKey<QString> Name{"Name"};
constexpr EntryPropertyKey<QDateTime> DateOfManufacture{"DateOfManufacture"};
// Metres.
constexpr EntryPropertyKey<double> Length{"Length"};
constexpr EntryPropertyKey<QString> Material{"Material"};
// The rated voltages in volts.
constexpr EntryPropertyKey<double> U0{"U0"};
constexpr EntryPropertyKey<double> U{"U"};
constexpr EntryPropertyKey<double> Um{"Um"};
// The topology's mode id.
constexpr EntryPropertyKey<quint64> Topology{"Topology"};
constexpr EntryPropertyKey<QList<CableCoreV1>> Cores{"Cores"};
constexpr EntryPropertyKey<QString> Ancestor{"Ancestor"};
// The UUIDs of the cable's TDR calibrations.
constexpr EntryPropertyKey<QStringList> TdrCalibrationRef{"TdrCalibrationRef"};
// Metres per microsecond.
constexpr EntryPropertyKey<double> Velocity{"Velocity"};

constexpr EntryPropertyKey<QList<CableJointV1>> Joints{"Joints"};

constexpr EntryPropertyKey<quint64> Index{"Index"};
// Metres from the origin of the cable's length.
constexpr EntryPropertyKey<double> Offset{"Offset"};
constexpr EntryPropertyKey<QString> Comment{"Comment"};

} // namespace CommonDRELM::Entries::Cable::CablePropertyNames
