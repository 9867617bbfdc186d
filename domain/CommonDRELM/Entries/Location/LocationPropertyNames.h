#pragma once

#include <CommonDRELM/EntryPropertyKey.h>

#include <QString>

// The property names of the location entry, all texts: case-sensitive and shared by every user of
// the entry.
namespace CommonDRELM::Entries::Location::LocationPropertyNames {

constexpr EntryPropertyKey<QString> Location{"Location"};
constexpr EntryPropertyKey<QString> SubStationNear{"SubStationNear"};
constexpr EntryPropertyKey<QString> SubStationFar{"SubStationFar"};
constexpr EntryPropertyKey<QString> City{"City"};
constexpr EntryPropertyKey<QString> PostalCode{"PostalCode"};
constexpr EntryPropertyKey<QString> Country{"Country"};
constexpr EntryPropertyKey<QString> GpsPosition{"GpsPosition"};
constexpr EntryPropertyKey<QString> Comment{"Comment"};

} // namespace CommonDRELM::Entries::Location::LocationPropertyNames
