// The reflection view's end of an analysis: onAnalysisFinished for 100 responses of 30
// candidates each (3,000 windows on a 1000 m cable, 25 histogram buckets), clustering, lists,
// mapping series and histogram, in the GUI thread; beside it DBSCAN alone on the same points.
// The view needs a QApplication: this file brings its own main, which the linker takes in place
// of the console main of the benchmark library.
#include <LayoutElements/Analysis/Reflection/DacReflectionDiagram.h>

#include "AnalysisBenchmarkSupport.h"

#include <Analysis/DacAnalysisContext.h>
#include <Analysis/utils/DBSCAN.h>
#include <Analysis/utils/StorageEntryHelpers.h>

#include <Catalog/DacCatalogStorage.h>

#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/DataEntryParserRegistry.h>
#include <CommonDRELM/Entries/Cable/CableV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacAnalysisResponseV1.h>
#include <CommonDRELM/Entries/Test/ConfigurationV1.h>
#include <CommonDRELM/Entries/Test/ShotV1.h>
#include <CommonDRELM/Entries/Test/TestV1.h>

#include <Bramlet/AppConfig/Interfaces/AttributesManipulationInterface.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementRegistrationInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryStorageInterface.h>
#include <Bramlet/AppData/Interfaces/StorageInterface.h>
#include <Bramlet/AppData/Storages/StorageCreateData.h>

#include <Shared/GuiContexts/GuiContexts.h>

#include <Utilities/CoreLibrary.h>

#include <DoubleVectorParser.h>

#include <QApplication>
#include <QDateTime>
#include <QListWidget>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QUuid>

#include <benchmark/benchmark.h>

