#pragma once

#include <CommonDRELM/EntryPropertyKey.h>

#include <QString>

// The property names of the customer entry, all texts: case-sensitive and shared by every user of
// the entry.
namespace CommonDRELM::Entries::Customer::CustomerPropertyNames {

constexpr EntryPropertyKey<QString> Description{
    "Description", KeyTypeDefault, QT_TRANSLATE_NOOP("QObject", "Description"),
    EntrySearch::Searchable, ":/CommonDRELM/Entries/Customer/description.png"};
constexpr EntryPropertyKey<QString> Company{
    "Company", KeyTypeDefault, QT_TRANSLATE_NOOP("QObject", "Company"), EntrySearch::Searchable,
    ":/CommonDRELM/Entries/Customer/company.png"};
constexpr EntryPropertyKey<QString> Address{
    "Address", KeyTypeDefault, QT_TRANSLATE_NOOP("QObject", "Address"), EntrySearch::Searchable,
    ":/CommonDRELM/Entries/Customer/address.png"};
constexpr EntryPropertyKey<QString> ContactPerson{"ContactPerson", KeyTypeDefault,
                                                  QT_TRANSLATE_NOOP("QObject", "Contact Person"),
                                                  EntrySearch::Searchable};
constexpr EntryPropertyKey<QString> ContactDetails{
    "ContactDetails", KeyTypeDefault, QT_TRANSLATE_NOOP("QObject", "Contact details"),
    EntrySearch::Searchable, ":/CommonDRELM/Entries/Customer/contact_details.png"};
constexpr EntryPropertyKey<QString> Reference{"Reference", KeyTypeDefault,
                                              QT_TRANSLATE_NOOP("QObject", "Reference"),
                                              EntrySearch::Searchable};

} // namespace CommonDRELM::Entries::Customer::CustomerPropertyNames
