/*
 * Checks how a replay's loading progress is mapped to one overall percentage. Switching to a stage
 * returns the percentage at which that stage starts, and each advance moves an even share of the
 * way to its end, reported as a whole number. The tests build their own containers, so no progress
 * carries over from one test to another.
 */
#include <CommonDRELM/Importer/DeviceReplayStatusContainer.h>

#include <gtest/gtest.h>

#include <QList>

namespace {

using CommonDRELM::Importer::DeviceReplayStatusContainer;
using Stage = DeviceReplayStatusContainer::LoadingStage;

struct ReplayStageRange
{
    Stage stage;
    int start;
    int end;
};

TEST(DeviceReplayStatusContainer, EveryStageRunsFromItsStartToItsEnd)
{
    // Each stage starts where the one before it ends, so the overall progress never falls when
    // loading moves on. Failed has no width: it reports 100 at once and stays there.
    const QList<ReplayStageRange> ranges = {
        {DeviceReplayStatusContainer::OpeningStorage, 15, 30},
        {DeviceReplayStatusContainer::CreatingEntryLoaders, 30, 45},
        {DeviceReplayStatusContainer::LoadingEntries, 45, 60},
        {DeviceReplayStatusContainer::ChannelTimeSpans, 60, 75},
        {DeviceReplayStatusContainer::ChannelTimeNavigation, 75, 90},
        {DeviceReplayStatusContainer::PeriodNavigation, 90, 100},
        {DeviceReplayStatusContainer::Failed, 100, 100},
    };
    for (const auto &range : ranges) {
        // Seven steps divide neither 15 nor 10 points evenly, so the last step must still land
        // exactly on the end despite the fractions.
        for (const int steps : {1, 3, 7}) {
            DeviceReplayStatusContainer container;
            EXPECT_EQ(container.switchStage(range.stage, steps), range.start) << range.stage;
            EXPECT_EQ(container.currentStage(), range.stage);
            int progress = range.start;
            for (int step = 0; step < steps; ++step) {
                const int next = container.advanceInCurrentStage();
                // Equality is allowed because every advance within Failed returns 100 again.
                EXPECT_GE(next, progress) << range.stage << " step " << step;
                progress = next;
            }
            EXPECT_EQ(progress, range.end) << range.stage << " in " << steps << " steps";
            // Switching again restarts the stage.
            EXPECT_EQ(container.switchStage(range.stage, steps), range.start);
        }
    }
}

TEST(DeviceReplayStatusContainer, StageZeroAndZeroStepsChangeNothing)
{
    DeviceReplayStatusContainer container;
    EXPECT_EQ(container.getStatus(), CommonDRELM::Importer::NothingLoaded);
    EXPECT_EQ(container.currentStage(), DeviceReplayStatusContainer::NoStage);
    EXPECT_EQ(container.advanceInCurrentStage(), 0);
    EXPECT_EQ(container.overallProgress(), 0);

    EXPECT_EQ(container.switchStage(DeviceReplayStatusContainer::LoadingEntries, 2), 45);
    // Half of the 15 points from 45 is 52.5, reported as 52.
    EXPECT_EQ(container.advanceInCurrentStage(), 52);
    // A refused switch returns 0, but the running stage and its progress stay as they were.
    EXPECT_EQ(container.switchStage(DeviceReplayStatusContainer::ChannelTimeSpans, 0), 0);
    EXPECT_EQ(container.switchStage(DeviceReplayStatusContainer::NoStage, 4), 0);
    EXPECT_EQ(container.currentStage(), DeviceReplayStatusContainer::LoadingEntries);
    EXPECT_EQ(container.overallProgress(), 52);
}

TEST(DeviceReplayStatusContainer, ManySmallStepsReportEachWholePercentOnceAndEndOnTheEnd)
{
    DeviceReplayStatusContainer container;
    int last = container.switchStage(DeviceReplayStatusContainer::ChannelTimeNavigation, 150);
    ASSERT_EQ(last, 75);
    QList<int> reported;
    for (int step = 0; step < 150; ++step) {
        const int progress = container.advanceInCurrentStage();
        // 150 steps over 15 points make a tenth of a percent each, so most advances repeat the
        // last value. Only changes are collected, which exposes a skipped percent or a step
        // backwards.
        if (progress != last)
            reported.append(progress);
        last = progress;
    }
    QList<int> expected;
    for (int percent = 76; percent <= 90; ++percent)
        expected.append(percent);
    EXPECT_EQ(reported, expected);
}

TEST(DeviceReplayStatusContainer, CopiesKeepStatusStageAndProgress)
{
    DeviceReplayStatusContainer container;
    container.setStatus(CommonDRELM::Importer::BuildingIndex);
    container.switchStage(DeviceReplayStatusContainer::PeriodNavigation, 4);
    container.advanceInCurrentStage();
    DeviceReplayStatusContainer copy(container);
    // Moves only the original on: the copy must stay at 92 (90 + 2.5) and reach 95 by its own
    // second step.
    container.advanceInCurrentStage();
    EXPECT_EQ(copy.getStatus(), CommonDRELM::Importer::BuildingIndex);
    EXPECT_EQ(copy.currentStage(), DeviceReplayStatusContainer::PeriodNavigation);
    EXPECT_EQ(copy.overallProgress(), 92);
    EXPECT_EQ(copy.advanceInCurrentStage(), 95);
}

} // namespace
