/*
 * Turns mouse events on the plot canvas into a selection of band edges and moves those edges.
 * hitTest() maps a pixel to Qt::Edge flags, setSelection() makes them current, and moveSelection()
 * applies a drag step in plot coordinates through the band's setRange(). The presses and moves
 * share m_selection: while it is nonzero the cursor is changed and the navigation tools are
 * disabled, and both are restored when it returns to 0. Change it from or to 0 only through
 * setSelection(), or that pairing breaks.
 */
#include "ToolsProvider/utils/RangeBand/SquareRangeBandPicker.h"

#include "ToolsProvider/utils/RangeBand/SquareRangeBand.h"

#include <QMouseEvent>

#include <qwt_plot.h>
#include <qwt_plot_magnifier.h>
#include <qwt_plot_panner.h>
#include <qwt_plot_zoomer.h>

namespace ToolsProvider::utils::RangeBand {
namespace {

const int SquareBandAllEdges = Qt::TopEdge | Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge;

// Top and bottom (a horizontal band moved), left and right (a vertical one), all four.
bool IsSquareBandMoveSelection(int edges)
{
    // As Qt::Edge bits the three sums are 9, 6 and 15. A corner such as top and left, 3, is a
    // resize and not a move.
    return edges == (Qt::TopEdge | Qt::BottomEdge) || edges == (Qt::LeftEdge | Qt::RightEdge) ||
           edges == SquareBandAllEdges;
}

Qt::CursorShape SquareBandSelectionCursor(int edges, Qt::CursorShape fallback)
{
    // Tested first because opposite pairs match no case below and would end up with the fallback
    // cursor.
    if (IsSquareBandMoveSelection(edges))
        return Qt::SizeAllCursor;
    switch (edges) {
    case Qt::TopEdge:
    case Qt::BottomEdge:
        return Qt::SizeVerCursor;
    case Qt::LeftEdge:
    case Qt::RightEdge:
        return Qt::SizeHorCursor;
    case Qt::TopEdge | Qt::RightEdge:
    case Qt::BottomEdge | Qt::LeftEdge:
        return Qt::SizeBDiagCursor;
    case Qt::TopEdge | Qt::LeftEdge:
    case Qt::BottomEdge | Qt::RightEdge:
        return Qt::SizeFDiagCursor;
    default:
        return fallback;
    }
}

} // namespace

// The canvas cursor is captured now as the one to restore after a selection. m_selectionCursor
// copies m_savedCursor, which must therefore stay declared before it.
SquareRangeBandPicker::SquareRangeBandPicker(QwtPlot *plot, SquareRangeBand *band)
    : QwtPlotPicker(plot->canvas())
    , m_band(band)
    , m_savedCursor(plot->canvas()->cursor())
    , m_selectionCursor(m_savedCursor)
{}

SquareRangeBandPicker::~SquareRangeBandPicker() = default;

void SquareRangeBandPicker::setMousePattern(const MousePatterns &patterns)
{
    // Kept besides the base class's patterns because hovering has no pressed button to match and
    // compares the modifiers alone.
    m_mousePatterns = patterns;
    for (auto pattern = patterns.constBegin(); pattern != patterns.constEnd(); ++pattern)
        QwtEventPattern::setMousePattern(pattern.key(), pattern.value().button,
                                         pattern.value().modifiers);
}

int SquareRangeBandPicker::getSelection() const
{
    return m_selection;
}

int SquareRangeBandPicker::hitTest(const QPoint &point, bool moveMode, int tolerance) const
{
    if (!m_band || !m_band->isActive())
        return 0;
    // The range has a negative height in plot coordinates, but Qwt returns a normalised pixel
    // rectangle: on an upward axis the larger y value becomes the smaller pixel y, so r.top() is
    // the top edge.
    const QRect r = transform(m_band->getRange());
    const int fixed = m_band->getFixedEdges();
    const int hovered = m_band->getHoveredEdges();
    const int free = SquareBandAllEdges & ~fixed & ~hovered;
    const int x = point.x();
    const int y = point.y();
    const auto orientation = m_band->getOrientation();
    if (moveMode) {
        // Moving shifts all edges together, so one fixed or hovered ruler is enough to forbid it.
        const bool movable = fixed == 0 && !m_band->getRangeIsFixed() && hovered == 0;
        const bool insideX = r.left() <= x && x <= r.right();
        const bool insideY = r.top() <= y && y <= r.bottom();
        switch (orientation) {
        case Shared::Diagrams::SquareRangeBand:
            return movable && insideX && insideY ? SquareBandAllEdges : 0;
        case Shared::Diagrams::HorizontalRangeBand:
            return movable && insideY ? Qt::TopEdge | Qt::BottomEdge : 0;
        case Shared::Diagrams::VerticalRangeBand:
            return movable && insideX ? Qt::LeftEdge | Qt::RightEdge : 0;
        default:
            return 0;
        }
    }
    const int t = tolerance;
    int vertical = 0;
    // With top 100, bottom 200 and tolerance 2, y from 98 to 101 is the top edge, 199 to 202 the
    // bottom edge and 102 to 198 the inside, marked by both flags. In a very thin band the top is
    // tested first and wins the overlap.
    if (y >= r.top() - t && y <= r.bottom() + t) {
        if (y < r.top() + t)
            vertical = Qt::TopEdge;
        else if (y <= r.bottom() - t)
            vertical = Qt::TopEdge | Qt::BottomEdge;
        else
            vertical = Qt::BottomEdge;
    }
    int horizontal = 0;
    if (x >= r.left() - t && x <= r.right() + t) {
        if (x < r.left() + t)
            horizontal = Qt::LeftEdge;
        else if (x > r.right() - t)
            horizontal = Qt::RightEdge;
        else
            horizontal = Qt::LeftEdge | Qt::RightEdge;
    }
    // Outside move mode the inside selects nothing, so a both-edges code is reduced to 0.
    const auto single = [](int code) { return IsSquareBandMoveSelection(code) ? 0 : code; };
    int edges = 0;
    switch (orientation) {
    case Shared::Diagrams::SquareRangeBand:
        // The point must lie within the rectangle's reach in both directions; otherwise the
        // endless extension of an edge would react. Near the left edge at mid height the inside
        // code drops out and the left edge alone remains; near a corner both flags survive.
        if (vertical != 0 && horizontal != 0)
            edges = single(vertical) | single(horizontal);
        break;
    case Shared::Diagrams::HorizontalRangeBand:
        edges = single(vertical);
        break;
    case Shared::Diagrams::VerticalRangeBand:
        edges = single(horizontal);
        break;
    default:
        return 0;
    }
    // Removes edges singly: at a corner whose top ruler is fixed, the other edge can still be
    // dragged.
    return edges & free;
}

// Shows the auto rulers of selected edges, hides those of the others, then switches cursor and
// navigation. The band must not be null here.
void SquareRangeBandPicker::setSelection(int edges)
{
    const QMap<int, SquareRangeBand::Role> edgeRoles = m_band->getEdgeRoles();
    for (const int edge :
         {int(Qt::TopEdge), int(Qt::LeftEdge), int(Qt::RightEdge), int(Qt::BottomEdge)}) {
        const SquareRangeBand::Role role = edgeRoles.value(edge);
        if (m_band->getRulerMode(role) != Shared::Diagrams::RulerModeAuto)
            continue;
        if (edges & edge) {
            m_band->setRulerIsActive(role, true);
            // Once visible, a ruler may be hovered by its own picker; the edge is then left to
            // that picker so the two do not drag it at the same time.
            if (m_band->isRulerHovered(role))
                edges &= ~edge;
        } else if (!m_band->isRulerHovered(role)) {
            m_band->setRulerIsActive(role, false);
        }
    }
    if (edges != 0) {
        // Locks just on the step from no selection to some. A second lock would record the tools
        // as disabled, and unlockPlot() could not bring back their real state.
        if (m_selection == 0)
            lockPlot();
        m_selection = edges;
        m_selectionCursor.setShape(SquareBandSelectionCursor(edges, m_savedCursor.shape()));
        canvas()->setCursor(m_selectionCursor);
    } else if (m_selection != 0) {
        canvas()->setCursor(m_savedCursor);
        unlockPlot();
        m_selection = 0;
    }
}

// Adds the step to the selected edges; with two opposite edges selected the size stays the same.
void SquareRangeBandPicker::moveSelection(const QPointF &delta)
{
    if (m_selection == 0)
        return;
    QRectF r = m_band->getRange();
    if (m_selection & Qt::LeftEdge)
        r.setLeft(r.left() + delta.x());
    if (m_selection & Qt::RightEdge)
        r.setRight(r.right() + delta.x());
    if (m_selection & Qt::TopEdge)
        r.setTop(r.top() + delta.y());
    if (m_selection & Qt::BottomEdge)
        r.setBottom(r.bottom() + delta.y());
    // A dragged edge that crossed its partner becomes the other edge, so the same ruler keeps
    // following the pointer.
    if (r.left() > r.right()) {
        if (m_selection & Qt::LeftEdge)
            m_selection = (m_selection & ~Qt::LeftEdge) | Qt::RightEdge;
        else
            m_selection = (m_selection & ~Qt::RightEdge) | Qt::LeftEdge;
    }
    // Bottom holds the smaller y value, so bottom above top means that the edges have crossed.
    if (r.bottom() > r.top()) {
        if (m_selection & Qt::TopEdge)
            m_selection = (m_selection & ~Qt::TopEdge) | Qt::BottomEdge;
        else
            m_selection = (m_selection & ~Qt::BottomEdge) | Qt::TopEdge;
    }
    // Passed on unsorted on purpose. If the left edge of 2 to 5 is dragged by 4, the band gets
    // left 6 and right 5, so the dragged ruler itself goes to 6 and counts as the right edge from
    // then on, as m_selection now says. Sorting first would move both rulers.
    m_band->setRange(r);
}

void SquareRangeBandPicker::widgetMousePressEvent(QMouseEvent *event)
{
    // A match with the MouseSelect1 pattern asks for moving the whole band; another left press
    // asks for resizing.
    const bool matched = mouseMatch(QwtEventPattern::MouseSelect1, event);
    if (matched || event->button() == Qt::LeftButton) {
        const int hit = hitTest(event->pos(), matched, 2);
        if (hit != 0) {
            m_dragging = true;
            // Kept in plot coordinates, so that each move event yields a delta setRange() can use
            // directly.
            m_lastPosition = invTransform(event->pos());
            setSelection(hit);
        }
    }
    QwtPlotPicker::widgetMousePressEvent(event);
}

void SquareRangeBandPicker::widgetMouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging) {
        const QPointF position = invTransform(event->pos());
        const QPointF delta = position - m_lastPosition;
        m_lastPosition = position;
        moveSelection(delta);
        // Repeated after the move because crossing edges may have changed the selection, and with
        // it the cursor and the auto rulers to show.
        setSelection(m_selection);
    } else {
        bool moveMode = false;
        // With no patterns set this stays false, so hovering offers edges and corners but not the
        // whole band.
        for (const auto &pattern : qAsConst(m_mousePatterns))
            moveMode = moveMode || event->modifiers() == pattern.modifiers;
        setSelection(hitTest(event->pos(), moveMode, 2));
    }
    QwtPlotPicker::widgetMouseMoveEvent(event);
}

