// Stops the measurement logic and then the framework core after the last case, as the main
// program does before it ends: the executions, the core's threads and reports end while
// everything they use is still there. A library never loaded is not loaded to be stopped.
#include <Utilities/CoreLibrary.h>
#include <Utilities/MeasurementLogic/MeasurementLogicLibrary.h>

#include <gtest/gtest.h>

namespace {

class CoreUnloadEnvironment : public ::testing::Environment
{
public:
    void TearDown() override
    {
        Utilities::MeasurementLogic::UnloadMeasurementLogicLibrary();
        Utilities::UnloadCoreLibrary();
    }
};

[[maybe_unused]] ::testing::Environment *const CoreUnloadEnvironmentInstance =
    ::testing::AddGlobalTestEnvironment(new CoreUnloadEnvironment);

} // namespace
