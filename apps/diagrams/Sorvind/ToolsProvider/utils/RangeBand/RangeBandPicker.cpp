/*
 * Turns mouse drags on the canvas into moves of the whole band. A press stores where in the band
 * it landed, moves call RangeBand::setRange, and release ends the drag. Every event also goes on
 * to QwtPlotPicker.
 */
#include "ToolsProvider/utils/RangeBand/RangeBandPicker.h"

#include "ToolsProvider/utils/RangeBand/RangeBand.h"

#include <QMouseEvent>

#include <qwt_plot.h>

namespace ToolsProvider::utils::RangeBand {

RangeBandPicker::RangeBandPicker(QwtPlot *plot, RangeBand *band)
    : QwtPlotPicker(plot->canvas()), m_band(band)
{}

RangeBandPicker::~RangeBandPicker() = default;

// A vertical band spans x values, a horizontal one y values. The axes are the picker's own, which
// the band keeps equal to the zone's.
double RangeBandPicker::axisValue(const QPoint &position) const
{
    const QwtPlot *bandPlot = m_band->getPlot();
    return m_band->getOrientation() == Qt::Vertical ? bandPlot->invTransform(xAxis(), position.x())
                                                    : bandPlot->invTransform(yAxis(), position.y());
}

void RangeBandPicker::widgetMousePressEvent(QMouseEvent *event)
{
    const bool grab = mouseMatch(QwtEventPattern::MouseSelect1, event);
    const bool blocked = !m_band->isActive() || m_band->getFirstRulerIsFixed() ||
                         m_band->getSecondRulerIsFixed() || m_band->getRangeIsFixed();
    if (grab && !blocked && !m_band->isRulerHovered()) {
        const double value = axisValue(event->pos());
        const QwtInterval range = m_band->getRange();
        // The strict comparison also rules out an empty band, so the division below never has a
        // zero divisor.
        if (range.minValue() < value && value < range.maxValue()) {
            m_dragging = true;
            m_grabFraction = (value - range.minValue()) / (range.maxValue() - range.minValue());
        }
    }
    QwtPlotPicker::widgetMousePressEvent(event);
}

void RangeBandPicker::widgetMouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging) {
        // In a band from 10 to 20, a press at 13 stores 0.3. Moving to 15 gives offset 3 and the
        // range 12 to 22.
        const double value = axisValue(event->pos());
        const double width = m_band->getRange().width();
        const double offset = width * m_grabFraction;
        m_band->setRange(value - offset, value - offset + width);
    }
    QwtPlotPicker::widgetMouseMoveEvent(event);
}

void RangeBandPicker::widgetMouseReleaseEvent(QMouseEvent *event)
{
    if (mouseMatch(QwtEventPattern::MouseSelect1, event))
        m_dragging = false;
    QwtPlotPicker::widgetMouseReleaseEvent(event);
}

} // namespace ToolsProvider::utils::RangeBand
