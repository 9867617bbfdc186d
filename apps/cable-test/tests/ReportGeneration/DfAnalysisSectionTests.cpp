// The DF analysis, conclusion and appendix sections of a report on an opened test.
#include "ReportSectionTestSupport.h"

#include <ReportGeneration/AbstractSectionGeneratorEditorFormWidget.h>
#include <ReportGeneration/Generators/AppendixSectionGenerator.h>
#include <ReportGeneration/Generators/ConclusionSectionGenerator.h>
#include <ReportGeneration/Generators/DFAnalysisSectionGenerator.h>
#include <RichTextEditor/MRichTextEdit.h>

#include <Testing/LogCapture.h>

#include <QTextEdit>

namespace ReportSectionTests {
namespace {

using ReportGeneration::Generators::AppendixSectionGenerator;
using ReportGeneration::Generators::ConclusionSectionGenerator;
using ReportGeneration::Generators::DFAnalysisSectionGenerator;

// The phase is the outer loop, and callers compare the whole list, so the order counts. For L1 and
// L2 it gives eight captions: the first is "Frequency for Phase L1", the fifth "Frequency for
// Phase L2".
QStringList DfCaptions(const QStringList &phases)
{
    QStringList captions;
    for (const QString &phase : phases)
        for (const char *kind :
             {"Frequency for Phase ", "Capacitance for Phase ", "Damping Factor for Phase ",
              "Approx. Tan delta (Cable) for Phase "})
            captions << QString::fromLatin1(kind) + phase;
    return captions;
}

// A minimal report whose single detail repeats per row of dfAnalysisDS, the id that the section's
// data source must carry. The caption takes 0 to 6 and the graph 7 to 47, so both fit into the
// detail height of 50.
QByteArray DfTemplate()
{
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "<NCReport version=\"2.12.2\" name=\"Df\" type=\"report\"><options/>"
        "<datasources><datasource id=\"dfAnalysisDS\" type=\"custom\" source=\"static\">"
        "dfAnalysisDS</datasource></datasources><variables/>"
        "<pageheader height=\"5\"/><pagefooter height=\"5\"/><reportheader height=\"0\"/>"
        "<details><detail id=\"Df\" datasource=\"dfAnalysisDS\" height=\"50\"><items>"
        "<field resource=\"datasource\" posX=\"0\" posY=\"0\" width=\"150\" height=\"6\">"
        "dfAnalysisSectionDescription</field><graph classID=\"dfAnalysisPlotRenderer\" "
        "posX=\"0\" posY=\"7\" width=\"150\" height=\"40\"/></items>"
        "<groups><group id=\"Group0\" groupExp=\"\"><groupheader height=\"0\"/>"
        "<groupfooter height=\"0\"/></group></groups></detail></details></NCReport>");
}

using DfAnalysisSectionTest = ReportSectionTest;

// Four rows for each phase of the cable, phase by phase, whichever phases a shot was fired on.
TEST_F(DfAnalysisSectionTest, FourRowsPerPhaseOfTheCablePhaseByPhase)
{
    // Without the module the section still generates but has no rows, as a later test shows. The
    // macro is needed because a fatal failure inside a helper would otherwise end only the helper.
    ASSERT_NO_FATAL_FAILURE(loadViewsModule());
    const struct
    {
        // In these cases 0 yields the single phase L1 and 3 yields L1, L2 and L3.
        int topology;
        // The cores the shots are fired on, given out of order, repeated, incomplete or with an
        // empty name, none of which may change the expected phases.
        QStringList measured;
        QStringList phases;
    } cases[] = {{0, {"L1"}, {"L1"}},
                 {0, {""}, {"L1"}},
                 {3, {"L3", "L1", "L2"}, {"L1", "L2", "L3"}},
                 {3, {"L3", "L1", "L3"}, {"L1", "L2", "L3"}},
                 {3, {"L1"}, {"L1", "L2", "L3"}}};
    for (const auto &row : cases) {
        SCOPED_TRACE(row.topology);
        SCOPED_TRACE(row.measured.join(' ').toStdString());
        // Each row gets a fresh name and gives up the previous source before opening, so the cases
        // do not share one test.
        name = Testing::UniqueName(QStringLiteral("analysis"));
        source.reset();
        open(QStringLiteral("dac_mode"), TestCable(500.0, row.topology),
             ShotsOnCores(row.measured));
        DFAnalysisSectionGenerator section(&report, informationSource(),
                                           QStringLiteral("dfAnalysis"), nullptr);
        ASSERT_TRUE(section.generate());
        EXPECT_EQ(dataSourceOf(section)->id(), QStringLiteral("dfAnalysisDS"));
        EXPECT_EQ(textsOf(section, QStringLiteral("dfAnalysisSectionDescription")),
                  DfCaptions(row.phases));
        const auto plots = plotsOf(section, QStringLiteral("dfAnalysisPlot"));
        // One plot per caption: 4 for a single phase, 12 for three. The assertion also guards the
        // first() and last() calls below, which need a list that is not empty.
        ASSERT_EQ(plots.size(), row.phases.size() * 4);
        EXPECT_TRUE(plots.first() && plots.first() != plots.last());
        // Qt fills a plain child widget with its window colour only when autoFillBackground is
        // set, so the white palette and the flag are checked together.
        EXPECT_EQ(plots.first()->palette().color(QPalette::Window), QColor(Qt::white));
        EXPECT_TRUE(plots.first()->autoFillBackground());

        // Tan delta is the last kind within a phase, so the newest creation belongs to the last
        // phase of the cable. In the fifth case that is L3, although only L1 was measured.
        const DiagramCreation creation = lastCreation(
            QStringLiteral("DrelmDacResultsDetailsDiagramTanDelta") + row.phases.last());
        EXPECT_EQ(creation.placeholders.value("%NAME_ID%"),
                  analysis->getMonitoredEntry(QStringLiteral("test_summary"))->getName());
        EXPECT_EQ(creation.placeholders.value("%DETAILS_DIAGRAM_SYMBOL_WIDTH%"), "6.0");
        // The key here is no %NAME% marker but a piece of the definition's own text, which is
        // swapped to turn direct refresh off.
        EXPECT_EQ(creation.placeholders.value("\"direct_refresh\": true"),
                  "\"direct_refresh\": false");
    }
}

TEST_F(DfAnalysisSectionTest, PlotsLiveUntilTheNextGenerationAndReachThePdfInOrder)
{
    ASSERT_NO_FATAL_FAILURE(loadViewsModule());
    open(QStringLiteral("dac_mode"), TestCable(500.0), ShotsOnCores({"L1"}));
    ASSERT_NO_FATAL_FAILURE(useTemplate(DfTemplate()));
    DFAnalysisSectionGenerator section(&report, informationSource(), QStringLiteral("dfAnalysis"),
                                       nullptr);
    ASSERT_TRUE(section.generate());
    // These handles turn null when their widget is deleted. The same list can therefore show first
    // that the diagrams are alive and later that they are gone.
    const auto first = plotsOf(section, QStringLiteral("dfAnalysisPlot"));
    ASSERT_EQ(first.size(), 4);
    // Control back in the event loop: the section still holds its diagrams.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const auto &plot : first)
        EXPECT_TRUE(plot);

    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("df.pdf"));
    ASSERT_TRUE(report.runReportToPDF(pdf)) << report.lastErrorMsg().toStdString();
    const QString text = PdfText(pdf);
    // Order matters here: the captions must appear in the PDF text in the sequence of the rows.
    EXPECT_TRUE(InOrder(text, DfCaptions({"L1"}))) << text.toStdString();
    // Neither the captions nor the template contain this text, so finding it shows that the
    // diagrams themselves were drawn into the PDF.
    EXPECT_TRUE(text.contains(QStringLiteral("U/U0"))) << text.toStdString();

