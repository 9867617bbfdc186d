// The pattern of an opened test: the diagram its identifier chooses, the overflow strip and the
// restore button of the DAC pattern, the phase bands put back to their defaults, the y scale
// shared with the pattern evaluation.
#include "AnalysisViewsTestSupport.h"

#include <LayoutElements/Analysis/Views/DacPatternDiagram.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTest>

namespace AnalysisViewsTests {
namespace {

using LayoutElements::Analysis::DacPatternDiagram;

const QString DacPatternId = QStringLiteral("DrelmDacPatternDiagram");
// The strip above the DAC pattern, a separate diagram with a creation of its own in the recorder.
const QString OverflowId = QStringLiteral("DrelmDacOverflowPatternDiagram");

class PatternDiagramTest : public AnalysisViewsTest
{
protected:
    // The evaluation values are written before a test shows the element, so the diagram finds them
    // when it is made: 100.0 becomes the maximum of the left axis and bipolar makes that axis
    // symmetrical.
    void SetUp() override
    {
        AnalysisViewsTest::SetUp();
        // What the pattern evaluation keeps of the instance.
        setInstanceValue({"evaluation", "pattern_scale_y"}, 100.0);
        setInstanceValue({"evaluation", "bipolar"}, true);
        setInstanceValue({"evaluation", "background_color"}, QStringLiteral("#ffffffff"));
    }
    // One class serves several element identifiers; the identifier passed here decides which
    // diagram it makes.
    std::unique_ptr<DacPatternDiagram> shownPattern(const QString &identifier)
    {
        return shown<DacPatternDiagram>(identifier, QSize(640, 420));
    }
    // Null while there is no such button, which the tests use as their check for its presence.
    static QPushButton *restoreButton(const QWidget &element)
    {
        return element.findChild<QPushButton *>(QStringLiteral("btnRestoreRangeBands"));
    }
    // Tells a missing layout (-1) from an empty one (0), so expecting 0 also proves that the
    // layout exists.
    static int diagramsIn(const QWidget &element, const char *layout)
    {
        const auto *found = element.findChild<QLayout *>(QString::fromLatin1(layout));
        return found ? found->count() : -1;
    }
    QVariant band(const QString &band, const QString &key) const
    {
        return instanceValue({"phase_bands", band, key});
    }
};

// Plain literals, because gtest copies the rows and they have to stay valid until the tests run.
struct IdentifierRow
{
    const char *identifier;
    const char *specification;
    // True where both the overflow strip and the restore button are expected; the two go together
    // in each row.
    bool overflow;
};

// Adds the parameter to the fixture in a class of its own, so the TEST_F cases below can use
// PatternDiagramTest without one.
class PatternIdentifierTest : public PatternDiagramTest,
                              public ::testing::WithParamInterface<IdentifierRow>
{};

TEST_P(PatternIdentifierTest, IdentifierChoosesTheDiagramAndTheOverflowStrip)
{
    const IdentifierRow &row = GetParam();
    ASSERT_NO_FATAL_FAILURE(loadViewsModule());
    open(QStringLiteral("dac_mode"), TestCable(1000.0));
    const auto element = shownPattern(QString::fromLatin1(row.identifier));
    // The pattern is awaited first; the strip, the creation count and the button are then read
    // without a further wait, so they have to be there by that time.
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return diagramsIn(*element, "verticalLayoutPattern") == 1; }, cWaitMilliseconds));
    const DiagramCreation creation = lastCreation(QString::fromLatin1(row.specification));
    EXPECT_EQ(creation.placeholders.value("%TESTUUID%"), information.getTestUuid());
    // Base path and id together lead to the bands: "phase_band" is the common start of
    // phase_band_1, phase_band_2 and so on below that path.
    EXPECT_EQ(creation.placeholders.value("%PHASEBANDBASEPATH%"), instancePath({"phase_bands"}));
    EXPECT_EQ(creation.placeholders.value("%PHASEBANDID%"), "phase_band");
    EXPECT_EQ(creation.placeholders.value("%SYMBOL_SIZE%"), "4.0");
    EXPECT_EQ(diagramsIn(*element, "verticalLayoutOverview"), row.overflow ? 1 : 0);
    // Counting the requests also reveals a strip that was asked for but never placed in the
    // layout, or one made twice.
    EXPECT_EQ(recorder->creationsOf(OverflowId).size(), row.overflow ? 1 : 0);
    if (row.overflow) {
        // The strip reads the pattern entry, which is named by the test uuid.
        EXPECT_EQ(lastCreation(OverflowId).placeholders.value("%TESTUUID%"),
                  information.getTestUuid());
        QFile resource(QStringLiteral(":/Diagrams/Pellwick/Pattern.diagram"));
        ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
        // Each step gives an empty object when its key is missing, so a changed structure ends in
        // an empty name and fails the comparison below.
        const QJsonObject options = QJsonDocument::fromJson(resource.readAll())
                                        .object()
                                        .value(OverflowId)
                                        .toObject()
                                        .value("series")
                                        .toObject()
                                        .value("Overflow")
                                        .toObject()
                                        .value("data")
                                        .toObject()
                                        .value("options")
                                        .toObject();
        // The file has to hold the unreplaced placeholder. Together with the check of its value
        // above, this shows that the strip looks up the entry by the test uuid.
        EXPECT_EQ(options.value("name").toString(), QStringLiteral("%TESTUUID%"));
    }
    EXPECT_EQ(restoreButton(*element) != nullptr, row.overflow);
    if (row.overflow) {
        EXPECT_EQ(restoreButton(*element)->text(),
                  QStringLiteral("Restore Range Band Default Positions"));
    }
    // Named by the identifier, so that the three rows do not overwrite each other's picture.
    viewScreenshot(*element, QString::fromLatin1(row.identifier));
}

