#include <Utilities/SingleShotTimeoutDetector.h>

#include "Testing/Helpers.h"

#include <gtest/gtest.h>

namespace BindingsTests {
namespace {

class SingleShotTimeoutDetectorTestsCounter : public Utilities::SingleShotTimeoutDetector
{
public:
    using SingleShotTimeoutDetector::SingleShotTimeoutDetector;
    void timeoutDetected() override { ++calls; }
    int calls = 0;
};

// Runs the event loop until a detector of the given interval, started now, has fired.
void SingleShotTimeoutDetectorTestsLetPass(int interval)
{
    SingleShotTimeoutDetectorTestsCounter clock(interval);
    clock.startTimeoutDetection();
    ASSERT_TRUE(Testing::WaitUntil([&] { return clock.calls == 1; }));
}

TEST(SingleShotTimeoutDetector, FiresOnceAfterTheLastStart)
{
    SingleShotTimeoutDetectorTestsCounter detector(20);
    detector.startTimeoutDetection();
    detector.startTimeoutDetection();
    ASSERT_TRUE(Testing::WaitUntil([&] { return detector.calls == 1; }));
    SingleShotTimeoutDetectorTestsLetPass(100);
    EXPECT_EQ(detector.calls, 1);

    // A stop drops the pending time-out; a start arms it again.
    detector.startTimeoutDetection();
    detector.stopTimeoutDetection();
    SingleShotTimeoutDetectorTestsLetPass(100);
    EXPECT_EQ(detector.calls, 1);
    detector.startTimeoutDetection();
    EXPECT_TRUE(Testing::WaitUntil([&] { return detector.calls == 2; }));
}

TEST(SingleShotTimeoutDetector, NewIntervalCountsFromTheNextStart)
{
    SingleShotTimeoutDetectorTestsCounter detector(600000);
    detector.startTimeoutDetection();
    detector.setTimeoutInterval(0);
    SingleShotTimeoutDetectorTestsLetPass(50);
    EXPECT_EQ(detector.calls, 0);

    // An interval of 0 fires on the next pass of the event loop.
    detector.startTimeoutDetection();
    EXPECT_EQ(detector.calls, 0);
    EXPECT_TRUE(Testing::WaitUntil([&] { return detector.calls == 1; }));
}

} // namespace
} // namespace BindingsTests
