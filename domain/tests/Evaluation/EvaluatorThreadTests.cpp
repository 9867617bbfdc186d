// The device and channel evaluator threads and the queue threads of the channel processors.
#include "Evaluation/EvaluationTestSupport.h"

#include <CommonDRELM/Entries/Results/Space2D/PeriodBlockV1.h>
#include <CommonDRELM/Evaluation/EvaluationBacklog.h>
#include <CommonDRELM/Evaluation/Evaluators/DeviceEvaluator.h>
#include <CommonDRELM/Evaluation/Evaluators/SingleChannelEvaluator.h>
#include <CommonDRELM/Evaluation/Processors/AbstractSingleChannelProcessor.h>

#include <Testing/SignalRecorder.h>

#include <QSemaphore>
#include <QSet>

namespace TrastorTests {
namespace {

using CommonDRELM::Entries::Results::Space2D::PeriodBlockV1;
using CommonDRELM::Entries::Results::Space2D::PeriodV2;
using CommonDRELM::Entries::Results::Space2D::PeriodV2Ptr;
using CommonDRELM::Evaluation::Evaluators::DeviceEvaluator;
using CommonDRELM::Evaluation::Evaluators::SingleChannelEvaluator;

// Keeps every period it is given (so none of them can be prepared again under it) and can be
// held at its first evaluation until released.
class HoldingProcessor : public CommonDRELM::Evaluation::Processors::AbstractSingleChannelProcessor
{
public:
    // With blocking set, only the first evaluation is held. Without it, evaluations are just
    // recorded.
    explicit HoldingProcessor(bool blocking = false) : m_blocking(blocking) {}
    ~HoldingProcessor() override = default;

