// A reflection request over a test of 100 synthetic shots of 1,048,576 samples per channel (ten
// distinct shots, each listed ten times under its own uuid), three phase ranges, ratio 20,
// served by the reflection calculator into its responses and progress; beside it AnalyzeShot of
// the same shots.
#include "AnalysisBenchmarkSupport.h"

#include <Analysis/Calculators/DacReflectionCalculator.h>
#include <Analysis/DacAnalysisContext.h>
#include <Analysis/utils/AnalyzeShot.h>
#include <Analysis/utils/StorageEntryHelpers.h>

#include <Catalog/DacCatalogStorage.h>

#include <CommonDRELM/DataEntryParserRegistry.h>
#include <CommonDRELM/Entries/Cable/CableV1.h>
#include <CommonDRELM/Entries/Results/DacResultProgressV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacAnalysisRequestV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacRawDataV1.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV1.h>
#include <CommonDRELM/Entries/Test/ConfigurationV1.h>
#include <CommonDRELM/Entries/Test/TestV1.h>

#include <Bramlet/AppConfig/Interfaces/AttributesManipulationInterface.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryDataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryStorageInterface.h>
#include <Bramlet/AppData/Interfaces/StorageInterface.h>
#include <Bramlet/AppData/Storages/StorageCreateData.h>

#include <Shared/GuiContexts/GuiContexts.h>

#include <Utilities/CoreLibrary.h>

#include <Testing/SyntheticShots.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

#include <benchmark/benchmark.h>

