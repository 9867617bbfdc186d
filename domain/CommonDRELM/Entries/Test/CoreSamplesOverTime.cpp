/*
 * Fills in the default core name after an entry is read, from a stream or from empty raw data.
 */
#include "CommonDRELM/Entries/Test/CoreSamplesOverTime.h"

#include <CommonDRELM/DataEntryRawData.h>
#include <CommonDRELM/Entries/Test/DefaultCoreName.h>

namespace CommonDRELM::Entries::Test {

QDataStream &operator>>(QDataStream &stream, CoreSamplesOverTime &entry)
{
    // The cast selects the base reader; without it this operator would call itself.
    stream >> static_cast<DataEntry &>(entry);
    ApplyDefaultCoreName(entry);
    return stream;
}

void ReadEmptyRawData(CoreSamplesOverTime &entry)
{
    ApplyDefaultCoreName(entry);
}

} // namespace CommonDRELM::Entries::Test
