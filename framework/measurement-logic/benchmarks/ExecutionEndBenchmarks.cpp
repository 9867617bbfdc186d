// The measurement logic's stop with a step that is slow to stop (/<mode>/<ms>: it ends that long
// after its abort), as a program's shut-down meets it: the longest stall of the GUI thread's event
// loop (stall_ms, Testing::EventLoopStallMeter) from the stop's start until the library's stop has
// returned, and that time (end_ms). Mode 0: the GUI thread stops the library, which ends the
// execution and joins its threads itself (the shut-down before); 1: another thread ends the
// executions while the GUI thread serves its events, then the GUI thread stops the library (the
// shut-down now). A step that stops within the end's bound (10 s) has ended before the library's
// stop returns; one that overruns it (/1/12000) may still run then, and is waited for after.
#include "FixtureStepType.h"

#include <Ambrisk/AmbriskImplementation.h>
#include <Ambrisk/ExecutionContexts/Interfaces/ExecutionContextRepositoryInterface.h>
#include <Ambrisk/MeasurementLogic/MeasurementLogicExports.h>
#include <Ambrisk/Sequences/Interfaces/SequenceRepositoryInterface.h>
#include <Ambrisk/StepTypes/utils/StepTypeRepositoryProvider.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <Utilities/CoreLibrary.h>

#include <Testing/EventLoopStall.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>

namespace {

// Within the end's bound of 10 s: the step's thread is joined before the library stops.
constexpr unsigned long cExecutionEndJoinedStopMs = 10000;

std::atomic<unsigned long> ExecutionEndSlowStopMs{1000};
std::atomic<bool> ExecutionEndStepEntered{false};
std::atomic<bool> ExecutionEndStepEnded{false};

// Waits for its abort, then takes a second to stop.
class ExecutionEndSlowStep : public AmbriskTesting::FixtureStepType
{
public:
    QString executeStep(const Ambrisk::StepTypes::Interfaces::StepExecutionContainer &) override
    {
        ExecutionEndStepEntered = true;
        const QDeadlineTimer bound(60000);
        while (!QThread::currentThread()->isInterruptionRequested() && !bound.hasExpired())
            QThread::msleep(1);
        QThread::msleep(ExecutionEndSlowStopMs);
        ExecutionEndStepEnded = true;
        return QStringLiteral("END");
    }
};

void ExecutionEndServeEvents(const std::function<bool()> &done, const int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
}

void ExecutionEndBenchmarksSlowStep(benchmark::State &state)
{
    if (!Utilities::GetAppConfigRepositoryInterface()) {
        state.SkipWithError("the framework core did not load");
        return;
    }
    static const bool registered = [] {
        Ambrisk::StepTypes::utils::StepTypeRepositoryProvider::getInstance()
            ->registerStepTypeByName(QStringLiteral("benchmarks.slowstop"),
                                     [] { return std::make_shared<ExecutionEndSlowStep>(); });
        return true;
    }();
    Q_UNUSED(registered)
    const bool offTheGuiThread = state.range(0) != 0;
    ExecutionEndSlowStopMs = static_cast<unsigned long>(state.range(1));
    for (auto _ : state) {
        initializeLibrary();
        ExecutionEndStepEntered = false;
        ExecutionEndStepEnded = false;
        auto logic = std::make_shared<Ambrisk::AmbriskImplementation>(
            QStringLiteral("benchmarks"),
            QStringLiteral("e") + QUuid::createUuid().toString(QUuid::Id128));
        const QString container =
            logic->getSequenceRepository()->getManipulationInterface()->loadSequenceContainer(
                QStringLiteral(R"({ "name": "slow", "sequences": { "main": { "startingStep": "S",
                    "variables": {}, "steps": { "S": { "typeName": "benchmarks.slowstop",
                    "typeParameters": { "target": "x" } } } } } })"));
        const auto contexts = logic->getExecutionContextRepository();
        const auto context = contexts->getQueryInterface()->getExecutionContextByUuid(
            contexts->getManipulationInterface()->createExecutionContext(container));
        if (!context || context->execute(QStringLiteral("main"), nullptr).isEmpty()) {
            state.SkipWithError("the execution did not start");
            return;
        }
        ExecutionEndServeEvents([] { return ExecutionEndStepEntered.load(); }, 20000);
        if (!ExecutionEndStepEntered) {
            state.SkipWithError("the step did not start");
            return;
        }

        Testing::EventLoopStallMeter meter;
        QElapsedTimer timer;
        timer.start();
        if (offTheGuiThread) {
            std::atomic<bool> ended{false};
            std::thread ending([&ended] {
                endExecutions();
                ended = true;
            });
            ExecutionEndServeEvents([&ended] { return ended.load(); }, 30000);
            ending.join();
        }
        uninitializeLibrary();
        const double endMs = timer.nsecsElapsed() / 1e6;
        const bool joined = ExecutionEndStepEnded.load();
        // A stall shows at the meter's next tick.
        ExecutionEndServeEvents([] { return false; }, 30);
        state.counters["stall_ms"] = double(meter.longestStallMs());
        state.counters["end_ms"] = endMs;
        state.counters["step_ended_first"] = joined ? 1 : 0;
        // A step past the bound ends on its own; the next iteration starts after it.
        ExecutionEndServeEvents([] { return ExecutionEndStepEnded.load(); }, 30000);
        ExecutionEndServeEvents([] { return false; }, 100);
        logic.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!joined && ExecutionEndSlowStopMs < cExecutionEndJoinedStopMs) {
            state.SkipWithError("the library stopped before the step ended");
            return;
        }
    }
}
BENCHMARK(ExecutionEndBenchmarksSlowStep)
    ->Args({0, 1000})
    ->Args({1, 1000})
    ->Args({1, 12000})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
