// The test summary of a test of 10, 100 and 1,000 shots: what recording one more shot costs the
// statistics calculator (its summary written into the repository), against the summary rebuilt
// from all earlier records for every shot, and against one set of lists added to and shared with
// the summary element, as the calculator once did.
#include <Analysis/Calculators/DacAnalysisStatisticsCalculator.h>

#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/DataEntryParserRegistry.h>
#include <CommonDRELM/Entries/Test/DacStatisticsContainerV1.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>

#include <Shared/GuiContexts/GuiContexts.h>

#include <Utilities/CoreLibrary.h>

#include <QElapsedTimer>
#include <QPointF>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace StatisticsCalculatorBenchmarks {
namespace {

using Analysis::Calculators::DacAnalysisStatisticsCalculator;
using CommonDRELM::Entries::Test::DacResultV1;
using CommonDRELM::Entries::Test::DacStatisticsContainerV1;
using CommonDRELM::Entries::Test::DacTestProcedureEntryV1;
using CommonDRELM::Entries::Test::DacTestSummaryV1;
using CommonDRELM::Entries::Test::ShotV1;

// The shots timed at the end of each test.
constexpr int cTimedShots = 10;

// A volatile test-summary entry of its own.
std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> NewSummaryEntry()
{
    return CommonDRELM::DAC::utils::CreateDataEntryWithFullInformation(
        DacTestSummaryV1::Category(), Bramlet::AppData::CategoryType(1),
        QStringLiteral("%1_%2").arg(DacTestSummaryV1::Category(), DacTestSummaryV1::Version()),
        QUuid::createUuid().toString(), QString(), Bramlet::AppData::PersistenceType(2), 1);
}

// The analysis' calculator (procedure steps by time stamp) of a three-core cable whose summary
// goes into a volatile entry of its own.
class BenchmarkCalculator : public DacAnalysisStatisticsCalculator
{
public:
    explicit BenchmarkCalculator(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader)
        : DacAnalysisStatisticsCalculator(reader, QString(), nullptr), m_entry(NewSummaryEntry())
    {
        m_cable.set(QStringLiteral("Topology"), 3);
        m_cable.set(QStringLiteral("U0"), 12.0);
    }

