/*
 * Drives horizontal and vertical rulers with simulated mouse events on a test plot and checks what
 * the picker makes of them. RulerUnderTest places a ruler at 50 and converts between axis values
 * and canvas pixels, so the tests can aim at the line or a known distance beside it. A drag takes
 * a move onto the line, a press, further moves and a release; the outcome is read from the ruler's
 * position, the hover state, the cursor, the tracker text or the positionChanged signal. The last
 * test covers the conversion of style names and needs no plot.
 */
#include "ToolTestSupport.h"

#include <ToolsProvider/utils/Ruler/Ruler.h>
#include <ToolsProvider/utils/Ruler/RulerPickerBase.h>

#include <QSignalSpy>

#include <qwt_plot_panner.h>
#include <qwt_plot_zoomer.h>
#include <qwt_scale_draw.h>
#include <qwt_text.h>

#include <gtest/gtest.h>

#include <cmath>

namespace SorvindTests {
namespace {

using SorvindTesting::TestPlot;
using ToolsProvider::utils::Ruler::Ruler;
using ToolsProvider::utils::Ruler::RulerHorizontal;
using ToolsProvider::utils::Ruler::RulerPickerBase;
using ToolsProvider::utils::Ruler::RulerVertical;

// A ruler of either direction at 50 and the pixel its line stands at.
struct RulerUnderTest
{
    // Declared before the ruler, so it is destroyed after it and the plot outlives the ruler on
    // it.
    TestPlot plot;
    std::unique_ptr<Ruler> ruler;
    bool horizontal;

