/*
 * Checks the square range band through its setters, and its picker through simulated mouse moves,
 * presses and drags on a test plot. SquareBandUnderTest supplies a band with a known range,
 * pixels() turns that range into positions for the pointer, and RoleSignals records which rulers
 * report a change. A ruler keeps its role for good, while the edge it forms depends on its
 * position, so the tests check roles and edges separately.
 */
#include "ToolTestSupport.h"

#include <ToolsProvider/utils/RangeBand/SquareRangeBand.h>
#include <ToolsProvider/utils/RangeBand/SquareRangeBandPicker.h>
#include <ToolsProvider/utils/Ruler/Ruler.h>

#include <QSignalSpy>

#include <qwt_plot_zoomer.h>

#include <gtest/gtest.h>

namespace SorvindTests {
namespace {

using Shared::Diagrams::FirstHorizontalRuler;
using Shared::Diagrams::FirstVerticalRuler;
using Shared::Diagrams::HorizontalRangeBand;
using Shared::Diagrams::RangeBandRulerRole;
using Shared::Diagrams::RulerModeAuto;
using Shared::Diagrams::RulerModeOff;
using Shared::Diagrams::RulerModeOn;
using Shared::Diagrams::SecondHorizontalRuler;
using Shared::Diagrams::SecondVerticalRuler;
using SorvindTesting::TestPlot;
using ToolsProvider::utils::RangeBand::SquareRangeBand;
using ToolsProvider::utils::RangeBand::SquareRangeBandPicker;

// The roles whose signals were emitted, with their positions, in order.
struct RoleSignals
{
    QList<QPair<int, double>> emitted;
    explicit RoleSignals(SquareRangeBand &band)
    {
        // Makes a slot that tags each position with a number: 1 and 2 for the first and second
        // horizontal ruler, 3 and 4 for the vertical ones. The slots hold this and stay connected
        // as long as the band exists, so the band must not signal once the recorder is gone.
        const auto record = [this](int role) {
            return [this, role](double position) { emitted.append({role, position}); };
        };
        QObject::connect(&band, &SquareRangeBand::firstHorizontalRulerChanged, record(1));
        QObject::connect(&band, &SquareRangeBand::secondHorizontalRulerChanged, record(2));
        QObject::connect(&band, &SquareRangeBand::firstVerticalRulerChanged, record(3));
        QObject::connect(&band, &SquareRangeBand::secondVerticalRulerChanged, record(4));
    }
    // Leaves out the positions, for tests in which only the rulers and the order of their signals
    // count.
    QList<int> roles() const
    {
        QList<int> result;
        for (const auto &signal : emitted)
            result << signal.first;
        return result;
    }
};

// A square band from (20, 70) at the top left to (60, 30) at the bottom right, its rulers in
// the given mode, as its provider sets them up.
struct SquareBandUnderTest
{
    TestPlot plot;
    SquareRangeBand band{plot.plot(), Shared::Diagrams::SquareRangeBand};
    // Read before the pointer moves, to be compared later with the cursor where no edge is
    // hovered.
    Qt::CursorShape canvasCursor = plot.canvas()->cursor().shape();

