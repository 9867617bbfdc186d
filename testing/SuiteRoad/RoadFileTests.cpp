// The measurement file the operator hands over: whatever way the program let go of it, the file
// alone, copied elsewhere, holds every shot the program reported stored, and another run of the
// program numbers its tests alike.
#include "RoadFileStages.h"

#include "Testing/Helpers.h"

#include <gtest/gtest.h>

namespace SuiteRoadTests {
namespace {

// The window closed with the measurement file open, during a test.
TEST_F(RoadFile, ClosedDuringATestTheTdacAloneHoldsEveryShotTaken)
{
    {
        auto program = startProgram(QStringLiteral("run"));
        ROAD_STEP(connect(*program));
        ROAD_STEP(fillCatalogue(*program));
        ROAD_STEP(enterCustomer(*program));
        ROAD_STEP(runTest(*program, 2));
        closeProgram(*program);
    }
    // The shots the progress counted, less the one running.
    ROAD_STEP(checkCopyAlone(m_lastShot - 1));
}

// The window closed with the measurement file open after a finished test, no test running.
TEST_F(RoadFile, ClosedAfterATestTheTdacAloneHoldsItsShots)
{
    constexpr int shots = 2;
    {
        auto program = startProgram(QStringLiteral("run"));
        ROAD_STEP(connect(*program));
        ROAD_STEP(fillCatalogue(*program));
        ROAD_STEP(enterCustomer(*program));
        ROAD_STEP(runTest(*program, shots));
        ROAD_STEP(finishTest(*program));
        closeProgram(*program);
    }
    QStringList tests;
    ROAD_STEP(checkCopyAlone(shots, &tests));
    EXPECT_EQ(tests.size(), 1) << tests.join(QStringLiteral("; ")).toStdString();
}

// The program killed during a test: started again, its analysis shows every shot reported
// stored and leaves the file, its log and its shared memory byte for byte as the kill left them;
// the file with its log, copied elsewhere, holds them.
TEST_F(RoadFile, KilledDuringATestEveryShotIsShownAfterTheRestartAndHeldByTheFile)
{
    int reported = 0;
    {
        auto program = startProgram(QStringLiteral("run"));
        ROAD_STEP(connect(*program));
        ROAD_STEP(fillCatalogue(*program));
        ROAD_STEP(enterCustomer(*program));
        ROAD_STEP(runTest(*program, 2));
        reported = m_lastShot - 1;
        program->child().kill();
    }
    const QList<QByteArray> left = crashLeftBytes();
    {
        auto program = startProgram(QStringLiteral("restart"));
        QStringList tests;
        ROAD_STEP(listTests(*program, &tests));
        std::printf("road file after the kill: %d of %d shots shown, %d side files\n",
                    listedShots(tests), reported, int(sideFiles().size()));
        std::fflush(stdout);
        EXPECT_GE(listedShots(tests), reported) << tests.join(QStringLiteral("; ")).toStdString();
        m_lastShot = listedShots(tests.mid(0, 1));
        ROAD_STEP(analyse(*program));
        closeProgram(*program);
    }
    const bool unchanged = crashLeftBytes() == left;
    std::printf("road crash-left file: unchanged by the analysis: %s\n", unchanged ? "yes" : "no");
    std::fflush(stdout);
    EXPECT_TRUE(unchanged) << "the analysis changed the file, its log or its shared memory";
    EXPECT_FALSE(left.at(1).isEmpty()) << "the kill left no log beside the file";
    ROAD_STEP(checkCopyAlone(reported, nullptr, WithLog));
}

// The program started on a home with a measurement file, its test browser opened on the file and
// the program closed: it ends with code 0.
TEST_F(RoadFile, TestBrowserOpenedOnTheFileAndClosedEndsCleanly)
{
    {
        auto program = startProgram(QStringLiteral("run"));
        ROAD_STEP(connect(*program));
        ROAD_STEP(fillCatalogue(*program));
        ROAD_STEP(enterCustomer(*program));
        ROAD_STEP(runTest(*program, 1));
        ROAD_STEP(finishTest(*program));
        closeProgram(*program);
    }
    auto program = startProgram(QStringLiteral("browse"));
    QStringList tests;
    ROAD_STEP(listTests(*program, &tests));
    closeProgram(*program);
}

} // namespace
} // namespace SuiteRoadTests
