// The double-side overview on the shared data source of the reflection views: the lengths it
// offers, the distance axis set to the chosen one, the clear button, the simple analysis mode.
#include "AnalysisViewsTestSupport.h"

#include <LayoutElements/Analysis/Views/DacDoubleSideAnalysisOverview.h>

#include <CommonDRELM/Entries/Results/Space2D/DacAnalysisDoubleSideDataSourceV1.h>

#include <Bramlet/AppData/Interfaces/DataElementManipulationInterface.h>

#include <QComboBox>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTest>

namespace AnalysisViewsTests {
namespace {

using CommonDRELM::Entries::Results::Space2D::DacAnalysisDoubleSideDataSourceV1;
using LayoutElements::Analysis::DacDoubleSideAnalysisOverview;

// Names both the specification inside the .diagram file and the diagram instance whose axis the
// tests read.
const QString DoubleSideId = QStringLiteral("DrelmDacDoubleSideLocationMapping");

// All cases work on one data source that outlives them, so the fixture switches its sides off
// before and after each case. Without that, lengths left active by one case would turn up in the
// list of the next and break the exact counts.
class DoubleSideOverviewTest : public AnalysisViewsTest
{
protected:
    void SetUp() override
    {
        AnalysisViewsTest::SetUp();
        qApp->setProperty("current_language", QLocale::c());
        deactivateAll();
    }
    void TearDown() override
    {
        // Goes first, while the base fixture is still set up.
        deactivateAll();
        AnalysisViewsTest::TearDown();
    }
    // The data source is one for the process: what an earlier case left is switched off.
    void deactivateAll()
    {
        using Source = DacAnalysisDoubleSideDataSourceV1;
        // Gets the shared entry, named by category and version, and keeps it in the fixture so
        // that a test can inspect the same sides afterwards.
        source = CommonDRELM::DAC::utils::CreateDataEntryWithFullInformation(
            Source::Category(), Bramlet::AppData::CategoryType(1),
            QStringLiteral("%1_%2").arg(Source::Category(), Source::Version()),
            QStringLiteral("drelm"), QString(), Bramlet::AppData::PersistenceType(2), 0);
        ASSERT_TRUE(source);
        // Sides are switched off, not removed, so the entry can hold more elements than the
        // running case has published.
        for (const auto &element : AnalysisTests::Elements(source))
            element->getManipulationInterface()->setActive(false,
                                                           Bramlet::Notification::PostUpdate);
    }
    // Appends one side with the given length to the volatile entry. Equal lengths are not merged
    // here: each call adds an element of its own.
    void publishSide(const double length)
    {
        DacAnalysisDoubleSideDataSourceV1 side;
        side.set(QStringLiteral("Length"), length);
        // An empty result means that nothing was appended. The assertion leaves only this helper,
        // so the test itself runs on to its next check.
        ASSERT_FALSE(AnalysisTests::AppendVolatile(QStringLiteral("drelm"), side).isEmpty());
    }
    std::unique_ptr<DacDoubleSideAnalysisOverview> shownOverview()
    {
        return shown<DacDoubleSideAnalysisOverview>(QStringLiteral("DacDoubleSideAnalysisOverview"),
                                                    QSize(640, 360));
    }
    static QComboBox *lengths(const QWidget &element)
    {
        return element.findChild<QComboBox *>(QStringLiteral("cbAvailableCableLength"));
    }
    // Reads the item data and not the displayed text, so the wording of the list does not matter.
    // A side of length 800.0 appears as "800".
    static QStringList lengthValues(const QWidget &element)
    {
        QStringList values;
        for (int index = 0; index < lengths(element)->count(); ++index)
            values << lengths(element)->itemData(index).toString();
        return values;
    }
    QVariant axisMaximum() const
    {
        return diagramValue(DoubleSideId, {"axes", "bottom", "maximum"});
    }
    // Set by deactivateAll(), which SetUp() calls, so it is filled before the test body starts.
    AnalysisTests::EntryPtr source;
};

// Follows the chosen length from the list to the diagram's axis, first with the sides present at
// the start, then after a choice, then after a late side.
TEST_F(DoubleSideOverviewTest, EqualLengthsAreOfferedOnceAndTheShortestScalesTheAxis)
{
    ASSERT_NO_FATAL_FAILURE(loadViewsModule());
    open(QStringLiteral("two_side_mode"), TestCable(1200.0));
    for (const double length : {1200.0, 800.0, 1200.0})
        publishSide(length);
    const auto element = shownOverview();
    // Fatal, because the checks below index into the list. Three sides with two distinct lengths
    // have to give two items.
    ASSERT_TRUE(
        Testing::WaitUntil([&] { return lengths(*element)->count() == 2; }, cWaitMilliseconds));
    // Ascending, although 1200 was published first; that is why index 0 is the shortest length and
    // the axis starts at 800.
    EXPECT_EQ(lengthValues(*element), (QStringList{"800", "1200"}));
    EXPECT_EQ(lengths(*element)->currentIndex(), 0);
    EXPECT_FALSE(lengths(*element)->isHidden());
    EXPECT_TRUE(
        Testing::WaitUntil([&] { return axisMaximum().toDouble() == 800.0; }, cWaitMilliseconds))
        << axisMaximum().toString().toStdString();
    // The operator picks the other length.
    lengths(*element)->setCurrentIndex(1);
    // Index 1 holds 1200, so the axis grows from 800 to 1200.
    EXPECT_TRUE(
        Testing::WaitUntil([&] { return axisMaximum().toDouble() == 1200.0; }, cWaitMilliseconds));
    // A side published later rebuilds the list.
    publishSide(500.0);
    // The new side is shorter than the others and so moves to the front instead of the end.
    EXPECT_TRUE(Testing::WaitUntil(
        [&] {
            return lengthValues(*element) == QStringList{"500", "800", "1200"};
        },
        cWaitMilliseconds));
    // The rebuilt list goes back to its first item: the earlier choice of 1200 is not kept and the
    // axis ends at 500.
    EXPECT_TRUE(
        Testing::WaitUntil([&] { return axisMaximum().toDouble() == 500.0; }, cWaitMilliseconds));
    viewScreenshot(*element, QStringLiteral("DoubleSideOverview"));
}

TEST_F(DoubleSideOverviewTest, SeriesFromTheSeriesFileDrawNearEndLeftAndFarEndRight)
{
    // The diagram holds no series of its own: the two drawn below come from the series file.
    QFile diagram(QStringLiteral(":/Diagrams/Pellwick/DoubleSideLocationMapping.diagram"));
    ASSERT_TRUE(diagram.open(QIODevice::ReadOnly));
    // A missing key gives an empty object instead of an error. The check for "series" alone would
    // then pass on a wrong id; the one on the series file name would not.
    const QJsonObject specification =
        QJsonDocument::fromJson(diagram.readAll()).object().value(DoubleSideId).toObject();
    EXPECT_FALSE(specification.contains(QStringLiteral("series")));
    const QString seriesFile = specification.value(QStringLiteral("series-file")).toString();
    EXPECT_EQ(
        seriesFile,
        QStringLiteral(":/Diagrams/Pellwick/DoubleSideLocationMappingSeriesSpecification.json"));
    // QFile also resolves ":/" paths, so this proves that the series file is built into the
    // resources.
    EXPECT_TRUE(QFile::exists(seriesFile));

    ASSERT_NO_FATAL_FAILURE(loadViewsModule());
    open(QStringLiteral("two_side_mode"), TestCable(1200.0));
    const auto element = shownOverview();
    QMap<QString, int> axes;
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            // Each poll starts afresh, otherwise curves seen in an earlier poll would still be
            // counted after they had gone.
            axes.clear();
            if (const auto *plot = element->findChild<QwtPlot *>())
                for (QwtPlotItem *item : plot->itemList())
                    if (auto *curve = dynamic_cast<QwtPlotCurve *>(item))
                        axes.insert(curve->title().text(), curve->yAxis());
            // Exactly two distinct titles: a further series makes the wait fail. No side is
            // published here, so the curves must exist without data.
            return axes.size() == 2;
        },
        cWaitMilliseconds));
    // The default of -1 matters: QwtPlot::yLeft is 0, which is also what value() gives for a
    // missing title, so a lost curve would pass as a left one.
    EXPECT_EQ(axes.value(QStringLiteral("First Selection"), -1), int(QwtPlot::yLeft));
    EXPECT_EQ(axes.value(QStringLiteral("Second Selection"), -1), int(QwtPlot::yRight));
    // Qwt leaves the right axis disabled by default, so attaching a curve to it does not make its
    // scale visible.
    EXPECT_TRUE(element->findChild<QwtPlot *>()->axisEnabled(QwtPlot::yRight));
}

