// The shot analysis task on a test opened from a real measurement file: its shots reach the
// calculator of the test's measure mode and come back as results, updates queue the whole test
// again, and a task that goes while its jobs run leaves nothing running behind.
#include "TaskTestSupport.h"

#include <Tasks/DacShotAnalysisTask.h>

#include <Bramlet/AppData/Interfaces/DataElementManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>

#include <Testing/LogCapture.h>

#include <QCoreApplication>
#include <QThreadPool>

namespace TaskTests {
namespace {

class ShotAnalysisTaskTest : public AnalysedTestFixture
{
protected:
    void TearDown() override
    {
        tasks.clear();
        QThreadPool::globalInstance()->waitForDone(cWaitMilliseconds);
        // The calculators go through deleteLater.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AnalysedTestFixture::TearDown();
    }

    Tasks::DacShotAnalysisTask &makeTask(const QString &reference)
    {
        tasks.push_back(std::make_unique<Tasks::DacShotAnalysisTask>(context, reference, nullptr));
        return *tasks.back();
    }
    bool waitForJobs() const
    {
        return QThreadPool::globalInstance()->waitForDone(cWaitMilliseconds);
    }

    std::vector<std::unique_ptr<Tasks::DacShotAnalysisTask>> tasks;
};

TEST_F(ShotAnalysisTaskTest, ShotsOfTheCalculatedModesGetResults)
{
    for (const char *mode : {"dac_mode", "two_side_mode", "vlf_mode"}) {
        SCOPED_TRACE(mode);
        openTest(QLatin1String(mode), 3);
        const QString reference = Testing::UniqueName(QStringLiteral("shots"));
        const auto analysis = publishContext(reference);
        QSignalSpy results(analysis.get(), &Analysis::DacAnalysisContext::resultAdded);
        makeTask(reference).initialize();
        EXPECT_TRUE(Testing::WaitUntil([&] { return HasResultsForAll(*analysis, shotUuids); },
                                       cWaitMilliseconds));
        EXPECT_EQ(results.size(), 3);
    }
}

TEST_F(ShotAnalysisTaskTest, ModesWithoutCalculatorAreReportedAndNotQueued)
{
    for (const char *mode : {"dac_extC_mode", "leakage_current_mode"}) {
        SCOPED_TRACE(mode);
        openTest(QLatin1String(mode), 2);
        const QString reference = Testing::UniqueName(QStringLiteral("shots"));
        const auto analysis = publishContext(reference);
        Testing::LogCapture log;
        makeTask(reference).initialize();
        ASSERT_TRUE(waitForJobs());
        EXPECT_TRUE(log.contains(
            QStringLiteral("DacShotAnalysisTask::processShotElementsAsynchronous() could not find "
                           "analyzer for measureMode=") +
            QLatin1String(mode)));
        QCoreApplication::processEvents();
        EXPECT_FALSE(analysis->hasResultForShot(shotUuids.first()));
    }
}

TEST_F(ShotAnalysisTaskTest, SlotResultsSayWhetherAJobStarted)
{
    openTest(QStringLiteral("dac_mode"), 2);
    const QString reference = Testing::UniqueName(QStringLiteral("shots"));
    const auto analysis = publishContext(reference);
    auto &task = makeTask(reference);
    Testing::LogCapture log;
    // Before initialisation there is no calculator for any mode.
    EXPECT_TRUE(task.processShotElement(shotUuids.first()));
    ASSERT_TRUE(waitForJobs());
    EXPECT_TRUE(log.contains(QStringLiteral("could not find analyzer for measureMode=dac_mode")));

    task.initialize();
    ASSERT_TRUE(Testing::WaitUntil([&] { return HasResultsForAll(*analysis, shotUuids); },
                                   cWaitMilliseconds));
    EXPECT_FALSE(task.processShotElements({}, true));
    EXPECT_FALSE(task.processShotElementUpdated(QStringLiteral("not-a-shot-of-the-test")));

    // An update queues the whole test again: every shot is analysed once more.
    QSignalSpy results(analysis.get(), &Analysis::DacAnalysisContext::resultAdded);
    EXPECT_TRUE(task.processShotElementUpdated(shotUuids.last()));
    ASSERT_TRUE(Testing::WaitUntil([&] { return results.size() >= 2; }, cWaitMilliseconds));
    QStringList analysed;
    for (const auto &signal : results)
        analysed << signal.at(0).toString();
    EXPECT_EQ(PellwickTests::Sorted(analysed), PellwickTests::Sorted(shotUuids));
}

TEST_F(ShotAnalysisTaskTest, InactiveShotIsNeverQueued)
{
    openTest(QStringLiteral("dac_mode"), 3);
    const QString inactive = shotUuids.at(1);
    const auto element = data.getShotElement(inactive);
    ASSERT_TRUE(element);
    // Deactivated before the task starts: waited for until the flag is set. The entry's
    // activation change returns at its task's first report, before the flag changes, so a job
    // started right after it could still find the shot active.
    ASSERT_TRUE(
        element->getManipulationInterface()->setActive(false, Bramlet::Notification::PostUpdate));
    ASSERT_FALSE(element->getQueryInterface()->isActive());

    const QString reference = Testing::UniqueName(QStringLiteral("shots"));
    const auto analysis = publishContext(reference);
    auto &task = makeTask(reference);
    task.initialize();
    const QStringList active{shotUuids.at(0), shotUuids.at(2)};
    ASSERT_TRUE(
        Testing::WaitUntil([&] { return HasResultsForAll(*analysis, active); }, cWaitMilliseconds));
    QSignalSpy results(analysis.get(), &Analysis::DacAnalysisContext::resultAdded);
    // The shots analysed from here on, each once: a job of the first round may still report.
    const auto analysed = [&results] {
        QStringList shots;
        for (const auto &signal : results)
            shots << signal.at(0).toString();
        shots.removeDuplicates();
        return PellwickTests::Sorted(shots);
    };
    EXPECT_TRUE(task.processShotElementUpdated(shotUuids.at(0)));
    ASSERT_TRUE(Testing::WaitUntil([&] { return analysed().size() >= 2; }, cWaitMilliseconds));
    ASSERT_TRUE(waitForJobs());
    QCoreApplication::processEvents();
    EXPECT_EQ(analysed(), PellwickTests::Sorted(active));
    EXPECT_FALSE(analysis->hasResultForShot(inactive));
}

TEST_F(ShotAnalysisTaskTest, TaskDestroyedWhileItsJobsRunLeavesNoJobBehind)
{
    openTest(QStringLiteral("dac_mode"), 3);
    const QString reference = Testing::UniqueName(QStringLiteral("shots"));
    publishContext(reference);
    for (int round = 0; round < 20; ++round) {
        auto task = std::make_unique<Tasks::DacShotAnalysisTask>(context, reference, nullptr);
        task->initialize();
        for (int job = 0; job < 20; ++job)
            EXPECT_TRUE(task->processShotElements(shotUuids, job % 2 == 0));
        task.reset();
    }
    // Jobs that start after their task went do nothing; under AddressSanitizer a job that
    // touched its task would be a use after free.
    ASSERT_TRUE(waitForJobs());
}

} // namespace
} // namespace TaskTests