namespace ReflectionViewBenchmarks {
namespace {

using Candidate =
    CommonDRELM::Entries::Results::Space2D::DacAnalysisResponseV1::ReflectionCandidate;

// 100 responses of 30 candidates make the 3,000 windows that isReady() demands.
constexpr int cResponses = 100;
constexpr int cCandidates = 30;
constexpr double cCableLength = 1000.0;
// One bucket is 1000 / 25 = 40 m wide, the distance DbscanOfTheViewPoints hands to the clustering.
constexpr int cBuckets = 25;

// The peak always sits five samples after the start, so the distance between two peaks equals the
// distance between their starts.
CommonDRELM::Entries::Results::Space2D::DacPeakInformationV1 ViewBenchmarkPeak(const quint64 start,
                                                                               const double value)
{
    CommonDRELM::Entries::Results::Space2D::DacPeakInformationV1 peak;
    peak.set(QStringLiteral("StartIndex"), start);
    peak.set(QStringLiteral("PeakIndex"), start + 5);
    peak.set(QStringLiteral("PeakValue"), value);
    return peak;
}

// Two in five candidates lie within 2 m of a joint (250 m, 640 m) or the cable end; the rest
// are spread over the cable. 0.8 m per sample at 168 m/us and 105 MHz.
QVector<Candidate> ViewBenchmarkCandidates(QRandomGenerator &random)
{
    // The third place is the cable end, so some candidates there come out up to 2 m beyond the
    // cable's length.
    const double places[] = {250.0, 640.0, cCableLength};
    QVector<Candidate> candidates;
    for (int i = 0; i < cCandidates; ++i) {
        // i % 5 < 2 picks 12 of the 30 candidates (0, 1, 5, 6, 10 and so on), and i % 3 deals
        // these out evenly, four to each place. The random part spans -2 to 2 m.
        const double metres = i % 5 < 2 ? places[i % 3] + 4.0 * random.generateDouble() - 2.0
                                        : cCableLength * random.generateDouble();
        Candidate candidate;
        // The signal peak has a fixed start, so the location depends on the reflection peak alone;
        // the values vary from -1000 to -1499.
        candidate.signalPeak = ViewBenchmarkPeak(500, -1000.0 - random.bounded(500));
        // The cast drops the fraction: 250 m gives 312.5, hence start 500 + 312 = 812. The
        // farthest candidate, 1002 m, starts at about 1752 and peaks at 1757, still inside the
        // window that ends at 2000.
        candidate.reflectionPeak = ViewBenchmarkPeak(500 + quint64(metres / 0.8), -300.0);
        candidate.window = {400, 2000, 0};
        candidates << candidate;
    }
    return candidates;
}

// A test of 100 shots with a 1000 m cable, each shot answered by one response, and the view
// that received all responses.
class ViewBenchmarkAnalysis
{
public:
    // The steps depend on each other: stored test, loaded context, published name, initialized
    // view, then responses. An early return leaves view empty, which isReady() reports.
    ViewBenchmarkAnalysis(const std::shared_ptr<Shared::GuiContexts::GuiContexts> &reader,
                          const QString &folder)
    {
        using namespace CommonDRELM::Entries;
        const auto appData = Utilities::GetAppDataRepositoryInterface();
        const QString file = folder + QStringLiteral("/view.cdac");
        const auto storage = AnalysisBenchmarks::CreateMeasurementFile(file, storageName);
        if (!storage)
            return;
        Cable::CableV1 cable;
        // The same constant the candidates are spread over, so that their locations match the
        // cable the view knows.
        cable.set(QStringLiteral("Length"), cCableLength);
        cable.set(QStringLiteral("Velocity"), 168.0);
        Test::ConfigurationV1 configuration;
        // The append returns the reference the configuration needs, so the cable is stored before
        // the configuration and the test are put together.
        configuration.set(QStringLiteral("CableRef"),
                          Analysis::utils::appendEntryElement(storage, cable));
        Test::TestV1 test;
        test.set(QStringLiteral("Configuration"), QVariant::fromValue(configuration));
        test.set(QStringLiteral("MeasureMode"), QStringLiteral("dac_mode"));
        const QString testUuid = Analysis::utils::appendEntryElement(storage, test);
        const auto testEntry = Analysis::utils::getOrCreateStorageEntry<Test::TestV1>(
            appData, storage, 0, Bramlet::AppData::LoadNoData);

        const auto shotEntry = CommonDRELM::DAC::utils::CreateDataEntryWithFullInformation(
            Test::ShotV1::Category(), Bramlet::AppData::CategoryType(1),
            QStringLiteral("%1_%2").arg(Test::ShotV1::Category(), Test::ShotV1::Version()),
            testUuid + QStringLiteral("-shots"), QString(), Bramlet::AppData::PersistenceType(2),
            0);
        Analysis::DacTestDataInformation data;
        const QString cores[] = {QStringLiteral("L1"), QStringLiteral("L2"), QStringLiteral("L3")};
        // The cores take turns, which gives L1 34 shots and L2 and L3 33 each.
        for (int index = 0; index < cResponses; ++index) {
            Test::ShotV1 shot;
            shot.set(QStringLiteral("CoreName"), cores[index % 3]);
            shot.set(QStringLiteral("TargetVoltage"), 20000.0);
            // The uuid returned by the append identifies the shot from here on: in the test data
            // given to the context and as ShotDataRef of its response.
            const QString uuid = shotEntry->getManipulationInterface()->appendDataElement(
                quint64(index + 1), Bramlet::AppData::parsed, QVariant::fromValue(shot),
                Bramlet::Notification::PostCreate);
            shots << uuid;
            data.addShot({qint64(index + 1), uuid, shotEntry->getUuid(), shot});
        }
        context = std::make_shared<Analysis::DacAnalysisContext>(reader, nullptr);
        if (!testEntry || !context->loadTest(Analysis::DacTestInformation(
                                                 storageName, testEntry->getUuid(), testUuid,
                                                 std::make_shared<Test::TestV1>(test)),
                                             data))
            return;
        // The view finds the context by this name, passed in its orientation, so publishing comes
        // before the view is made.
        const QString name = AnalysisBenchmarks::PublishAnalysisContext(reader, context);

        view = std::make_unique<LayoutElements::Analysis::DacReflectionDiagram>(
            reader, Shared::Layout::Orientation(QStringLiteral("analysis"), nullptr,
                                                QStringLiteral("reflection"),
                                                QStringLiteral("DacReflectionDiagram"),
                                                Shared::Layout::LayoutSpecificationElement(),
                                                Shared::Layout::LayoutInstanceElement(), name));
        view->resize(900, 700);
        view->show();
        // Responses are appended only after the view reports its interface as initialized;
        // processing events meanwhile lets that work run in this thread.
        while (!view->isUiInitialized())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);

