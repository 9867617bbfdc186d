#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <qwt_plot.h>
#include <qwt_plot_canvas.h>

#include <memory>

namespace SorvindTesting {

// Operates the mouse on a canvas. Moves carry the buttons held and the modifiers given, as the
// window system sends them.
class CanvasPointer
{
public:
    explicit CanvasPointer(QWidget *canvas) : m_canvas(canvas) {}

    void press(const QPoint &at, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mousePress(m_canvas, button, modifiers, at);
        m_buttons |= button;
    }
    void move(const QPoint &at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QMouseEvent event(QEvent::MouseMove, at, m_canvas->mapToGlobal(at), Qt::NoButton, m_buttons,
                          modifiers);
        QApplication::sendEvent(m_canvas, &event);
    }
    void release(const QPoint &at, Qt::MouseButton button = Qt::LeftButton,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        m_buttons &= ~button;
        QTest::mouseRelease(m_canvas, button, modifiers, at);
    }
    // Hovers the first point, presses the left button there, moves through the others and
    // releases at the last.
    void drag(const QPoint &from, const QList<QPoint> &moves)
    {
        move(from);
        press(from);
        for (const QPoint &at : moves)
            move(at);
        release(moves.isEmpty() ? from : moves.last());
    }

private:
    QWidget *m_canvas;
    Qt::MouseButtons m_buttons;
};

// The plot of a TestPlot, built before the pointer that operates its canvas.
struct TestPlotHolder
{
    QwtPlot m_plot;
};

// A shown plot whose bottom and left axes run from 0 to 100, operated with the mouse on its
// canvas.
class TestPlot : private TestPlotHolder, public CanvasPointer
{
public:
    TestPlot() : CanvasPointer(m_plot.canvas())
    {
        m_plot.setAxisScale(QwtPlot::xBottom, 0.0, 100.0);
        m_plot.setAxisScale(QwtPlot::yLeft, 0.0, 100.0);
        m_plot.resize(500, 400);
        m_plot.show();
        static_cast<void>(QTest::qWaitForWindowExposed(&m_plot));
        m_plot.replot();
    }

    QwtPlot *plot() const { return const_cast<QwtPlot *>(&m_plot); }
    QWidget *canvas() const { return const_cast<QwtPlot &>(m_plot).canvas(); }

    // The canvas pixel of a point in plot coordinates of the given axes.
    QPoint pixel(double x, double y, int xAxis = QwtPlot::xBottom, int yAxis = QwtPlot::yLeft)
    {
        return QPoint(qRound(m_plot.transform(xAxis, x)), qRound(m_plot.transform(yAxis, y)));
    }
    // The canvas pixels of a rectangle in plot coordinates of the bottom and left axes.
    QRect pixels(const QRectF &rectangle)
    {
        return QRect(pixel(rectangle.left(), rectangle.top()),
                     pixel(rectangle.right(), rectangle.bottom()))
            .normalized();
    }
};

} // namespace SorvindTesting
