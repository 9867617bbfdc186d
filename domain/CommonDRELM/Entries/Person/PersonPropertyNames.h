#pragma once

#include <CommonDRELM/EntryPropertyKey.h>

#include <QString>

// The property names of the person entry, all texts: case-sensitive and shared by every user of
// the entry.
namespace CommonDRELM::Entries::Person::PersonPropertyNames {

constexpr EntryPropertyKey<QString> Name{
    "Name", KeyTypeDefault, QT_TRANSLATE_NOOP3("QObject", "Name", "Person"),
    EntrySearch::Searchable, ":/CommonDRELM/Entries/Person/name.png"};
constexpr EntryPropertyKey<QString> Company{
    "Company", KeyTypeDefault, QT_TRANSLATE_NOOP("QObject", "Company"), EntrySearch::Searchable,
    ":/CommonDRELM/Entries/Person/company.png"};
constexpr EntryPropertyKey<QString> Address{
    "Address", KeyTypeDefault, QT_TRANSLATE_NOOP("QObject", "Address"), EntrySearch::Searchable,
    ":/CommonDRELM/Entries/Person/address.png"};
constexpr EntryPropertyKey<QString> ContactDetails{
    "ContactDetails", KeyTypeDefault, QT_TRANSLATE_NOOP("QObject", "Contact details"),
    EntrySearch::Searchable, ":/CommonDRELM/Entries/Person/contact_details.png"};

} // namespace CommonDRELM::Entries::Person::PersonPropertyNames
