/*
 * Keeps a shaded zone and two rulers on a plot in step, so that they act as one range. Movement
 * arrives in three ways: a dragged ruler through onRulerPositionChanged, a dragged band through
 * setRange, and configured values through the position setters. Each path updates the zone and
 * replots, and the first two then emit the ruler signals. The zone holds the ordered interval,
 * while the rulers may cross and keep their identity. After detachFromPlot the parts are null, and
 * the guards turn later calls into no-ops or neutral results.
 */
#include "ToolsProvider/utils/RangeBand/RangeBand.h"

#include "ToolsProvider/utils/RangeBand/RangeBandPicker.h"
#include "ToolsProvider/utils/Ruler/Ruler.h"
#include "ToolsProvider/utils/Ruler/RulerPickerBase.h"

#include <Shared/Diagrams/DiagramEnumerations.h>

#include <qwt_plot.h>
#include <qwt_plot_zoneitem.h>

namespace ToolsProvider::utils::RangeBand {

RangeBand::RangeBand(QwtPlot *plot, Qt::Orientation orientation)
    : QObject(plot), m_plot(plot), m_orientation(orientation)
{
    m_zone = new QwtPlotZoneItem();
    m_picker = new RangeBandPicker(plot, this);
    m_zone->setZ(11.0);
    m_zone->setOrientation(orientation);
    // Attaching hands the zone to the plot, which by Qwt's default deletes its attached items when
    // it is destroyed.
    m_zone->attach(plot);
    if (orientation == Qt::Horizontal) {
        m_firstRuler = new Ruler::RulerHorizontal(plot, QString());
        m_secondRuler = new Ruler::RulerHorizontal(plot, QString());
    } else {
        m_firstRuler = new Ruler::RulerVertical(plot, QString());
        m_secondRuler = new Ruler::RulerVertical(plot, QString());
    }
    m_firstRuler->setVisible(m_active);
    m_secondRuler->setVisible(m_active);
    m_zone->setVisible(m_active);
    // A direct connection runs the slot inside the ruler picker's emission, so zone and listeners
    // are up to date before the drag handling continues.
    for (Ruler::Ruler *ruler : {m_firstRuler, m_secondRuler})
        connect(ruler->getPicker(), &Ruler::RulerPickerBase::positionChanged, this,
                &RangeBand::onRulerPositionChanged, Qt::DirectConnection);
}

RangeBand::~RangeBand() = default;

bool RangeBand::isActive() const
{
    return m_active;
}

double RangeBand::getFirstRulerPosition() const
{
    return m_firstRuler ? m_firstRuler->getPosition() : 0.0;
}

double RangeBand::getSecondRulerPosition() const
{
    return m_secondRuler ? m_secondRuler->getPosition() : 0.0;
}

// Works for values in any order relative to the other ruler, since updateZone sorts them.
void RangeBand::setFirstRulerPosition(double position)
{
    if (!m_firstRuler)
        return;
    m_firstRuler->setPosition(position);
    updateZone();
}

void RangeBand::setSecondRulerPosition(double position)
{
    if (!m_secondRuler)
        return;
    m_secondRuler->setPosition(position);
    updateZone();
}

// Normalizing keeps the zone valid when the rulers have crossed: first at 8 and second at 3 shade
// 3 to 8, and neither ruler is moved.
void RangeBand::updateZone()
{
    if (m_zone)
        m_zone->setInterval(
            QwtInterval(getFirstRulerPosition(), getSecondRulerPosition()).normalized());
    m_plot->replot();
}

// The zone is updated before the signal goes out, so a listener that calls getRange sees the new
// interval.
void RangeBand::onRulerPositionChanged(Ruler::Ruler *ruler, double)
{
    updateZone();
    if (ruler && ruler == m_firstRuler)
        Q_EMIT firstRulerChanged(m_firstRuler->getPosition());
    else if (ruler && ruler == m_secondRuler)
        Q_EMIT secondRulerChanged(m_secondRuler->getPosition());
}

// Reversed limits are swapped first. With rulers at 4 and 7, setRange(9, 4) targets 4 to 9: the
// first stays, the second moves, and only secondRulerChanged(9) is sent. Returning when nothing
// moves stops two linked bands from calling each other endlessly.
void RangeBand::setRange(double min, double max)
{
    if (!m_firstRuler || !m_secondRuler)
        return;
    const QwtInterval target = QwtInterval(min, max).normalized();
    // Both comparisons must come before the rulers are set; afterwards the old positions are gone.
    // If the rulers had crossed, both move here, as the first takes the minimum again.
    const bool firstMoves = !Ruler::IsSamePosition(getFirstRulerPosition(), target.minValue());
    const bool secondMoves = !Ruler::IsSamePosition(getSecondRulerPosition(), target.maxValue());
    if (!firstMoves && !secondMoves)
        return;
    m_firstRuler->setPosition(target.minValue());
    m_secondRuler->setPosition(target.maxValue());
    if (m_zone)
        m_zone->setInterval(target);
    m_plot->replot();
    // Signals come last, when both rulers and the zone agree, so no listener sees a half-moved
    // band.
    if (firstMoves)
        Q_EMIT firstRulerChanged(getFirstRulerPosition());
    if (secondMoves)
        Q_EMIT secondRulerChanged(getSecondRulerPosition());
}

void RangeBand::setActive(bool active)
{
    for (Ruler::Ruler *ruler : {m_firstRuler, m_secondRuler}) {
        if (ruler)
            ruler->setVisible(active);
    }
    if (m_zone)
        m_zone->setVisible(active);
    // The band's picker reads this flag and won't grab a hidden band.
    m_active = active;
}

void RangeBand::setRangeBrush(QBrush brush)
{
    if (!m_zone)
        return;
    m_zone->setBrush(brush);
    // The outline takes the brush colour; width 0 is a cosmetic pen, one pixel wide at any
    // scaling.
    m_zone->setPen(brush.color(), 0.0, Qt::SolidLine);
}

void RangeBand::setFirstRulerPen(QPen pen)
{
    if (!m_firstRuler)
        return;
    m_firstRuler->setLinePen(pen);
    m_firstRuler->setTrackerColor(pen.color());
}

void RangeBand::setSecondRulerPen(QPen pen)
{
    if (!m_secondRuler)
        return;
    m_secondRuler->setLinePen(pen);
    m_secondRuler->setTrackerColor(pen.color());
}

// Locking one ruler also stops the whole band from being dragged, as that would move the locked
// ruler too.
void RangeBand::setFirstRulerFixed(bool isFixed)
{
    if (m_firstRuler)
        m_firstRuler->setLocked(isFixed);
}

void RangeBand::setSecondRulerFixed(bool isFixed)
{
    if (m_secondRuler)
        m_secondRuler->setLocked(isFixed);
}

// Consulted by the band's picker only; setRange and single rulers still work.
void RangeBand::setRangeIsFixed(bool isFixed)
{
    m_rangeIsFixed = isFixed;
}

// Axes that do not fit the direction (no axis, for one) are left alone. The pickers follow, so
// that pixels are read on the axes the band is drawn on.
void RangeBand::setXAxis(int axis)
{
    if (!Shared::Diagrams::IsHorizontalAxis(static_cast<QwtPlot::Axis>(axis)))
        return;
    if (m_zone)
        m_zone->setXAxis(axis);
    for (Ruler::Ruler *ruler : {m_firstRuler, m_secondRuler}) {
        // Each ruler keeps its other axis; setPlotAxes takes the pair.
        if (ruler)
            ruler->setPlotAxes(axis, ruler->yAxis());
    }
    if (m_picker)
        m_picker->setAxis(axis, m_picker->yAxis());
}

void RangeBand::setYAxis(int axis)
{
    if (axis != QwtPlot::yLeft && axis != QwtPlot::yRight)
        return;
    if (m_zone)
        m_zone->setYAxis(axis);
    for (Ruler::Ruler *ruler : {m_firstRuler, m_secondRuler}) {
        if (ruler)
            ruler->setPlotAxes(ruler->xAxis(), axis);
    }
    if (m_picker)
        m_picker->setAxis(m_picker->xAxis(), axis);
}

// Applies to dragging the whole band, not to the rulers. Codes missing from the map keep their
// pattern.
void RangeBand::setMousePattern(const MousePatterns &patterns)
{
    if (!m_picker)
        return;
    for (auto pattern = patterns.constBegin(); pattern != patterns.constEnd(); ++pattern)
        m_picker->setMousePattern(pattern.key(), pattern.value().button, pattern.value().modifiers);
}

// Undoes the constructor's work on the plot. The band loses its parent, so the caller has to
// delete it. Picker and rulers are deleted later because an event of theirs may be running, while
// the zone, a plain plot item, goes at once. Nulling each pointer makes a second call harmless;
// m_plot stays set.
void RangeBand::detachFromPlot()
{
    setParent(nullptr);
    if (m_picker) {
        m_picker->setParent(nullptr);
        m_picker->deleteLater();
        m_picker = nullptr;
    }
    if (m_zone) {
        m_zone->detach();
        delete m_zone;
        m_zone = nullptr;
    }
    for (Ruler::Ruler **ruler : {&m_firstRuler, &m_secondRuler}) {
        if (!*ruler)
            continue;
        (*ruler)->detach();
        (*ruler)->setParent(nullptr);
        (*ruler)->deleteLater();
        *ruler = nullptr;
    }
}

Qt::Orientation RangeBand::getOrientation() const
{
    return m_orientation;
}

QwtPlot *RangeBand::getPlot() const
{
    return m_plot;
}

// Read from the zone, so the minimum comes first even with crossed rulers. It is invalid before
// the first position is set and after detaching.
QwtInterval RangeBand::getRange() const
{
    return m_zone ? m_zone->interval() : QwtInterval();
}

// Lets the band's picker leave a press to the ruler under the pointer instead of moving both.
bool RangeBand::isRulerHovered() const
{
    for (Ruler::Ruler *ruler : {m_firstRuler, m_secondRuler}) {
        if (ruler && ruler->getPicker() &&
            ruler->getPicker()->testState(Ruler::RulerPickerBase::Hovered))
            return true;
    }
    return false;
}

bool RangeBand::getFirstRulerIsFixed() const
{
    return m_firstRuler && m_firstRuler->isLocked();
}

bool RangeBand::getSecondRulerIsFixed() const
{
    return m_secondRuler && m_secondRuler->isLocked();
}

bool RangeBand::getRangeIsFixed() const
{
    return m_rangeIsFixed;
}

} // namespace ToolsProvider::utils::RangeBand
