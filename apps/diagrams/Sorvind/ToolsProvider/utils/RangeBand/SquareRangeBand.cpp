/*
 * Holds a rectangle or stripe whose limits live in ruler lines, not in the filled plot item.
 * Rulers are stored by role, and getEdgeRoles() works out from their current positions which role
 * stands at which edge; the range, the hovered and fixed flags and setRange() all build on that
 * mapping. Movement arrives two ways: a ruler dragged by its own picker reaches
 * onRulerPositionChanged(), while the band's picker calls setRange(). Both bring the item up to
 * date through updateRange() before emitting the role's signal. Call detachFromPlot() last, since
 * it frees item, rulers and picker.
 */
#include "ToolsProvider/utils/RangeBand/SquareRangeBand.h"

#include "ToolsProvider/utils/RangeBand/SquareRangeBandPicker.h"
#include "ToolsProvider/utils/Ruler/Ruler.h"
#include "ToolsProvider/utils/Ruler/RulerPickerBase.h"

#include <qwt_plot.h>
#include <qwt_plot_shapeitem.h>
#include <qwt_plot_zoneitem.h>

namespace ToolsProvider::utils::RangeBand {

SquareRangeBand::SquareRangeBand(QwtPlot *plot, Orientation orientation)
    : QObject(plot), m_orientation(orientation)
{
    // Created before the rulers and their pickers: Qt runs the event filter installed last first,
    // so the rulers' pickers update their hover state before this picker reads it for the same
    // mouse event.
    m_picker = new SquareRangeBandPicker(plot, this);
    m_plot = plot;
    const auto horizontal = [plot] { return new Ruler::RulerHorizontal(plot, QString()); };
    const auto vertical = [plot] { return new Ruler::RulerVertical(plot, QString()); };
    switch (orientation) {
    case Shared::Diagrams::SquareRangeBand:
        m_shape = new QwtPlotShapeItem(QString());
        addRuler(Shared::Diagrams::FirstHorizontalRuler, horizontal(),
                 Shared::Diagrams::RulerModeOff);
        addRuler(Shared::Diagrams::SecondHorizontalRuler, horizontal(),
                 Shared::Diagrams::RulerModeOff);
        addRuler(Shared::Diagrams::FirstVerticalRuler, vertical(), Shared::Diagrams::RulerModeOff);
        addRuler(Shared::Diagrams::SecondVerticalRuler, vertical(), Shared::Diagrams::RulerModeOff);
        // m_item is a second pointer to the same object, typed as the common base for visibility,
        // axes and detaching; m_shape or m_zone stays for calls the base lacks.
        m_item = m_shape;
        break;
    case Shared::Diagrams::HorizontalRangeBand:
        m_zone = new QwtPlotZoneItem();
        m_zone->setOrientation(Qt::Horizontal);
        addRuler(Shared::Diagrams::FirstHorizontalRuler, horizontal(),
                 Shared::Diagrams::RulerModeOn);
        addRuler(Shared::Diagrams::SecondHorizontalRuler, horizontal(),
                 Shared::Diagrams::RulerModeOn);
        m_item = m_zone;
        break;
    case Shared::Diagrams::VerticalRangeBand:
        m_zone = new QwtPlotZoneItem();
        m_zone->setOrientation(Qt::Vertical);
        addRuler(Shared::Diagrams::FirstVerticalRuler, vertical(), Shared::Diagrams::RulerModeOn);
        addRuler(Shared::Diagrams::SecondVerticalRuler, vertical(), Shared::Diagrams::RulerModeOn);
        m_item = m_zone;
        break;
    // An unknown orientation leaves the band without item and rulers, which is why m_item is
    // null-checked throughout.
    default:
        break;
    }
    if (m_item) {
        // Qwt paints items in ascending z, so the fill covers items with a lower z and stays
        // beneath those with a higher one, such as markers at Qwt's default z.
        m_item->setZ(11.0);
        m_item->attach(plot);
    }
    setActive(true);
    // The pickers exist by now because the RulerHorizontal and RulerVertical constructors create
    // them.
    for (const BandRulerEntry &entry : qAsConst(m_rulers))
        connect(entry.ruler->getPicker(), &Ruler::RulerPickerBase::positionChanged, this,
                &SquareRangeBand::onRulerPositionChanged);
}

// Deletes neither the item nor the rulers; they stay with the plot they are attached to. Call
// detachFromPlot() first if the band goes while the plot lives on.
SquareRangeBand::~SquareRangeBand() = default;

// Files the ruler under its role. A second ruler for the same role would replace the entry without
// deleting the first one.
void SquareRangeBand::addRuler(Role role, Ruler::Ruler *ruler, Mode mode)
{
    static const QMap<Role, void (SquareRangeBand::*)(double)> signalOfRole{
        {Shared::Diagrams::FirstHorizontalRuler, &SquareRangeBand::firstHorizontalRulerChanged},
        {Shared::Diagrams::SecondHorizontalRuler, &SquareRangeBand::secondHorizontalRulerChanged},
        {Shared::Diagrams::FirstVerticalRuler, &SquareRangeBand::firstVerticalRulerChanged},
        {Shared::Diagrams::SecondVerticalRuler, &SquareRangeBand::secondVerticalRulerChanged}};
    const auto signal = signalOfRole.value(role);
    // Binding the role's signal here lets setRange() and onRulerPositionChanged() report a move
    // without a switch over roles. A role missing from the table would give a null member pointer,
    // so extend the table along with the roles.
    m_rulers.insert(role, {ruler, mode, [this, signal](double position) {
                               Q_EMIT(this->*signal)(position);
                           }});
}

// Null for a role the band lacks, because value() then yields a default entry, and also for a
// ruler deleted elsewhere, because the entry holds a QPointer.
Ruler::Ruler *SquareRangeBand::rulerOf(Role role) const
{
    return m_rulers.value(role).ruler;
}

bool SquareRangeBand::isActive() const
{
    return m_active;
}

SquareRangeBand::Orientation SquareRangeBand::getOrientation() const
{
    return m_orientation;
}

QList<SquareRangeBand::Role> SquareRangeBand::getRulerRoles() const
{
    return m_rulers.keys();
}

// NoRulerMode for a missing role makes the picker's setSelection() skip the two edges that a
// stripe has no rulers for.
SquareRangeBand::Mode SquareRangeBand::getRulerMode(Role role) const
{
    return m_rulers.contains(role) ? m_rulers.value(role).mode : Shared::Diagrams::NoRulerMode;
}

QPen SquareRangeBand::getRulerPen(Role role) const
{
    const Ruler::Ruler *ruler = rulerOf(role);
    return ruler ? ruler->linePen() : QPen();
}

// The 0.0 for a missing ruler matters to getEdgeRoles() and getRange(): a stripe's two absent
// edges compare equal and span nothing.
double SquareRangeBand::getRulerPosition(Role role) const
{
    const Ruler::Ruler *ruler = rulerOf(role);
    return ruler ? ruler->getPosition() : 0.0;
}

bool SquareRangeBand::setRulerPosition(Role role, double position)
{
    Ruler::Ruler *ruler = rulerOf(role);
    if (!ruler)
        return false;
    ruler->setPosition(position);
    // Ruler::setPosition() moves the marker without a replot, so the item and the plot are
    // refreshed here.
    updateRange();
    return true;
}

// Starts from the default assignment and swaps a pair whose rulers stand in reverse order. With
// the first vertical ruler at 8 and the second at 3, the left edge maps to the second and the
// right edge to the first. Top is the larger y value. Equal positions keep the default roles.
QMap<int, SquareRangeBand::Role> SquareRangeBand::getEdgeRoles() const
{
    QMap<int, Role> edges{{Qt::LeftEdge, Shared::Diagrams::FirstVerticalRuler},
                          {Qt::RightEdge, Shared::Diagrams::SecondVerticalRuler},
                          {Qt::TopEdge, Shared::Diagrams::SecondHorizontalRuler},
                          {Qt::BottomEdge, Shared::Diagrams::FirstHorizontalRuler}};
    if (getRulerPosition(edges[Qt::LeftEdge]) > getRulerPosition(edges[Qt::RightEdge]))
        std::swap(edges[Qt::LeftEdge], edges[Qt::RightEdge]);
    if (getRulerPosition(edges[Qt::BottomEdge]) > getRulerPosition(edges[Qt::TopEdge]))
        std::swap(edges[Qt::BottomEdge], edges[Qt::TopEdge]);
    return edges;
}

// The inversion loses nothing, since the four edges hold four different roles.
QMap<SquareRangeBand::Role, int> SquareRangeBand::getRoleEdges() const
{
    QMap<Role, int> roles;
    const QMap<int, Role> edges = getEdgeRoles();
    for (auto edge = edges.constBegin(); edge != edges.constEnd(); ++edge)
        roles.insert(edge.value(), edge.key());
    return roles;
}

// Horizontal rulers at y 2 and 5 give top 5, bottom 2 and height -3. A stripe has 0 for both
// limits in its other direction, so use only the pair that belongs to the orientation.
QRectF SquareRangeBand::getRange() const
{
    const QMap<int, Role> edges = getEdgeRoles();
    return QRectF(
        QPointF(getRulerPosition(edges[Qt::LeftEdge]), getRulerPosition(edges[Qt::TopEdge])),
        QPointF(getRulerPosition(edges[Qt::RightEdge]), getRulerPosition(edges[Qt::BottomEdge])));
}

// Copies the ruler positions into the item. Bottom and left go first for a zone because they hold
// the smaller values, which keeps the interval in ascending order.
void SquareRangeBand::updateRange()
{
    const QRectF range = getRange();
    if (m_shape)
        m_shape->setRect(range);
    else if (m_zone && m_orientation == Shared::Diagrams::HorizontalRangeBand)
        m_zone->setInterval(range.bottom(), range.top());
    else if (m_zone)
        m_zone->setInterval(range.left(), range.right());
    m_plot->replot();
}

void SquareRangeBand::setRange(QRectF range)
{
    // Taken once, before any ruler moves. If rulers at x 2 and 4 go to 6 and 8, the first passes
    // the second on its way; a mapping read again after that step would call the second one left
    // and send it to 6 as well.
    const QMap<Role, int> roleEdges = getRoleEdges();
    const QMap<int, double> targets{{Qt::LeftEdge, range.left()},
                                    {Qt::RightEdge, range.right()},
                                    {Qt::TopEdge, range.top()},
                                    {Qt::BottomEdge, range.bottom()}};
    for (auto entry = m_rulers.constBegin(); entry != m_rulers.constEnd(); ++entry) {
        if (!entry->ruler)
            continue;
        const double target = targets.value(roleEdges.value(entry.key()));
        // An unchanged ruler is skipped, so dragging one edge does not emit the signals of the
        // others.
        if (Ruler::IsSamePosition(target, entry->ruler->getPosition()))
            continue;
        entry->ruler->setPosition(target);
        // Refreshed before the signal, so a listener that asks for the range sees this ruler's new
        // place, though later rulers may still be at their old one.
        updateRange();
        entry->notify(target);
    }
    updateRange();
}

// Reached when a ruler's own picker has moved it. The item is refreshed first, then the one
// matching role signal goes out with the position read from the ruler, not the passed value.
void SquareRangeBand::onRulerPositionChanged(Ruler::Ruler *ruler, double)
{
    updateRange();
    for (const BandRulerEntry &entry : qAsConst(m_rulers)) {
        if (entry.ruler && entry.ruler == ruler) {
            entry.notify(ruler->getPosition());
            return;
        }
    }
}

bool SquareRangeBand::setRulerMode(Shared::Diagrams::RangeBandRulerRole role,
                                   Shared::Diagrams::RangeBandRulerMode mode)
{
    if (!m_rulers.contains(role))
        return false;
    m_rulers[role].mode = mode;
    // Any mode other than on hides the ruler at once; in auto mode the band's picker shows it
    // again while its edge is selected.
    if (Ruler::Ruler *ruler = rulerOf(role))
        ruler->setActive(mode == Shared::Diagrams::RulerModeOn);
    return true;
}

// Touches just the rulers whose mode is on, so auto rulers stay under the picker's control. The
// picker's hitTest() finds no edges while m_active is false.
void SquareRangeBand::setActive(bool active)
{
    for (const BandRulerEntry &entry : qAsConst(m_rulers)) {
        if (entry.mode == Shared::Diagrams::RulerModeOn && entry.ruler)
            entry.ruler->setActive(active);
    }
    if (m_item)
        m_item->setVisible(active);
    m_active = active;
}

// Shows or hides the line without changing its mode, which is how the picker drives auto rulers.
bool SquareRangeBand::setRulerIsActive(Shared::Diagrams::RangeBandRulerRole role, bool active)
{
    Ruler::Ruler *ruler = rulerOf(role);
    if (!ruler)
        return false;
    ruler->setActive(active);
    return true;
}

void SquareRangeBand::setRangeBrush(QBrush brush)
{
    if (m_shape)
        m_shape->setBrush(brush);
    else if (m_zone)
        m_zone->setBrush(brush);
}

QBrush SquareRangeBand::getRangeBrush() const
{
    if (m_shape)
        return m_shape->brush();
    return m_zone ? m_zone->brush() : QBrush();
}

bool SquareRangeBand::setRulerPen(Shared::Diagrams::RangeBandRulerRole role, QPen pen)
{
    Ruler::Ruler *ruler = rulerOf(role);
    if (!ruler)
        return false;
    ruler->setLinePen(pen);
    // The tracker text follows the line's colour; its pen keeps its other attributes.
    ruler->setTrackerColor(pen.color());
    return true;
}

void SquareRangeBand::setItemPen(const QPen &pen)
{
    if (m_shape)
        m_shape->setPen(pen);
    else if (m_zone)
        m_zone->setPen(pen);
}

void SquareRangeBand::setBorderPen(QPen pen)
{
    // Stored even while the border is hidden, so that setBorderVisible(true) can bring it back.
    m_borderPen = pen;
    if (isBorderVisible() && m_item)
        setItemPen(pen);
}

QPen SquareRangeBand::getBorderPen() const
{
    return m_borderPen;
}

// Read from the item's pen style, not from a flag. Without an item the answer is true, hence the
// extra m_item check in setBorderPen().
bool SquareRangeBand::isBorderVisible() const
{
    if (m_shape)
        return m_shape->pen().style() != Qt::NoPen;
    return !m_zone || m_zone->pen().style() != Qt::NoPen;
}

void SquareRangeBand::setBorderVisible(bool visible)
{
    // Works on a copy, so hiding does not overwrite the style kept in m_borderPen.
    QPen pen = m_borderPen;
    if (!visible)
        pen.setStyle(Qt::NoPen);
    setItemPen(pen);
}

bool SquareRangeBand::setRulerIsFixed(Shared::Diagrams::RangeBandRulerRole role, bool isFixed)
{
    Ruler::Ruler *ruler = rulerOf(role);
    if (!ruler)
        return false;
    ruler->setLocked(isFixed);
    return true;
}

// Blocks moving the band as a whole; single edges and corners can still be dragged unless their
// rulers are fixed.
void SquareRangeBand::setRangeIsFixed(bool isFixed)
{
    m_rangeIsFixed = isFixed;
}

bool SquareRangeBand::getRangeIsFixed() const
{
    return m_rangeIsFixed;
}

// Axes that do not fit the direction are left alone; the rulers' pickers follow their lines.
void SquareRangeBand::setXAxis(int axis)
{
    if (axis != QwtPlot::xBottom && axis != QwtPlot::xTop)
        return;
    // Item, rulers and picker must share the axis, otherwise pixels and values would be converted
    // with different scales.
    if (m_item)
        m_item->setXAxis(axis);
    for (const BandRulerEntry &entry : qAsConst(m_rulers)) {
        if (entry.ruler)
            entry.ruler->setPlotAxes(axis, entry.ruler->yAxis());
    }
    if (m_picker)
        m_picker->setAxis(axis, m_picker->yAxis());
}

void SquareRangeBand::setYAxis(int axis)
{
    if (axis != QwtPlot::yLeft && axis != QwtPlot::yRight)
        return;
    if (m_item)
        m_item->setYAxis(axis);
    for (const BandRulerEntry &entry : qAsConst(m_rulers)) {
        if (entry.ruler)
            entry.ruler->setPlotAxes(entry.ruler->xAxis(), axis);
    }
    if (m_picker)
        m_picker->setAxis(m_picker->xAxis(), axis);
}

void SquareRangeBand::setMousePattern(const MousePatterns &patterns)
{
    if (m_picker)
        m_picker->setMousePattern(patterns);
}

// Removes the band from the plot and gives up the plot's ownership of it, so the caller must
// delete the band afterwards. The lookups then answer as for missing rulers.
void SquareRangeBand::detachFromPlot()
{
    setParent(nullptr);
    if (m_picker) {
        // Without the canvas as parent the picker stops handling its events at once, although the
        // object itself lives on until the event loop deletes it.
        m_picker->setParent(nullptr);
        m_picker->deleteLater();
        m_picker = nullptr;
    }
    if (m_item) {
        m_item->detach();
        delete m_item;
        m_item = nullptr;
        // Both typed pointers may refer to the object just deleted, so they are cleared along with
        // m_item.
        m_zone = nullptr;
        m_shape = nullptr;
    }
    // keys() returns a separate list, so taking entries out of the map does not disturb the loop.
    for (const Role role : m_rulers.keys()) {
        const BandRulerEntry entry = m_rulers.take(role);
        if (!entry.ruler)
            continue;
        entry.ruler->detach();
        entry.ruler->setParent(nullptr);
        // The ruler's destructor schedules its picker for deletion too.
        entry.ruler->deleteLater();
    }
}

// Combines Qt::Edge bits: with the top (1) and left (2) rulers hovered the result is 3. Missing
// rulers of a stripe add nothing.
int SquareRangeBand::getHoveredEdges() const
{
    int edges = 0;
    const QMap<int, Role> edgeRoles = getEdgeRoles();
    for (auto edge = edgeRoles.constBegin(); edge != edgeRoles.constEnd(); ++edge) {
        if (isRulerHovered(edge.value()))
            edges |= edge.key();
    }
    return edges;
}

// Goes through the existing rulers, so a stripe reports no fixed edge in the direction it does not
// limit.
int SquareRangeBand::getFixedEdges() const
{
    int edges = 0;
    const QMap<Role, int> roleEdges = getRoleEdges();
    for (auto entry = m_rulers.constBegin(); entry != m_rulers.constEnd(); ++entry) {
        if (entry->ruler && entry->ruler->isLocked())
            edges |= roleEdges.value(entry.key());
    }
    return edges;
}

bool SquareRangeBand::isRulerHovered(Role role) const
{
    const Ruler::Ruler *ruler = rulerOf(role);
    return ruler && ruler->getPicker() &&
           ruler->getPicker()->testState(Ruler::RulerPickerBase::Hovered);
}

QwtPlot *SquareRangeBand::getPlot() const
{
    return m_plot;
}

} // namespace ToolsProvider::utils::RangeBand
