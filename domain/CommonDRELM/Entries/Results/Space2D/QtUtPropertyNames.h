#pragma once

#include <CommonDRELM/EntryPropertyKey.h>
#include <CommonDRELM/Tools/CircularBuffer.h>

// The property names of the live charge-over-time history, with the types their values are
// stored as: case-sensitive and shared by every user of the entry.
namespace CommonDRELM::Entries::Results::Space2D::QtUtPropertyNames {

constexpr EntryPropertyKey<Tools::CircularBuffer<double>> Voltage{"Voltage"};
constexpr EntryPropertyKey<Tools::CircularBuffer<double>> Qiec{"Qiec"};
constexpr EntryPropertyKey<Tools::CircularBuffer<double>> Timestamp{"Timestamp"};
// The interval between points in milliseconds.
constexpr EntryPropertyKey<uint> SampleRate{"SampleRate"};

} // namespace CommonDRELM::Entries::Results::Space2D::QtUtPropertyNames
