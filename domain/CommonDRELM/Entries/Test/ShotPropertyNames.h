#pragma once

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
// are stored as: case-sensitive and shared by every user of the entries. Both share "TestRef".
namespace CommonDRELM::Entries::Test::ShotPropertyNames {

constexpr EntryPropertyKey<QString> CoreName{"CoreName"};
constexpr EntryPropertyKey<QString> TestRef{"TestRef"};
// The samples themselves or a reference to where they are stored.
constexpr EntryPropertyKey<QVariant> RawData{"RawData"};
constexpr EntryPropertyKey<Results::Space1D::DacEnvironmentConditionV1> Environment{"Environment"};
constexpr EntryPropertyKey<double> TargetVoltage{"TargetVoltage"};
// Written as int by the measurement; the defaults are unsigned.
constexpr EntryPropertyKey<int> Gain{"Gain"};
constexpr EntryPropertyKey<int> MeasurementType{"MeasurementType"};
constexpr EntryPropertyKey<uint> AvailableForAnalysis{"AvailableForAnalysis"};
constexpr EntryPropertyKey<QList<Calibration::DacPdCalibrationV1>> PdCalibrations{"PdCalibrations"};
constexpr EntryPropertyKey<Device::DacDeviceV1> Device{"Device"};

constexpr EntryPropertyKey<QString> ShotDataRef{"ShotDataRef"};

} // namespace CommonDRELM::Entries::Test::ShotPropertyNames
