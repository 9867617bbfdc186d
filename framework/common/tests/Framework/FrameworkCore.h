#pragma once

#include <Utilities/CoreLibrary.h>

#include <gtest/gtest.h>

namespace FrameworkTests {

// The framework core that the test process loads by name, as every module does; the cases
// that use it need it started.
inline ::testing::AssertionResult FrameworkCoreLoaded()
{
    if (Utilities::GetAppConfigRepositoryInterface())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the framework core (Bramlet) is not loaded beside Quenby";
}

} // namespace FrameworkTests
