#pragma once

#include <CommonDRELM/EntryPropertyKey.h>

#include <QString>

// Property names that entries of several types share with one meaning, for code that reads them
// from an entry of any type.
namespace CommonDRELM::Entries::SharedPropertyNames {

// The name an entry gives itself (a cable, a core, a person, a procedure).
constexpr EntryPropertyKey<QString> Name{"Name"};

} // namespace CommonDRELM::Entries::SharedPropertyNames
