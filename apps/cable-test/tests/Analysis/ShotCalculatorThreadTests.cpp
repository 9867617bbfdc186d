// The shot-calculator thread: queue order, repeats, empty uuids, stopping mid-batch; and the
// procedure order of the analysis statistics calculator.
#include "AnalysisTestSupport.h"

#include <Analysis/Calculators/DacAnalysisStatisticsCalculator.h>
#include <Analysis/Calculators/DacGenericShotCalculator.h>

#include <QMutex>
#include <QSemaphore>

namespace AnalysisTests {
namespace {

using CommonDRELM::Entries::Test::DacTestProcedureEntryV1;
using CommonDRELM::Entries::Test::ShotV1;

// Records the shots it is given; the first one waits until the test lets it go.
class RecordingShotCalculator : public Analysis::Calculators::DacGenericShotCalculator
{
public:
    RecordingShotCalculator(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader)
        : DacGenericShotCalculator(reader, Testing::UniqueName(QStringLiteral("threads")), nullptr)
    {}
    // The thread calls analyzeShot() of this class and uses its mutex and list. It has to be
    // stopped here, while these members still exist; by the time the base destructor runs they are
    // gone.
    ~RecordingShotCalculator() override { stopAndWait(); }

    QStringList analysed() const
    {
        QMutexLocker locker(&mutex);
        return shots;
    }

    QSemaphore firstStarted;
    QSemaphore releaseFirst;
    // A plain bool without a lock: set it before the first shot is queued, since the thread reads
    // it while it works.
    bool holdFirst = false;

protected:
    void analyzeShot(const QString &shotUuid, const ShotV1 &) override
    {
        {
            // The lock ends with this block. analysed() takes the same non-recursive mutex and
            // would deadlock otherwise, and the test must be able to read the list while the first
            // shot is held.
            QMutexLocker locker(&mutex);
            shots << shotUuid;
        }
        if (holdFirst && analysed().size() == 1) {
            firstStarted.release();
            releaseFirst.acquire();
        }
    }

private:
    mutable QMutex mutex;
    QStringList shots;
};

class ShotCalculatorThreadTest : public PellwickTests::PellwickTest
{};

TEST_F(ShotCalculatorThreadTest, QueuedShotsAreAnalysedInOrderAndRepeatsTwice)
{
    RecordingShotCalculator calculator(context);
    calculator.enqueueShot(QString(), ShotV1());
    EXPECT_FALSE(calculator.isRunning()) << "an empty uuid neither queues nor starts";
    // The second "a" may arrive while the first is still waiting; it must not be merged with it.
    for (const char *uuid : {"a", "b", "c", "a"})
        calculator.enqueueShot(QString::fromLatin1(uuid), ShotV1());
    ASSERT_TRUE(Testing::WaitUntil([&] { return calculator.analysed().size() == 4; },
                                   PellwickTests::cWaitMilliseconds));
    EXPECT_EQ(calculator.analysed(), (QStringList{"a", "b", "c", "a"}));
    calculator.clearShotQueue();
    calculator.enqueueShot(QStringLiteral("d"), ShotV1());
    ASSERT_TRUE(Testing::WaitUntil([&] { return calculator.analysed().size() == 5; },
                                   PellwickTests::cWaitMilliseconds));
}

TEST_F(ShotCalculatorThreadTest, StoppingDropsTheRestOfTheBatch)
{
    RecordingShotCalculator calculator(context);
    calculator.holdFirst = true;
    calculator.enqueueShot(QStringLiteral("first"), ShotV1());
    // Once this succeeds the thread is inside the first shot, so the next two are sure to queue up
    // behind it.
    ASSERT_TRUE(calculator.firstStarted.tryAcquire(1, PellwickTests::cWaitMilliseconds));
    for (const char *uuid : {"second", "third"})
        calculator.enqueueShot(QString::fromLatin1(uuid), ShotV1());
    // The interruption comes before the release. The other way round, the thread could go on to
    // "second" before it sees the request.
    calculator.requestInterruption();
    calculator.releaseFirst.release();
    calculator.stopAndWait();
    // Read after stopAndWait(), when no further shot can be added to the list.
    EXPECT_EQ(calculator.analysed(), QStringList{QStringLiteral("first")});
    calculator.enqueueShot(QStringLiteral("late"), ShotV1());
    EXPECT_FALSE(calculator.isRunning()) << "nothing is queued after the stop";
}

TEST_F(ShotCalculatorThreadTest, AnalysisProcedureIsOrderedByTimeStamp)
{
    Analysis::Calculators::DacAnalysisStatisticsCalculator calculator(
        context, Testing::UniqueName(QStringLiteral("order")), nullptr);
    QList<DacTestProcedureEntryV1> procedure;
    // None of the three starts in its sorted place except by the sort itself: 30, 10, 20 must
    // become 10, 20, 30, in the list that was passed in.
    for (const quint64 time : {30, 10, 20})
        procedure << DacTestProcedureEntryV1::CreateDacTestProcedureEntry("L1", 1.0, 0.0, time);
    calculator.sortShots(procedure);
    QList<quint64> order;
    for (const auto &step : procedure)
        order << step.get(QStringLiteral("Timestamp")).toULongLong();
    EXPECT_EQ(order, (QList<quint64>{10, 20, 30}));
    EXPECT_FALSE(calculator.needsUpdate()) << "no context published";
}

} // namespace
} // namespace AnalysisTests