    // The next generation lets the earlier diagrams go.
    ASSERT_TRUE(section.generate());
    // Objects given to deleteLater() die only when their deferred delete event is handled. No
    // event loop runs at this point, so the test delivers these events itself before looking at
    // the old handles.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const auto &plot : first)
        EXPECT_FALSE(plot);
    // Still 4 and not 8: a new generation replaces the rows instead of adding to them.
    EXPECT_EQ(plotsOf(section, QStringLiteral("dfAnalysisPlot")).size(), 4);
}

TEST_F(DfAnalysisSectionTest, WithoutTestSummaryTheDetailFailsWithTheWarning)
{
    ASSERT_NO_FATAL_FAILURE(loadViewsModule());
    open(QStringLiteral("dac_mode"), TestCable(500.0));
    // Changed only after the test was opened, so the section is asked about a name for which no
    // test exists.
    name = Testing::UniqueName(QStringLiteral("unknown"));
    DFAnalysisSectionGenerator section(&report, informationSource(), QStringLiteral("dfAnalysis"),
                                       nullptr);
    // Must exist before generate() runs, or the warning would be missed.
    Testing::LogCapture capture;
    EXPECT_FALSE(section.generate());
    QStringList texts;
    for (const auto &message : capture.messages())
        texts << message.text;
    // The list looks for an equal entry, not a part of one, so the message has to end right after
    // the colon and space.
    EXPECT_TRUE(texts.contains(QStringLiteral(
        "AbstractSectionGenerator::generate() - section dfAnalysis detail generation failed: ")))
        << texts.join('\n').toStdString();
    EXPECT_EQ(dataSourceOf(section)->rowCount(), 0);
    // An invalid value means the parameter was never set: a failed detail leaves no comment in the
    // report either.
    EXPECT_FALSE(report.parameter(QStringLiteral("dfAnalysisComment")).isValid());
}

