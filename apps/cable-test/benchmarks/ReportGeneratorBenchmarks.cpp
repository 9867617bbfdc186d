// A three-core single-side report of an opened test to PDF, with the diagram module loaded, against
// QwtPlotRenderer drawing the same plots alone, one a page, into a PDF. The report's plots are the
// ones its sections hold after a run. The generator and the plots need a QApplication: this file
// brings its own main, which the linker takes in place of the benchmark library's.
#include "../tests/ReportGeneration/ReportGeneratorTestSupport.h"
#include "MeasurementFileSupport.h"

#include <ReportGeneration/Generators/ReportGenerator.h>
#include <ReportGeneration/ReportInformationSource.h>

#include <CommonDRELM/Entries/Test/ConfigurationV1.h>

#include <SuiteRoad/RoadStages.h>
#include <Testing/EventLoopStall.h>
#include <Testing/Helpers.h>

#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMap>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

#include <qwt_plot.h>
#include <qwt_plot_renderer.h>

#include <benchmark/benchmark.h>

#include <functional>
#include <malloc.h>
#include <memory>
#include <unistd.h>

namespace ReportGeneratorBenchmarks {
namespace {

// The test fixture's set-up, used outside a test: the core, the diagram module and an opened
// three-core DAC test with its summary.
class ReportBenchmarkSetup : public ReportGeneratorTests::ReportTestBase
{
public:
    bool prepare()
    {
        SetUp();
        loadViewsModule();
        ReportGeneratorTests::ReportTest stored;
        stored.cable = ReportGeneratorTests::CableWithCores(500.0, 3, {"L1", "L2", "L3"});
        // A shot on each core: the report shows the phases that were measured.
        for (const char *core : {"L1", "L2", "L3"}) {
            auto shot = AnalysisLayoutTests::ShotWithGain(11);
            shot.set(QStringLiteral("CoreName"), QLatin1String(core));
            stored.shots << shot;
        }
        openStored(stored);
        appendSummary(
            0, {{"Capacitance",
                 CommonDRELM::Entries::Test::DacStatisticsContainerV1::FromSamples({{1, 1e-7}})}});
        generator = std::make_unique<ReportGeneration::Generators::ReportGenerator>(
            context, name, QStringLiteral("header"), QStringLiteral("footer"), nullptr);
        generator->setInformationSource(source());
        return !::testing::Test::HasFailure();
    }
    void release()
    {
        generator.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TearDown();
    }
    // One PDF, removed after; false when none was written.
    bool generate()
    {
        ReportGeneratorTests::Generated(*generator, [this] { generator->generatePdf(); });
        QDir reports(documents() + QStringLiteral("/Ulvo/DAC Analysis Reports"));
        const QStringList written = reports.entryList({QStringLiteral("*.pdf")}, QDir::Files);
        for (const QString &file : written) {
            if (!qEnvironmentVariableIsEmpty("REPORT_KEEP_PDF"))
                QFile::copy(reports.filePath(file), qEnvironmentVariable("REPORT_KEEP_PDF"));
            reports.remove(file);
        }
        // The diagrams of the run before go, as in the running program.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return written.size() == 1;
    }
    QString folder() const { return home.path(); }
    // The GUI context the diagrams and the analysis instances are published in.
    Shared::GuiContexts::ReaderInterface::ConstPtr reader() const { return context; }
    // Removes the reports written; how many there were.
    int removeReports() const
    {
        QDir reports(documents() + QStringLiteral("/Ulvo/DAC Analysis Reports"));
        const QStringList written = reports.entryList({QStringLiteral("*.pdf")}, QDir::Files);
        for (const QString &file : written)
            reports.remove(file);
        return written.size();
    }

private:
    void TestBody() override {}

