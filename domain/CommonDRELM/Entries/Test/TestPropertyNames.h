#pragma once

#include <CommonDRELM/Entries/NestedEntryDefault.h>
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
// Both icons are the cable-test module's resources, null where that module is not loaded.
constexpr EntryPropertyKey<QStringList> UsedDevices{
    "UsedDevices", KeyTypeDefault, QT_TRANSLATE_NOOP("QObject", "DAC Device(s)"),
    EntrySearch::Searchable, ":/Pellwick/Resources/dac_drelm_1.png"};
constexpr EntryPropertyKey<QString> MeasureMode{
    "MeasureMode", KeyTypeDefault, QT_TRANSLATE_NOOP("QObject", "Measurement Type"),
    EntrySearch::Searchable, ":/Pellwick/Resources/slider_vertical.png"};

namespace MetaInformation {
constexpr EntryPropertyKey<QDateTime> Create{
    "Create", [] { return QVariant::fromValue(QDateTime::currentDateTimeUtc()); },
    QT_TRANSLATE_NOOP("QObject", "Measurement time"), EntrySearch::Searchable,
    ":/CommonDRELM/Entries/Test/created.png"};
constexpr EntryPropertyKey<QDateTime> Start{
    "Start", KeyTypeDefault, QT_TRANSLATE_NOOP("QObject", "Start time"), EntrySearch::Searchable,
    ":/CommonDRELM/Entries/Test/start.png"};
constexpr EntryPropertyKey<QDateTime> End{
    "End", KeyTypeDefault, QT_TRANSLATE_NOOP("QObject", "End time"), EntrySearch::Searchable,
    ":/CommonDRELM/Entries/Test/end.png"};
constexpr EntryPropertyKey<int> Status{"Status", KeyTypeDefault,
                                       QT_TRANSLATE_NOOP("QObject", "Measurement status"),
                                       EntrySearch::Searchable};
constexpr EntryPropertyKey<QString> Comment{
    "Comment", KeyTypeDefault, QT_TRANSLATE_NOOP("QObject", "Comment"), EntrySearch::Searchable,
    ":/CommonDRELM/Entries/Test/comment.png"};
constexpr EntryPropertyKey<QString> InfoText{"InfoText", KeyTypeDefault,
                                             QT_TRANSLATE_NOOP("QObject", "Detailed information")};
constexpr EntryPropertyKey<int> Flags{"Flags"};
} // namespace MetaInformation

// The UUIDs of the entries the test configuration refers to.
namespace References {
constexpr EntryPropertyKey<QString> CableRef{"CableRef", StoredEmptyText};
constexpr EntryPropertyKey<QString> LocationRef{"LocationRef", StoredEmptyText};
constexpr EntryPropertyKey<QString> CustomerRef{"CustomerRef", StoredEmptyText};
constexpr EntryPropertyKey<QString> TesterRef{"TesterRef", StoredEmptyText};
constexpr EntryPropertyKey<QString> ProcedureRef{"ProcedureRef", StoredEmptyText};
} // namespace References

// The DAC and VLF results of one shot; the VLF result has the first six.
namespace Result {
// The DAC result's; a new VLF result holds a null text instead (Vlf::ShotDataRef).
constexpr EntryPropertyKey<QString> ShotDataRef{"ShotDataRef", StoredEmptyText};
constexpr EntryPropertyKey<Results::Space2D::PeriodV1> PeriodData{
    "PeriodData",
    [] { return NestedEntryDefault("CommonDRELM::Entries::Results::Space2D::PeriodV1"); }};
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
namespace Vlf {
constexpr EntryPropertyKey<QString> ShotDataRef{"ShotDataRef"};
} // namespace Vlf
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
