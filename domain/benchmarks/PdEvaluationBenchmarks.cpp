// Periods per second through one channel evaluator with the default channel processors that
// this library registers, 100 pulses a period, each processor publishing into its result entry;
// real time is 50 periods per second.
#include <CommonDRELM/Devices/PdDeviceChannelContextVisitor.h>
#include <CommonDRELM/Entries/Results/Space2D/PeriodBlockV1.h>
#include <CommonDRELM/Evaluation/EvaluationDefaults.h>
#include <CommonDRELM/Evaluation/Evaluators/SingleChannelEvaluator.h>
#include <CommonDRELM/Evaluation/Processors/ProcessorsFactory.h>

#include <Shared/GuiContexts/GuiContexts.h>

#include <Utilities/CoreLibrary.h>

#include <QThread>

#include <benchmark/benchmark.h>

#include <atomic>

namespace PdEvaluationBenchmarks {
namespace {

using CommonDRELM::Entries::Results::Space2D::PeakData;
using CommonDRELM::Entries::Results::Space2D::PeriodBlockV1;
using CommonDRELM::Entries::Results::Space2D::PeriodV2;
using CommonDRELM::Entries::Results::Space2D::PeriodV2Ptr;
using CommonDRELM::Evaluation::Processors::AbstractSingleChannelProcessor;

// A period is 20000 ticks at 1 MHz, that is 20 ms. A block thus holds 200 ms of signal and an
// iteration 100 periods, or two seconds.
constexpr int PulsesPerPeriod = 100;
constexpr int PeriodsPerBlock = 10;
constexpr int BlocksPerIteration = 10;

// Counts the periods its processor has evaluated.
class CountingProcessor : public AbstractSingleChannelProcessor
{
public:
    explicit CountingProcessor(const std::shared_ptr<AbstractSingleChannelProcessor> &processor)
        : m_processor(processor)
    {}
    ~CountingProcessor() override = default;
    // Passes the period on and hands back the processor's own result, so the evaluator sees the
    // same answers as without the wrapper.
    bool evaluate(const quint64 &timeStamp,
                  const std::shared_ptr<const CommonDRELM::Data::Period> &period) override
    {
        const bool result = m_processor->evaluate(timeStamp, period);
        // Counted after the call, so a count that is reached means finished work. A false result
        // counts too; otherwise the benchmark would wait for a period that no longer comes.
        ++evaluated;
        return result;
    }
    // Leaves the count alone, since the benchmark compares it with a total over the whole run.
    bool resetProcessorState(const quint64 &timeStamp) override
    {
        return m_processor->resetProcessorState(timeStamp);
    }
    // Atomic because the evaluator's thread raises it while the benchmark thread polls it.
    std::atomic<qint64> evaluated{0};

private:
    std::shared_ptr<AbstractSingleChannelProcessor> m_processor;
};

// Builds consecutive periods, each ending on the tick where the next one starts. The caller has to
// advance firstTick by 200000 from block to block to keep the signal gapless.
std::shared_ptr<const PeriodBlockV1> PulseBlock(const qint64 firstTick)
{
    QVector<PeriodV2Ptr> periods;
    for (int index = 0; index < PeriodsPerBlock; ++index) {
        const qint64 start = firstTick + index * 20000;
        QVector<PeakData> peaks;
        // Amplitudes step by 37 and wrap within -1000 to 999: pulse 54 gives 998, pulse 55 gives
        // -965. The last pulse lies at tick 99 * 199 = 19701, still inside the period of 20000.
        for (int pulse = 0; pulse < PulsesPerPeriod; ++pulse)
            peaks.append(PeakData{(pulse * 37) % 2000 - 1000, pulse, start + pulse * 199,
                                  quint8(pulse % 2 ? 16 : 0)});
        auto period = std::make_shared<PeriodV2>();
        period->set(QStringLiteral("StartTime"), start);
        period->set(QStringLiteral("EndTime"), start + 20000);
        period->set(QStringLiteral("SampleRate"), 1000000U);
        period->set(QStringLiteral("PdHardwareCorrection"), 1.0);
        period->set(QStringLiteral("PdCalibration"), 0.01);
        period->set(QStringLiteral("Peaks"), QVariant::fromValue(peaks));
        periods.append(period);
    }
    auto block = std::make_shared<PeriodBlockV1>();
    block->set(QStringLiteral("Periods"), QVariant::fromValue(periods));
    return block;
}

void BM_PdChannelEvaluatorPeriods(benchmark::State &state)
{
    if (!Utilities::GetAppDataRepositoryInterface()) {
        state.SkipWithError("the framework core is not loaded");
        return;
    }
    auto context = std::make_shared<Shared::GuiContexts::GuiContexts>();
    context->setGuiContextByType(Shared::GuiContexts::Modules,
                                 {QStringLiteral("pd_evaluation_benchmark")});
    const QString device = QStringLiteral("bench");
    const CommonDRELM::Devices::PdDeviceChannelEvaluationContextVisitor visitor(context, device, 0);
    QList<std::shared_ptr<CountingProcessor>> counters;
    CommonDRELM::Evaluation::Evaluators::SingleChannelEvaluator::ProcessorList processors;
    for (const QString &identifier : CommonDRELM::Evaluation::cChannelEvaluators) {
        const auto processor =
            CommonDRELM::Evaluation::Processors::ProcessorsFactory::getInstance()
                ->createSingleChannelProcessor(identifier, visitor.getDeviceContext(),
                                               visitor.getChannelContext(), device, 0);
        // Identifiers for which the factory returns nothing are left out, so the "processors"
        // counter gives the number that really ran.
        if (!processor)
            continue;
        // Both lists share the same objects: the evaluator drives them through one, and the
        // benchmark reads their counts through the other.
        counters.append(std::make_shared<CountingProcessor>(processor));
        processors.append(counters.last());
    }
    CommonDRELM::Evaluation::Evaluators::SingleChannelEvaluator evaluator(device, 0);
    evaluator.processorListChanged(processors);
    evaluator.enableEvaluation(true);
    // Waits for the thread to run, so its start does not fall into the first iteration.
    while (!evaluator.isRunning())
        QThread::usleep(100);
    QVector<std::shared_ptr<const PeriodBlockV1>> blocks;
    // The blocks start at ticks 0, 200000 and so on up to 1800000. They are built once and sent
    // again in each iteration, while the time stamps keep growing.
    for (int block = 0; block < BlocksPerIteration; ++block)
        blocks.append(PulseBlock(qint64(block) * PeriodsPerBlock * 20000));
    qint64 expected = 0;
    quint64 timeStamp = 1700000000000;
    for (auto _ : state) {
        for (const auto &block : std::as_const(blocks)) {
            evaluator.addNewReceivedPeriod(timeStamp, block);
            // Ten periods of 20 ms advance the time stamp by 200 ms per block.
            timeStamp += PeriodsPerBlock * 20;
        }
        // The counts are not reset between iterations, so the target adds up as well: 100 after
        // the first iteration, 300 after the third.
        expected += BlocksPerIteration * PeriodsPerBlock;
        for (const auto &counter : std::as_const(counters)) {
            // Adding a block just hands it over. The iteration ends when the slowest processor has
            // caught up, and that is what makes the time cover the evaluation.
            while (counter->evaluated.load() < expected)
                QThread::usleep(50);
        }
    }
    evaluator.enableEvaluation(false);
    // The thread must have ended before the evaluator, a local object, is destroyed.
    evaluator.wait();
    const double periods = double(state.iterations()) * BlocksPerIteration * PeriodsPerBlock;
    state.SetItemsProcessed(qint64(periods));
    state.counters["processors"] = double(counters.size());
    // Periods divided by 50 are seconds of signal, and kIsRate divides them by the measured time.
    // For example, 5000 periods in 2 seconds are 100 / 2 = 50 times real time.
    state.counters["x_real_time"] = benchmark::Counter(periods / 50.0, benchmark::Counter::kIsRate);
}

// Real time is needed because the work runs on the evaluator's thread while this one mostly
// sleeps; its CPU time would say little.
BENCHMARK(BM_PdChannelEvaluatorPeriods)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace PdEvaluationBenchmarks
