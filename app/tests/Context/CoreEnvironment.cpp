// Stops the framework core after the last case, as the main program does before it ends.
#include <Utilities/CoreLibrary.h>

#include <gtest/gtest.h>

namespace {

class ContextCoreEnvironment : public ::testing::Environment
{
public:
    void TearDown() override { Utilities::UnloadCoreLibrary(); }
};

[[maybe_unused]] ::testing::Environment *const ContextCoreEnvironmentInstance =
    ::testing::AddGlobalTestEnvironment(new ContextCoreEnvironment);

} // namespace
