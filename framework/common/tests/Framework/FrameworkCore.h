#pragma once

#include <Utilities/CoreLibrary.h>

#include <gtest/gtest.h>

namespace FrameworkTests {

// The framework core that the test process loads by name, as every module does; the cases
// that use it need it started.
inline void ExpectFrameworkCore()
{
    ASSERT_TRUE(Utilities::GetAppConfigRepositoryInterface())
        << "the framework core (Bramlet) is not loaded beside Quenby";
}

} // namespace FrameworkTests