namespace ReflectionBenchmarks {
namespace {

using CommonDRELM::Entries::Test::ShotV1;

// Every tenth uuid carries the same samples: the shot of index 37 takes its data from distinct
// shot 7, by index % cDistinctShots.
constexpr int cShotsPerRequest = 100;
constexpr int cDistinctShots = 10;
// At 10 MHz this is about 105 ms of signal, some five periods at 50 Hz and some fourteen at 140
// Hz.
constexpr int cSamplesPerChannel = 1048576;

// Shots at 10 MHz whose PD channel holds noise of a few counts and, every 2000 samples, a
// negative pulse with an echo of 40 % of its size 600 samples (about 5 km at 168 m/us) later.
const QVector<ShotV1> &Shots()
{
    // Built on the first call and shared by both benchmarks from then on. A caller that wants the
    // building out of its times has to call Shots() before its timed loop.
    static const QVector<ShotV1> shots = [] {
        QVector<ShotV1> made;
        // The fixed seed gives the same noise and pulses on each run, so times can be compared.
        // One generator serves all the shots in turn, which makes their PD channels differ.
        QRandomGenerator random(7);
        for (int index = 0; index < cDistinctShots; ++index) {
            Testing::SyntheticShotSpec spec;
            spec.sampleRate = 10e6;
            // The frequencies run from 50 Hz for the first shot to 140 Hz for the tenth, so the
            // period the analysis has to find differs from shot to shot.
            spec.frequency = 50.0 + 10.0 * index;
            spec.samples = cSamplesPerChannel;
            ShotV1 shot = Testing::MakeSyntheticShot(spec);
            QVector<qint32> pd(cSamplesPerChannel);
            // bounded(9) yields 0 to 8, so the noise lies between -4 and 4 counts.
            for (qint32 &value : pd)
                value = qint32(random.bounded(9)) - 4;
            // The echo's last sample is position + 601, so the margin of 700 keeps each write
            // inside the vector, and the start at 1000 keeps at - 1 valid. The last pulse starts
            // at 1047000, which makes 524 pulses a shot.
            for (int position = 1000; position + 700 < cSamplesPerChannel; position += 2000) {
                // Levels run from -500 to -1999, far outside the noise.
                const qint32 level = -qint32(500 + random.bounded(1500));
                // The echo is computed in integers: a pulse of -1000 gets an echo of -1000 * 2 / 5
                // = -400. 600 samples are 60 us, there and back, hence the halved distance of
                // about 5 km.
                for (const auto &[at, size] :
                     {qMakePair(position, level), qMakePair(position + 600, level * 2 / 5)}) {
                    // Each pulse is three samples wide with half its size on either side, -500,
                    // -1000, -500 for a level of -1000, added to the noise already there.
                    pd[at - 1] += size / 2;
                    pd[at] += size;
                    pd[at + 1] += size / 2;
                }
            }
            CommonDRELM::Entries::Results::Space2D::SampleInformationV1 samples;
            samples.setSampleData(pd);
            // value() hands out a copy, so the changed raw data has to be set back into the shot;
            // without that the shot would keep the PD samples it was made with.
            auto rawData = shot.get(QStringLiteral("RawData"))
                               .value<CommonDRELM::Entries::Results::Space2D::DacRawDataV1>();
            rawData.set(QStringLiteral("SamplesPd"), QVariant::fromValue(samples));
            shot.set(QStringLiteral("RawData"), QVariant::fromValue(rawData));
            made << shot;
        }
        return made;
    }();
    return shots;
}

// The one place that forms a shot's uuid. The test data, the results, the wait for the last result
// and the request must all name a shot alike, so they all call this.
QString ShotUuid(const int index)
{
    return QStringLiteral("shot-%1").arg(index);
}

void AnalyzeShotOfTheRequestedShots(benchmark::State &state)
{
    // Fetched ahead of the timed loop, so that making the shots is not measured.
    const auto &shots = Shots();
    for (auto _ : state) {
        for (int index = 0; index < cShotsPerRequest; ++index) {
            // The same time stamps, 1 to 100, that the set-up of the reflection benchmark gives
            // its results.
            const quint64 timeStamp = quint64(index + 1);
            // One iteration covers all 100 shots, so the time reported is that of a whole
            // request's shots and not of one. DoNotOptimize keeps the unused result from being
            // optimised away.
            benchmark::DoNotOptimize(Analysis::utils::AnalyzeShot(
                ShotUuid(index), shots.at(index % cDistinctShots), true, nullptr, &timeStamp,
                CommonDRELM::Analysis::FirstPeriodByZeroCrossings, nullptr));
        }
    }
}

// An opened test with a cable in a measurement file, a result per shot and a reflection
// calculator, as the analysis-request task leaves them.
class ReflectionAnalysis
{
public:
    // Any step that fails returns early and leaves calculator empty, which isReady() reports; a
    // constructor has no return value to do so.
    ReflectionAnalysis(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                       const QString &folder)
    {
        using namespace CommonDRELM::Entries;
        const auto appData = Utilities::GetAppDataRepositoryInterface();
        // A fresh uuid in the name gives each instance a file of its own.
        const QString file = folder + QStringLiteral("/") +
                             QUuid::createUuid().toString(QUuid::WithoutBraces) +
                             QStringLiteral(".cdac");
        // storageName is handed over here and used again for the test information and, in the
        // destructor, to remove the storage.
        const auto storage = AnalysisBenchmarks::CreateMeasurementFile(file, storageName);
        if (!storage)
            return;
        Cable::CableV1 cable;
        cable.set(QStringLiteral("Length"), 5000.0);
        cable.set(QStringLiteral("Velocity"), 168.0);
        Test::ConfigurationV1 configuration;
        // The cable is appended first because the configuration refers to it by what the append
        // returns. The test follows for the same reason: it contains the configuration.
        configuration.set(QStringLiteral("CableRef"),
                          Analysis::utils::appendEntryElement(storage, cable));
        Test::TestV1 test;
        test.set(QStringLiteral("Configuration"), QVariant::fromValue(configuration));
        const QString testUuid = Analysis::utils::appendEntryElement(storage, test);
        const auto testEntry = Analysis::utils::getOrCreateStorageEntry<Test::TestV1>(
            appData, storage, 0, Bramlet::AppData::LoadNoData);

        Analysis::DacTestDataInformation data;
        for (int index = 0; index < cShotsPerRequest; ++index)
            data.addShot({qint64(index + 1), ShotUuid(index), QStringLiteral("shot-entry"),
                          Shots().at(index % cDistinctShots)});
        context = std::make_shared<Analysis::DacAnalysisContext>(reader, nullptr);
        if (!testEntry || !context->loadTest(Analysis::DacTestInformation(
                                                 storageName, testEntry->getUuid(), testUuid,
                                                 std::make_shared<Test::TestV1>(test)),
                                             data))
            return;
        // The context has to be published before the calculator is made, since the calculator is
        // given only the reader and this name.
        const QString name = AnalysisBenchmarks::PublishAnalysisContext(reader, context);
        const auto results = context->getMonitoredEntry(QStringLiteral("results"));
        for (int index = 0; index < cShotsPerRequest; ++index) {
            const quint64 timeStamp = quint64(index + 1);
            // Each result carries the uuid and time stamp of its shot, the pair under which the
            // shot was added to the test data above.
            results->getManipulationInterface()->appendDataElement(
                timeStamp, Bramlet::AppData::parsed,
                QVariant::fromValue(Analysis::utils::AnalyzeShot(
                    ShotUuid(index), Shots().at(index % cDistinctShots), true, nullptr, &timeStamp,
                    CommonDRELM::Analysis::FirstPeriodByZeroCrossings, nullptr)),
                Bramlet::Notification::PostCreate);
        }
        // Results are appended in ascending order, so the last shot's result is the one to wait
        // for. The events are processed here because the wait blocks the thread that runs this
        // event loop.
        while (!context->hasResultForShot(ShotUuid(cShotsPerRequest - 1)))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // Made only now, with the results known to the context, so that the first request does not
        // meet shots without one.
        calculator =
            std::make_unique<Analysis::Calculators::DacReflectionCalculator>(reader, name, nullptr);
        // The progress entry is looked up under the test's uuid once the calculator exists. A null
        // entry makes isReady() false, so request() is not reached.
        progress = appData->getDataEntryInterface()->getDataEntryByName(
            Results::DacResultProgressV1::Category(), testUuid);
    }
    // The resets are explicit because members are destroyed only after this body, which would be
    // after the storage is removed. The calculator goes first, then the context it was made on,
    // then the storage.
    ~ReflectionAnalysis()
    {
        calculator.reset();
        context.reset();
        Utilities::GetAppDataRepositoryInterface()->getStorageInterface()->removeStorage(
            storageName, Bramlet::Notification::PostDelete);
    }

