/*
 * Lets the user pick a curve point by pressing Ctrl and the left mouse button on a plot's canvas.
 * The constructor installs the picker as event filter on the canvas; eventFilter() passes a
 * matching press to select(), which searches the curves and emits pointSelected(). The plot is
 * found through the QObject parent, so the picker has to remain its child.
 */
#include "CanvasPicker.h"
#include "CanvasPicker_p.h"

#include <Shared/Diagrams/DiagramEnumerations.h>

#include <QGuiApplication>
#include <QMetaType>
#include <QMouseEvent>

#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>

#include <limits>

namespace Shared::Diagrams {

// The start distance is an exclusive limit. With 10 and curves at 12, 7 and 7, the second curve
// wins, since a tie keeps the earlier item. Without a hit the curve is null and distance receives
// the start distance.
CanvasPickerHit
FindClosestCanvasCurvePoint(const QwtPlot *plot, const QPoint &position,
                            const std::function<QwtPlotCurve *(QwtPlotItem *)> &filter,
                            const double &startDistance, double *distance)
{
    CanvasPickerHit best;
    double bestDistance = startDistance;
    for (QwtPlotItem *item : plot->itemList()) {
        QwtPlotCurve *curve = filter(item);
        if (!curve)
            continue;
        double itemDistance = std::numeric_limits<double>::max();
        const int index = curve->closestPoint(position, &itemDistance);
        // closestPoint() returns -1 for a curve without points.
        if (index == -1 || !(itemDistance < bestDistance))
            continue;
        best = {curve, index};
        bestDistance = itemDistance;
    }
    if (distance)
        *distance = bestDistance;
    return best;
}

QwtPlot *CanvasPickerPlot(QObject *picker)
{
    return qobject_cast<QwtPlot *>(picker->parent());
}

QwtPlotCanvas *CanvasPickerCanvas(QObject *picker)
{
    QwtPlot *owner = CanvasPickerPlot(picker);
    // The cast gives null when the plot uses another kind of canvas widget; eventFilter()
    // therefore compares with the plot's canvas directly.
    return owner ? qobject_cast<QwtPlotCanvas *>(owner->canvas()) : nullptr;
}

CanvasPicker::CanvasPicker(QwtPlot *plot, int maximumDistance)
    : QObject(plot), m_maximumDistance(maximumDistance)
{
    // Queued signal connections need the pointer type registered by name.
    qRegisterMetaType<QwtPlotCurve *>("QwtPlotCurve*");
    if (QWidget *target = plot ? plot->canvas() : nullptr) {
        target->installEventFilter(this);
        target->setFocusPolicy(Qt::StrongFocus);
        target->setWhatsThis(tr("Points can be selected using Ctrl + left mouse click"));
    }
}

CanvasPicker::~CanvasPicker() = default;

QwtPlot *CanvasPicker::plot()
{
    return CanvasPickerPlot(this);
}

const QwtPlot *CanvasPicker::plot() const
{
    return CanvasPickerPlot(const_cast<CanvasPicker *>(this));
}

QwtPlotCanvas *CanvasPicker::canvas()
{
    return CanvasPickerCanvas(this);
}

const QwtPlotCanvas *CanvasPicker::canvas() const
{
    return CanvasPickerCanvas(const_cast<CanvasPicker *>(this));
}

bool CanvasPicker::eventFilter(QObject *object, QEvent *event)
{
    if (!plot() || object != plot()->canvas())
        return false;
    if (event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton &&
            QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier)) {
            select(mouse->pos());
            // Consumes the press, so the canvas does not handle it as well; other events pass
            // through.
            return true;
        }
    }
    return QObject::eventFilter(object, event);
}

void CanvasPicker::select(const QPoint &position)
{
    double distance = 0.0;
    const CanvasPickerHit hit = FindClosestCanvasCurvePoint(
        plot(), position,
        [](QwtPlotItem *item) -> QwtPlotCurve * {
            // Items with another rtti() value are skipped, even if they derive from QwtPlotCurve.
            return item->rtti() == CurvePlotType ? dynamic_cast<QwtPlotCurve *>(item) : nullptr;
        },
        std::numeric_limits<double>::max(), &distance);
    // Cleared first, so a miss drops the earlier selection and the signal reports a null curve
    // with index -1.
    m_selectedCurve = nullptr;
    m_selectedIndex = -1;
    // The limit is exclusive: with a maximum of 10, a point at 9.9 is selected and one at exactly
    // 10 is not.
    if (hit.curve && double(m_maximumDistance) > distance) {
        m_selectedCurve = hit.curve;
        m_selectedIndex = hit.index;
    }
    Q_EMIT pointSelected(m_selectedCurve, m_selectedIndex);
}

} // namespace Shared::Diagrams
