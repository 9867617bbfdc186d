#pragma once

#include <CommonDRELM/EntryPropertyKey.h>

#include <QString>
#include <QStringList>

// The property names of the double-side data source entry, with the types their values are
// stored as: case-sensitive and shared by every user of the entry.
namespace CommonDRELM::Entries::Results::Space2D::DoubleSideSourcePropertyNames {

// "double_side_near_mode", "double_side_far_mode" or "double_side_unkown_mode".
constexpr EntryPropertyKey<QString> Type{"Type"};
constexpr EntryPropertyKey<double> Length{"Length"};
// The UUIDs of the location-mapping entries.
constexpr EntryPropertyKey<QStringList> Data{"Data"};

} // namespace CommonDRELM::Entries::Results::Space2D::DoubleSideSourcePropertyNames
