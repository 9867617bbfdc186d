/*
 * Moves a band between two rulers by direct calls and by simulated mouse drags, then compares its
 * positions with the signals it emitted. A recorder is attached after the starting range is set
 * wherever only later changes matter. The drag tests derive their expected values from whole
 * pixels turned back into axis values, since a pointer cannot stand between pixels.
 */
#include "ToolTestSupport.h"

#include <ToolsProvider/utils/RangeBand/RangeBand.h>
#include <ToolsProvider/utils/Ruler/Ruler.h>
#include <ToolsProvider/utils/Ruler/RulerPickerBase.h>

#include <QSignalSpy>

#include <qwt_plot_zoneitem.h>

#include <gtest/gtest.h>

namespace SorvindTests {
namespace {

using SorvindTesting::TestPlot;
using ToolsProvider::utils::RangeBand::RangeBand;

// The positions each signal carried, in emission order: first ruler as 1, second as 2.
struct BandSignals
{
    // Ruler number and position in one list, so a comparison covers order and values together.
    QList<QPair<int, double>> emitted;
    explicit BandSignals(RangeBand &band)
    {
        // The connections have no context object and hold this recorder's address. It must stay in
        // place, and the band must not signal after the recorder is gone; declaring it after the
        // band keeps it the shorter-lived of the two.
        QObject::connect(&band, &RangeBand::firstRulerChanged, [this](double position) {
            emitted.append({1, position});
        });
        QObject::connect(&band, &RangeBand::secondRulerChanged, [this](double position) {
            emitted.append({2, position});
        });
    }
};

TEST(RangeBand, SetRangeNormalisesAndSignalsOnlyTheRulersThatMove)
{
    TestPlot plot;
    RangeBand band(plot.plot(), Qt::Vertical);
    BandSignals spy(band);
    // Given in reverse, the limits are swapped: the first ruler goes to 2 and the second to 5.
    band.setRange(5.0, 2.0);
    EXPECT_EQ(spy.emitted, (QList<QPair<int, double>>{{1, 2.0}, {2, 5.0}}));
    EXPECT_EQ(band.getRange().minValue(), 2.0);
    EXPECT_EQ(band.getRange().maxValue(), 5.0);

    spy.emitted.clear();
    band.setRange(2.0, 5.0);
    // Both reversed and off by 1e-14, which a double near 5 can still tell from 5.0. No signal may
    // follow, so positions are compared with a tolerance.
    band.setRange(5.0 + 1e-14, 2.0);
    EXPECT_TRUE(spy.emitted.isEmpty());
    band.setRange(2.0, 9.0);
    EXPECT_EQ(spy.emitted, (QList<QPair<int, double>>{{2, 9.0}}));

    // Positions set one by one are not reported, but the zone follows.
    spy.emitted.clear();
    // The first ruler now stands at 12 and the second at 9, yet the range is read as 9 to 12.
    band.setFirstRulerPosition(12.0);
    EXPECT_TRUE(spy.emitted.isEmpty());
    EXPECT_EQ(band.getRange().minValue(), 9.0);
    EXPECT_EQ(band.getRange().maxValue(), 12.0);
    // The rulers change sides although the range stays.
    band.setRange(9.0, 12.0);
    EXPECT_EQ(spy.emitted, (QList<QPair<int, double>>{{1, 9.0}, {2, 12.0}}));
}

TEST(RangeBand, BrushOutlineKeepsTheBrushColour)
{
    TestPlot plot;
    RangeBand band(plot.plot(), Qt::Horizontal);
    band.setRangeBrush(QBrush(QColor(10, 20, 200, 128)));
    // value(0) gives null when the plot has no zone item, and the assertion below catches that.
    auto *zone =
        dynamic_cast<QwtPlotZoneItem *>(plot.plot()->itemList(QwtPlotItem::Rtti_PlotZone).value(0));
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->pen().color(), QColor(10, 20, 200, 128));
    EXPECT_EQ(zone->pen().style(), Qt::SolidLine);
}

// A band on the bottom axis from 10 to 20, grabbed at 25 % and dragged to 30.
TEST(RangeBandPicker, DragKeepsTheWidthAndTheGrabbedPointUnderThePointer)
{
    TestPlot plot;
    RangeBand band(plot.plot(), Qt::Vertical);
    band.setRange(10.0, 20.0);
    BandSignals spy(band);
    const QPoint grab = plot.pixel(12.5, 50.0);
    // The value 12.5 is rounded to a whole pixel, so the value really grabbed is read back from
    // it.
    const double grabbed = plot.plot()->invTransform(QwtPlot::xBottom, grab.x());
    const QPoint to = plot.pixel(30.0, 50.0);
    const double target = plot.plot()->invTransform(QwtPlot::xBottom, to.x());
    plot.drag(grab, {plot.pixel(20.0, 50.0), to});
    // About 2.5, the distance from the first ruler to the pointer. With the target near 30 the
    // band must end at about 27.5 and 37.5.
    const double offset = grabbed - 10.0;
    EXPECT_NEAR(band.getFirstRulerPosition(), target - offset, 1e-9);
    EXPECT_NEAR(band.getSecondRulerPosition(), target - offset + 10.0, 1e-9);
    // Within a pixel of [27.5, 37.5].
    const double pixel = 100.0 / plot.canvas()->width();
    EXPECT_NEAR(band.getFirstRulerPosition(), 27.5, 2 * pixel);
    // Two pointer moves shift two rulers each, which makes four signals; the release adds none.
    EXPECT_EQ(spy.emitted.size(), 4);
}

TEST(RangeBandPicker, BandIsNotGrabbedWhenFixedOrHiddenOrPressedOutside)
{
    const struct
    {
        const char *name;
        std::function<void(RangeBand &)> prepare;
        // 15 lies inside the band of 10 to 20, so in those rows only the preparation can prevent
        // the grab; 40 lies outside.
        double pressAt;
    } rows[] = {
        {"first ruler fixed", [](RangeBand &band) { band.setFirstRulerFixed(true); }, 15.0},
        {"second ruler fixed", [](RangeBand &band) { band.setSecondRulerFixed(true); }, 15.0},
        {"range fixed", [](RangeBand &band) { band.setRangeIsFixed(true); }, 15.0},
        // A hidden band ignores the pointer inside its invisible interval.
        {"inactive", [](RangeBand &band) { band.setActive(false); }, 15.0},
        {"outside", [](RangeBand &) {}, 40.0},
        // With its rulers out of the way a zero-width band offers nothing strictly inside.
        {"zero width",
         [](RangeBand &band) {
             // The rulers are hidden because a press at 15 would hit them and start a drag of
             // their own.
             band.setRange(15.0, 15.0);
             for (auto *item : band.getPlot()->itemList(QwtPlotItem::Rtti_PlotMarker))
                 item->setVisible(false);
         },
         15.0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        TestPlot plot;
        RangeBand band(plot.plot(), Qt::Vertical);
        band.setRange(10.0, 20.0);
        row.prepare(band);
        // Read after the preparation, since the zero-width row changes the range itself.
        const QwtInterval before = band.getRange();
        BandSignals spy(band);
        plot.drag(plot.pixel(row.pressAt, 50.0), {plot.pixel(60.0, 50.0)});
        EXPECT_EQ(band.getRange().minValue(), before.minValue());
        EXPECT_EQ(band.getRange().maxValue(), before.maxValue());
        EXPECT_TRUE(spy.emitted.isEmpty());
    }
}

// The picker reads pixels on the axes the band is drawn on.
TEST(RangeBandPicker, BandOnTheTopAxisIsDraggedInTopAxisValues)
{
    TestPlot plot;
    plot.plot()->enableAxis(QwtPlot::xTop);
    plot.plot()->setAxisScale(QwtPlot::xTop, 1000.0, 2000.0);
    plot.plot()->replot();
    RangeBand band(plot.plot(), Qt::Vertical);
    band.setXAxis(QwtPlot::xTop);
    band.setRange(1100.0, 1200.0);
    const QPoint grab = plot.pixel(1150.0, 50.0, QwtPlot::xTop);
    const QPoint to = plot.pixel(1500.0, 50.0, QwtPlot::xTop);
    // About 350, from 1150 to 1500, which takes the band from 1100 and 1200 to about 1450 and
    // 1550.
    const double moved = plot.plot()->invTransform(QwtPlot::xTop, to.x()) -
                         plot.plot()->invTransform(QwtPlot::xTop, grab.x());
    plot.drag(grab, {to});
    EXPECT_NEAR(band.getFirstRulerPosition(), 1100.0 + moved, 1e-6);
    EXPECT_NEAR(band.getSecondRulerPosition(), 1200.0 + moved, 1e-6);
}

TEST(RangeBandPicker, ARulerDraggedByItsOwnPickerReportsItsRoleOnly)
{
    TestPlot plot;
    RangeBand band(plot.plot(), Qt::Horizontal);
    band.setRange(20.0, 60.0);
    BandSignals spy(band);
    // A horizontal band has its rulers at y values, so y = 60 is on the second ruler, while x = 50
    // is just a place along it.
    const QPoint line = plot.pixel(50.0, 60.0);
    plot.drag(line, {line + QPoint(0, 10), line + QPoint(0, 20)});
    // One signal per pointer move, where dragging the whole band gives two.
    ASSERT_EQ(spy.emitted.size(), 2);
    EXPECT_EQ(spy.emitted.at(0).first, 2);
    EXPECT_EQ(spy.emitted.at(1).first, 2);
    EXPECT_NEAR(spy.emitted.at(1).second, plot.plot()->invTransform(QwtPlot::yLeft, line.y() + 20),
                1e-9);
    EXPECT_EQ(band.getFirstRulerPosition(), 20.0);
    EXPECT_NEAR(band.getRange().maxValue(), spy.emitted.at(1).second, 1e-9);
}

} // namespace
} // namespace SorvindTests
