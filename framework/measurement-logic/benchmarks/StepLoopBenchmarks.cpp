// The step loop's cost per pass with its records, against the same records written by path
// alone. StepLoopBenchmarksPasses: a sub-execution runs a sequence of one step that answers at
// once and goes on to itself, in AUTO mode, for state.range(0) passes (its last answer leads
// nowhere), as the program's loops run (one history slot, messages stored from the loop's
// thread). StepLoopBenchmarksColdPasses: the same with a step that sleeps 50 ms before it
// answers, as the program's loops wait between passes: each pass then meets caches that other
// work has taken over, so its cost is what it touches rather than what it computes
// (cpu_us_a_pass: the process's CPU time a pass, the sleep's wake-up included).
// StepLoopBenchmarksEvictedPasses: the same with a step that, in place of the sleep, writes over
// state.range(1) MiB before it answers (1: a core's own caches; 64: every cache), so that each pass
// meets caches that hold none of its lines, whatever the machine does meanwhile
// (cpu_us_a_pass: the process's CPU time a pass, the writing left out). Under callgrind's cache
// simulation its misses a pass count the lines a pass touches.
// StepLoopBenchmarksRecordsAlone: per pass the reads, writes and creates that a pass records (five
// control reads, four history values, two local values, two messages, two counts read and created,
// the next step and input), each by its path joined beforehand. The difference is the loop's own
// work: its sequence reads, its joins and look-ups, its objects.
#include "FixtureStepType.h"

#include <Ambrisk/AmbriskImplementation.h>
#include <Ambrisk/ExecutionContexts/ExecutionData.h>
#include <Ambrisk/ExecutionContexts/SubExecution.h>
#include <Ambrisk/ExecutionContexts/SubExecutionControl.h>
#include <Ambrisk/Sequences/Interfaces/SequenceRepositoryInterface.h>
#include <Ambrisk/StepTypes/utils/StepTypeRepositoryProvider.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <Utilities/CoreLibrary.h>

#include <QAtomicInt>
#include <QDateTime>
#include <QThread>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <atomic>
#include <ctime>
#include <vector>

