#pragma once

#include <CommonDRELM/EntryPropertyKey.h>

#include <QString>

// The property names of the scalar PD results (frequency, maximum charge, signal value, voltage),
// with the types their values are stored as: case-sensitive and shared by every user of the
// entries. All four share "Unit", the frequency and the signal value "Value".
namespace CommonDRELM::Entries::Results::Space1D::ScalarResultPropertyNames {

constexpr EntryPropertyKey<double> Value{"Value"};
constexpr EntryPropertyKey<QString> Unit{"Unit"};
// "artificial" when the frequency is not measured.
constexpr EntryPropertyKey<QString> Source{"Source"};

constexpr EntryPropertyKey<double> AbsoluteMaximumValue{"AbsoluteMaximumValue"};
constexpr EntryPropertyKey<double> AbsoluteMinimumValue{"AbsoluteMinimumValue"};
constexpr EntryPropertyKey<double> AbsolutePeakValue{"AbsolutePeakValue"};

constexpr EntryPropertyKey<double> Rms{"Rms"};
constexpr EntryPropertyKey<double> Peak{"Peak"};

} // namespace CommonDRELM::Entries::Results::Space1D::ScalarResultPropertyNames
