#pragma once

#include <CommonDRELM/EntryPropertyKey.h>

#include <QDateTime>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVector>

namespace CommonDRELM::Entries::Results::Space2D {
class PeriodV1;
}

namespace CommonDRELM::Entries::Test {
class ConfigurationV1;
class MetaInformationV1;
} // namespace CommonDRELM::Entries::Test

// The property names of the test entry and of its meta information and configuration, with the
// types their values are stored as: case-sensitive and shared by every user of the entries.
namespace CommonDRELM::Entries::Test::TestPropertyNames {

constexpr EntryPropertyKey<MetaInformationV1> MetaData{"MetaData"};
constexpr EntryPropertyKey<ConfigurationV1> Configuration{"Configuration"};
constexpr EntryPropertyKey<QStringList> UsedDevices{"UsedDevices"};
constexpr EntryPropertyKey<QString> MeasureMode{"MeasureMode"};

namespace MetaInformation {
constexpr EntryPropertyKey<QDateTime> Create{"Create"};
constexpr EntryPropertyKey<QDateTime> Start{"Start"};
constexpr EntryPropertyKey<QDateTime> End{"End"};
constexpr EntryPropertyKey<int> Status{"Status"};
constexpr EntryPropertyKey<QString> Comment{"Comment"};
constexpr EntryPropertyKey<QString> InfoText{"InfoText"};
constexpr EntryPropertyKey<int> Flags{"Flags"};
} // namespace MetaInformation

// The UUIDs of the entries the test configuration refers to.
namespace References {
constexpr EntryPropertyKey<QString> CableRef{"CableRef"};
constexpr EntryPropertyKey<QString> LocationRef{"LocationRef"};
constexpr EntryPropertyKey<QString> CustomerRef{"CustomerRef"};
constexpr EntryPropertyKey<QString> TesterRef{"TesterRef"};
constexpr EntryPropertyKey<QString> ProcedureRef{"ProcedureRef"};
} // namespace References

// The DAC and VLF results of one shot; the VLF result has the first six.
namespace Result {
constexpr EntryPropertyKey<QString> ShotDataRef{"ShotDataRef"};
constexpr EntryPropertyKey<Results::Space2D::PeriodV1> PeriodData{"PeriodData"};
constexpr EntryPropertyKey<QVector<double>> VoltageSamples{"VoltageSamples"};
constexpr EntryPropertyKey<double> TargetVoltage{"TargetVoltage"};
constexpr EntryPropertyKey<double> QMax{"QMax"};
constexpr EntryPropertyKey<double> Frequency{"Frequency"};
constexpr EntryPropertyKey<double> QNoiseLevel{"QNoiseLevel"};
constexpr EntryPropertyKey<int> RawNoiseLevel{"RawNoiseLevel"};
constexpr EntryPropertyKey<double> Capacitance{"Capacitance"};
constexpr EntryPropertyKey<double> DampingFactor{"DampingFactor"};
constexpr EntryPropertyKey<double> TanDeltaCable{"TanDeltaCable"};
constexpr EntryPropertyKey<double> Offset{"Offset"};
constexpr EntryPropertyKey<QVector<int>> ZeroCrossings{"ZeroCrossings"};
} // namespace Result

// The VLF voltage and the leakage current of a core over the test's time.
namespace OverTime {
constexpr EntryPropertyKey<QString> TestRef{"TestRef"};
constexpr EntryPropertyKey<QString> CoreName{"CoreName"};
constexpr EntryPropertyKey<QVector<double>> VoltageOverTimeSamples{"VoltageOverTimeSamples"};
constexpr EntryPropertyKey<QVector<double>> LeakageCurrentOverTimeSamples{
    "LeakageCurrentOverTimeSamples"};
} // namespace OverTime

namespace Statistics {
constexpr EntryPropertyKey<double> Average{"Average"};
constexpr EntryPropertyKey<double> Minimum{"MinimumValue"};
constexpr EntryPropertyKey<double> Maximum{"MaximumValue"};
constexpr EntryPropertyKey<QVector<QPointF>> Samples{"Samples"};
} // namespace Statistics

} // namespace CommonDRELM::Entries::Test::TestPropertyNames