// The views module is left out on purpose. generate() still returns true with no rows, and the
// failure appears only when the report is run and finds its data source empty.
TEST_F(DfAnalysisSectionTest, WithoutDiagramModuleNoRowsAndTheReportNamesTheEmptySource)
{
    open(QStringLiteral("dac_mode"), TestCable(500.0));
    ASSERT_NO_FATAL_FAILURE(useTemplate(DfTemplate()));
    DFAnalysisSectionGenerator section(&report, informationSource(), QStringLiteral("dfAnalysis"),
                                       nullptr);
    ASSERT_TRUE(section.generate());
    EXPECT_EQ(dataSourceOf(section)->rowCount(), 0);
    QTemporaryDir folder;
    EXPECT_FALSE(report.runReportToPDF(folder.filePath(QStringLiteral("df.pdf"))));
    EXPECT_TRUE(report.lastErrorMsg().contains(QStringLiteral("No data in dfAnalysis datasource")))
        << report.lastErrorMsg().toStdString();
}

TEST_F(DfAnalysisSectionTest, AppendixAddsItsTextsAndOneRowWithoutPlotAndNoComment)
{
    // No information source is passed, so the appendix has to manage without an opened test.
    AppendixSectionGenerator section(&report, nullptr, QStringLiteral("appendix"), nullptr);
    auto *page = qobject_cast<ReportGeneration::AbstractSectionGeneratorEditorFormWidget *>(
        section.getEditorWidget());
    ASSERT_TRUE(page);
    // Typed so that the comment check further down means something: the remark must not reach the
    // report.
    page->getEditor()->setHtml(QStringLiteral("<p>typed remark</p>"));
    ASSERT_TRUE(section.generate());
    ASSERT_TRUE(section.generate()); // a second generation keeps one row

    const QString start = QStringLiteral(
        "The reference critical partial discharge of typical crosslinked polyethylene (XLPE) and "
        "oil paper insulated (PILC) cables depending on service age is listed here as reference.");
    const struct
    {
        // Appended to "appendix" to form the parameter name, with dots and slashes kept:
        // "T4.1/5.1" is read as "appendixT4.1/5.1".
        const char *suffix;
        QString text;
    } texts[] = {
        {"StartCaption", "Recommendations for test results (10-35KV distribution cable)"},
        {"Start", start},
        {"XpleCaption", "Crosslinked Polyethylene (XLPE)"},
        {"PilcCaption", "Oil Paper Insulated (PILC)"},
        {"T1.3", "Reference critical value"},
        {"T4.1/5.1", "Joint (XLPE-XLPE)"},
        {"T8.1/9.1", "Joint (XLPE-PILC)"},
        {"T10.1/11.1", "Cable Terminal"},
        {"T11.2", "More than 1 years"},
    };
    for (const auto &row : texts)
        EXPECT_EQ(report.parameter(QStringLiteral("appendix") + row.suffix).toString(), row.text)
            << row.suffix;
    // The expected part spans a <br>, so the line break inside the long text is checked along with
    // the words.
    EXPECT_TRUE(report.parameter(QStringLiteral("appendixXple1"))
                    .toString()
                    .contains(QStringLiteral(
                        "3000pC are detected, should be timely replaced.<br>The cable lines")));
    EXPECT_TRUE(report.parameter(QStringLiteral("appendixPilc1"))
                    .toString()
                    .endsWith(QStringLiteral("when the terminal exceeds 5000pC.")));
    // A null and an empty QString compare equal, so this holds whether the parameter is empty or
    // was never set.
    EXPECT_EQ(report.parameter(QStringLiteral("appendixComment")).toString(), QString());

    NCReportDataSource *rows = dataSourceOf(section);
    EXPECT_EQ(rows->id(), QStringLiteral("appendixDS"));
    ASSERT_EQ(rows->rowCount(), 1);
    // The data source has to stand on a row before value() can be read from it.
    ASSERT_TRUE(rows->seek(0));
    EXPECT_EQ(rows->value(QStringLiteral("appendixDescription")).toString(), start);
    // Starts as true so that the false expected below can only come from the value() call. The row
    // has a description but no plot column to read.
    bool ok = true;
    EXPECT_FALSE(rows->value(QStringLiteral("appendixPlot"), &ok).isValid());
    EXPECT_FALSE(ok);
    EXPECT_EQ(section.getTitle(), QStringLiteral("Appendix"));
}

