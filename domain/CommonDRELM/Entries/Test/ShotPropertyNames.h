#pragma once

#include <CommonDRELM/Entries/NestedEntryDefault.h>
#include <CommonDRELM/EntryPropertyKey.h>

#include <QList>
#include <QString>

namespace CommonDRELM::Entries::Calibration {
class DacPdCalibrationV1;
}
namespace CommonDRELM::Entries::Device {
class DacDeviceV1;
}
namespace CommonDRELM::Entries::Results::Space1D {
class DacEnvironmentConditionV1;
}

// The property names of the shot and test-shot reference entries, with the types their values
// are stored as, the values a new entry holds and their captions: case-sensitive and shared by
// every user of the entries. Both share "TestRef".
namespace CommonDRELM::Entries::Test::ShotPropertyNames {

constexpr EntryPropertyKey<QString> CoreName{"CoreName"};
constexpr EntryPropertyKey<QString> TestRef{"TestRef"};
// The samples themselves or a reference to where they are stored.
constexpr EntryPropertyKey<QVariant> RawData{
    "RawData",
    [] { return NestedEntryDefault("CommonDRELM::Entries::Results::Space2D::DacRawDataV1"); }};
constexpr EntryPropertyKey<Results::Space1D::DacEnvironmentConditionV1> Environment{
    "Environment", [] {
        return NestedEntryDefault(
            "CommonDRELM::Entries::Results::Space1D::DacEnvironmentConditionV1");
    }};
constexpr EntryPropertyKey<double> TargetVoltage{"TargetVoltage", KeyTypeDefault,
                                                 QT_TRANSLATE_NOOP("QObject", "Target Voltage"),
                                                 EntrySearch::Searchable};
// Written as int by the measurement; the defaults are unsigned.
constexpr EntryPropertyKey<int> Gain{"Gain", StoredDefault<uint>};
constexpr EntryPropertyKey<int> MeasurementType{"MeasurementType", StoredDefault<uint>};
constexpr EntryPropertyKey<uint> AvailableForAnalysis{"AvailableForAnalysis"};
constexpr EntryPropertyKey<QList<Calibration::DacPdCalibrationV1>> PdCalibrations{"PdCalibrations"};
constexpr EntryPropertyKey<Device::DacDeviceV1> Device{"Device"};

constexpr EntryPropertyKey<QString> ShotDataRef{"ShotDataRef"};

} // namespace CommonDRELM::Entries::Test::ShotPropertyNames
