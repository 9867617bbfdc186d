// One test of 100 synthetic shots of 1,048,576 samples per channel (ten distinct shots, each
// queued ten times under its own uuid): AnalyzeShot alone, the DAC shot calculator writing the
// results and the test summary of an analysis context, and one pass that copies both channels
// out of every shot; the analysis alone on a worker thread shows what the thread itself costs.
#include "AnalysisBenchmarkSupport.h"

#include <Analysis/Calculators/DacShotCalculator.h>
#include <Analysis/DacAnalysisContext.h>
#include <Analysis/utils/AnalyzeShot.h>

#include <CommonDRELM/DAC/ShotDataExtraction.h>
#include <CommonDRELM/DataEntryParserRegistry.h>

#include <Bramlet/AppConfig/Interfaces/AttributesManipulationInterface.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>

#include <Shared/GuiContexts/GuiContexts.h>

#include <Utilities/CoreLibrary.h>

#include <Testing/SyntheticShots.h>

#include <QCoreApplication>
#include <QTimer>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <thread>

namespace ShotAnalysisBenchmarks {
namespace {

using CommonDRELM::Entries::Test::ShotV1;
namespace RawDataNames = CommonDRELM::Entries::Results::Space2D::RawDataPropertyNames;

constexpr int cShotsPerTest = 100;
constexpr int cDistinctShots = 10;
constexpr quint64 cSamplesPerChannel = 1048576;

const QVector<ShotV1> &Shots()
{
    static const QVector<ShotV1> shots = [] {
        QVector<ShotV1> made;
        for (int index = 0; index < cDistinctShots; ++index) {
            Testing::SyntheticShotSpec spec;
            spec.sampleRate = 10e6;
            spec.frequency = 50.0 + 10.0 * index;
            spec.samples = cSamplesPerChannel;
            spec.pulses = {20, 40, 60, 80, 100};
            made << Testing::MakeSyntheticShot(spec);
        }
        return made;
    }();
    return shots;
}

// The CPU time of the whole process, all threads, in milliseconds, and its minor page faults:
// the calculator works on a thread of its own, which the benchmark's CPU column (the main
// thread) does not see.
struct ProcessUsage
{
    double cpuMs = 0.0;
    double minorFaults = 0.0;

