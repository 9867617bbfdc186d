#pragma once

#include <CommonDRELM/EntryPropertyKey.h>

namespace CommonDRELM::Entries::Results::Space2D {
class SampleInformationV2;
}

// The property names of the voltage scope, with the types their values are stored as:
// case-sensitive and shared by every user of the entry.
namespace CommonDRELM::Entries::Results::Space2D::VoltageScopePropertyNames {

constexpr EntryPropertyKey<double> SampleRate{"SampleRate"};
constexpr EntryPropertyKey<SampleInformationV2> Samples{"Samples"};
constexpr EntryPropertyKey<double> HardwareCorrection{"HardwareCorrection"};
constexpr EntryPropertyKey<double> Calibration{"Calibration"};

} // namespace CommonDRELM::Entries::Results::Space2D::VoltageScopePropertyNames
