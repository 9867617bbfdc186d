#pragma once

#include <CommonDRELM/EntryPropertyKey.h>

#include <QImage>

// The property names of the pattern entry, with the types their values are stored as:
// case-sensitive and shared by every user of the entry.
namespace CommonDRELM::Entries::Results::Space3D::PatternPropertyNames {

constexpr EntryPropertyKey<QImage> Image{"Image"};
constexpr EntryPropertyKey<QImage> Overflow{"Overflow"};
constexpr EntryPropertyKey<double> MaxScaleY{"MaxScaleY"};
constexpr EntryPropertyKey<bool> Bipolar{"Bipolar"};
constexpr EntryPropertyKey<uint> AxisScaling{"AxisScaling"};

} // namespace CommonDRELM::Entries::Results::Space3D::PatternPropertyNames