// The conclusion hands its comment and nothing else, also when it is empty.
TEST_F(DfAnalysisSectionTest, ConclusionHandsOnlyItsComment)
{
    ConclusionSectionGenerator section(&report, nullptr, QStringLiteral("conclusion"), nullptr);
    auto *page = qobject_cast<ReportGeneration::AbstractSectionGeneratorEditorFormWidget *>(
        section.getEditorWidget());
    ASSERT_TRUE(page);
    page->getEditor()->setHtml(QStringLiteral("<p>cable <b>fine</b></p>"));
    ASSERT_TRUE(section.generate());
    // Compared with the page's own HTML, because the rich text editor rewrites what setHtml() was
    // given. The check for "fine" rules out that both sides are merely empty.
    EXPECT_EQ(report.parameter(QStringLiteral("conclusionComment")).toString(),
              page->getCommentHtml());
    EXPECT_TRUE(page->getCommentHtml().contains(QStringLiteral("fine")));
    // No data source at all, unlike the appendix, which brings one with a single row.
    EXPECT_EQ(dataSourceOf(section), nullptr);
    EXPECT_EQ(section.getTitle(), QStringLiteral("Conclusion"));

    page->getEditor()->setHtml(QStringLiteral("<p> </p>"));
    ASSERT_TRUE(section.generate());
    // With only a blank typed, the parameter must still be set. Validity is what counts here, in
    // contrast to the failed DF section, where the comment stays invalid.
    EXPECT_TRUE(report.parameter(QStringLiteral("conclusionComment")).isValid());
    EXPECT_EQ(dataSourceOf(section), nullptr);
}

} // namespace
} // namespace ReportSectionTests
