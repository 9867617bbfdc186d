/*
 * Reports the curve point nearest to the mouse as it moves over a QwtPlot's canvas. The
 * constructor installs the object as an event filter on the canvas, eventFilter thins out the
 * moves by distance, and select runs the shared search and emits the result. The plot is not
 * stored but looked up through the QObject parent on each use.
 */
#include "CanvasPickerOnMouseMove.h"
#include "CanvasPicker_p.h"

#include <QMetaType>
#include <QMouseEvent>

#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>

#include <cmath>

namespace Shared::Diagrams {

CanvasPickerOnMouseMove::CanvasPickerOnMouseMove(QwtPlot *plot, int maximumDistance,
                                                 int moveThreshold)
    : QObject(plot), m_maximumDistance(maximumDistance), m_moveThreshold(moveThreshold)
{
    // Queued connections can carry the curve pointer of pointSelected only when Qt knows its type
    // by name.
    qRegisterMetaType<QwtPlotCurve *>("QwtPlotCurve*");
    if (QWidget *target = plot ? plot->canvas() : nullptr) {
        target->installEventFilter(this);
        target->setFocusPolicy(Qt::StrongFocus);
        // Without tracking, Qt delivers moves only while a button is held.
        target->setAttribute(Qt::WA_MouseTracking);
    }
}

CanvasPickerOnMouseMove::~CanvasPickerOnMouseMove() = default;

QwtPlot *CanvasPickerOnMouseMove::plot()
{
    return CanvasPickerPlot(this);
}

const QwtPlot *CanvasPickerOnMouseMove::plot() const
{
    return CanvasPickerPlot(const_cast<CanvasPickerOnMouseMove *>(this));
}

QwtPlotCanvas *CanvasPickerOnMouseMove::canvas()
{
    return CanvasPickerCanvas(this);
}

const QwtPlotCanvas *CanvasPickerOnMouseMove::canvas() const
{
    return CanvasPickerCanvas(const_cast<CanvasPickerOnMouseMove *>(this));
}

bool CanvasPickerOnMouseMove::eventFilter(QObject *object, QEvent *event)
{
    if (plot() && object == plot()->canvas() && event->type() == QEvent::MouseMove) {
        const QPoint position = static_cast<QMouseEvent *>(event)->pos();
        const QPoint moved = position - m_lastPosition;
        // Measured from the last selected position, not the last event, so slow movement adds up:
        // with a threshold of 5, moves to 3 and then 6 pixels away select at 6.
        if (std::hypot(double(moved.x()), double(moved.y())) >= double(m_moveThreshold)) {
            select(position);
            m_lastPosition = position;
        }
    }
    return QObject::eventFilter(object, event);
}

void CanvasPickerOnMouseMove::select(const QPoint &position)
{
    const CanvasPickerHit hit = FindClosestCanvasCurvePoint(
        plot(), position, [](QwtPlotItem *item) { return dynamic_cast<QwtPlotCurve *>(item); },
        double(m_maximumDistance), nullptr);
    m_selectedCurve = hit.curve;
    m_selectedIndex = hit.index;
    Q_EMIT pointSelected(m_selectedCurve, m_selectedIndex);
}

} // namespace Shared::Diagrams
