#pragma once

#include <cstdlib>

namespace Fuzz {

// A broken promise of the code under test: libFuzzer keeps the input as a crash.
inline void Check(bool holds)
{
    if (!holds)
        std::abort();
}

} // namespace Fuzz
