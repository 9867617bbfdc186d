#pragma once

#include <QCursor>
#include <QList>
#include <QMap>
#include <QPair>
#include <QPointF>
#include <QPointer>

#include <qwt_event_pattern.h>
#include <qwt_plot_picker.h>

class QwtPlot;
class QwtPlotMagnifier;
class QwtPlotPanner;
class QwtPicker;

namespace ToolsProvider::utils::RangeBand {

class SquareRangeBand;

// The pointer on a square range band: hovering finds the edges under the pointer (an edge, a
// corner or the whole band), shows their cursor and auto rulers and disables the plot's
// navigation; a press grabs them and a drag moves them through the band's setRange. Edges whose
// own ruler picker hovers them are left to that picker.
class SquareRangeBandPicker : public QwtPlotPicker
{
    Q_OBJECT

public:
    using MousePatterns = QMap<QwtEventPattern::MousePatternCode, QwtEventPattern::MousePattern>;

    SquareRangeBandPicker(QwtPlot *plot, SquareRangeBand *band);
    ~SquareRangeBandPicker() override;

    void setMousePattern(const MousePatterns &patterns);
    // The edges under the canvas point: in move mode the whole band (inside, inclusive bounds),
    // else the edges within the tolerance (pixels), reduced to the free ones.
    int hitTest(const QPoint &point, bool moveMode, int tolerance) const;
    int getSelection() const;

protected:
    void widgetMousePressEvent(QMouseEvent *event) override;
    void widgetMouseReleaseEvent(QMouseEvent *event) override;
    void widgetMouseMoveEvent(QMouseEvent *event) override;

private:
    void setSelection(int edges);
    void moveSelection(const QPointF &delta);
    void lockPlot();
    void unlockPlot();

    SquareRangeBand *m_band = nullptr;
    bool m_dragging = false;
    QPointF m_lastPosition;
    int m_selection = 0;
    QCursor m_savedCursor;
    QCursor m_selectionCursor;
    QList<QPair<QPointer<QwtPlotMagnifier>, bool>> m_magnifierStates;
    QList<QPair<QPointer<QwtPicker>, bool>> m_zoomerStates;
    QList<QPair<QPointer<QwtPlotPanner>, bool>> m_pannerStates;
    MousePatterns m_mousePatterns;
};

} // namespace ToolsProvider::utils::RangeBand
