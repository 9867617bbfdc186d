// A three-core single-side report of an opened test to PDF, with the diagram module loaded, against
// QwtPlotRenderer drawing the same plots alone, one a page, into a PDF. The report's plots are the
// ones its sections hold after a run. The generator and the plots need a QApplication: this file
// brings its own main, which the linker takes in place of the benchmark library's.
#include "../tests/ReportGeneration/ReportGeneratorTestSupport.h"
#include "MeasurementFileSupport.h"

#include <ReportGeneration/Generators/ReportGenerator.h>
#include <ReportGeneration/ReportInformationSource.h>

#include <CommonDRELM/Entries/Test/ConfigurationV1.h>

#include <Testing/EventLoopStall.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>

#include <qwt_plot.h>
#include <qwt_plot_renderer.h>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <memory>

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
