#pragma once

#include <CommonDRELM/EntryPropertyKey.h>

#include <QString>

// The property names of the environment condition entry: case-sensitive, the values the texts
// the test set reports.
namespace CommonDRELM::Entries::Results::Space1D::EnvironmentPropertyNames {

constexpr EntryPropertyKey<QString> Temperature{"Temperature"};
constexpr EntryPropertyKey<QString> Pressure{"Pressure"};
constexpr EntryPropertyKey<QString> Humidity{"Humidity"};

} // namespace CommonDRELM::Entries::Results::Space1D::EnvironmentPropertyNames
