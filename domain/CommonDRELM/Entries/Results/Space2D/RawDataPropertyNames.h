#pragma once

#include <CommonDRELM/EntryPropertyKey.h>

#include <QString>

namespace CommonDRELM::Entries::Results::Space2D {
class SampleInformationV1;
}

// The property names of the raw data entry and of the reference to stored raw data, with the
// types their values are stored as: case-sensitive and shared by every user of the entries.
namespace CommonDRELM::Entries::Results::Space2D::RawDataPropertyNames {

// Unsigned by default, written as double by the measurement.
constexpr EntryPropertyKey<double> SampleRate{"SampleRate"};
constexpr EntryPropertyKey<double> PdHardwareCorrection{"PdHardwareCorrection"};
constexpr EntryPropertyKey<double> PdCalibration{"PdCalibration"};
constexpr EntryPropertyKey<double> TvHardwareCorrection{"TvHardwareCorrection"};
constexpr EntryPropertyKey<double> TvCalibration{"TvCalibration"};
constexpr EntryPropertyKey<QString> Comment{"Comment"};
constexpr EntryPropertyKey<SampleInformationV1> SamplesPd{"SamplesPd"};
constexpr EntryPropertyKey<SampleInformationV1> SamplesTv{"SamplesTv"};

constexpr EntryPropertyKey<QString> RawDataRef{"RawDataRef"};
constexpr EntryPropertyKey<QString> RawDataEntryRef{"RawDataEntryRef"};

} // namespace CommonDRELM::Entries::Results::Space2D::RawDataPropertyNames
