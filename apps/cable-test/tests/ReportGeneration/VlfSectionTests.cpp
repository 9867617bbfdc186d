// The VLF test result and VLF pattern test result sections of a report on an opened VLF test.
#include "ReportSectionTestSupport.h"

#include <ReportGeneration/Generators/VlfAnalysisSectionGenerator.h>
#include <ReportGeneration/Generators/VlfPatternTestResultSectionGenerator.h>

#include <QUuid>

namespace ReportSectionTests {
namespace {

using ReportGeneration::Generators::VlfAnalysisSectionGenerator;
using ReportGeneration::Generators::VlfPatternTestResultSectionGenerator;

// Checks how two report sections turn an opened VLF test into rows of plots. The result section
// draws nothing itself: it shows the diagrams that a provider has registered with its information
// source, so a test registers them before generate(). The pattern section creates a rising and a
// falling diagram of its own in each run, and writes the ruler positions of the phase bands as a
// text beside its row. The rulers and the viewed core are instance values of the analysis, so they
// are stored after open() and before the run that reads them.
class VlfSectionTest : public ReportSectionTest
{
protected:
    // Stores the band rulers of the analysis: band 1 first and second, band 2 first and second.
    void setRulers(const double (&rulers)[4])
    {
        // Index / 2 picks the band and index % 2 the ruler: index 2, the third value, becomes the
        // first ruler of phase_band_2.
        const char *keys[] = {"first_ruler_pos", "second_ruler_pos"};
        for (int index = 0; index < 4; ++index)
            setInstanceValue(
                {"phase_bands", index < 2 ? "phase_band_1" : "phase_band_2", keys[index % 2]},
                rulers[index]);
    }
    // A diagram of the module standing in for one of the overview's.
    Shared::Diagrams::Interfaces::DiagramInterfacePtr overviewDiagram()
    {
        // A new uuid for each call makes the diagrams separate instances with plots of their own,
        // so a test can tell which one ended up in which row.
        return recorder->createDiagram(nullptr,
                                       QStringLiteral("DrelmDacResultsDetailsDiagramFrequency"),
                                       QUuid::createUuid().toString(), {});
    }
};

TEST_F(VlfSectionTest, RowsFollowTheOverviewDiagramsThatAreRegistered)
{
    ASSERT_NO_FATAL_FAILURE(loadViewsModule());
    open(QStringLiteral("vlf_mode"), TestCable(500.0));
    const auto overview = overviewDiagram();
    const auto details = overviewDiagram();
    ASSERT_TRUE(overview && details);
    const QString overviewCaption = QStringLiteral("Complete measurement overview");
    const QString detailsCaption = QStringLiteral("Detailed measurement values");
    // Each caption belongs to one diagram, and a diagram that is not registered loses its row
    // without leaving a gap. With none registered the section still succeeds, with no rows.
    const struct
    {
        bool withOverview;
        bool withDetails;
        QStringList captions;
    } cases[] = {{true, true, {overviewCaption, detailsCaption}},
                 {false, true, {detailsCaption}},
                 {false, false, {}}};
    for (const auto &row : cases) {
        SCOPED_TRACE(row.captions.join(',').toStdString());
        // A new information source for each row, since providers added for an earlier one would
        // otherwise still deliver their diagrams.
        ReportInformationSource information(context, name);
        ReportInformationSource::Diagrams registered;
        if (row.withOverview)
            registered.insert(QStringLiteral("DacVlfOverviewDiagram"), overview);
        if (row.withDetails)
            registered.insert(QStringLiteral("DacVlfDetailsDiagram"), details);
        // The map is captured by copy, so the provider does not depend on the local variable.
        information.addDiagramProvider([registered] { return registered; });
        // Fetches the diagrams from the provider. Without this call before generate() the section
        // would have none to show.
        information.updateDiagramsAndWidgets();
        NCReport rowReport;
        VlfAnalysisSectionGenerator section(&rowReport, &information,
                                            QStringLiteral("vlfTestResult"), nullptr);
        ASSERT_TRUE(section.generate());
        EXPECT_EQ(dataSourceOf(section)->id(), QStringLiteral("vlfTestResultDS"));
        EXPECT_EQ(textsOf(section, QStringLiteral("vlfTestResultDescription")), row.captions);
        const auto plots = plotsOf(section, QStringLiteral("vlfTestResultPlot"));
        // Fatal, because the checks below take the first and last plot and rely on one plot per
        // caption.
        ASSERT_EQ(plots.size(), row.captions.size());
        if (!plots.isEmpty()) {
            // The details come last whenever there is a row. With the details alone, first and
            // last are the same plot.
            EXPECT_EQ(plots.last(), details->getPlot());
            EXPECT_EQ(plots.first(), row.withOverview ? overview->getPlot() : details->getPlot());
        }
    }
}

TEST_F(VlfSectionTest, PatternRowHoldsBothEdgesOfOneInstanceAndTheAnalysisAreas)
{
    ASSERT_NO_FATAL_FAILURE(loadViewsModule());
    open(QStringLiteral("vlf_mode"), TestCable(500.0, 3));
    // Band 1 runs from 0 to 90 and band 2 from 180 to 270, as the text at the end repeats.
    setRulers({0.0, 90.0, 180.0, 270.0});
    setInstanceValue({"cable_core_name"}, QStringLiteral("L2"));
    VlfPatternTestResultSectionGenerator section(&report, informationSource(),
                                                 QStringLiteral("vlfPatternTestResult"), nullptr);
    QStringList instances;
    // Two runs of one section: within a run both edges share an instance id, and the second run
    // has to use a new one.
    for (int generation = 0; generation < 2; ++generation) {
        ASSERT_TRUE(section.generate());
        const DiagramCreation rising = lastCreation(QStringLiteral("DrelmVlfRisingPatternDiagram"));
        const DiagramCreation falling =
            lastCreation(QStringLiteral("DrelmVlfFallingPatternDiagram"));
        EXPECT_EQ(rising.instanceId, falling.instanceId);
        instances << rising.instanceId;
        EXPECT_EQ(rising.placeholders.value("%TESTUUID%"), information.getTestUuid());
        EXPECT_EQ(rising.placeholders.value("%PHASEBANDBASEPATH%"), instancePath({"phase_bands"}));
        EXPECT_EQ(rising.placeholders.value("%SYMBOL_SIZE%"), "2.0");
    }
    EXPECT_NE(instances.first(), instances.last());
    EXPECT_EQ(dataSourceOf(section)->id(), QStringLiteral("vlfPatternTestResultDS"));
    EXPECT_EQ(textsOf(section, QStringLiteral("vlfPatternTestResultPhase")),
              QStringList{QStringLiteral("L2")});
    // After two runs there is still one plot for each edge, so the second run has replaced the row
    // and not added to it.
    const auto rising = plotsOf(section, QStringLiteral("vlfPatternTestResultRisingEdge"));
    const auto falling = plotsOf(section, QStringLiteral("vlfPatternTestResultFallingEdge"));
    ASSERT_EQ(rising.size(), 1);
    ASSERT_EQ(falling.size(), 1);
    EXPECT_TRUE(rising.first() && falling.first() && rising.first() != falling.first());
    // Starts as true, so that the false below can only come from the call. The columns are phase,
    // rising and falling edge, which makes 3 the first invalid index.
    bool ok = true;
    EXPECT_FALSE(dataSourceOf(section)->value(3, &ok).isValid());
    EXPECT_FALSE(ok);
    EXPECT_EQ(report.parameter(QStringLiteral("vlfPatternTestResultRegionsOfInterest")).toString(),
              QString::fromUtf8("Analysis area from 0° to 90° and from 180° to 270°"));
}

TEST_F(VlfSectionTest, MissingFallingSpecificationDropsThePatternRowButKeepsTheAreas)
{
    // Leaves the falling pattern without a specification, so its diagram cannot be created.
    ASSERT_NO_FATAL_FAILURE(loadModuleWithout({QStringLiteral("VlfPattern.diagram")},
                                              QStringLiteral("DrelmVlfFallingPatternDiagram")));
    open(QStringLiteral("vlf_mode"), TestCable(500.0));
    VlfPatternTestResultSectionGenerator section(&report, informationSource(),
                                                 QStringLiteral("vlfPatternTestResult"), nullptr);
    ASSERT_TRUE(section.generate());
    // The row needs both edges; with one missing it is dropped whole, and generate() still reports
    // success.
    EXPECT_EQ(dataSourceOf(section)->rowCount(), 0);
    // No rulers were stored in this test, so all four positions read as 0. The areas do not depend
    // on the diagrams and are written all the same.
    EXPECT_EQ(report.parameter(QStringLiteral("vlfPatternTestResultRegionsOfInterest")).toString(),
              QString::fromUtf8("Analysis area from 0° to 0° and from 0° to 0°"));
}

} // namespace
} // namespace ReportSectionTests