    bool evaluate(const quint64 &timeStamp,
                  const std::shared_ptr<const CommonDRELM::Data::Period> &period) override
    {
        if (m_blocking) {
            // Signalled before the wait, so waitEntered() returns while the period is still held
            // and count() does not include it yet.
            m_entered.release();
            // Bounded: a test that fails before its release still ends.
            m_gate.tryAcquire(1, 60000);
            // The hold works once: later evaluations skip the gate, so a single release() lets the
            // whole queue run through.
            m_blocking = false;
        }
        // Locked only after the gate, so the test thread can read the counts and lists while an
        // evaluation is held.
        QMutexLocker locker(&m_mutex);
        m_timeStamps.append(timeStamp);
        m_periods.append(period);
        // Copied at the evaluation: a period prepared anew while it waited in a queue would show
        // up here with a wrong start.
        m_startTimes.append(period->getStartTime());
        return true;
    }
    bool resetProcessorState(const quint64 &) override
    {
        QMutexLocker locker(&m_mutex);
        ++m_resets;
        return true;
    }
    int count() const
    {
        QMutexLocker locker(&m_mutex);
        return m_periods.size();
    }
    int resets() const
    {
        QMutexLocker locker(&m_mutex);
        return m_resets;
    }
    QList<quint64> timeStamps() const
    {
        QMutexLocker locker(&m_mutex);
        return m_timeStamps;
    }
    QList<qint64> startTimes() const
    {
        QMutexLocker locker(&m_mutex);
        return m_startTimes;
    }
    int distinctPeriods() const
    {
        QMutexLocker locker(&m_mutex);
        // Counting addresses is exact because m_periods keeps each object alive, so no second
        // period can be allocated at a recorded address.
        QSet<const void *> distinct;
        for (const auto &period : m_periods)
            distinct.insert(period.get());
        return distinct.size();
    }
    // Returns false if no evaluation was entered within five seconds. It uses up the signal, so it
    // succeeds once per held evaluation.
    bool waitEntered() { return m_entered.tryAcquire(1, 5000); }
    void release() { m_gate.release(); }

private:
    mutable QMutex m_mutex;
    bool m_blocking;
    QSemaphore m_entered;
    QSemaphore m_gate;
    QList<quint64> m_timeStamps;
    QList<std::shared_ptr<const CommonDRELM::Data::Period>> m_periods;
    QList<qint64> m_startTimes;
    int m_resets = 0;
};

// A block of periods of 20 ms (20000 ticks at 1 MHz) starting at the tick.
std::shared_ptr<const PeriodBlockV1> PeriodBlockOf(int periods, qint64 firstTick = 0)
{
    QVector<PeriodV2Ptr> entries;
    for (int index = 0; index < periods; ++index) {
        auto entry = std::make_shared<PeriodV2>();
        // Neighbouring periods share a tick: with firstTick 20000, index 0 covers 20000 to 40000
        // and index 1 covers 40000 to 60000.
        entry->set("StartTime", firstTick + index * 20000);
        entry->set("EndTime", firstTick + (index + 1) * 20000);
        entry->set("SampleRate", 1000000u);
        entries.append(entry);
    }
    auto block = std::make_shared<PeriodBlockV1>();
    block->set("Periods", QVariant::fromValue(entries));
    return block;
}

// Runs an evaluator of the device "dev" for the length of a scope. Construction returns once its
// thread runs, and destruction joins that thread, so a test releases a held processor before the
// scope ends.
struct RunningChannelEvaluator
{
    explicit RunningChannelEvaluator(const SingleChannelEvaluator::ProcessorList &processors)
        : evaluator("dev", 0)
    {
        // A block that arrives before evaluation is enabled is refused, so this one does not add
        // to the counts the tests check.
        EXPECT_FALSE(evaluator.addNewReceivedPeriod(1, PeriodBlockOf(1)));
        evaluator.processorListChanged(processors);
        evaluator.enableEvaluation(true);
        EXPECT_TRUE(Testing::WaitUntil([&] { return evaluator.isRunning(); }));
    }
    ~RunningChannelEvaluator()
    {
        // Stopped first and then joined, because the evaluator member is destroyed right after
        // this body and its thread must have ended by then.
        evaluator.enableEvaluation(false);
        evaluator.wait();
    }
    SingleChannelEvaluator evaluator;
};

// The block carries one time stamp, and each later period gets its own from the period length:
// 20000 ticks at 1 MHz are 20 ms, so three periods yield t, t + 20 and t + 40.
TEST(SingleChannelEvaluator, PeriodsOfABlockCarryConsecutiveTimeStamps)
{
    const auto processor = std::make_shared<HoldingProcessor>();
    RunningChannelEvaluator running({processor});
    const quint64 t = 1700000000000;
    // A null block is refused even while the evaluator runs, and the count of exactly 3 below
    // shows that it left no period behind.
    EXPECT_FALSE(running.evaluator.addNewReceivedPeriod(t, nullptr));
    ASSERT_TRUE(running.evaluator.addNewReceivedPeriod(t, PeriodBlockOf(3)));
    ASSERT_TRUE(Testing::WaitUntil([&] { return processor->count() == 3; }));
    EXPECT_EQ(processor->timeStamps(), (QList<quint64>{t, t + 20, t + 40}));
}

TEST(SingleChannelEvaluator, HeldPeriodsAreNeverPreparedAgain)
{
    const auto processor = std::make_shared<HoldingProcessor>(true);
    RunningChannelEvaluator running({processor});
    ASSERT_TRUE(running.evaluator.addNewReceivedPeriod(1, PeriodBlockOf(1, 0)));
    // From here on the first period is inside evaluate(), so the blocks that follow pile up behind
    // it.
    ASSERT_TRUE(processor->waitEntered());
    // 150 more periods while the processor holds on: more than the ring has slots.
    for (int block = 0; block < 15; ++block)
        ASSERT_TRUE(
            running.evaluator.addNewReceivedPeriod(2, PeriodBlockOf(10, (1 + block * 10) * 20000)));
    ASSERT_TRUE(Testing::WaitUntil([&] { return running.evaluator.isRunning(); }));
    processor->release();
    // One held period and 15 blocks of 10 make 151.
    ASSERT_TRUE(Testing::WaitUntil([&] { return processor->count() == 151; }));
    EXPECT_EQ(processor->distinctPeriods(), 151);
    const QList<qint64> starts = processor->startTimes();
    // The blocks continue the ticks without a gap: block 0 starts at 20000, and the last period of
    // block 14 starts at 150 * 20000. A lost, swapped or overwritten period breaks the match of
    // index and start.
    for (int index = 0; index < starts.size(); ++index)
        ASSERT_EQ(starts.at(index), qint64(index) * 20000) << "period " << index;
}

// The second processor is in both lists, which shows that a list change resets it as well and then
// goes on feeding it.
TEST(SingleChannelEvaluator, ListChangeJoinsTheOldQueuesBeforeTheNewOnesRun)
{
    const auto first = std::make_shared<HoldingProcessor>();
    const auto second = std::make_shared<HoldingProcessor>();
    RunningChannelEvaluator running({first, second});
    ASSERT_TRUE(running.evaluator.addNewReceivedPeriod(1, PeriodBlockOf(2)));
    ASSERT_TRUE(Testing::WaitUntil([&] { return first->count() == 2 && second->count() == 2; }));
    const auto third = std::make_shared<HoldingProcessor>();
    running.evaluator.processorListChanged({second, third});
    // The resets mark the end of the old queues. The next block is sent only after them, so it can
    // be counted for the new list alone.
    ASSERT_TRUE(Testing::WaitUntil([&] { return first->resets() == 1 && second->resets() == 1; }));
    ASSERT_TRUE(running.evaluator.addNewReceivedPeriod(2, PeriodBlockOf(1)));
    ASSERT_TRUE(Testing::WaitUntil([&] { return third->count() == 1 && second->count() == 3; }));
    // The processor that left the list keeps its two periods and its single reset, and the newly
    // added one was not reset.
    EXPECT_EQ(first->count(), 2);
    EXPECT_EQ(first->resets(), 1);
    EXPECT_EQ(third->resets(), 0);
}

// A processor that falls behind loses nothing: its queue keeps every period, in order.
TEST(SingleChannelEvaluator, AStalledProcessorsQueueKeepsEveryPeriodInOrder)
{
    const auto stalled = std::make_shared<HoldingProcessor>(true);
    // Gets every period right after the stalled one's queue does.
    const auto witness = std::make_shared<HoldingProcessor>();
    RunningChannelEvaluator running({stalled, witness});
    ASSERT_TRUE(running.evaluator.addNewReceivedPeriod(1, PeriodBlockOf(1)));
    ASSERT_TRUE(stalled->waitEntered());
    // Block by block, as the witness takes them: only the stalled queue fills up.
    for (int block = 0; block < 110; ++block) {
        ASSERT_TRUE(
            running.evaluator.addNewReceivedPeriod(2, PeriodBlockOf(10, (1 + block * 10) * 20000)));
        // After block 0 the witness has 1 + 10 = 11 periods, and each further block adds ten.
        // Waiting here keeps the evaluator from running behind the test.
        ASSERT_TRUE(Testing::WaitUntil([&] { return witness->count() == 11 + block * 10; }));
    }
    stalled->release();
    // One held period and 110 blocks of 10 make 1101.
    ASSERT_TRUE(Testing::WaitUntil([&] { return stalled->count() == 1101; }));
    const QList<qint64> starts = stalled->startTimes();
    for (int period = 1; period < starts.size(); ++period)
        ASSERT_EQ(starts.at(period), qint64(period) * 20000) << period;
}

// The device's backlog counts each period once per processor from its block's arrival until
// that processor has evaluated it, so a replay waiting on it never fills a queue.
TEST(SingleChannelEvaluator, TheBacklogCountsPeriodsUntilEveryProcessorHasEvaluatedThem)
{
    const auto backlog = CommonDRELM::Evaluation::EvaluationBacklogOf(QStringLiteral("dev"));
    // The backlog is looked up by device name, and other tests use "dev" too, so the checks
    // compare with this starting value and not with zero.
    const int before = backlog->loadAcquire();
    const auto stalled = std::make_shared<HoldingProcessor>(true);
    const auto witness = std::make_shared<HoldingProcessor>();
    {
        RunningChannelEvaluator running({stalled, witness});
        ASSERT_TRUE(running.evaluator.addNewReceivedPeriod(1, PeriodBlockOf(1)));
        ASSERT_TRUE(stalled->waitEntered());
        ASSERT_TRUE(running.evaluator.addNewReceivedPeriod(2, PeriodBlockOf(10, 20000)));
        // Once the witness has taken all 11 periods, what remains in the backlog belongs to the
        // stalled processor.
        ASSERT_TRUE(Testing::WaitUntil([&] { return witness->count() == 11; }));
        // The stalled processor holds its first period and has ten more queued.
        EXPECT_EQ(backlog->loadAcquire() - before, 11);
        stalled->release();
        ASSERT_TRUE(Testing::WaitUntil([&] { return stalled->count() == 11; }));
        // Polled, because a period is recorded inside evaluate() but leaves the backlog only after
        // its evaluation.
        EXPECT_TRUE(Testing::WaitUntil([&] { return backlog->loadAcquire() == before; }));
        // The queues of a new processor list count as the old ones did.
        const auto held = std::make_shared<HoldingProcessor>(true);
        running.evaluator.processorListChanged({held});
        ASSERT_TRUE(running.evaluator.addNewReceivedPeriod(3, PeriodBlockOf(1)));
        ASSERT_TRUE(held->waitEntered());
        ASSERT_TRUE(running.evaluator.addNewReceivedPeriod(4, PeriodBlockOf(5, 20000)));
        // One period held and five queued for the only processor of the new list.
        EXPECT_TRUE(Testing::WaitUntil([&] { return backlog->loadAcquire() - before == 6; }));
        // Released before the scope ends, as the destructor joins the evaluator and would
        // otherwise have to wait for the gate's own time limit.
        held->release();
    }
    // Read without polling: the scope above has joined the evaluator, so nothing can still be
    // counting.
    EXPECT_EQ(backlog->loadAcquire(), before);
}

TEST(DeviceEvaluator, SignalsOneTimeoutPerSilence)
{
    // Declared before the evaluator and therefore destroyed after it: the manual clock stays
    // installed as long as the evaluator exists.
    const ManualClockScope clock;
    DeviceEvaluator evaluator("dev");
    EXPECT_FALSE(evaluator.addNewReceivedVoltageScope(nullptr));
    Testing::SignalRecorder events(&evaluator, &DeviceEvaluator::evaluatorEvent);
    evaluator.enableEvaluation(true);
    // Enabling twice must not double the timeout, which the count of one event below confirms.
    evaluator.enableEvaluation(true);
    ASSERT_TRUE(Testing::WaitUntil([&] { return evaluator.isRunning(); }));
    // The clock moves to 2000 ms of silence and then just past it. Both steps together may yield
    // one event only.
    clock.clock->advance(2000);
    clock.clock->advance(1);
    ASSERT_TRUE(events.wait(5000));
    EXPECT_EQ(events.count(), 1);
    EXPECT_EQ(events.at(0).at(0).value<CommonDRELM::Evaluation::DeviceEvaluatorEvent>(),
              CommonDRELM::Evaluation::VoltageScopeTimeout);
    clock.clock->advance(5000);
    // This waits 100 ms of real time, since the evaluator's thread needs a chance to send a wrong
    // second event.
    EXPECT_FALSE(events.wait(100));
    // While the evaluator runs, even a null scope is accepted. It ends the silence, so another
    // 2001 ms bring a second timeout.
    ASSERT_TRUE(evaluator.addNewReceivedVoltageScope(nullptr));
    clock.clock->advance(2001);
    ASSERT_TRUE(events.wait(5000));
    EXPECT_EQ(events.count(), 2);
    evaluator.enableEvaluation(false);
    evaluator.wait();
}

} // namespace
} // namespace TrastorTests
