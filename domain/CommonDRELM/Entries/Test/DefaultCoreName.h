#pragma once

#include <QString>

namespace CommonDRELM {
class DataEntry;
}

namespace CommonDRELM::Entries::Test {

// The core that entries read without a core name were taken on.
QString DefaultCoreName();

// Sets "CoreName" to the default core when it is empty; readers of shots and of courses over
// time apply it after every read, whatever the read applied.
void ApplyDefaultCoreName(DataEntry &entry);

} // namespace CommonDRELM::Entries::Test
