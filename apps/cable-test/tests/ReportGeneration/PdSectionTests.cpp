// The PD test result and PD location mapping sections of a report on an opened DAC test.
#include "ReportSectionTestSupport.h"

#include <ReportGeneration/Generators/PDLocationMappingSectionGenerator.h>
#include <ReportGeneration/Generators/PDTestResultSectionGenerator.h>
#include <ReportGeneration/Generators/PDTestResultSectionSupport.h>

#include <Shared/Diagrams/DiagramEnumerations.h>

namespace ReportSectionTests {
namespace {

using ReportGeneration::Generators::PDLocationMappingSectionGenerator;
using ReportGeneration::Generators::PDTestResultSectionGenerator;

// Adds to the section fixture a read of one diagram instance's stored axis attribute. The location
// test uses it twice: for the value while the section lives, and for its absence once the section
// is destroyed.
class PdSectionTest : public ReportSectionTest
{
protected:
    // The bottom axis maximum of the diagram instance; invalid when there is none.
    QVariant axisMaximum(const DiagramCreation &creation) const
    {
        // The path holds both the specification id and the instance id, so two diagrams made from
        // the same specification are told apart.
        const QString path = modulesPath(
            {"diagrams", "instances", creation.specificationId, creation.instanceId, "axes",
             Shared::Diagrams::ConvertAxisIdentificationToString(QwtPlot::xBottom), "maximum"});
        // Existence is asked first because a missing attribute has to stay distinguishable from a
        // stored 0: callers test isValid() on the result.
        return PellwickTests::Exists(path) ? PellwickTests::Read(path) : QVariant();
    }
};

// The remainder keeps the sign of the ruler, as C++ remainders do: 370 reads as 10 and -400 as
// -40, while -30 stays -30 and is not turned into 330.
TEST_F(PdSectionTest, PatternRowIsTheSelectedCoreAndTheAreasAreTheRulersModulo360)
{
    ASSERT_NO_FATAL_FAILURE(loadViewsModule());
    open(QStringLiteral("dac_mode"), TestCable(500.0, 3));
    // The cable has three phases, but the pattern section prints one row, for the core stored
    // here; the value must be in place before generate() reads it.
    setInstanceValue({"cable_core_name"}, QStringLiteral("L2"));
    PDTestResultSectionGenerator section(&report, informationSource(),
                                         QStringLiteral("pdTestResult"), nullptr);
    const struct
    {
        // In the order first and second ruler of band 1, then first and second ruler of band 2,
        // which is also the order in the printed text.
        double rulers[4];
        const char *text;
    } cases[] = {
        {{10.0, 80.0, 190.0, 260.0}, "Analysis area from 10° to 80° and from 190° to 260°"},
        {{370.0, -30.0, -400.0, 0.0}, "Analysis area from 10° to -30° and from -40° to 0°"},
    };
    const char *keys[] = {"first_ruler_pos", "second_ruler_pos"};
    for (const auto &row : cases) {
        // Index 0 and 1 go to phase_band_1, 2 and 3 to phase_band_2, and the remainder by 2 picks
        // the ruler. In the first case index 3 stores 260 as the second ruler of phase_band_2.
        for (int index = 0; index < 4; ++index)
            setInstanceValue(
                {"phase_bands", index < 2 ? "phase_band_1" : "phase_band_2", keys[index % 2]},
                row.rulers[index]);
        // The same section generates once per case, so a second run has to read the rulers anew
        // and overwrite the report parameter. The single L2 row expected after the loop also shows
        // that rows do not pile up over the runs.
        ASSERT_TRUE(section.generate());
        EXPECT_EQ(report.parameter(QStringLiteral("pdTestResultRegionsOfInterest")).toString(),
                  QString::fromUtf8(row.text));
    }
    NCReportDataSource *rows = dataSourceOf(section);
    EXPECT_EQ(rows->id(), QStringLiteral("pdTestResultDS"));
    EXPECT_EQ(textsOf(section, QStringLiteral("pdTestResultPhase")),
              QStringList{QStringLiteral("L2")});
    // Values are read from the current row, so the source is positioned before the plot is
    // fetched.
    ASSERT_TRUE(rows->seek(0));
    QwtPlot *plot = rows->value(QStringLiteral("pdTestResultPatternPlot")).value<QwtPlot *>();
    ASSERT_TRUE(plot);
    // The plot is reachable by column index as well as by name, and both must give the same
    // object.
    EXPECT_EQ(rows->value(1).value<QwtPlot *>(), plot);
    const DiagramCreation creation = lastCreation(QStringLiteral("DrelmDacPatternDiagram"));
    EXPECT_EQ(creation.placeholders.value("%TESTUUID%"), information.getTestUuid());
    EXPECT_EQ(creation.placeholders.value("%PHASEBANDID%"), "phase_band");
    EXPECT_EQ(creation.placeholders.value("%SYMBOL_SIZE%"), "2.0");
    // This key is a piece of the specification's text, not a %NAME% marker: the same mechanism
    // switches the direct refresh off for the report's diagram.
    EXPECT_EQ(creation.placeholders.value("\"direct_refresh\": true"), "\"direct_refresh\": false");
}

// A row per phase of the cable, whichever phases were measured or had events located, then the
// histogram of all phases.
TEST_F(PdSectionTest, LocationRowsPerPhaseThenAllWithTheAxisAtTheCableLengthAndTen)
{
    ASSERT_NO_FATAL_FAILURE(loadViewsModule());
    // Phases with shots, phases whose reflection view located an event, the rows.
    const struct
    {
        int topology;
        QStringList measured;
        QStringList located;
        // Topology 0 gives the single phase L1 and topology 3 gives L1 to L3. The fourth case has
        // no located event and the last not even a shot, yet their rows are complete.
        QStringList rows;
    } cases[] = {{0, {"L1"}, {"L1"}, {"L1", "All"}},
                 {3, {"L1", "L2", "L3"}, {"L3"}, {"L1", "L2", "L3", "All"}},
                 {3, {"L2"}, {"L2"}, {"L1", "L2", "L3", "All"}},
                 {3, {"L1", "L2"}, {}, {"L1", "L2", "L3", "All"}},
                 {0, {}, {}, {"L1", "All"}}};
    for (const auto &row : cases) {
        SCOPED_TRACE(row.topology);
        SCOPED_TRACE(row.measured.join(' ').toStdString());
        // Each case works on an analysis name of its own and drops the previous source, so a
        // vector written for one case, such as L1's in the first, cannot be found by the next.
        name = Testing::UniqueName(QStringLiteral("analysis"));
        source.reset();
        open(QStringLiteral("dac_mode"), TestCable(500.0, row.topology),
             ShotsOnCores(row.measured));
        for (const QString &phase : row.located)
            ASSERT_NO_FATAL_FAILURE(
                writeVector(QStringLiteral("drelm_dac_location_mapping_") + phase, {120.0, 300.0}));
        // Declared outside the inner block because the creations are looked up again after the
        // section has been destroyed at its end.
        QList<DiagramCreation> creations;
        {
            PDLocationMappingSectionGenerator section(&report, informationSource(),
                                                      QStringLiteral("pdLocationMapping"), nullptr);
            ASSERT_TRUE(section.generate());
            EXPECT_EQ(dataSourceOf(section)->id(), QStringLiteral("pdLocationMappingDS"));
            EXPECT_EQ(textsOf(section, QStringLiteral("pdLocationMappingPhase")), row.rows);
            const auto plots = plotsOf(section, QStringLiteral("pdLocationMappingPlot"));
            ASSERT_EQ(plots.size(), row.rows.size());
            // Starts as true, so the false expected below can only come from value() reporting
            // that this section has no pattern plot column.
            bool ok = true;
            dataSourceOf(section)->value(QStringLiteral("pdLocationMappingPatternPlot"), &ok);
            EXPECT_FALSE(ok);
            for (const QString &label : row.rows) {
                const DiagramCreation creation =
                    lastCreation(label == QLatin1String("All")
                                     ? QStringLiteral("DrelmDacReflectionHistogram")
                                     : QStringLiteral("DrelmDacLocationMappingReport") + label);
                EXPECT_EQ(creation.placeholders.value("%TESTUUID%"), information.getTestUuid());
                // 550 is the cable length of 500 plus a tenth of it. A missing attribute would
                // convert to 0 and fail here too.
                EXPECT_EQ(axisMaximum(creation).toDouble(), 550.0) << label.toStdString();
                creations << creation;
            }
        }
        // The axis attributes of a report instance go with the section's diagrams.
        for (const DiagramCreation &creation : creations)
            EXPECT_FALSE(axisMaximum(creation).isValid()) << creation.specificationId.toStdString();
    }
}

TEST_F(PdSectionTest, MissingL2SpecificationDropsOnlyItsRow)
{
    // A specification that cannot be found costs its own row and nothing else: generate() still
    // succeeds and L1 and L3 keep their order.
    ASSERT_NO_FATAL_FAILURE(loadModuleWithout({QStringLiteral("LocationMapping.diagram")},
                                              QStringLiteral("DrelmDacLocationMappingReportL2")));
    open(QStringLiteral("dac_mode"), TestCable(500.0, 3), ShotsOnCores({"L1", "L2", "L3"}));
    PDLocationMappingSectionGenerator section(&report, informationSource(),
                                              QStringLiteral("pdLocationMapping"), nullptr);
    ASSERT_TRUE(section.generate());
    // The folder holds no histogram either.
    EXPECT_EQ(textsOf(section, QStringLiteral("pdLocationMappingPhase")),
              (QStringList{"L1", "L3"}));
}

// Bands the analysis has not stored yet read as the bands the printed pattern shows.
TEST_F(PdSectionTest, UnstoredAreasReadAsThePatternsDefaultBands)
{
    ASSERT_NO_FATAL_FAILURE(loadViewsModule());
    open(QStringLiteral("dac_mode"), TestCable(500.0));
    PDTestResultSectionGenerator section(&report, informationSource(),
                                         QStringLiteral("pdTestResult"), nullptr);
    ASSERT_TRUE(section.generate());
    // The row shows that the pattern diagram was really made; without the diagram module the same
    // untouched rulers read as 0° throughout.
    ASSERT_EQ(dataSourceOf(section)->rowCount(), 1);
    EXPECT_EQ(report.parameter(QStringLiteral("pdTestResultRegionsOfInterest")).toString(),
              QString::fromUtf8("Analysis area from 0° to 90° and from 180° to 270°"));
}

// Read before any pattern diagram was made, as when the analysis' pattern page was never opened:
// what is stored, and the specification's default positions of the bands that are not.
TEST_F(PdSectionTest, AreasNotStoredReadAsThePatternSpecificationPlacesThem)
{
    namespace ReportDiagrams = ReportGeneration::Generators::ReportDiagrams;
    ASSERT_NO_FATAL_FAILURE(loadViewsModule());
    open(QStringLiteral("dac_mode"), TestCable(500.0));
    const auto visitor = informationSource()->getAnalysisVisitor();
    ASSERT_TRUE(visitor);
    const ReportDiagrams::Repository found = ReportDiagrams::FindRepository(*informationSource());
    ASSERT_TRUE(found.available && found.repository);
    // Only the repository varies between the calls; the visitor is the same, so it reads the
    // stored rulers as they are at the time of each call.
    const auto areas = [&](const ReportDiagrams::RepositoryPtr &repository) {
        return ReportDiagrams::AnalysisAreaText("PdSectionTest", *visitor, repository);
    };
    // With no repository there is no specification to take defaults from, and each ruler that is
    // not stored reads as 0.
    EXPECT_EQ(areas(nullptr), QString::fromUtf8("Analysis area from 0° to 0° and from 0° to 0°"));
    EXPECT_EQ(areas(found.repository),
              QString::fromUtf8("Analysis area from 0° to 90° and from 180° to 270°"));
    // Storing both rulers of band 1 leaves band 2 on its defaults, 180 and 270.
    setInstanceValue({"phase_bands", "phase_band_1", "first_ruler_pos"}, 10.0);
    setInstanceValue({"phase_bands", "phase_band_1", "second_ruler_pos"}, 80.0);
    EXPECT_EQ(areas(found.repository),
              QString::fromUtf8("Analysis area from 10° to 80° and from 180° to 270°"));
    // A band at the start of the scale is stored, not missing.
    setInstanceValue({"phase_bands", "phase_band_2", "first_ruler_pos"}, 0.0);
    // The fallback is decided for each ruler by whether it is stored, not by its value: the stored
    // 0 replaces the default 180, while the second ruler keeps 270.
    EXPECT_EQ(areas(found.repository),
              QString::fromUtf8("Analysis area from 10° to 80° and from 0° to 270°"));
}

// The diagram module is deliberately not loaded here. Both sections still succeed, since a report
// without plots is valid: their data sources exist with no rows, and the area text is set from
// zeros.
TEST_F(PdSectionTest, WithoutDiagramModuleBothRegisterEmptySourcesAndTheAreasStay)
{
    open(QStringLiteral("dac_mode"), TestCable(500.0));
    PDTestResultSectionGenerator pattern(&report, informationSource(),
                                         QStringLiteral("pdTestResult"), nullptr);
    PDLocationMappingSectionGenerator mapping(&report, informationSource(),
                                              QStringLiteral("pdLocationMapping"), nullptr);
    ASSERT_TRUE(pattern.generate());
    ASSERT_TRUE(mapping.generate());
    EXPECT_EQ(dataSourceOf(pattern)->rowCount(), 0);
    EXPECT_EQ(dataSourceOf(mapping)->rowCount(), 0);
    EXPECT_EQ(report.parameter(QStringLiteral("pdTestResultRegionsOfInterest")).toString(),
              QString::fromUtf8("Analysis area from 0° to 0° and from 0° to 0°"));
}

TEST_F(PdSectionTest, LocationMappingWithoutAnalysisFails)
{
    ASSERT_NO_FATAL_FAILURE(loadViewsModule());
    open(QStringLiteral("dac_mode"), TestCable(500.0));
    // The name changes after open() and before the section asks for its information source, so the
    // source refers to an analysis that was never opened.
    name = Testing::UniqueName(QStringLiteral("unknown"));
    PDLocationMappingSectionGenerator section(&report, informationSource(),
                                              QStringLiteral("pdLocationMapping"), nullptr);
    // Unlike a missing diagram module, a missing analysis makes generate() fail, yet the data
    // source can still be queried and is empty.
    EXPECT_FALSE(section.generate());
    EXPECT_EQ(dataSourceOf(section)->rowCount(), 0);
}

} // namespace
} // namespace ReportSectionTests