    bool needsUpdate() override { return true; }
    QString getTestUuid() override { return m_test; }
    std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> getTestSummaryEntry() override
    {
        return m_entry;
    }
    CommonDRELM::Entries::Cable::CableV1 getCable() override { return m_cable; }

private:
    const QString m_test = QUuid::createUuid().toString();
    const std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> m_entry;
    CommonDRELM::Entries::Cable::CableV1 m_cable;
};

// Shot n of a test: cores in turn, the voltage stepping up to 2 U0 and back.
ShotV1 BenchmarkShot(const int n)
{
    ShotV1 shot;
    shot.set(QStringLiteral("CoreName"), QStringLiteral("L%1").arg(n % 3 + 1));
    shot.set(QStringLiteral("TargetVoltage"), 0.25 * double(n % 9));
    return shot;
}

CommonDRELM::Entries::Test::DacResultV1Ptr BenchmarkResult(const int n)
{
    auto result = std::make_shared<DacResultV1>();
    result->set(QStringLiteral("QMax"), 100.0 + n % 17);
    result->set(QStringLiteral("Capacitance"), 1e-6 * (1.0 + n % 5));
    result->set(QStringLiteral("DampingFactor"), 0.01 * (n % 7));
    result->set(QStringLiteral("TanDeltaCable"), 0.001 * (n % 11));
    result->set(QStringLiteral("Frequency"), 50.0 + n % 13);
    result->set(QStringLiteral("QNoiseLevel"), 5.0 + n % 3);
    return result;
}

bool BenchmarkReady(benchmark::State &state)
{
    if (!Utilities::GetAppConfigRepositoryInterface()) {
        state.SkipWithError("no framework core");
        return false;
    }
    CommonDRELM::DataEntryParserRegistry::getInstance()->registerPendingParsers();
    return true;
}

// Tests of 10, 100 and 1,000 shots.
void StatisticsSweep(benchmark::internal::Benchmark *rows)
{
    rows->Arg(10)->Arg(100)->Arg(1000)->Iterations(10)->UseManualTime()->Unit(
        benchmark::kMicrosecond);
}

// /<shots>: the mean cost of each of the last ten shots of a test of that many.
void BM_StatisticsCalculatorShot(benchmark::State &state)
{
    if (!BenchmarkReady(state))
        return;
    const int shots = int(state.range(0));
    const auto reader = std::make_shared<Shared::GuiContexts::GuiContexts>();
    for (auto _ : state) {
        BenchmarkCalculator calculator(reader);
        QElapsedTimer timer;
        for (int n = 0; n < shots; ++n) {
            if (n == shots - cTimedShots)
                timer.start();
            if (!calculator.calculateStatistics(BenchmarkShot(n), BenchmarkResult(n),
                                                quint64(1700000000000 + n), nullptr)) {
                state.SkipWithError("summary not written");
                return;
            }
        }
        state.SetIterationTime(timer.nsecsElapsed() / 1e9 / cTimedShots);
    }
}
BENCHMARK(BM_StatisticsCalculatorShot)->Apply(StatisticsSweep);

// The shot's procedure step, appended, and its samples under the quantity and the quantity of
// its core.
void AddToSummaryLists(QList<DacTestProcedureEntryV1> &procedure,
                       QMap<QString, DacStatisticsContainerV1> &statistics, const ShotV1 &shot,
                       const DacResultV1 &result, const quint64 timestamp)
{
    const QString core = shot.get(QStringLiteral("CoreName")).toString();
    const double x = shot.get(QStringLiteral("TargetVoltage")).toDouble();
    const double q = result.get(QStringLiteral("QMax")).toDouble();
    procedure.append(DacTestProcedureEntryV1::CreateDacTestProcedureEntry(core, x, q, timestamp));
    for (const char *quantity :
         {"Capacitance", "DampingFactor", "TanDeltaCable", "Frequency", "QMax", "QNoiseLevel"}) {
        const QString name = QString::fromLatin1(quantity);
        const QVector<QPointF> point{QPointF(x, result.get(name).toDouble())};
        statistics[name].addSamples(point);
        statistics[name + core].addSamples(point);
    }
}

// The procedure list and the statistics of all records made again and the list sorted by time, as
// they were for every shot.
void RebuildSummary(const QList<QPair<ShotV1, CommonDRELM::Entries::Test::DacResultV1Ptr>> &records,
                    DacTestSummaryV1 &summary)
{
    QList<DacTestProcedureEntryV1> procedure;
    QMap<QString, DacStatisticsContainerV1> statistics;
    quint64 timestamp = 1700000000000;
    for (const auto &record : records)
        AddToSummaryLists(procedure, statistics, record.first, *record.second, timestamp++);
    std::sort(procedure.begin(), procedure.end(), [](const auto &left, const auto &right) {
        return left.get(QStringLiteral("Timestamp")).toULongLong() <
               right.get(QStringLiteral("Timestamp")).toULongLong();
    });
    summary.set(QStringLiteral("TestProcedureLive"), QVariant::fromValue(procedure));
    summary.set(QStringLiteral("Statistics"), QVariant::fromValue(statistics));
}

// /<shots>: the substrate, the rebuild alone for each of the last ten shots.
void BM_StatisticsRebuiltFromAllRecords(benchmark::State &state)
{
    const int shots = int(state.range(0));
    for (auto _ : state) {
        QList<QPair<ShotV1, CommonDRELM::Entries::Test::DacResultV1Ptr>> records;
        DacTestSummaryV1 summary;
        QElapsedTimer timer;
        for (int n = 0; n < shots; ++n) {
            if (n == shots - cTimedShots)
                timer.start();
            records.append({BenchmarkShot(n), BenchmarkResult(n)});
            RebuildSummary(records, summary);
        }
        state.SetIterationTime(timer.nsecsElapsed() / 1e9 / cTimedShots);
    }
}
BENCHMARK(BM_StatisticsRebuiltFromAllRecords)->Apply(StatisticsSweep);

// /<shots>: the calculator as it was, one procedure list and one statistics map added to for each
// shot while the summary element, written without waiting for the update, still shares them.
void BM_StatisticsOneSharedListSet(benchmark::State &state)
{
    if (!BenchmarkReady(state))
        return;
    const int shots = int(state.range(0));
    for (auto _ : state) {
        const auto entry = NewSummaryEntry();
        DacTestSummaryV1 summary;
        const auto element =
            entry ? entry->getQueryInterface()->getDataElementByUuid(
                        entry->getManipulationInterface()->appendDataElement(
                            1, Bramlet::AppData::parsed, QVariant::fromValue(summary),
                            Bramlet::Notification::PostCreate))
                  : nullptr;
        if (!element) {
            state.SkipWithError("no summary element");
            return;
        }
        QList<DacTestProcedureEntryV1> procedure;
        QMap<QString, DacStatisticsContainerV1> statistics;
        QElapsedTimer timer;
        for (int n = 0; n < shots; ++n) {
            if (n == shots - cTimedShots)
                timer.start();
            const quint64 time = quint64(1700000000000 + n);
            summary.set(QStringLiteral("TestProcedureLive"), QVariant());
            summary.set(QStringLiteral("Statistics"), QVariant());
            AddToSummaryLists(procedure, statistics, BenchmarkShot(n), *BenchmarkResult(n), time);
            summary.set(QStringLiteral("TestProcedureLive"), QVariant::fromValue(procedure));
            summary.set(QStringLiteral("Statistics"), QVariant::fromValue(statistics));
            element->getManipulationInterface()->updateElement(
                Bramlet::AppData::parsed, QVariant::fromValue(summary), time, true,
                Bramlet::Notification::AnyUpdatePoint);
        }
        state.SetIterationTime(timer.nsecsElapsed() / 1e9 / cTimedShots);
    }
}
BENCHMARK(BM_StatisticsOneSharedListSet)->Apply(StatisticsSweep);

} // namespace
} // namespace StatisticsCalculatorBenchmarks
