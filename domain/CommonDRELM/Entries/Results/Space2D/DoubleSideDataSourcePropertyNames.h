#pragma once

#include <CommonDRELM/EntryPropertyKey.h>

#include <QString>
#include <QStringList>

// The property names of the double-sided analysis' data source, with the types their values are
// stored as: case-sensitive and shared by every user of the entry.
namespace CommonDRELM::Entries::Results::Space2D::DoubleSideDataSourcePropertyNames {

// Which side of the cable the test was taken from.
constexpr EntryPropertyKey<QString> Type{"Type"};
// The cable's length in metres.
constexpr EntryPropertyKey<double> Length{"Length"};
// The UUIDs of the entries the side's results are read from.
constexpr EntryPropertyKey<QStringList> Data{"Data"};

} // namespace CommonDRELM::Entries::Results::Space2D::DoubleSideDataSourcePropertyNames
