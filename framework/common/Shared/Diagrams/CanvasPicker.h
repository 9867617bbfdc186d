#pragma once

#include <Shared/Diagrams/DiagramEnumerations.h>
#include <Shared/Export.h>

#include <QObject>
#include <QPoint>

class QwtPlot;
class QwtPlotCanvas;

namespace Shared::Diagrams {

// Selects the point of a plain curve (run-time type 1001) nearest to a Ctrl + left click on the
// plot's canvas; the press is consumed. A child of the plot.
class QUENBY_EXPORT CanvasPicker : public QObject
{
    Q_OBJECT

public:
    // A point maximumDistance pixels or further away is not selected.
    CanvasPicker(QwtPlot *plot, int maximumDistance);
    ~CanvasPicker() override;

    bool eventFilter(QObject *object, QEvent *event) override;

Q_SIGNALS:
    // After every selection attempt; (null, -1) when no point was close enough.
    void pointSelected(QwtPlotCurve *curve, int index);

private:
    QwtPlot *plot();
    const QwtPlot *plot() const;
    QwtPlotCanvas *canvas();
    const QwtPlotCanvas *canvas() const;
    void select(const QPoint &position);

    QwtPlotCurve *m_selectedCurve = nullptr;
    int m_selectedIndex = -1;
    int m_maximumDistance;
};

} // namespace Shared::Diagrams
