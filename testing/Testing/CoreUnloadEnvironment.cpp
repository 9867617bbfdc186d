// Stops the framework core (the measurement logic first) after the last case, as the main program
// does before it ends: the executions, the core's threads and reports end while everything they
// use is still there.
#include <Utilities/CoreLibrary.h>

#include <gtest/gtest.h>

namespace {

class CoreUnloadEnvironment : public ::testing::Environment
{
public:
    void TearDown() override { Utilities::UnloadCoreLibrary(); }
};

[[maybe_unused]] ::testing::Environment *const CoreUnloadEnvironmentInstance =
    ::testing::AddGlobalTestEnvironment(new CoreUnloadEnvironment);

} // namespace