    explicit RulerUnderTest(bool isHorizontal) : horizontal(isHorizontal)
    {
        if (horizontal)
            ruler = std::make_unique<RulerHorizontal>(plot.plot(), QString());
        else
            ruler = std::make_unique<RulerVertical>(plot.plot(), QString());
        ruler->setPosition(50.0);
        // Brings the axes up to date before a test turns axis values into pixels.
        plot.plot()->replot();
    }
    double line() const
    {
        // The result keeps its fraction; callers round it to aim at the line or use it to find the
        // first pixel out of range.
        return horizontal ? plot.plot()->transform(QwtPlot::yLeft, ruler->getPosition())
                          : plot.plot()->transform(QwtPlot::xBottom, ruler->getPosition());
    }
    // The canvas point at the pixel coordinate c across the line, in the middle along it.
    QPoint at(int c) { return horizontal ? QPoint(200, c) : QPoint(c, 150); }
    // The axis value under the pixel coordinate c.
    double valueAt(int c) const
    {
        // Inverse of the mapping in line(), which gives the position a drag to this pixel should
        // produce.
        return plot.plot()->invTransform(horizontal ? QwtPlot::yLeft : QwtPlot::xBottom, c);
    }
    bool hovered() const { return ruler->getPicker()->testState(RulerPickerBase::Hovered); }
};

TEST(RulerPicker, HoversOnlyWithinTwoPixelsOfTheLine)
{
    for (const bool horizontal : {true, false}) {
        RulerUnderTest test(horizontal);
        const double line = test.line();
        // Read before the first move, as this is the shape that has to return when the hover ends.
        const Qt::CursorShape before = test.plot.canvas()->cursor().shape();
        const Qt::CursorShape hover = horizontal ? Qt::SizeVerCursor : Qt::SizeHorCursor;
        // For a line at 120.4, pixels 120, 121 and 119 hover, while 123 (ceil of 122.4) and 118
        // (floor of 118.4) do not. For a line at exactly 120, pixel 122 is 2 away and already
        // outside. Hits and misses alternate, so the cursor has to be restored and set again.
        const struct
        {
            int pixel;
            bool hovered;
        } rows[] = {
            {qRound(line), true},
            {qRound(line) + 1, true},
            {int(std::ceil(line + 2.0)), false},
            {qRound(line) - 1, true},
            {int(std::floor(line - 2.0)), false},
        };
        for (const auto &row : rows) {
            SCOPED_TRACE(testing::Message() << "horizontal " << horizontal << " pixel " << row.pixel
                                            << " line " << line);
            test.plot.move(test.at(row.pixel));
            EXPECT_EQ(test.hovered(), row.hovered);
            EXPECT_EQ(test.plot.canvas()->cursor().shape(), row.hovered ? hover : before);
        }
    }
}

TEST(RulerPicker, DragReportsEachMoveOrOnceOnRelease)
{
    for (const bool notifyOnRelease : {false, true}) {
        SCOPED_TRACE(notifyOnRelease);
        RulerUnderTest test(true);
        test.ruler->getPicker()->setNotifyOnRelease(notifyOnRelease);
        QSignalSpy moved(test.ruler->getPicker().data(), &RulerPickerBase::positionChanged);
        const int line = qRound(test.line());
        // The press must find the line already hovered, so the mouse moves onto it first.
        test.plot.move(test.at(line));
        test.plot.press(test.at(line));
        const QList<int> path{line - 10, line - 20, line - 35};
        for (const int c : path) {
            test.plot.move(test.at(c));
            // The line follows the mouse in both modes; the setting only affects when the signal
            // is sent.
            EXPECT_NEAR(test.ruler->getPosition(), test.valueAt(c), 1e-9);
        }
        // Three moves give three signals, or none while the report is held back until the release.
        // Argument 1 of the signal is the new position.
        EXPECT_EQ(moved.count(), notifyOnRelease ? 0 : path.size());
        for (int index = 0; index < moved.count(); ++index)
            EXPECT_NEAR(moved.at(index).at(1).toDouble(), test.valueAt(path.at(index)), 1e-9);
        // Dropping the signals of the moves lets the next count cover the release alone.
        moved.clear();
        test.plot.release(test.at(path.last()));
        // Fatal on a mismatch, because the first signal is read right after.
        ASSERT_EQ(moved.count(), notifyOnRelease ? 1 : 0);
        if (notifyOnRelease) {
            EXPECT_NEAR(moved.at(0).at(1).toDouble(), test.valueAt(path.last()), 1e-9);
        }

        // The ruler's own setters never report.
        moved.clear();
        test.ruler->setPosition(20.0);
        test.ruler->setActive(false);
        test.ruler->setActive(true);
        EXPECT_EQ(moved.count(), 0);
    }
}

TEST(RulerPicker, NoDragWithAnotherButtonALockedOrHiddenLineOrAForeignCursor)
{
    // Each row brings about one condition that forbids dragging and names the button pressed; the
    // event sequence is the same for all.
    const struct
    {
        const char *name;
        std::function<void(RulerUnderTest &)> prepare;
        Qt::MouseButton button;
    } rows[] = {
        {"right button", [](RulerUnderTest &) {}, Qt::RightButton},
        {"locked", [](RulerUnderTest &test) { test.ruler->setLocked(true); }, Qt::LeftButton},
        {"hidden", [](RulerUnderTest &test) { test.ruler->setActive(false); }, Qt::LeftButton},
        {"cursor of another tool",
         [](RulerUnderTest &test) { test.plot.canvas()->setCursor(Qt::PointingHandCursor); },
         Qt::LeftButton},
        // A panner found on a first move reports that it moves the plot.
        {"panning",
         [](RulerUnderTest &test) {
             // The canvas is its parent and deletes it.
             auto *panner = new QwtPlotPanner(test.plot.canvas());
             // This move stays 30 pixels off the line, so the picker meets the panner before any
             // hover.
             test.plot.move(test.at(qRound(test.line()) - 30));
             // Emits the panner's signal by name, as if the plot had been moved by one pixel in
             // each direction.
             QMetaObject::invokeMethod(panner, "moved", Q_ARG(int, 1), Q_ARG(int, 1));
         },
         Qt::LeftButton},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        RulerUnderTest test(true);
        row.prepare(test);
        QSignalSpy moved(test.ruler->getPicker().data(), &RulerPickerBase::positionChanged);
        // Taken after the preparation, since panning can shift the scale and with it the line's
        // pixel.
        const int line = qRound(test.line());
        test.plot.move(test.at(line));
        test.plot.press(test.at(line), row.button);
        test.plot.move(test.at(line - 30));
        test.plot.release(test.at(line - 30), row.button);
        // An exact comparison is right here: the value set at the start must be untouched, not
        // recomputed from a pixel.
        EXPECT_EQ(test.ruler->getPosition(), 50.0);
        EXPECT_EQ(moved.count(), 0);
    }
}

TEST(RulerPicker, HoveringDisablesOnlyTheEnabledZoomerUntilTheMouseLeaves)
{
    for (const bool zoomerEnabled : {true, false}) {
        SCOPED_TRACE(zoomerEnabled);
        RulerUnderTest test(true);
        auto *zoomer = new QwtPlotZoomer(test.plot.canvas());
        zoomer->setEnabled(zoomerEnabled);
        const int line = qRound(test.line());
        // Starts beside the line, so that the next move is a real change into the hover state.
        test.plot.move(test.at(line - 30));
        test.plot.move(test.at(line));
        ASSERT_TRUE(test.hovered());
        EXPECT_FALSE(zoomer->isEnabled());
        test.plot.move(test.at(line - 30));
        EXPECT_FALSE(test.hovered());
        // A zoomer that was off before the hover must stay off, so leaving the line may not simply
        // enable what it finds.
        EXPECT_EQ(zoomer->isEnabled(), zoomerEnabled);
    }
}

TEST(RulerPicker, TrackerShowsTheValueLikeTheAxisLabelsWhileTheLineIsDragged)
{
    RulerUnderTest test(true);
    QwtPicker *picker = test.ruler->getPicker().data();
    const int line = qRound(test.line());
    // Without a drag there is no text, even at the line itself.
    EXPECT_TRUE(picker->trackerText(test.at(line)).isEmpty());
    test.plot.move(test.at(line));
    test.plot.press(test.at(line));
    test.plot.move(test.at(line - 7));
    // The expected text comes from the axis itself, at the position the drag has just produced.
    const QString label =
        test.plot.plot()->axisScaleDraw(QwtPlot::yLeft)->label(test.ruler->getPosition()).text();
    // Style 1 puts the axis title before the value and drops the equals sign when the title is
    // empty, style 2 gives the value alone, style 0 nothing.
    const struct
    {
        int style;
        QString title;
        QString text;
    } rows[] = {
        {1, "Voltage", "Voltage = " + label},
        {1, "", label},
        {2, "Voltage", label},
        {0, "Voltage", ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.style);
        test.plot.plot()->setAxisTitle(QwtPlot::yLeft, row.title);
        test.ruler->setTrackerTextStyle(row.style);
        EXPECT_EQ(picker->trackerText(test.at(line - 7)).text(), row.text);
    }
    // Style 1 would show text, so the empty result below is due to the lock, which takes effect in
    // the middle of the drag.
    test.ruler->setTrackerTextStyle(1);
    test.ruler->setLocked(true);
    EXPECT_TRUE(picker->trackerText(test.at(line - 7)).isEmpty());
    test.plot.release(test.at(line - 7));
}

TEST(RulerTrackingTextStyle, NamesConvertWithoutRegardToCase)
{
    // The whole name has to match: "partial_tracking" without its ending gives 0, as the empty
    // name does.
    const struct
    {
        const char *name;
        int style;
    } rows[] = {{"no_tracking_text", 0},
                {"FULL_TRACKING_TEXT", 1},
                {"partial_tracking_text", 2},
                {"partial_tracking", 0},
                {"", 0}};
    for (const auto &row : rows)
        EXPECT_EQ(ToolsProvider::utils::Ruler::ConvertStringToTrackingTextStyle(row.name),
                  row.style)
            << row.name;
}

} // namespace
} // namespace SorvindTests
