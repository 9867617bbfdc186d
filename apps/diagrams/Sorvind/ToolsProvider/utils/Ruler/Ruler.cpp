/*
 * Draws a horizontal or vertical plot line and leaves reading its value, locking and the tracker
 * to a picker. The subclass constructors create that picker after the base is built, so the base
 * methods cope with a null one.
 */
#include "ToolsProvider/utils/Ruler/Ruler.h"

#include "ToolsProvider/utils/Ruler/RulerPickerBase.h"

#include <qwt_plot.h>

namespace ToolsProvider::utils::Ruler {

Ruler::Ruler(QwtPlot *plot, const QString &title, const QwtPlotMarker::LineStyle &lineStyle)
    : QObject(nullptr), QwtPlotMarker(title)
{
    if (lineStyle == QwtPlotMarker::HLine || lineStyle == QwtPlotMarker::VLine) {
        setLineStyle(lineStyle);
        setLinePen(Qt::blue, 0, Qt::SolidLine);
    }
    // Attaching puts the marker in the plot's item list; the QObject side has no parent.
    attach(plot);
    setVisible(m_active);
    if (plot)
        plot->replot();
}

// The picker is a child of the canvas and may already be gone, in which case the QPointer is null.
Ruler::~Ruler()
{
    if (m_picker)
        m_picker->deleteLater();
}

double Ruler::getPosition() const
{
    return m_picker ? m_picker->getValue() : 0.0;
}

QPointer<RulerPickerBase> Ruler::getPicker() const
{
    return m_picker;
}

bool Ruler::isLocked() const
{
    return m_picker && m_picker->testState(RulerPickerBase::Locked);
}

void Ruler::setLocked(const bool &locked)
{
    if (m_picker)
        m_picker->setLocked(locked);
}

void Ruler::setTrackerColor(const QColor &color)
{
    if (!m_picker)
        return;
    // Changes a copy of the current pen, which keeps its width and style.
    QPen pen = m_picker->trackerPen();
    pen.setColor(color);
    m_picker->setTrackerPen(pen);
}

void Ruler::setTrackerTextStyle(int style)
{
    if (m_picker)
        m_picker->setTrackerTextStyle(style);
}

void Ruler::setPlotAxes(int xAxis, int yAxis)
{
    setAxes(xAxis, yAxis);
    // The picker converts pixels with its own axes, so they must match the line's.
    if (m_picker)
        m_picker->setAxis(xAxis, yAxis);
}

void Ruler::setActive(bool active)
{
    // Hiding also stops interaction, since the picker ignores invisible rulers.
    setVisible(active);
    m_active = active;
    if (plot())
        plot()->replot();
}

RulerHorizontal::RulerHorizontal(QwtPlot *plot, const QString &title)
    : Ruler(plot, title, QwtPlotMarker::HLine)
{
    m_picker = new RulerPickerHorizontal(plot, this);
}

void RulerHorizontal::setPosition(const double &value)
{
    setYValue(value);
}

RulerVertical::RulerVertical(QwtPlot *plot, const QString &title)
    : Ruler(plot, title, QwtPlotMarker::VLine)
{
    m_picker = new RulerPickerVertical(plot, this);
}

void RulerVertical::setPosition(const double &value)
{
    setXValue(value);
}

} // namespace ToolsProvider::utils::Ruler