        // A fixed seed, so each run clusters the same points. The generator goes on from response
        // to response, so that each gets candidates of its own.
        QRandomGenerator random(3000u);
        const auto responseEntry = context->getMonitoredEntry(QStringLiteral("analysis_response"));
        for (const QString &shot : qAsConst(shots)) {
            Results::Space2D::DacAnalysisResponseV1 response;
            response.set(QStringLiteral("ShotDataRef"), shot);
            response.set(QStringLiteral("ReflectionCandidates"),
                         QVariant::fromValue(ViewBenchmarkCandidates(random)));
            // The uuids of the appended responses are kept: they are the argument of
            // onAnalysisFinished in the benchmark.
            responses << responseEntry->getManipulationInterface()->appendDataElement(
                quint64(QDateTime::currentMSecsSinceEpoch()), Bramlet::AppData::parsed,
                QVariant::fromValue(response), Bramlet::Notification::PostCreate);
        }
        // The view takes the responses in while events are processed, so the constructor waits
        // until its property lists all 100. Only then is the number of windows worth checking.
        while (view->property("received-responses").toStringList().size() < cResponses)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    // The view goes before the context it shows and the context before the storage behind it. Left
    // to the members' own destruction, both would outlive the storage's removal.
    ~ViewBenchmarkAnalysis()
    {
        view.reset();
        context.reset();
        Utilities::GetAppDataRepositoryInterface()->getStorageInterface()->removeStorage(
            storageName, Bramlet::Notification::PostDelete);
    }

    // A view that holds fewer or more than 3,000 windows counts as not ready, so no benchmark
    // reports times for a smaller load than it claims.
    bool isReady() const
    {
        return view && view->getWindows().list.size() == cResponses * cCandidates;
    }