    static ProcessUsage Now()
    {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const auto ms = [](const timeval &time) {
            return double(time.tv_sec) * 1000.0 + double(time.tv_usec) / 1000.0;
        };
        return {ms(usage.ru_utime) + ms(usage.ru_stime), double(usage.ru_minflt)};
    }
    ProcessUsage operator-(const ProcessUsage &earlier) const
    {
        return {cpuMs - earlier.cpuMs, minorFaults - earlier.minorFaults};
    }
    ProcessUsage &operator+=(const ProcessUsage &other)
    {
        cpuMs += other.cpuMs;
        minorFaults += other.minorFaults;
        return *this;
    }
    void report(benchmark::State &state) const
    {
        state.counters["process_cpu_ms_per_test"] = cpuMs / double(state.iterations());
        state.counters["minor_faults_per_test"] = minorFaults / double(state.iterations());
    }
};

QString ShotUuid(const int index)
{
    return QStringLiteral("shot-%1").arg(index);
}

void AnalyzeShotAlone(benchmark::State &state)
{
    const auto &shots = Shots();
    const ProcessUsage start = ProcessUsage::Now();
    for (auto _ : state) {
        for (int index = 0; index < cShotsPerTest; ++index) {
            const quint64 timeStamp = quint64(index + 1);
            benchmark::DoNotOptimize(Analysis::utils::AnalyzeShot(
                ShotUuid(index), shots.at(index % cDistinctShots), true, nullptr, &timeStamp,
                CommonDRELM::Analysis::FirstPeriodByZeroCrossings, nullptr));
        }
    }
    (ProcessUsage::Now() - start).report(state);
}

// The same analysis on one thread that is not the main thread, as the calculator runs it: what
// the thread alone adds.
void AnalyzeShotOnAWorkerThread(benchmark::State &state)
{
    const auto &shots = Shots();
    const ProcessUsage start = ProcessUsage::Now();
    for (auto _ : state) {
        std::thread worker([&shots] {
            for (int index = 0; index < cShotsPerTest; ++index) {
                const quint64 timeStamp = quint64(index + 1);
                benchmark::DoNotOptimize(Analysis::utils::AnalyzeShot(
                    ShotUuid(index), shots.at(index % cDistinctShots), true, nullptr, &timeStamp,
                    CommonDRELM::Analysis::FirstPeriodByZeroCrossings, nullptr));
            }
        });
        worker.join();
    }
    (ProcessUsage::Now() - start).report(state);
}

void CopyBothChannels(benchmark::State &state)
{
    const auto &shots = Shots();
    for (auto _ : state) {
        for (int index = 0; index < cShotsPerTest; ++index) {
            const ShotV1 &shot = shots.at(index % cDistinctShots);
            for (const auto &channel : {RawDataNames::SamplesPd, RawDataNames::SamplesTv})
                benchmark::DoNotOptimize(
                    CommonDRELM::DAC::utils::ShotRawData(shot).sampleData(channel));
        }
    }
}

void DacShotCalculatorIntoResultsAndSummary(benchmark::State &state)
{
    const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
    if (!appConfig) {
        state.SkipWithError("no framework core");
        return;
    }
    CommonDRELM::DataEntryParserRegistry::getInstance()->registerPendingParsers();
    const auto reader = std::make_shared<Shared::GuiContexts::GuiContexts>();
    reader->setGuiContextByType(Shared::GuiContexts::Modules,
                                {QStringLiteral("pellwick_benchmarks"), QStringLiteral("modules")});
    const auto &shots = Shots();
    ProcessUsage used;
    for (auto _ : state) {
        state.PauseTiming();
        const QString testUuid = QUuid::createUuid().toString();
        Analysis::DacTestDataInformation data;
        for (int index = 0; index < cShotsPerTest; ++index)
            data.addShot({qint64(index + 1), ShotUuid(index), QStringLiteral("shot-entry"),
                          shots.at(index % cDistinctShots)});
        auto context = std::make_shared<Analysis::DacAnalysisContext>(reader, nullptr);
        context->loadTest(Analysis::DacTestInformation(QString(), QString(), testUuid, nullptr),
                          data);
        const QString name = AnalysisBenchmarks::PublishAnalysisContext(reader, context);
        auto calculator = std::make_unique<Analysis::Calculators::DacShotCalculator>(reader, name);
        const auto results = context->getMonitoredEntry(QStringLiteral("results"));
        const ProcessUsage start = ProcessUsage::Now();
        state.ResumeTiming();

        for (int index = 0; index < cShotsPerTest; ++index)
            calculator->enqueueShot(ShotUuid(index), shots.at(index % cDistinctShots));
        // The main thread sleeps until an event comes (the context's notifications, or the
        // timer's tick that bounds every look): a busy look every 200 us cost about a third as
        // much CPU time as the analysis itself.
        QTimer tick;
        tick.start(50);
        while (results->getQueryInterface()->getNumberOfDataElements(
                   Bramlet::AppData::AllElements) < quint64(cShotsPerTest))
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);

        // Tearing down the analysis (its entries go with the context) is not analysis.
        state.PauseTiming();
        used += ProcessUsage::Now() - start;
        calculator.reset();
        context.reset();
        state.ResumeTiming();
    }
    used.report(state);
}

BENCHMARK(AnalyzeShotAlone)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(AnalyzeShotOnAWorkerThread)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(DacShotCalculatorIntoResultsAndSummary)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(CopyBothChannels)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace ShotAnalysisBenchmarks
