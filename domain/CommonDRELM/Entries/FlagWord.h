#pragma once

#include <CommonDRELM/EntryPropertyKey.h>

namespace CommonDRELM {
class DataEntry;
}

namespace CommonDRELM::Entries {

// A word of single-bit flags that an entry keeps in one property. A word that cannot be read
// counts as 0.
uint ReadFlagWord(const DataEntry &entry, const EntryPropertyKey<uint> &key);

// Whether every bit of the flag is set in the word.
constexpr bool HasFlag(const uint word, const uint flag)
{
    return (word & flag) == flag;
}

// The word with the bits of the flag set, or cleared.
constexpr uint WithFlag(const uint word, const uint flag, const bool on)
{
    return on ? (word | flag) : (word & ~flag);
}

} // namespace CommonDRELM::Entries