    std::unique_ptr<ReportGeneration::Generators::ReportGenerator> generator;
};

ReportBenchmarkSetup *ReportBenchmarkTest()
{
    static ReportBenchmarkSetup *setup = [] {
        auto *made = new ReportBenchmarkSetup;
        if (!made->prepare()) {
            made->release();
            delete made;
            return static_cast<ReportBenchmarkSetup *>(nullptr);
        }
        return made;
    }();
    return setup;
}

QList<QwtPlot *> ReportBenchmarkPlots()
{
    QList<QwtPlot *> plots;
    for (QWidget *widget : QApplication::allWidgets())
        if (auto *plot = qobject_cast<QwtPlot *>(widget))
            plots << plot;
    return plots;
}

void BM_ThreeCoreReportToPdf(benchmark::State &state)
{
    ReportBenchmarkSetup *setup = ReportBenchmarkTest();
    if (!setup) {
        state.SkipWithError("the test could not be set up");
        return;
    }
    for (auto _ : state) {
        if (!setup->generate()) {
            state.SkipWithError("no PDF written");
            return;
        }
    }
    state.counters["plots"] = double(ReportBenchmarkPlots().size());
}
BENCHMARK(BM_ThreeCoreReportToPdf)->Unit(benchmark::kMillisecond);

// The report click as the operator makes it: stall_ms is the longest stall of the GUI thread's
// event loop from the click until the PDF is written (Testing::EventLoopStallMeter, the thread's
// waits for a processor left out).
void BM_ThreeCoreReportClickStall(benchmark::State &state)
{
    ReportBenchmarkSetup *setup = ReportBenchmarkTest();
    if (!setup) {
        state.SkipWithError("the test could not be set up");
        return;
    }
    double longest = 0;
    for (auto _ : state) {
        Testing::EventLoopStallMeter meter;
        // A stall at the click's end shows at the meter's next tick.
        const bool written = setup->generate();
        QElapsedTimer tick;
        tick.start();
        while (tick.elapsed() < 20)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (!written) {
            state.SkipWithError("no PDF written");
            return;
        }
        longest = qMax(longest, double(meter.longestStallMs()));
    }
    state.counters["stall_ms"] = longest;
}
BENCHMARK(BM_ThreeCoreReportClickStall)->Iterations(3)->Unit(benchmark::kMillisecond);

// The plots of the last report run, each drawn on an A4 page of its own.
void BM_SamePlotsAloneToPdf(benchmark::State &state)
{
    ReportBenchmarkSetup *setup = ReportBenchmarkTest();
    if (!setup || !setup->generate()) {
        state.SkipWithError("the report could not be made");
        return;
    }
    const QList<QwtPlot *> plots = ReportBenchmarkPlots();
    const QString file = setup->folder() + QStringLiteral("/plots.pdf");
    QwtPlotRenderer renderer;
    for (auto _ : state) {
        QPdfWriter writer(file);
        writer.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&writer);
        const QRectF page(0, 0, writer.width(), writer.height() / 3.0);
        for (int index = 0; index < plots.size(); ++index) {
            if (index > 0)
                writer.newPage();
            renderer.render(plots.at(index), &painter, page);
        }
        painter.end();
    }
    QFile::remove(file);
    state.counters["plots"] = double(plots.size());
}
BENCHMARK(BM_SamePlotsAloneToPdf)->Unit(benchmark::kMillisecond);

// A three-core DAC test record, its cable stored in the file.
CommonDRELM::Entries::Test::TestV1
ReportBenchmarkThreeCoreTest(const AnalysisBenchmarks::StoragePtr &storage)
{
    CommonDRELM::Entries::Test::ConfigurationV1 configuration;
    configuration.set(QStringLiteral("CableRef"), Analysis::utils::appendEntryElement(
                                                      storage, ReportGeneratorTests::CableWithCores(
                                                                   500.0, 3, {"L1", "L2", "L3"})));
    CommonDRELM::Entries::Test::TestV1 test;
    test.set(QStringLiteral("MeasureMode"), QStringLiteral("dac_mode"));
    test.set(QStringLiteral("Configuration"), QVariant::fromValue(configuration));
    return test;
}

// /<shots>: a closed three-core test of that many real-size shots opened and analysed as
// BM_AnalysedTestResidentPerShot does (PellwickBenchmarks), then reported to PDF, under the
// program's allocator setting. The resident size over the one before the opening, per shot, with
// the test still open: once analysed (analysed_per_shot_mib), once reported and the report's
// generator gone (reported_per_shot_mib); report_adds_per_shot_mib is the difference.
void BM_AnalysedReportedTestResidentPerShot(benchmark::State &state)
{
    ReportBenchmarkSetup *setup = ReportBenchmarkTest();
    if (!setup) {
        state.SkipWithError("the test could not be set up");
        return;
    }
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    const int shots = int(state.range(0));
    const QTemporaryDir folder;
    const QString path = AnalysisBenchmarks::WriteRealSizeShotFile(folder.path(), shots,
                                                                   ReportBenchmarkThreeCoreTest);
    if (path.isEmpty()) {
        state.SkipWithError("no measurement file");
        return;
    }
    for (auto _ : state) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        malloc_trim(0);
        const double before = AnalysisBenchmarks::ResidentMiB();
        const AnalysisBenchmarks::AnalysedFile analysed(setup->reader(), path, shots);
        if (!analysed.failure.isEmpty()) {
            state.SkipWithError(analysed.failure.toUtf8().constData());
            return;
        }
        malloc_trim(0);
        const double afterAnalysis = AnalysisBenchmarks::ResidentMiB();
        {
            ReportGeneration::Generators::ReportGenerator generator(
                setup->reader(), analysed.name, QStringLiteral("header"), QStringLiteral("footer"),
                nullptr);
            generator.setInformationSource(
                ReportGeneration::ReportInformationSource(setup->reader(), analysed.name));
            ReportGeneratorTests::Generated(generator, [&generator] { generator.generatePdf(); });
        }
        // The diagrams of the run go, as in the running program.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        malloc_trim(0);
        const double afterReport = AnalysisBenchmarks::ResidentMiB();
        if (setup->removeReports() != 1) {
            state.SkipWithError("no PDF written");
            return;
        }
        state.counters["analysed_per_shot_mib"] = (afterAnalysis - before) / shots;
        state.counters["reported_per_shot_mib"] = (afterReport - before) / shots;
        state.counters["report_adds_per_shot_mib"] = (afterReport - afterAnalysis) / shots;
        state.counters["reported_growth_mib"] = afterReport - before;
    }
}
BENCHMARK(BM_AnalysedReportedTestResidentPerShot)
    ->Arg(20)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// The operator's road through the program (bin/Ostrel with the road's driver preloaded, as