// Needs no diagram module, since clearing is judged by the sides' flags and the length list alone.
TEST_F(DoubleSideOverviewTest, ClearSwitchesEverySideOffAndHidesTheList)
{
    open(QStringLiteral("two_side_mode"), TestCable(1200.0));
    publishSide(800.0);
    publishSide(1200.0);
    const auto element = shownOverview();
    // The list has to be filled first; an empty list after the click would otherwise prove
    // nothing.
    ASSERT_TRUE(
        Testing::WaitUntil([&] { return lengths(*element)->count() == 2; }, cWaitMilliseconds));
    QTest::mouseClick(element->findChild<QPushButton *>(QStringLiteral("btnClearDiagram")),
                      Qt::LeftButton);
    EXPECT_TRUE(Testing::WaitUntil(
        [&] {
            // Covers every element of the source, also those left by earlier cases, and demands
            // the flags and the list in the same poll.
            for (const auto &side : AnalysisTests::Elements(source))
                if (side->getQueryInterface()->isActive())
                    return false;
            return lengths(*element)->count() == 0 && lengths(*element)->isHidden();
        },
        cWaitMilliseconds));
    // At least two and not exactly two, because sides of earlier cases may still be in the entry.
    EXPECT_EQ(AnalysisTests::Elements(source).size() >= 2, true) << "the sides stay";
    EXPECT_TRUE(
        element->findChild<QWidget *>(QStringLiteral("lblAvailableCableLength"))->isHidden());
}

