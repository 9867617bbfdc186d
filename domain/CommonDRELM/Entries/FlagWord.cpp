#include "CommonDRELM/Entries/FlagWord.h"

#include <CommonDRELM/DataEntry.h>

namespace CommonDRELM::Entries {

uint ReadFlagWord(const DataEntry &entry, const EntryPropertyKey<uint> &key)
{
    const QVariant value = entry.variant(key);
    if (value.userType() == QMetaType::UInt)
        return value.toUInt();
    bool ok = false;
    const uint word = value.toUInt(&ok);
    return ok ? word : 0U;
}

} // namespace CommonDRELM::Entries
