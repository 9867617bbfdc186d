#pragma once

#include <CommonDRELM/Export.h>

#include <QString>

namespace CommonDRELM {
class DataEntry;
}

namespace CommonDRELM::Entries::Test {

// The core that entries read without a core name were taken on.
TRASTOR_EXPORT QString DefaultCoreName();

// Sets "CoreName" to the default core when it is empty; readers of shots and of courses over
// time apply it after every read, whatever the read applied.
TRASTOR_EXPORT void ApplyDefaultCoreName(DataEntry &entry);

} // namespace CommonDRELM::Entries::Test