TEST_F(DoubleSideOverviewTest, SimpleAnalysisModeHidesTheLengthSelection)
{
    const QString simpleMode = modulesPath({"dac", "analysis", "current_analysis_simple_mode"});
    // Created before the overview is shown, so the element starts in simple mode.
    ASSERT_TRUE(Testing::CreateAttribute(AppConfig(), simpleMode, true));
    open(QStringLiteral("two_side_mode"), TestCable(1200.0));
    publishSide(800.0);
    const auto element = shownOverview();
    const auto *selection = element->findChild<QWidget *>(QStringLiteral("wLengthSelection"));
    // The list is filled even while its container is hidden. Waiting for the item makes sure that
    // the element has processed the side before the hidden state is checked.
    ASSERT_TRUE(
        Testing::WaitUntil([&] { return lengths(*element)->count() == 1; }, cWaitMilliseconds));
    EXPECT_TRUE(selection->isHidden());
    // The mode is switched while the element is shown, off and on again, so it has to follow the
    // attribute in both directions and not just read it once.
    ASSERT_TRUE(Testing::WriteAttribute(AppConfig(), simpleMode, false));
    EXPECT_TRUE(Testing::WaitUntil([&] { return !selection->isHidden(); }, cWaitMilliseconds));
    ASSERT_TRUE(Testing::WriteAttribute(AppConfig(), simpleMode, true));
    EXPECT_TRUE(Testing::WaitUntil([&] { return selection->isHidden(); }, cWaitMilliseconds));
}

} // namespace
} // namespace AnalysisViewsTests