    bool isReady() const { return calculator && progress; }

    // Appends a request for every shot and waits until its progress is finished.
    void request()
    {
        using namespace CommonDRELM::Entries;
        QStringList shots;
        for (int index = 0; index < cShotsPerRequest; ++index)
            shots << ShotUuid(index);
        Results::Space2D::DacAnalysisRequestV1 request;
        request.set(QStringLiteral("ShotDataRefs"), shots);
        // The three ranges adjoin and together cover the full 360 degrees.
        request.set(QStringLiteral("PhaseRanges"),
                    QVariant::fromValue(QVector<Shared::DoubleInterval>{
                        {0.0, 120.0, 0}, {120.0, 240.0, 0}, {240.0, 360.0, 0}}));
        request.set(QStringLiteral("Ratio"), 20);
        request.set(QStringLiteral("ReflectionDeadTime"), quint64(0));
        // Read before the request is appended. From the second request on, the last progress
        // element is already a finished one, and without this count the wait below would end at
        // once.
        const int before = progressCount();
        context->getMonitoredEntry(QStringLiteral("analysis_request"))
            ->getManipulationInterface()
            ->appendDataElement(
                quint64(QDateTime::currentMSecsSinceEpoch()), Bramlet::AppData::parsed,
                QVariant::fromValue(
                    std::make_shared<const Results::Space2D::DacAnalysisRequestV1>(request)),
                Bramlet::Notification::PostCreate);
        // Both conditions are needed: a new element alone may report work under way, and a
        // finished one alone may belong to the request before.
        while (!(progressCount() > before && lastFinished()))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

private:
    int progressCount() const
    {
        return int(
            progress->getQueryInterface()->getNumberOfDataElements(Bramlet::AppData::AllElements));
    }
    // Looks only at the newest element. No elements, no parsed data or a value of another type
    // each count as not finished.
    bool lastFinished() const
    {
        using Query = Bramlet::AppData::Interfaces::DataEntryQueryInterface;
        const auto elements = progress->getQueryInterface()->getDataElements(
            Bramlet::AppData::AllElements, Query::PostProcessor(Query::PassThroughFilter()));
        const auto value =
            elements.isEmpty() ? nullptr : elements.last()->getQueryInterface()->getParsedData();
        const auto state =
            value ? value->value<CommonDRELM::Entries::Results::DacResultProgressV1Ptr>() : nullptr;
        return state && state->get(QStringLiteral("Finished")).toBool();
    }

    QString storageName;
    std::shared_ptr<Analysis::DacAnalysisContext> context;
    std::unique_ptr<Analysis::Calculators::DacReflectionCalculator> calculator;
    std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> progress;
};

void ReflectionRequestOfTheShots(benchmark::State &state)
{
    if (!Utilities::GetAppConfigRepositoryInterface()) {
        state.SkipWithError("no framework core");
        return;
    }
    // Static, so that the search path is added once even when the library calls this function
    // again, as it does for repetitions.
    static const bool plugins = Utilities::AddPluginSearchPath(
        QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/plugins"));
    Q_UNUSED(plugins)
    CommonDRELM::DataEntryParserRegistry::getInstance()->registerPendingParsers();
    const auto reader = std::make_shared<Shared::GuiContexts::GuiContexts>();
    reader->setGuiContextByType(Shared::GuiContexts::Modules,
                                {QStringLiteral("pellwick_benchmarks"), QStringLiteral("modules")});
    // Declared before analysis and therefore destroyed after it: the storage is removed before the
    // folder with its file is deleted.
    const QTemporaryDir folder;
    ReflectionAnalysis analysis(reader, folder.path());
    if (!analysis.isReady()) {
        state.SkipWithError("no analysis");
        return;
    }
    // One request outside the timed loop, so that work done only the first time does not enter the
    // times.
    analysis.request();
    for (auto _ : state)
        analysis.request();
}

BENCHMARK(AnalyzeShotOfTheRequestedShots)->Unit(benchmark::kMillisecond)->Iterations(3);
// Wall-clock time, because the request waits in the event loop and the CPU time of this thread
// would leave out waiting and work on other threads.
BENCHMARK(ReflectionRequestOfTheShots)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
} // namespace ReflectionBenchmarks