INSTANTIATE_TEST_SUITE_P(Identifiers, PatternIdentifierTest,
                         ::testing::Values(IdentifierRow{"DacPatternDiagram",
                                                         "DrelmDacPatternDiagram", true},
                                           IdentifierRow{"VlfFallingPatternDiagram",
                                                         "DrelmVlfFallingPatternDiagram", false},
                                           IdentifierRow{"VlfRisingPatternDiagram",
                                                         "DrelmVlfRisingPatternDiagram", false}),
                         [](const ::testing::TestParamInfo<IdentifierRow> &info) {
                             // gtest accepts only letters, digits and underscores in these names
                             // and needs them to be unique, which a new identifier has to respect
                             // too. The first row ends in "/DacPatternDiagram".
                             return std::string(info.param.identifier);
                         });

// Moves the rulers of three bands away and expects a single click to reset them all, each to the
// defaults of its own band.
TEST_F(PatternDiagramTest, RestoreButtonPutsTheBandsBackToTheirDefaults)
{
    ASSERT_NO_FATAL_FAILURE(loadViewsModule());
    open(QStringLiteral("dac_mode"), TestCable(1000.0));
    const auto element = shownPattern(QStringLiteral("DacPatternDiagram"));
    ASSERT_TRUE(
        Testing::WaitUntil([&] { return restoreButton(*element) != nullptr; }, cWaitMilliseconds));
    // Each starting position differs from its default, so the wait after the click cannot succeed
    // on values the button never touched.
    const struct
    {
        const char *band;
        // Position written before the click; the two default fields hold what is expected after
        // it.
        double first;
        double second;
        double firstDefault;
        double secondDefault;
    } rows[] = {{"phase_band_1", 30.0, 60.0, 0.0, 90.0},
                {"phase_band_2", 200.0, 250.0, 180.0, 270.0},
                // Without default keys the rulers go to 0.
                {"phase_band_3", 45.0, 135.0, 0.0, 0.0}};
    // The defaults have to be in the attributes before the rulers are moved, since the button
    // restores from them. The 270 of the second band serves as the sign that they have arrived.
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return band("phase_band_2", "second_ruler_default_pos").toDouble() == 270.0; },
        cWaitMilliseconds));
    for (const auto &row : rows) {
        // For phase_band_3 only the positions are written, no default keys, which gives the case
        // that falls back to 0.
        setInstanceValue({"phase_bands", row.band, "first_ruler_pos"}, row.first);
        setInstanceValue({"phase_bands", row.band, "second_ruler_pos"}, row.second);
    }
    // Band 1 goes from 30 and 60 to 0 and 90, band 2 from 200 and 250 to 180 and 270.
    QTest::mouseClick(restoreButton(*element), Qt::LeftButton);
    for (const auto &row : rows) {
        SCOPED_TRACE(row.band);
        EXPECT_TRUE(Testing::WaitUntil(
            [&] {
                // Exact comparison is fine here: the expected values are whole numbers that a
                // double holds exactly. Both rulers must be right in the same poll.
                return band(row.band, "first_ruler_pos").toDouble() == row.firstDefault &&
                       band(row.band, "second_ruler_pos").toDouble() == row.secondDefault;
            },
            cWaitMilliseconds))
            << band(row.band, "first_ruler_pos").toString().toStdString() << " "
            << band(row.band, "second_ruler_pos").toString().toStdString();
    }
    // The rulers' own attributes are no bands: nothing is written below them.
    EXPECT_FALSE(
        instanceValue({"phase_bands", "phase_band_1", "first_ruler_pos", "first_ruler_pos"})
            .isValid());
}