// SuiteRoadTests starts it) over a closed three-core test of real-size shots: the test selection,
// the analysis' measurements and overview pages, the discharges located and the report.
constexpr int cRoadStartMs = 60000;
// The analysis, the location and the report of 1,000 real-size shots each end within this.
constexpr int cRoadWorkMs = 1800000;
const QString cRoadDataFolder = QStringLiteral("/Documents/Ulvo/DAC Measurements/Bench");

// A measurement file of that many shots, written once a process and kept for every row and
// repetition that asks for it; what it took.
struct RoadShotFile
{
    QString path;
    double writeSeconds = 0.0;
    double mib = 0.0;
};

// The folder of the files and of the program's homes: on the disk of the system's temporary
// folder (TMPDIR), so that a home links the file in.
const QTemporaryDir &RoadFolder()
{
    static const QTemporaryDir folder;
    return folder;
}

const RoadShotFile &RoadShotFileOf(const int shots)
{
    static QMap<int, RoadShotFile> files;
    auto found = files.find(shots);
    if (found == files.end()) {
        RoadShotFile made;
        QElapsedTimer took;
        took.start();
        made.path = AnalysisBenchmarks::WriteRealSizeShotFile(RoadFolder().path(), shots,
                                                              ReportBenchmarkThreeCoreTest);
        made.writeSeconds = took.elapsed() / 1000.0;
        made.mib = QFileInfo(made.path).size() / 1048576.0;
        found = files.insert(shots, made);
    }
    return found.value();
}

// A field of /proc/<process>/status in MiB ("VmRSS", "VmHWM"); -1 when it cannot be read.
double RoadProcessMiB(const qint64 process, const char *field)
{
    const QByteArray kib = Testing::ProcessStatusField(process, field);
    return kib.isNull() ? -1 : kib.toDouble() / 1024.0;
}

// The program's run over the test, as the road drives it; the failure, or empty.
class RoadRun
{
public:
    explicit RoadRun(SuiteRoad::RoadProgram &program) : m_program(program), m_road(program) {}

    // The test browser, until it lists the file.
    QString findFile(QString *file)
    {
        return m_road.findMeasurementFile(QStringLiteral("test selection"), file);
    }

    // The file picked in the test browser, and the first test it lists.
    QString pickTest(const QString &file)
    {
        return m_road.pickFirstTest(QStringLiteral("test selection"), file, cRoadWorkMs);
    }