    explicit SquareBandUnderTest(Shared::Diagrams::RangeBandRulerMode mode = RulerModeOff)
    {
        for (const auto role : band.getRulerRoles())
            band.setRulerMode(role, mode);
        // The y axis grows upwards, so the top is the larger value. The rectangle gets a width of
        // 40 and a height of 30 - 70 = -40.
        band.setRange(QRectF(QPointF(20.0, 70.0), QPointF(60.0, 30.0)));
    }
    SquareRangeBandPicker *picker() { return plot.canvas()->findChild<SquareRangeBandPicker *>(); }
    // Worked out from the current range at each call; a rectangle stored before a drag still
    // describes the band as it was then.
    QRect pixels() { return plot.pixels(band.getRange()); }
};

TEST(SquareRangeBand, EdgesFollowThePositionsNotTheRoles)
{
    TestPlot plot;
    SquareRangeBand band(plot.plot(), Shared::Diagrams::SquareRangeBand);
    const QMap<int, RangeBandRulerRole> initial{{Qt::LeftEdge, FirstVerticalRuler},
                                                {Qt::RightEdge, SecondVerticalRuler},
                                                {Qt::TopEdge, SecondHorizontalRuler},
                                                {Qt::BottomEdge, FirstHorizontalRuler}};
    EXPECT_EQ(band.getEdgeRoles(), initial);
    // Position 5 puts the first vertical ruler to the right of the second one at 2. The left edge
    // therefore passes to the second role, and the range runs from 2 to 5.
    band.setRulerPosition(FirstVerticalRuler, 5.0);
    band.setRulerPosition(SecondVerticalRuler, 2.0);
    EXPECT_EQ(band.getEdgeRoles().value(Qt::LeftEdge), SecondVerticalRuler);
    EXPECT_EQ(band.getRange().left(), 2.0);
    EXPECT_EQ(band.getRange().right(), 5.0);

    // Attached only now, so the position changes above are not recorded.
    RoleSignals spy(band);
    // Setting the range it already has must emit nothing: the signals report changes, not calls.
    band.setRange(band.getRange());
    EXPECT_TRUE(spy.emitted.isEmpty());
    QRectF wider = band.getRange();
    // The left edge moves from 2 to 1. It belongs to the second vertical ruler since the swap, so
    // only role 4 reports, while role 3 stays at 5.
    wider.setLeft(1.0);
    band.setRange(wider);
    EXPECT_EQ(spy.emitted, (QList<QPair<int, double>>{{4, 1.0}}));

    // Roles a band does not have.
    TestPlot other;
    // This band has just the two horizontal rulers. A mode for a missing ruler is refused with
    // false and its position reads as 0. The left and right values 30 and 90 given to setRange()
    // cause no signal.
    SquareRangeBand horizontal(other.plot(), HorizontalRangeBand);
    EXPECT_FALSE(horizontal.setRulerMode(FirstVerticalRuler, RulerModeOn));
    EXPECT_EQ(horizontal.getRulerPosition(FirstVerticalRuler), 0.0);
    RoleSignals horizontalSpy(horizontal);
    horizontal.setRange(QRectF(QPointF(30.0, 80.0), QPointF(90.0, 10.0)));
    EXPECT_EQ(horizontalSpy.roles(), (QList<int>{1, 2}));
}

TEST(SquareRangeBand, ActiveStateTouchesOnlyRulersInModeOnAndTheBorderPenWaitsForTheBorder)
{
    TestPlot plot;
    SquareRangeBand band(plot.plot(), Shared::Diagrams::SquareRangeBand);
    band.setRulerMode(FirstHorizontalRuler, RulerModeOn);
    band.setRulerMode(SecondHorizontalRuler, RulerModeOff);
    band.setRulerMode(FirstVerticalRuler, RulerModeAuto);
    // Finds a role's ruler among the plot's markers by pen and position; the cast skips markers of
    // other classes. The result is false for a hidden ruler and also when none matches, so a false
    // alone does not prove that the ruler exists.
    const auto visible = [&](RangeBandRulerRole role) {
        for (auto *ruler : plot.plot()->itemList(QwtPlotItem::Rtti_PlotMarker)) {
            auto *item = dynamic_cast<ToolsProvider::utils::Ruler::Ruler *>(ruler);
            if (item && item->linePen() == band.getRulerPen(role) &&
                item->getPosition() == band.getRulerPosition(role))
                return item->isVisible();
        }
        return false;
    };
    // No range is set in this test, so positions may coincide; the red pen makes this ruler
    // distinguishable for the lookup.
    band.setRulerPen(FirstHorizontalRuler, QPen(Qt::red));
    EXPECT_TRUE(visible(FirstHorizontalRuler));
    band.setActive(false);
    EXPECT_FALSE(visible(FirstHorizontalRuler));
    // Setting the mode again shows the ruler, although the band has not been made active again.
    band.setRulerMode(FirstHorizontalRuler, RulerModeOn);
    EXPECT_TRUE(visible(FirstHorizontalRuler));

    band.setBorderVisible(false);
    // A pen set while the border is hidden must not bring the border up, but it has to be kept for
    // when the border is shown.
    band.setBorderPen(QPen(Qt::green, 3));
    EXPECT_FALSE(band.isBorderVisible());
    band.setBorderVisible(true);
    EXPECT_TRUE(band.isBorderVisible());
    EXPECT_EQ(band.getBorderPen(), QPen(Qt::green, 3));
}

TEST(SquareRangeBandPicker, HoverSelectsTheEdgesUnderThePointerWithTheirCursor)
{
    SquareBandUnderTest test;
    const QRect r = test.pixels();
    // The offsets probe the reach of an edge: 2 pixels outside still hits it, 3 pixels to the left
    // no longer does. Near a corner two edges are hit at once, and their flags are combined.
    const struct
    {
        const char *name;
        QPoint at;
        int selection;
        Qt::CursorShape cursor;
    } rows[] = {
        {"top-left corner", r.topLeft() + QPoint(1, 1), Qt::TopEdge | Qt::LeftEdge,
         Qt::SizeFDiagCursor},
        {"top-right corner", r.topRight() + QPoint(-1, 1), Qt::TopEdge | Qt::RightEdge,
         Qt::SizeBDiagCursor},
        {"bottom edge", QPoint(r.center().x(), r.bottom() + 2), Qt::BottomEdge, Qt::SizeVerCursor},
        {"left edge", QPoint(r.left() - 2, r.center().y()), Qt::LeftEdge, Qt::SizeHorCursor},
        {"inside", r.center(), 0, test.canvasCursor},
        {"outside", QPoint(r.left() - 3, r.center().y()), 0, test.canvasCursor},
    };
    // The rows share one band, so each move must also replace the selection and cursor left by the
    // row before. The last two rows check that both return to their idle state.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        test.plot.move(row.at);
        EXPECT_EQ(test.picker()->getSelection(), row.selection);
        EXPECT_EQ(test.plot.canvas()->cursor().shape(), row.cursor);
    }
}

// A plain left press grabs the whole band unless the selecting pattern needs a modifier.
const QMap<QwtEventPattern::MousePatternCode, QwtEventPattern::MousePattern> ShiftSelects{
    {QwtEventPattern::MouseSelect1,
     QwtEventPattern::MousePattern(Qt::LeftButton, Qt::ShiftModifier)}};

TEST(SquareRangeBandPicker, EdgeDraggedAcrossItsPartnerGoesOnAsThePartnerEdge)
{
    SquareBandUnderTest test;
    test.band.setMousePattern(ShiftSelects);
    RoleSignals spy(test.band);
    const QRect r = test.pixels();
    const QPoint top(r.center().x(), r.top());
    // Pixel y grows downwards, so adding 40 goes below the bottom edge. The drag first stops 20
    // pixels under the top edge and then crosses the partner, which makes two steps and two
    // signals.
    const QPoint belowBottom(r.center().x(), r.bottom() + 40);
    test.plot.drag(top, {top + QPoint(0, 20), belowBottom});
    // The top ruler (role 2) followed the pointer below the bottom one (role 1).
    EXPECT_EQ(spy.roles(), (QList<int>{2, 2}));
    // Taking the expected value from the plot's own scale keeps the test independent of the plot's
    // size.
    const double pointer = test.plot.plot()->invTransform(QwtPlot::yLeft, belowBottom.y());
    EXPECT_NEAR(test.band.getRulerPosition(SecondHorizontalRuler), pointer, 1e-9);
    // The partner stays at 30: the dragged ruler passes it without pushing it along or trading
    // positions.
    EXPECT_EQ(test.band.getRulerPosition(FirstHorizontalRuler), 30.0);
    // The dragged ruler is now the lowest, so the selection has changed from the top to the bottom
    // edge while the role remains the second one.
    EXPECT_EQ(test.picker()->getSelection(), int(Qt::BottomEdge));
    EXPECT_EQ(test.band.getEdgeRoles().value(Qt::BottomEdge), SecondHorizontalRuler);
}

TEST(SquareRangeBandPicker, MovingTheBandSignalsEveryRulerThatMoves)
{
    // A purely horizontal shift leaves the top and bottom in place, so roles 1 and 2 must stay
    // silent in the second row.
    const struct
    {
        const char *name;
        QPoint shift;
        QList<int> roles;
    } rows[] = {
        {"diagonal", QPoint(30, 20), {1, 2, 3, 4}},
        {"horizontal", QPoint(30, 0), {3, 4}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Each row needs a fresh band because the drag changes the range. The default mouse
        // pattern is kept, with which a plain press inside grabs the whole band.
        SquareBandUnderTest test;
        const QRectF before = test.band.getRange();
        RoleSignals spy(test.band);
        const QPoint inside = test.pixels().center();
        test.plot.drag(inside, {inside + row.shift});
        EXPECT_EQ(spy.roles(), row.roles);
        const QRectF after = test.band.getRange();
        // A move must not change the size; the tolerance covers rounding between pixels and scale
        // values.
        EXPECT_NEAR(after.width(), before.width(), 1e-9);
        EXPECT_NEAR(after.height(), before.height(), 1e-9);
    }
}

TEST(SquareRangeBandPicker, LockedEdgesAndFixedRangesAreNotGrabbed)
{
    SquareBandUnderTest test;
    // Only the left edge is locked. Hovering it selects nothing, and at the top left corner the
    // top edge alone remains.
    test.band.setRulerIsFixed(FirstVerticalRuler, true);
    const QRect r = test.pixels();
    test.plot.move(QPoint(r.left(), r.center().y()));
    EXPECT_EQ(test.picker()->getSelection(), 0);
    test.plot.move(r.topLeft() + QPoint(1, 1));
    EXPECT_EQ(test.picker()->getSelection(), int(Qt::TopEdge));
    const QRectF before = test.band.getRange();
    // A plain press inside would normally move the band, but that would also shift the locked left
    // ruler, so one fixed ruler is enough to hold the whole range.
    test.plot.drag(r.center(), {r.center() + QPoint(30, 30)});
    EXPECT_EQ(test.band.getRange(), before);
}

TEST(SquareRangeBandPicker, ModifierPatternMovesTheBandAndAPlainPressTakesAnEdge)
{
    SquareBandUnderTest test;
    test.band.setMousePattern(ShiftSelects);
    const QRect r = test.pixels();
    test.plot.move(r.center(), Qt::ShiftModifier);
    // 15 is the sum of the four Qt::Edge flags, 1 + 2 + 4 + 8. With the modifier held, hovering
    // alone already selects the whole band.
    EXPECT_EQ(test.picker()->getSelection(), 15);
    EXPECT_EQ(test.plot.canvas()->cursor().shape(), Qt::SizeAllCursor);

    RoleSignals spy(test.band);
    const QPoint edge(r.right(), r.center().y());
    // Moving without the modifier replaces the whole-band selection by the right edge before the
    // press. The single move of 25 pixels then gives one signal from role 4, and the release at
    // the same point adds none.
    test.plot.move(edge);
    test.plot.press(edge);
    test.plot.move(edge + QPoint(25, 0));
    test.plot.release(edge + QPoint(25, 0));
    EXPECT_EQ(spy.roles(), (QList<int>{4}));
}

TEST(SquareRangeBandPicker, AutoRulerShowsWhileItsEdgeIsHoveredAndTheZoomerComesBack)
{
    SquareBandUnderTest test(RulerModeAuto);
    // The canvas is the parent and deletes the zoomer, so the plain pointer stays valid for the
    // whole test.
    auto *zoomer = new QwtPlotZoomer(test.plot.canvas());
    // Picks the left ruler as the vertical line at exactly 20, the value given to setRange(). The
    // exact comparison holds because this test only hovers and never drags.
    const auto leftRuler = [&] {
        for (auto *item : test.plot.plot()->itemList(QwtPlotItem::Rtti_PlotMarker)) {
            auto *ruler = dynamic_cast<ToolsProvider::utils::Ruler::Ruler *>(item);
            if (ruler && ruler->lineStyle() == QwtPlotMarker::VLine && ruler->getPosition() == 20.0)
                return ruler;
        }
        // The cast gives both return statements the same type, which a lambda without a declared
        // return type requires.
        return static_cast<ToolsProvider::utils::Ruler::Ruler *>(nullptr);
    };
    ASSERT_NE(leftRuler(), nullptr);
    EXPECT_FALSE(leftRuler()->isVisible());
    const QRect r = test.pixels();
    test.plot.move(QPoint(r.left() - 2, r.center().y()));
    EXPECT_TRUE(leftRuler()->isVisible());
    // A disabled zoomer ignores the mouse, so a press on the edge would not start a zoom as well.
    EXPECT_FALSE(zoomer->isEnabled());
    // At 40 pixels the pointer is well out of reach. The zoomer has to be enabled again here, or a
    // single hover would switch zooming off for good.
    test.plot.move(QPoint(r.left() - 40, r.center().y()));
    EXPECT_FALSE(leftRuler()->isVisible());
    EXPECT_TRUE(zoomer->isEnabled());
}

} // namespace
} // namespace SorvindTests