    QString storageName;
    QStringList shots;
    QStringList responses;
    std::shared_ptr<Analysis::DacAnalysisContext> context;
    std::unique_ptr<LayoutElements::Analysis::DacReflectionDiagram> view;
};

// Returns a reference so that SharedViewAnalysis() can fill the holder and
// ReleaseViewBenchmarkAnalysis() can empty it before the program ends, instead of leaving the view
// to static destruction.
std::unique_ptr<ViewBenchmarkAnalysis> &ViewAnalysisHolder()
{
    static std::unique_ptr<ViewBenchmarkAnalysis> holder;
    return holder;
}

// Both benchmarks work on one analysis, made on the first call. The set-up is tried once: after a
// failure each later call returns null and the benchmark is skipped.
ViewBenchmarkAnalysis *SharedViewAnalysis()
{
    // Static like the analysis whose file it holds; the folder is deleted at exit, after main has
    // released the analysis.
    static QTemporaryDir folder;
    static const bool made = [] {
        if (!Utilities::GetAppConfigRepositoryInterface())
            return false;
        Utilities::AddPluginSearchPath(QCoreApplication::applicationDirPath() +
                                       QStringLiteral("/../lib/plugins"));
        // Parsers are registered before the analysis is made, since its constructor already stores
        // and appends typed entries.
        CommonDRELM::DataEntryParserRegistry::getInstance()->registerPendingParsers();
        RegisterDoubleVectorParser(Utilities::GetAppDataRepositoryInterface());
        const auto reader = std::make_shared<Shared::GuiContexts::GuiContexts>();
        for (const auto &[type, name] : {std::pair{Shared::GuiContexts::Type(0), "base"},
                                         {Shared::GuiContexts::Modules, "modules"},
                                         {Shared::GuiContexts::Settings, "settings"}})
            reader->setGuiContextByType(
                type, {QStringLiteral("pellwick_view_benchmarks"), QString::fromLatin1(name)});
        ViewAnalysisHolder() = std::make_unique<ViewBenchmarkAnalysis>(reader, folder.path());
        return true;
    }();
    Q_UNUSED(made)
    const auto &analysis = ViewAnalysisHolder();
    // Null covers both a set-up that ended early and a view without its full number of windows.
    return analysis && analysis->isReady() ? analysis.get() : nullptr;
}

void ReflectionViewAnalysisFinished(benchmark::State &state)
{
    ViewBenchmarkAnalysis *analysis = SharedViewAnalysis();
    if (!analysis) {
        state.SkipWithError("no analysis");
        return;
    }
    // As after the last response: every window out of the lists.
    const auto unlist = [&analysis] {
        // takeItem hands the item out without deleting it, whereas clear() would delete the items.
        // Taking from the end spares moving the remaining rows.
        for (QListWidget *list : analysis->view->findChildren<QListWidget *>())
            while (list->count() > 0)
                list->takeItem(list->count() - 1);
    };
    for (auto _ : state) {
        // Emptying the lists is preparation for the next round and is kept out of the measured
        // time.
        state.PauseTiming();
        unlist();
        state.ResumeTiming();
        analysis->view->onAnalysisFinished(analysis->responses);
    }
    // Each iteration counts as 3,000 items, so the rate reads as windows per second and can be set
    // beside that of DBSCAN alone.
    state.SetItemsProcessed(state.iterations() * cResponses * cCandidates);
}

void DbscanOfTheViewPoints(benchmark::State &state)
{
    ViewBenchmarkAnalysis *analysis = SharedViewAnalysis();
    if (!analysis) {
        state.SkipWithError("no analysis");
        return;
    }
    QVector<Analysis::utils::DbscanPoint> points;
    // The points are taken from the view's own windows, location and amplitude included, so both
    // benchmarks cluster the same data. The address of the window's item serves as a number unique
    // to the point.
    for (const auto &window : analysis->view->getWindows().list)
        points.append({quint64(quintptr(window.item)), window.location, window.amplitude, 0.0, -1});
    for (auto _ : state) {
        // A new object each round, so that every run starts from the unclustered points; making it
        // is part of the time. The distance is one histogram bucket, 1000 / 25 = 40 m.
        Analysis::utils::DBSCAN clustering(points, 10, cCableLength / cBuckets);
        clustering.run();
        benchmark::DoNotOptimize(clustering.points().constData());
    }
    state.SetItemsProcessed(state.iterations() * points.size());
}

BENCHMARK(ReflectionViewAnalysisFinished)->Unit(benchmark::kMillisecond);
BENCHMARK(DbscanOfTheViewPoints)->Unit(benchmark::kMillisecond);

} // namespace

// The view goes while the application still exists.
void ReleaseViewBenchmarkAnalysis()
{
    // Does nothing when no benchmark made the analysis, for instance when a filter left out both.
    ViewAnalysisHolder().reset();
}

} // namespace ReflectionViewBenchmarks

// The order at the end matters: the analysis is released while both the application and the core
// are still there, because its destructor deletes a widget and removes a storage through the core.
int main(int argc, char **argv)
{
    // Set before the application is made, because Qt picks its platform plugin in that
    // constructor. With offscreen the view needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Takes the library's own flags, such as the filter, out of the arguments before the
    // benchmarks run.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    ReflectionViewBenchmarks::ReleaseViewBenchmarkAnalysis();
    benchmark::Shutdown();
    // The core stops as the program stops it, before main returns: nothing of it runs at exit.
    Utilities::UnloadCoreLibrary();
    return 0;
}