void SquareRangeBandPicker::widgetMouseReleaseEvent(QMouseEvent *event)
{
    // An edge or corner drag ends with any button's release, a whole-band move with one that
    // matches the MouseSelect1 pattern, modifiers included.
    if (!IsSquareBandMoveSelection(m_selection) || mouseMatch(QwtEventPattern::MouseSelect1, event))
        m_dragging = false;
    QwtPlotPicker::widgetMouseReleaseEvent(event);
}

void SquareRangeBandPicker::lockPlot()
{
    // Remembers each tool with its enabled state. The pointers are guarded because a tool may be
    // deleted while the selection lasts.
    m_magnifierStates.clear();
    m_zoomerStates.clear();
    m_pannerStates.clear();
    for (auto *magnifier : canvas()->findChildren<QwtPlotMagnifier *>()) {
        m_magnifierStates.append({magnifier, magnifier->isEnabled()});
        magnifier->setEnabled(false);
    }
    for (auto *zoomer : canvas()->findChildren<QwtPlotZoomer *>()) {
        m_zoomerStates.append({zoomer, zoomer->isEnabled()});
        zoomer->setEnabled(false);
    }
    for (auto *panner : canvas()->findChildren<QwtPlotPanner *>()) {
        m_pannerStates.append({panner, panner->isEnabled()});
        panner->setEnabled(false);
    }
}

// Gives each surviving tool its recorded state, so one that was disabled before the selection
// stays disabled.
void SquareRangeBandPicker::unlockPlot()
{
    for (const auto &state : qAsConst(m_magnifierStates)) {
        if (state.first)
            state.first->setEnabled(state.second);
    }
    for (const auto &state : qAsConst(m_zoomerStates)) {
        if (state.first)
            state.first->setEnabled(state.second);
    }
    for (const auto &state : qAsConst(m_pannerStates)) {
        if (state.first)
            state.first->setEnabled(state.second);
    }
}

} // namespace ToolsProvider::utils::RangeBand