    // Start Analysis; the measurements page until it lists every shot, then each shot picked in
    // turn, as the road does, until its analysed voltage and its frequency are shown (the list
    // shows the shots before their analysis ends); the overview until it counts them. How many
    // were shown, and the time of that walk.
    QString analyse(const int shots, int *walked, double *walkSeconds)
    {
        const QString stage = QStringLiteral("analysis");
        QString failure = m_road.click(stage, named("btnStartAnalysis"));
        if (failure.isEmpty())
            failure = m_road.click(stage, named("btnShots"));
        if (!failure.isEmpty())
            return failure;
        QStringList rows;
        if (!Testing::WaitUntil(
                [&] {
                    rows = m_program.rows(named("listShots"))
                               .filter(QRegularExpression(QStringLiteral("^#\\d+ ")));
                    return rows.size() >= shots;
                },
                cRoadWorkMs))
            return m_road.stop(
                stage,
                QStringLiteral("the shot list holds %1 of %2 shots").arg(rows.size()).arg(shots));
        QElapsedTimer walk;
        walk.start();
        failure = m_road.showShots(stage, rows, [&](int) { ++*walked; });
        if (!failure.isEmpty())
            return failure;
        *walkSeconds = walk.elapsed() / 1000.0;
        failure = m_road.click(stage, named("btnOverview"));
        if (!failure.isEmpty())
            return failure;
        const auto counted = [&] {
            const QList<SuiteRoad::RoadWidget> widgets = m_program.widgets();
            for (int index = 0; index + 1 < widgets.size(); ++index) {
                if (widgets.at(index).className == QLatin1String("QLabel") &&
                    widgets.at(index).text == QLatin1String("Measurements"))
                    return widgets.at(index + 1).text.toInt() == shots;
            }
            return false;
        };
        return Testing::WaitUntil(counted, cRoadWorkMs)
                   ? QString()
                   : m_road.stop(stage,
                                 QStringLiteral("the overview does not count %1 shots").arg(shots));
    }

    // The pattern, the reflections and their search over every shot, until the program's work
    // ended; the located discharges listed.
    QString locate(const qint64 process, int *located)
    {
        const QString stage = QStringLiteral("location");
        const QString failure = m_road.searchReflections(stage);
        if (!failure.isEmpty())
            return failure;
        if (!SuiteRoad::RoadProgramSettled(process, cRoadWorkMs))
            return m_road.stop(stage, QStringLiteral("the search did not end"));
        *located = m_program.rows(named("listReflectionWindows"))
                       .filter(QStringLiteral("Location:"))
                       .size();
        return QString();
    }

    // The report editor and Generate, until its PDF is written below the home.
    QString report(const QString &home)
    {
        return m_road.generateReport(QStringLiteral("report"), home, cRoadWorkMs);
    }

    // Closes the main window, each question answered with the button that closes.
    void close() { m_road.close(cRoadStartMs); }

private:
    static QString named(const char *name) { return SuiteRoadTests::Named(QLatin1String(name)); }

    SuiteRoad::RoadProgram &m_program;
    SuiteRoadTests::Road m_road;
};

