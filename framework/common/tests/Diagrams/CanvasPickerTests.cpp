/*
 * Drives two canvas pickers with simulated mouse input on a shown plot and checks which curve and
 * point index they signal. The plot's scales equal its pixel coordinates, so the distances in the
 * tables can be read straight from the positions. A picker is built after the plot fixture, and a
 * signal spy records what it reports. The click test also checks whether the press travels on past
 * the picker, while the rows of the move test build on each other and must keep their order.
 */
#include <Shared/Diagrams/CanvasPicker.h>
#include <Shared/Diagrams/CanvasPickerOnMouseMove.h>
#include <Shared/Diagrams/DiagramEnumerations.h>

#include <QSignalSpy>
#include <QTest>

#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>

#include <gtest/gtest.h>

namespace DiagramsTests {
namespace {

// A curve of the diagram module's plain kind.
class PickerTestsDiagramCurve : public QwtPlotCurve
{
public:
    // This value is what sets the curve apart from plainCurve, which keeps Qwt's own rtti: the
    // click picker reports points of this kind and ignores the others.
    int rtti() const override { return Shared::Diagrams::CurvePlotType; }
};

// Counts the mouse presses that reach the canvas past the pickers installed after it.
class PickerTestsPressWitness : public QObject
{
public:
    int presses = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            ++presses;
        // False lets the event go on, so the witness counts without changing what the canvas
        // receives.
        return false;
    }
};

// A shown plot without axes whose scales equal the canvas's pixel coordinates, so that a
// point (x, y) lies exactly on pixel (x, y). One point of each curve kind.
struct PickerTestsPlot
{
    // Declared first and so destroyed last. The curves detach themselves when they are destroyed;
    // a plot that went first would try to delete its attached items, which are members here and
    // not heap objects.
    QwtPlot plot;
    PickerTestsDiagramCurve diagramCurve;
    QwtPlotCurve plainCurve;
    PickerTestsPressWitness witness;

    PickerTestsPlot()
    {
        for (int axis = 0; axis < QwtPlot::axisCnt; ++axis)
            plot.enableAxis(axis, false);
        plot.resize(300, 200);
        plot.show();
        // The canvas gets its final size once the window is shown. Maps read earlier could hold
        // other pixel limits, and the scales set below would no longer match the pixels.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&plot));
        // Qt calls the filter installed last first. A picker built after this fixture therefore
        // sees a press before the witness, and a press it consumes is not counted.
        plot.canvas()->installEventFilter(&witness);
        const QwtScaleMap x = plot.canvasMap(QwtPlot::xBottom);
        const QwtScaleMap y = plot.canvasMap(QwtPlot::yLeft);
        // The pixel limits of each map become its scale limits. For the y axis p1 is the bottom
        // pixel and so the larger number, which makes the scale grow downwards just as pixel rows
        // do.
        plot.setAxisScale(QwtPlot::xBottom, x.p1(), x.p2());
        plot.setAxisScale(QwtPlot::yLeft, y.p1(), y.p2());
        diagramCurve.setSamples(QVector<QPointF>{QPointF(50, 50)});
        plainCurve.setSamples(QVector<QPointF>{QPointF(150, 100)});
        diagramCurve.attach(&plot);
        plainCurve.attach(&plot);
        plot.replot();
    }

    void click(const QPoint &position, Qt::KeyboardModifiers modifiers)
    {
        // The event goes to the window and not to the canvas, so the canvas position is first
        // mapped to plot coordinates.
        QTest::mouseClick(plot.windowHandle(), Qt::LeftButton, modifiers,
                          plot.canvas()->mapTo(&plot, position));
    }
    void move(const QPoint &position)
    {
        QTest::mouseMove(plot.windowHandle(), plot.canvas()->mapTo(&plot, position));
    }
};

// Needs at least one recorded signal, since last() must not be called on an empty list; the
// callers check the expected count first.
QPair<QwtPlotCurve *, int> PickerTestsSelection(const QSignalSpy &spy)
{
    return {spy.last().at(0).value<QwtPlotCurve *>(), spy.last().at(1).toInt()};
}

} // namespace

