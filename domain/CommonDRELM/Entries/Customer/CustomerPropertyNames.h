#pragma once

#include <CommonDRELM/EntryPropertyKey.h>

#include <QString>

// The property names of the customer entry, all texts: case-sensitive and shared by every user of
// the entry.
namespace CommonDRELM::Entries::Customer::CustomerPropertyNames {

constexpr EntryPropertyKey<QString> Description{"Description"};
constexpr EntryPropertyKey<QString> Company{"Company"};
constexpr EntryPropertyKey<QString> Address{"Address"};
constexpr EntryPropertyKey<QString> ContactPerson{"ContactPerson"};
constexpr EntryPropertyKey<QString> ContactDetails{"ContactDetails"};
constexpr EntryPropertyKey<QString> Reference{"Reference"};

} // namespace CommonDRELM::Entries::Customer::CustomerPropertyNames
