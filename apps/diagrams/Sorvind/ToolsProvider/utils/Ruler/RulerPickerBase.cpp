/*
 * Lets the mouse drag one ruler line. The horizontal and vertical subclasses choose the axis and
 * hand the matching pixel coordinate to followMouse(), which decides between dragging, hovering
 * and leaving. Hovering comes first: it changes the cursor and disables the navigation tools, and
 * a press starts a drag only on a hovered line. All of this is kept as bits in m_state.
 * positionChanged goes out during the drag or, if so configured, on release.
 */
#include "ToolsProvider/utils/Ruler/RulerPickerBase.h"

#include "ToolsProvider/utils/Ruler/Ruler.h"

#include <Shared/Logging/Log.h>

#include <QDebug>
#include <QMouseEvent>

#include <qwt_picker_machine.h>
#include <qwt_plot.h>
#include <qwt_plot_magnifier.h>
#include <qwt_plot_panner.h>
#include <qwt_plot_zoomer.h>
#include <qwt_scale_draw.h>
#include <qwt_text.h>

namespace ToolsProvider::utils::Ruler {

// The result is the name's index in the list, so the order of the names must follow the style
// constants. Case is ignored: "FULL_TRACKING_TEXT" gives 1. An unknown name gives NoTrackingText.
int ConvertStringToTrackingTextStyle(const QString &name)
{
    static const QStringList names{QStringLiteral("no_tracking_text"),
                                   QStringLiteral("full_tracking_text"),
                                   QStringLiteral("partial_tracking_text")};
    for (int style = 0; style < names.size(); ++style) {
        if (names.at(style).compare(name, Qt::CaseInsensitive) == 0)
            return style;
    }
    return NoTrackingText;
}

RulerPickerBase::RulerPickerBase(QwtPlot *plot, Ruler *ruler)
    : QwtPlotPicker(plot->canvas()), m_ruler(ruler)
{
    if (m_ruler)
        m_ruler->setAxes(xAxis(), yAxis());
    setStateMachine(new QwtPickerDragPointMachine());
    setTrackerPen(QPen(QColor(Qt::red)));
    // Remembered as the idle cursor; hoverEnter() starts only while the canvas shows this shape.
    m_canvasCursorShape = canvas()->cursor().shape();
    // The tracker is on all the time, and trackerTextF() hides it by returning an empty text.
    setTrackerMode(QwtPicker::AlwaysOn);
}

RulerPickerBase::~RulerPickerBase() = default;

// True if at least one of the given bits is set, so Dragging | Hovered asks for either.
bool RulerPickerBase::testState(int flags) const
{
    return (m_state & flags) != 0;
}

void RulerPickerBase::setFlag(int flag, bool on)
{
    m_state = on ? (m_state | flag) : (m_state & ~flag);
}

// The flag makes followMouse() skip hovering and dragging, and trackerTextF() return no text.
void RulerPickerBase::setLocked(bool locked)
{
    setFlag(Locked, locked);
}

void RulerPickerBase::setTrackerTextStyle(int style)
{
    m_trackerTextStyle = style;
}

int RulerPickerBase::getTrackerTextStyle() const
{
    return m_trackerTextStyle;
}

void RulerPickerBase::setNotifyOnRelease(bool notify)
{
    m_notifyOnRelease = notify;
}

bool RulerPickerBase::isNotifyOnRelease() const
{
    return m_notifyOnRelease;
}

Ruler *RulerPickerBase::ruler() const
{
    return m_ruler;
}

// A hidden ruler does not react, nor does any ruler during panning, when the mouse movement
// belongs to the panner.
bool RulerPickerBase::acceptsPointer() const
{
    return m_ruler && m_ruler->isVisible() && !testState(Panning);
}

// The coordinate is a canvas pixel along the ruler's axis: y for a horizontal line, x for a
// vertical one.
void RulerPickerBase::followMouse(QMouseEvent *event, double coordinate)
{
    QwtPlot *plot = m_ruler ? m_ruler->plot() : nullptr;
    if (!plot || !acceptsPointer()) {
        QwtPicker::widgetMouseMoveEvent(event);
        return;
    }
    if (!testState(Locked)) {
        const double line = plot->transform(getAxis(), getValue());
        // Tested before the distance, so a fast drag keeps the line even when the pointer is far
        // from it.
        if (testState(Dragging)) {
            setValue(plot->invTransform(getAxis(), coordinate));
            if (!m_notifyOnRelease)
                Q_EMIT positionChanged(m_ruler, getValue());
            // Replots after the signal, so changes that directly connected receivers make to the
            // plot appear in the same pass. The bounds below are exclusive: a line at pixel 100 is
            // hovered from 99 to 101.
            plot->replot();
        } else if (line - 2.0 < coordinate && coordinate < line + 2.0) {
            hoverEnter();
        } else {
            hoverLeave();
        }
    }
    // The qualified name is essential: a virtual call would return to the subclass handler, which
    // calls this method again without end.
    RulerPickerBase::widgetMouseMoveEvent(event);
}

void RulerPickerBase::hoverEnter()
{
    // A different cursor shape means that another picker has claimed the pointer. This keeps two
    // close rulers, or a ruler and a range band selection, from reacting together.
    if (testState(Hovered) || canvas()->cursor().shape() != m_canvasCursorShape)
        return;
    m_savedCursor = canvas()->cursor();
    m_hoverCursor.setShape(m_hoverCursorShape);
    canvas()->setCursor(m_hoverCursor);
    setFlag(Hovered, true);
    lockPlot();
}

void RulerPickerBase::hoverLeave()
{
    if (!testState(Hovered))
        return;
    canvas()->setCursor(m_savedCursor);
    setFlag(Hovered, false);
    unlockPlot();
}

void RulerPickerBase::widgetMousePressEvent(QMouseEvent *event)
{
    // Hovered comes from an earlier mouse move, so the press itself does not measure the distance
    // to the line.
    if (acceptsPointer() && event->button() == Qt::LeftButton && testState(Hovered))
        setFlag(Dragging, true);
    QwtPicker::widgetMousePressEvent(event);
}

void RulerPickerBase::widgetMouseReleaseEvent(QMouseEvent *event)
{
    if (acceptsPointer() && event->button() == Qt::LeftButton && testState(Hovered)) {
        // Hovered stays set; the next move decides whether the pointer has left the line, and
        // hoverLeave() then enables the tools again.
        setFlag(Dragging, false);
        if (m_notifyOnRelease) {
            QString value;
            // The temporary QDebug has written its text into value by the end of this statement,
            // so the log line below can use it.
            QDebug(&value).nospace() << m_ruler->value();
            MODULE_LOG().log() << " RulerPickerBase::widgetMouseReleaseEvent() ruler=" << value;
            Q_EMIT positionChanged(m_ruler, m_ruler->getPosition());
        }
    }
    QwtPicker::widgetMouseReleaseEvent(event);
}

void RulerPickerBase::widgetMouseMoveEvent(QMouseEvent *event)
{
    searchNavigationTools();
    QwtPicker::widgetMouseMoveEvent(event);
}

// Runs on mouse moves and looks for each requested kind until its list has an entry. After that
// the list is reused, and tools of that kind added later are not picked up.
void RulerPickerBase::searchNavigationTools()
{
    QWidget *plotCanvas = plot() ? plot()->canvas() : nullptr;
    if (!plotCanvas)
        return;
    if (testState(SearchMagnifiers) && m_magnifiers.isEmpty()) {
        for (auto *magnifier : plotCanvas->findChildren<QwtPlotMagnifier *>())
            m_magnifiers << magnifier;
    }
    if (testState(SearchZoomers) && m_zoomers.isEmpty()) {
        for (auto *zoomer : plotCanvas->findChildren<QwtPlotZoomer *>())
            m_zoomers << zoomer;
    }
    if (testState(SearchPanners) && m_panners.isEmpty()) {
        for (auto *panner : plotCanvas->findChildren<QwtPlotPanner *>()) {
            m_panners << panner;
            // Made only while the list was empty, so each panner is connected once and panning is
            // not reported twice.
            connect(panner, &QwtPanner::moved, this, &RulerPickerBase::panningStarted);
            connect(panner, &QwtPanner::panned, this, &RulerPickerBase::panningFinished);
        }
    }
}

void RulerPickerBase::panningStarted(int, int)
{
    setFlag(Panning, true);
}

void RulerPickerBase::panningFinished(int, int)
{
    setFlag(Panning, false);
}

// Disables the tools found so far, with one flag per kind to tell unlockPlot() what to enable
// again.
void RulerPickerBase::lockPlot()
{
    for (const auto &zoomer : qAsConst(m_zoomers)) {
        if (!zoomer)
            continue;
        setFlag(ZoomersLocked, zoomer->isEnabled());
        if (testState(ZoomersLocked))
            zoomer->setEnabled(false);
    }
    for (const auto &panner : qAsConst(m_panners)) {
        if (!panner)
            continue;
        setFlag(PannersLocked, panner->isEnabled());
        if (testState(PannersLocked))
            panner->setEnabled(false);
    }
    for (const auto &magnifier : qAsConst(m_magnifiers)) {
        if (!magnifier)
            continue;
        setFlag(MagnifiersLocked, magnifier->isEnabled());
        if (testState(MagnifiersLocked))
            magnifier->setEnabled(false);
    }
}

// Enables a kind only if its flag is set, then clears the flag, so a second call without a new
// lock changes nothing.
void RulerPickerBase::unlockPlot()
{
    if (testState(ZoomersLocked)) {
        for (const auto &zoomer : qAsConst(m_zoomers)) {
            if (zoomer)
                zoomer->setEnabled(true);
        }
        setFlag(ZoomersLocked, false);
    }
    if (testState(PannersLocked)) {
        for (const auto &panner : qAsConst(m_panners)) {
            if (panner)
                panner->setEnabled(true);
        }
        setFlag(PannersLocked, false);
    }
    if (testState(MagnifiersLocked)) {
        for (const auto &magnifier : qAsConst(m_magnifiers)) {
            if (magnifier)
                magnifier->setEnabled(true);
        }
        setFlag(MagnifiersLocked, false);
    }
}

// The value shows while the line is hovered or dragged, written like the axis labels.
QwtText RulerPickerBase::trackerTextF(const QPointF &) const
{
    if (!m_ruler || testState(Locked) || m_trackerTextStyle == NoTrackingText ||
        !testState(Dragging | Hovered))
        return QwtText();
    const double value = m_ruler->getPosition();
    QString text = QString::number(value, 'g', 6);
    const QwtPlot *rulerPlot = m_ruler->plot();
    // The axis label replaces the plain number where a scale draw exists, so the text matches the
    // format of the ticks.
    if (rulerPlot && rulerPlot->axisScaleDraw(getAxis()))
        text = rulerPlot->axisScaleDraw(getAxis())->label(value).text();
    if (m_trackerTextStyle == FullTrackingText) {
        const QString title = getAxisTitle();
        // A title "Speed" and a label "2.5" give "Speed = 2.5"; without a title just "2.5" is
        // shown. The two-argument arg() fills both places in one pass, so a "%2" inside the title
        // is left as it is.
        return QwtText(title.isEmpty() ? text : QStringLiteral("%1 = %2").arg(title, text));
    }
    return m_trackerTextStyle == PartialTrackingText ? QwtText(text) : QwtText();
}

// A horizontal line moves up and down, hence the vertical resize cursor, the y axis and the y
// value in the overrides below.
RulerPickerHorizontal::RulerPickerHorizontal(QwtPlot *plot, Ruler *ruler)
    : RulerPickerBase(plot, ruler)
{
    m_hoverCursorShape = Qt::SizeVerCursor;
}

double RulerPickerHorizontal::getValue() const
{
    return ruler() ? ruler()->yValue() : 0.0;
}

// Moves the marker without a signal or replot; followMouse() does both after the call.
void RulerPickerHorizontal::setValue(const double &value)
{
    if (ruler())
        ruler()->setYValue(value);
}

int RulerPickerHorizontal::getAxis() const
{
    return yAxis();
}

QString RulerPickerHorizontal::getAxisTitle() const
{
    return ruler() && ruler()->plot() ? ruler()->plot()->axisTitle(getAxis()).text() : QString();
}

void RulerPickerHorizontal::widgetMouseMoveEvent(QMouseEvent *event)
{
    followMouse(event, event->pos().y());
}

// The counterpart for a line that moves left and right, working with the x axis and x value.
RulerPickerVertical::RulerPickerVertical(QwtPlot *plot, Ruler *ruler) : RulerPickerBase(plot, ruler)
{
    m_hoverCursorShape = Qt::SizeHorCursor;
}

double RulerPickerVertical::getValue() const
{
    return ruler() ? ruler()->xValue() : 0.0;
}

void RulerPickerVertical::setValue(const double &value)
{
    if (ruler())
        ruler()->setXValue(value);
}

int RulerPickerVertical::getAxis() const
{
    return xAxis();
}

// Empty without a ruler or once the ruler is off its plot, and trackerTextF() then shows the bare
// value.
QString RulerPickerVertical::getAxisTitle() const
{
    return ruler() && ruler()->plot() ? ruler()->plot()->axisTitle(getAxis()).text() : QString();
}

void RulerPickerVertical::widgetMouseMoveEvent(QMouseEvent *event)
{
    followMouse(event, event->pos().x());
}

} // namespace ToolsProvider::utils::Ruler
