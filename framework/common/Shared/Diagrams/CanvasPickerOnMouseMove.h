#pragma once

#include <Shared/Diagrams/DiagramEnumerations.h>
#include <Shared/Export.h>

#include <QObject>
#include <QPoint>

class QwtPlot;
class QwtPlotCanvas;

namespace Shared::Diagrams {

// Selects the curve point nearest to the mouse while it moves over the plot's canvas, once the
// mouse has moved at least the threshold since the last selection. Every curve takes part;
// moves are passed on. A child of the plot.
class QUENBY_EXPORT CanvasPickerOnMouseMove : public QObject
{
    Q_OBJECT

public:
    CanvasPickerOnMouseMove(QwtPlot *plot, int maximumDistance, int moveThreshold);
    ~CanvasPickerOnMouseMove() override;

    bool eventFilter(QObject *object, QEvent *event) override;

Q_SIGNALS:
    // After every selection attempt; (null, -1) when no point was strictly closer than the
    // maximum distance.
    void pointSelected(QwtPlotCurve *curve, int index);

private:
    QwtPlot *plot();
    const QwtPlot *plot() const;
    QwtPlotCanvas *canvas();
    const QwtPlotCanvas *canvas() const;
    void select(const QPoint &position);

    int m_maximumDistance;
    int m_moveThreshold;
    QwtPlotCurve *m_selectedCurve = nullptr;
    QPoint m_lastPosition;
    int m_selectedIndex = -1;
};

} // namespace Shared::Diagrams