namespace {

using Ambrisk::ExecutionContexts::ExecutionData;
using Ambrisk::ExecutionContexts::SubExecution;
using Ambrisk::ExecutionContexts::SubExecutionControl;

QAtomicInt StepLoopBenchmarksPassesLeft;
// How long the countdown step sleeps before it answers.
QAtomicInt StepLoopBenchmarksSleepMs;
// How many MiB the countdown step writes over before it answers, and the CPU time it took.
QAtomicInt StepLoopBenchmarksEvictMiB;
std::atomic<double> StepLoopBenchmarksEvictUs{0};

double StepLoopBenchmarksProcessCpuUs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

__attribute__((noinline)) void StepLoopBenchmarksEvict(const int mebibytes)
{
    static std::vector<char> buffer;
    const double start = StepLoopBenchmarksProcessCpuUs();
    buffer.resize(size_t(mebibytes) << 20);
    for (size_t i = 0; i < buffer.size(); i += 64)
        ++buffer[i];
    benchmark::DoNotOptimize(buffer.data());
    StepLoopBenchmarksEvictUs.store(StepLoopBenchmarksEvictUs.load() +
                                    StepLoopBenchmarksProcessCpuUs() - start);
}

class StepLoopBenchmarksCountdown : public AmbriskTesting::FixtureStepType
{
public:
    QString executeStep(const Ambrisk::StepTypes::Interfaces::StepExecutionContainer &) override
    {
        if (const int sleep = StepLoopBenchmarksSleepMs.loadAcquire())
            QThread::msleep(static_cast<unsigned long>(sleep));
        if (const int mebibytes = StepLoopBenchmarksEvictMiB.loadAcquire())
            StepLoopBenchmarksEvict(mebibytes);
        return StepLoopBenchmarksPassesLeft.fetchAndSubOrdered(1) > 1 ? QStringLiteral("AGAIN")
                                                                      : QStringLiteral("END");
    }
};

QString StepLoopBenchmarksName()
{
    return QStringLiteral("b") + QUuid::createUuid().toString(QUuid::Id128);
}

// A run's control and data nodes of their own.
Ambrisk::utils::MeasurementLogicContextContainer
StepLoopBenchmarksRun(const Ambrisk::MeasurementLogicContext::RepositoryPtr &repository)
{
    return Ambrisk::utils::MeasurementLogicContextContainer(
        Ambrisk::MeasurementLogicContext(repository, QStringLiteral("benchmarks"),
                                         StepLoopBenchmarksName()),
        QString());
}

// Runs state.range(0) passes per iteration, the step sleeping the milliseconds in each or writing
// over the MiB.
void StepLoopBenchmarksRunPasses(benchmark::State &state, const int sleepMs, const int evictMiB = 0)
{
    const auto repository = Utilities::GetAppConfigRepositoryInterface();
    if (!repository) {
        state.SkipWithError("the framework core did not load");
        return;
    }
    static const bool registered = [] {
        Ambrisk::StepTypes::utils::StepTypeRepositoryProvider::getInstance()
            ->registerStepTypeByName(QStringLiteral("benchmarks.countdown"), [] {
                return std::make_shared<StepLoopBenchmarksCountdown>();
            });
        return true;
    }();
    Q_UNUSED(registered)
    Ambrisk::AmbriskImplementation logic(QStringLiteral("benchmarks"), StepLoopBenchmarksName());
    const QString containerId =
        logic.getSequenceRepository()->getManipulationInterface()->loadSequenceContainer(
            QStringLiteral(R"({ "name": "loop", "sequences": { "main": { "startingStep": "A",
                "variables": {}, "steps": { "A": { "typeName": "benchmarks.countdown",
                "typeParameters": { "interval": "50ms" }, "nextSteps": { "AGAIN": "A" } } } } } })"));
    const auto container =
        logic.getSequenceRepository()->getQueryInterface()->getSequenceContainerById(containerId);
    const auto sequence =
        container ? container->getQueryInterface()->getSequenceByName(QStringLiteral("main"))
                  : nullptr;
    if (!sequence) {
        state.SkipWithError("the sequence did not load");
        return;
    }
    const int passes = int(state.range(0));
    StepLoopBenchmarksSleepMs.storeRelease(sleepMs);
    StepLoopBenchmarksEvictMiB.storeRelease(evictMiB);
    StepLoopBenchmarksEvictUs.store(0);
    double cpuUs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto run = StepLoopBenchmarksRun(repository);
        const auto control = std::make_shared<SubExecutionControl>(
            run.createSubContainer(QStringLiteral("control")), QStringLiteral("AUTO"), 1);
        const auto data =
            std::make_shared<ExecutionData>(run.createSubContainer(QStringLiteral("data")));
        data->initializeSubExecutionData(QStringLiteral("0"), sequence);
        StepLoopBenchmarksPassesLeft.storeRelease(passes);
        SubExecution loop(sequence, nullptr, QStringLiteral("0"), control, data);
        QObject::connect(&loop, &SubExecution::message, control.get(),
                         &SubExecutionControl::setMessage, Qt::DirectConnection);
        state.ResumeTiming();
        const double cpuBefore = StepLoopBenchmarksProcessCpuUs();
        loop.start();
        loop.wait();
        cpuUs += StepLoopBenchmarksProcessCpuUs() - cpuBefore;
        state.PauseTiming();
        if (control->getInput() != QLatin1String("END"))
            state.SkipWithError("the loop did not run to its end");
        state.ResumeTiming();
    }
    StepLoopBenchmarksSleepMs.storeRelease(0);
    StepLoopBenchmarksEvictMiB.storeRelease(0);
    state.SetItemsProcessed(state.iterations() * passes);
    state.counters["cpu_us_a_pass"] =
        (cpuUs - StepLoopBenchmarksEvictUs.load()) / double(state.iterations() * passes);
}

void StepLoopBenchmarksPasses(benchmark::State &state)
{
    StepLoopBenchmarksRunPasses(state, 0);
}

