#pragma once

#include <CommonDRELM/EntryPropertyKey.h>

#include <QString>

// The property names of the location entry, all texts: case-sensitive and shared by every user of
// the entry.
namespace CommonDRELM::Entries::Location::LocationPropertyNames {

constexpr EntryPropertyKey<QString> Location{
    "Location", KeyTypeDefault, QT_TRANSLATE_NOOP("QObject", "Location"), EntrySearch::Searchable,
    ":/CommonDRELM/Entries/Location/map.png"};
constexpr EntryPropertyKey<QString> SubStationNear{
    "SubStationNear", KeyTypeDefault, QT_TRANSLATE_NOOP("QObject", "Substation Near"),
    EntrySearch::Searchable, ":/CommonDRELM/Entries/Location/near.png"};
constexpr EntryPropertyKey<QString> SubStationFar{
    "SubStationFar", KeyTypeDefault, QT_TRANSLATE_NOOP("QObject", "Substation Far"),
    EntrySearch::Searchable, ":/CommonDRELM/Entries/Location/far.png"};
constexpr EntryPropertyKey<QString> City{
    "City", KeyTypeDefault, QT_TRANSLATE_NOOP("QObject", "City"), EntrySearch::Searchable};
constexpr EntryPropertyKey<QString> PostalCode{
    "PostalCode", KeyTypeDefault, QT_TRANSLATE_NOOP("QObject", "Postal Code"),
    EntrySearch::Searchable, ":/CommonDRELM/Entries/Location/postal_code.png"};
constexpr EntryPropertyKey<QString> Country{
    "Country", KeyTypeDefault, QT_TRANSLATE_NOOP("QObject", "Country"), EntrySearch::Searchable,
    ":/CommonDRELM/Entries/Location/country.png"};
constexpr EntryPropertyKey<QString> GpsPosition{
    "GpsPosition", KeyTypeDefault, QT_TRANSLATE_NOOP("QObject", "GPS Position"),
    EntrySearch::NotSearchable, ":/CommonDRELM/Entries/Location/gps.png"};
constexpr EntryPropertyKey<QString> Comment{
    "Comment", KeyTypeDefault, QT_TRANSLATE_NOOP("QObject", "Comment"), EntrySearch::NotSearchable,
    ":/CommonDRELM/Entries/Location/comment.png"};

} // namespace CommonDRELM::Entries::Location::LocationPropertyNames