// Checks the link between axis and evaluation three ways: the values taken over at creation, a
// change made in the diagram, and a change made in the evaluation.
TEST_F(PatternDiagramTest, YAxisMaximumIsThePatternScale)
{
    ASSERT_NO_FATAL_FAILURE(loadViewsModule());
    open(QStringLiteral("dac_mode"), TestCable(1000.0));
    const auto element = shownPattern(QStringLiteral("DacPatternDiagram"));
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return diagramsIn(*element, "verticalLayoutPattern") == 1; }, cWaitMilliseconds));
    // The 100.0 written in SetUp(), before the diagram existed.
    EXPECT_EQ(diagramValue(DacPatternId, {"axes", "left", "maximum"}).toDouble(), 100.0);
    EXPECT_EQ(diagramValue(DacPatternId, {"axes", "left", "symmetrical"}).toBool(), true);
    // The path includes the diagram's instance, so it can be looked up only once the diagram is
    // there; it is empty until then.
    const QString maximum = diagramInstancePath(DacPatternId, {"axes", "left", "maximum"});
    ASSERT_FALSE(maximum.isEmpty());
    // Written on the diagram's side, so the 250 has to travel back to the evaluation's scale.
    Testing::WriteAttribute(AppConfig(), maximum, 250.0);
    EXPECT_TRUE(Testing::WaitUntil(
        [&] {
            return instanceValue({"evaluation", "pattern_scale_y"}).toDouble() == 250.0;
        },
        cWaitMilliseconds));
    // The opposite direction: the evaluation changes and the axis of the existing diagram has to
    // follow.
    setInstanceValue({"evaluation", "bipolar"}, false);
    EXPECT_TRUE(Testing::WaitUntil(
        [&] {
            return !diagramValue(DacPatternId, {"axes", "left", "symmetrical"}).toBool();
        },
        cWaitMilliseconds));
}

TEST_F(PatternDiagramTest, WithoutAnalysisContextStaysEmpty)
{
    ASSERT_NO_FATAL_FAILURE(loadViewsModule());
    open(QStringLiteral("dac_mode"), TestCable(1000.0));
    // Takes effect because the element is shown afterwards; the opened context stays under the old
    // name.
    name = Testing::UniqueName(QStringLiteral("unknown"));
    const auto element = shownPattern(QStringLiteral("DacPatternDiagram"));
    QCoreApplication::processEvents();
    // Expects 0 and not -1: the layout is there but holds nothing.
    EXPECT_EQ(diagramsIn(*element, "verticalLayoutPattern"), 0);
    EXPECT_FALSE(restoreButton(*element));
    // Shows that the element did not even ask for a diagram, as opposed to asking and getting
    // none.
    EXPECT_TRUE(recorder->creationsOf(DacPatternId).isEmpty());
}

} // namespace
} // namespace AnalysisViewsTests
