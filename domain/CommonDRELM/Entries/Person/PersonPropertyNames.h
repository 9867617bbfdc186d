#pragma once

#include <CommonDRELM/EntryPropertyKey.h>

#include <QString>

// The property names of the person entry, all texts: case-sensitive and shared by every user of
// the entry.
namespace CommonDRELM::Entries::Person::PersonPropertyNames {

constexpr EntryPropertyKey<QString> Name{"Name"};
constexpr EntryPropertyKey<QString> Company{"Company"};
constexpr EntryPropertyKey<QString> Address{"Address"};
constexpr EntryPropertyKey<QString> ContactDetails{"ContactDetails"};

} // namespace CommonDRELM::Entries::Person::PersonPropertyNames
