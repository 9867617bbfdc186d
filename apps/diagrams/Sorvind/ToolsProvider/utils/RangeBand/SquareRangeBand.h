#pragma once

#include <Shared/Diagrams/DiagramEnumerations.h>

#include <QBrush>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPen>
#include <QPointer>
#include <QRectF>

#include <qwt_event_pattern.h>

#include <functional>

class QwtPlot;
class QwtPlotItem;
class QwtPlotShapeItem;
class QwtPlotZoneItem;

namespace ToolsProvider::utils::Ruler {
class Ruler;
}

namespace ToolsProvider::utils::RangeBand {

class SquareRangeBandPicker;

// A region between rulers that is resized edge by edge and moved as a whole: a rectangle of two
// horizontal (roles 1, 2) and two vertical rulers (roles 3, 4), or a horizontal or vertical
// stripe of two of them. Roles are not tied to edges: the edges follow the positions. Every
// ruler movement is reported through the signal of the ruler's role.
class SquareRangeBand : public QObject
{
    Q_OBJECT

public:
    using Orientation = Shared::Diagrams::RangeBandOrientation;
    using Role = Shared::Diagrams::RangeBandRulerRole;
    using Mode = Shared::Diagrams::RangeBandRulerMode;
    using MousePatterns = QMap<QwtEventPattern::MousePatternCode, QwtEventPattern::MousePattern>;

    SquareRangeBand(QwtPlot *plot, Orientation orientation);
    ~SquareRangeBand() override;

    bool isActive() const;
    Orientation getOrientation() const;
    QList<Role> getRulerRoles() const;
    Mode getRulerMode(Role role) const;
    QPen getRulerPen(Role role) const;
    double getRulerPosition(Role role) const;
    // Moves the ruler without a signal; false without such a ruler.
    bool setRulerPosition(Role role, double position);
    // From (left, top) to (right, bottom) in plot coordinates: its height is zero or negative.
    QRectF getRange() const;
    QBrush getRangeBrush() const;
    QPen getBorderPen() const;
    bool isBorderVisible() const;
    void setBorderVisible(bool visible);
    bool getRangeIsFixed() const;
    void setXAxis(int axis);
    void setYAxis(int axis);
    void setMousePattern(const MousePatterns &patterns);
    void detachFromPlot();
    // Edge flags (Qt::Edge values) to the roles standing there, and back.
    QMap<int, Role> getEdgeRoles() const;
    QMap<Role, int> getRoleEdges() const;
    int getHoveredEdges() const;
    int getFixedEdges() const;
    bool isRulerHovered(Role role) const;
    QwtPlot *getPlot() const;

Q_SIGNALS:
    void firstHorizontalRulerChanged(double position);
    void secondHorizontalRulerChanged(double position);
    void firstVerticalRulerChanged(double position);
    void secondVerticalRulerChanged(double position);

public Q_SLOTS:
    bool setRulerMode(Shared::Diagrams::RangeBandRulerRole role,
                      Shared::Diagrams::RangeBandRulerMode mode);
    void setActive(bool active);
    bool setRulerIsActive(Shared::Diagrams::RangeBandRulerRole role, bool active);
    // Moves every ruler whose edge's target differs, each with its signal; not normalised.
    void setRange(QRectF range);
    void setRangeBrush(QBrush brush);
    bool setRulerPen(Shared::Diagrams::RangeBandRulerRole role, QPen pen);
    // Applied to the item only while the border shows.
    void setBorderPen(QPen pen);
    bool setRulerIsFixed(Shared::Diagrams::RangeBandRulerRole role, bool isFixed);
    void setRangeIsFixed(bool isFixed);

private Q_SLOTS:
    void onRulerPositionChanged(ToolsProvider::utils::Ruler::Ruler *ruler, double value);

private:
    struct BandRulerEntry
    {
        QPointer<Ruler::Ruler> ruler;
        Mode mode = Shared::Diagrams::NoRulerMode;
        std::function<void(double)> notify;
    };

    void addRuler(Role role, Ruler::Ruler *ruler, Mode mode);
    Ruler::Ruler *rulerOf(Role role) const;
    void updateRange();
    void setItemPen(const QPen &pen);

    Orientation m_orientation;
    bool m_active = true;
    QMap<Role, BandRulerEntry> m_rulers;
    SquareRangeBandPicker *m_picker = nullptr;
    QwtPlot *m_plot = nullptr;
    QwtPlotZoneItem *m_zone = nullptr;
    QwtPlotShapeItem *m_shape = nullptr;
    QwtPlotItem *m_item = nullptr;
    bool m_rangeIsFixed = false;
    QPen m_borderPen;
};

} // namespace ToolsProvider::utils::RangeBand