void StepLoopBenchmarksColdPasses(benchmark::State &state)
{
    StepLoopBenchmarksRunPasses(state, 50);
}

void StepLoopBenchmarksEvictedPasses(benchmark::State &state)
{
    StepLoopBenchmarksRunPasses(state, 0, int(state.range(1)));
}

void StepLoopBenchmarksRecordsAlone(benchmark::State &state)
{
    const auto repository = Utilities::GetAppConfigRepositoryInterface();
    if (!repository) {
        state.SkipWithError("the framework core did not load");
        return;
    }
    const auto manipulation = repository->getAttributesManipulationInterface();
    const auto query = repository->getAttributesQueryInterface();
    const int passes = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        const auto run = StepLoopBenchmarksRun(repository);
        const auto controlNode = run.createSubContainer(QStringLiteral("control"));
        const auto dataNode = run.createSubContainer(QStringLiteral("data"));
        // Made as the control block and the data make them before a run.
        const SubExecutionControl control(controlNode, QStringLiteral("AUTO"), 1);
        const auto controlPath = [&](const QString &name) {
            return controlNode.getAbsolutePath(name);
        };
        const QStringList reads = {controlPath("abort_requested"), controlPath("max_history_count"),
                                   controlPath("mode"), controlPath("step"), controlPath("input")};
        QStringList history;
        for (const char *key : {"previous_step_history_id", "step", "mode", "input"})
            history << controlNode.getAbsolutePath({"history", "0", key});
        const QString message = controlPath("message");
        const QString step = controlPath("step");
        const QString input = controlPath("input");
        const QString localId = dataNode.getAbsolutePath({"0", "local", "0", "id"});
        const QString localTime = dataNode.getAbsolutePath({"0", "local", "0", "init_time"});
        const QStringList counts = {
            dataNode.getAbsolutePath({"0", "steps", "A", "execution_count"}),
            dataNode.getAbsolutePath(
                {"0", "step_types", "benchmarks.countdown", "execution_count"})};
        for (const QString &count : counts)
            manipulation->createAttribute(count, 0, Bramlet::Notification::PostCreate, 1);
        state.ResumeTiming();
        QVariant value;
        for (int pass = 0; pass < passes; ++pass) {
            for (const QString &path : reads)
                query->readAttributeValue(path, value, 0);
            for (const QString &path : history)
                manipulation->writeAttributeValue(path, QStringLiteral("0"),
                                                  Bramlet::Notification::PostUpdate);
            manipulation->createAttribute(localId, QStringLiteral("0"),
                                          Bramlet::Notification::PostCreate, 1);
            manipulation->createAttribute(localTime, QDateTime::currentMSecsSinceEpoch(),
                                          Bramlet::Notification::PostCreate, 1);
            manipulation->writeAttributeValue(message, QStringLiteral("Executing step"),
                                              Bramlet::Notification::PostUpdate);
            for (const QString &count : counts) {
                query->readAttributeValue(count, value, QMetaType::LongLong);
                manipulation->createAttribute(count, value.toLongLong() + 1,
                                              Bramlet::Notification::PostCreate, 1);
            }
            manipulation->writeAttributeValue(message, QStringLiteral("Finished step"),
                                              Bramlet::Notification::PostUpdate);
            manipulation->writeAttributeValue(step, QStringLiteral("A"),
                                              Bramlet::Notification::PostUpdate);
            manipulation->writeAttributeValue(input, QStringLiteral("AGAIN"),
                                              Bramlet::Notification::PostUpdate);
        }
    }
    state.SetItemsProcessed(state.iterations() * passes);
}

} // namespace

BENCHMARK(StepLoopBenchmarksPasses)->Arg(2000)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(StepLoopBenchmarksColdPasses)
    ->Arg(40)
    ->Iterations(3)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(StepLoopBenchmarksEvictedPasses)
    ->Args({200, 1})
    ->Args({200, 64})
    ->Iterations(3)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(StepLoopBenchmarksRecordsAlone)->Arg(2000)->MeasureProcessCPUTime()->UseRealTime();
