#pragma once

#include <QPoint>

#include <functional>

class QwtPlot;
class QwtPlotCanvas;
class QwtPlotCurve;
class QwtPlotItem;
class QObject;

namespace Shared::Diagrams {

// The curve point nearest to a canvas position, among the items that the filter turns into a
// curve (null to skip). Only a distance strictly below startDistance wins; the result is
// (null, -1) without a winner.
struct CanvasPickerHit
{
    QwtPlotCurve *curve = nullptr;
    int index = -1;
};

CanvasPickerHit
FindClosestCanvasCurvePoint(const QwtPlot *plot, const QPoint &position,
                            const std::function<QwtPlotCurve *(QwtPlotItem *)> &filter,
                            const double &startDistance, double *distance);

// The object's parent as a plot, null when it is none; and that plot's canvas.
QwtPlot *CanvasPickerPlot(QObject *picker);
QwtPlotCanvas *CanvasPickerCanvas(QObject *picker);

} // namespace Shared::Diagrams