// /<shots>: the program started in a fresh home whose data folder holds a closed three-core
// test of that many real-size shots (1,000,000 samples a channel at 10 MHz, written as the data
// request stores them), driven through the operator's road: the test browser with the test
// picked, Start Analysis, the measurements page until every shot is listed, each shot shown in
// turn (shots_shown of them), the overview, the pattern and the reflections' search over
// every shot, the report generated to PDF. The program's VmRSS, each once its work ended: the test
// browser shown, the file not yet picked (browser_mib), the test picked (picked_mib), analysed
// (analysed_mib), its discharges searched (located_mib) and after the report (after_mib);
// per_shot_mib is after over browser by the shots, analysis_per_shot_mib after over picked, the
// rows' slope what a shot costs; after_anon_mib and after_file_mib split after_mib into the heap's
// pages and the mapped files' (RssAnon, RssFile). peak_mib: the program's VmHWM. The times of the
// analysis (Start Analysis until the overview counts the shots; shots_walk_s of it the walk over
// the shots), the location (until the program's work ended) and the report; the file's writing and
// size, once a process.
void BM_OperatorRoadTestResidentPerShot(benchmark::State &state)
{
    if (!ReportBenchmarkTest()) {
        state.SkipWithError("the test could not be set up");
        return;
    }
    const int shots = int(state.range(0));
    const RoadShotFile &file = RoadShotFileOf(shots);
    if (file.path.isEmpty()) {
        state.SkipWithError("no measurement file");
        return;
    }
    for (auto _ : state) {
        const QTemporaryDir home(RoadFolder().path() + QStringLiteral("/home-XXXXXX"));
        const QString data = home.path() + cRoadDataFolder;
        // Linked, not copied: the file of 1,000 shots is gigabytes.
        if (!QDir().mkpath(data) ||
            ::link(QFile::encodeName(file.path).constData(),
                   QFile::encodeName(data + QStringLiteral("/bench.tdac")).constData()) != 0) {
            state.SkipWithError("the file could not be linked into the program's home");
            return;
        }
        const QString output =
            Testing::BuildPath(QStringLiteral("test-output/PellwickReportGeneratorBenchmarks"));
        QDir().mkpath(output);
        SuiteRoad::RoadProgram program(home.path(), output, QStringLiteral("road-%1").arg(shots));
        const qint64 process = program.child().processId();
        if (!program.waitForReady(cRoadStartMs)) {
            state.SkipWithError("the program did not start");
            return;
        }
        RoadRun run(program);
        QElapsedTimer clock;
        QString listed;
        QString failure = run.findFile(&listed);
        // A stage once the program's work before it has ended (unless it ended with the stage
        // before), its resident size read then, and the clock started.
        const auto stage = [&](const char *settled, double *resident,
                               const std::function<QString()> &step) {
            if (settled && failure.isEmpty() &&
                !SuiteRoad::RoadProgramSettled(process, cRoadWorkMs))
                failure = QStringLiteral("the program did not settle ") + QLatin1String(settled);
            if (failure.isEmpty()) {
                *resident = RoadProcessMiB(process, "VmRSS");
                clock.start();
                failure = step();
            }
        };
        double start = 0.0;
        double before = 0.0;
        double analysed = 0.0;
        double afterLocation = 0.0;
        double walk = 0.0;
        int walked = 0;
        int located = 0;
        stage("with the test browser shown", &start, [&] { return run.pickTest(listed); });
        stage("with the test picked", &before, [&] { return run.analyse(shots, &walked, &walk); });
        const double analysis = clock.elapsed() / 1000.0;
        stage("after the analysis", &analysed, [&] { return run.locate(process, &located); });
        const double location = clock.elapsed() / 1000.0;
        // The location ends once the program's work has ended.
        stage(nullptr, &afterLocation, [&] { return run.report(home.path()); });
        if (failure.isEmpty() && !SuiteRoad::RoadProgramSettled(process, cRoadWorkMs))
            failure = QStringLiteral("the program did not settle after the report");
        const double report = clock.elapsed() / 1000.0;
        const double after = RoadProcessMiB(process, "VmRSS");
        const double afterAnonymous = RoadProcessMiB(process, "RssAnon");
        const double afterFile = RoadProcessMiB(process, "RssFile");
        const double peak = RoadProcessMiB(process, "VmHWM");
        run.close();
        if (!failure.isEmpty()) {
            state.SkipWithError(failure.toUtf8().constData());
            return;
        }
        state.counters["browser_mib"] = start;
        state.counters["picked_mib"] = before;
        state.counters["analysed_mib"] = analysed;
        state.counters["located_mib"] = afterLocation;
        state.counters["after_mib"] = after;
        state.counters["after_anon_mib"] = afterAnonymous;
        state.counters["after_file_mib"] = afterFile;
        state.counters["per_shot_mib"] = (after - start) / shots;
        state.counters["analysis_per_shot_mib"] = (after - before) / shots;
        state.counters["peak_mib"] = peak;
        state.counters["analysis_s"] = analysis;
        state.counters["shots_walk_s"] = walk;
        state.counters["shots_shown"] = walked;
        state.counters["location_s"] = location;
        state.counters["report_s"] = report;
        state.counters["located"] = located;
        state.counters["file_mib"] = file.mib;
        state.counters["file_write_s"] = file.writeSeconds;
    }
}
BENCHMARK(BM_OperatorRoadTestResidentPerShot)
    ->Arg(10)
    ->Arg(30)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace
} // namespace ReportGeneratorBenchmarks

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (auto *setup = ReportGeneratorBenchmarks::ReportBenchmarkTest()) {
        setup->release();
        delete setup;
    }
    Utilities::UnloadCoreLibrary();
    benchmark::Shutdown();
    return 0;
}