TEST(CanvasPicker, SelectsTheNearestDiagramCurvePointOnCtrlClickOnly)
{
    PickerTestsPlot fixture;
    Shared::Diagrams::CanvasPicker picker(&fixture.plot, 5);
    EXPECT_FALSE(fixture.plot.canvas()->whatsThis().isEmpty());
    QSignalSpy selected(&picker, &Shared::Diagrams::CanvasPicker::pointSelected);
    QwtPlotCurve *const diagram = &fixture.diagramCurve;
    // The diagram curve's only point is at (50, 50). A click at (53, 50) is 3 away, under the
    // limit of 5, and reports index 0; one at (55, 50) is exactly 5 away and reports null and -1,
    // so the limit itself is excluded. With Ctrl a miss is signalled and consumed as well.
    const struct
    {
        const char *name;
        QPoint position;
        Qt::KeyboardModifiers modifiers;
        int signals;
        QPair<QwtPlotCurve *, int> selection;
        int pressesPassedOn;
    } cases[] = {
        {"near the diagram curve", {53, 50}, Qt::ControlModifier, 1, {diagram, 0}, 0},
        {"nothing near: null and -1, press consumed",
         {250, 20},
         Qt::ControlModifier,
         1,
         {nullptr, -1},
         0},
        {"a plain curve's point is ignored", {150, 100}, Qt::ControlModifier, 1, {nullptr, -1}, 0},
        {"exactly the maximum distance away", {55, 50}, Qt::ControlModifier, 1, {nullptr, -1}, 0},
        {"without Ctrl the press is passed on", {50, 50}, Qt::NoModifier, 0, {}, 1},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        selected.clear();
        fixture.witness.presses = 0;
        fixture.click(row.position, row.modifiers);
        ASSERT_EQ(selected.count(), row.signals);
        if (row.signals) {
            EXPECT_EQ(PickerTestsSelection(selected), row.selection);
        }
        EXPECT_EQ(fixture.witness.presses, row.pressesPassedOn);
    }
}

TEST(CanvasPickerOnMouseMove, SelectsAnyCurveOnceTheMouseMovedFarEnough)
{
    PickerTestsPlot fixture;
    // 5 is the maximum distance to a point, 3 the distance the mouse must move before the next
    // selection.
    Shared::Diagrams::CanvasPickerOnMouseMove picker(&fixture.plot, 5, 3);
    // Without mouse tracking Qt sends move events only while a button is held, and the moves below
    // hold none.
    EXPECT_TRUE(fixture.plot.canvas()->testAttribute(Qt::WA_MouseTracking));
    QSignalSpy selected(&picker, &Shared::Diagrams::CanvasPickerOnMouseMove::pointSelected);
    QwtPlotCurve *const plain = &fixture.plainCurve;
    // The threshold counts from the last selection, not from the last mouse position. After the
    // selection at (150, 98), the move to (150, 100) covers 2 and is ignored; (150, 102) is only 2
    // further on but 4 from the selection, so it selects. (155, 100) is over 5 from there and
    // exactly 5 from the curve's point, which gives null and -1.
    const struct
    {
        const char *name;
        QPoint position;
        int signals;
        QPair<QwtPlotCurve *, int> selection;
    } cases[] = {
        {"a plain curve takes part", {150, 98}, 1, {plain, 0}},
        {"a move of 2 is below the threshold", {150, 100}, 0, {}},
        {"4 since the last selection: selects", {150, 102}, 1, {plain, 0}},
        {"exactly the maximum distance away", {155, 100}, 1, {nullptr, -1}},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        selected.clear();
        fixture.move(row.position);
        ASSERT_EQ(selected.count(), row.signals);
        if (row.signals) {
            EXPECT_EQ(PickerTestsSelection(selected), row.selection);
        }
    }
}

} // namespace DiagramsTests
