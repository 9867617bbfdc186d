#pragma once

#include <QBrush>
#include <QMap>
#include <QObject>
#include <QPen>

#include <qwt_event_pattern.h>
#include <qwt_interval.h>

class QwtPlot;
class QwtPlotZoneItem;

namespace ToolsProvider::utils::Ruler {
class Ruler;
}

namespace ToolsProvider::utils::RangeBand {

class RangeBandPicker;

// A shaded stripe of one axis between two rulers: horizontal (y values, the rulers horizontal)
// or vertical (x values). Each ruler is dragged by its own picker, the whole band by the band's
// picker; every ruler movement is reported through the ruler's signal. Its QObject parent is
// the plot; detachFromPlot takes everything it made away before it is deleted.
class RangeBand : public QObject
{
    Q_OBJECT

public:
    using MousePatterns = QMap<QwtEventPattern::MousePatternCode, QwtEventPattern::MousePattern>;

    RangeBand(QwtPlot *plot, Qt::Orientation orientation);
    ~RangeBand() override;

    bool isActive() const;
    double getFirstRulerPosition() const;
    double getSecondRulerPosition() const;
    // Moves one ruler; no signal, so that a value taken from the configuration does not echo.
    void setFirstRulerPosition(double position);
    void setSecondRulerPosition(double position);
    // Assigns the axis to the zone, the rulers and the band's picker.
    void setXAxis(int axis);
    void setYAxis(int axis);
    void setMousePattern(const MousePatterns &patterns);
    void detachFromPlot();
    Qt::Orientation getOrientation() const;
    QwtPlot *getPlot() const;
    QwtInterval getRange() const;
    bool isRulerHovered() const;
    bool getFirstRulerIsFixed() const;
    bool getSecondRulerIsFixed() const;
    bool getRangeIsFixed() const;

Q_SIGNALS:
    void firstRulerChanged(double position);
    void secondRulerChanged(double position);

public Q_SLOTS:
    void setActive(bool active);
    // Moves the rulers to the normalised interval, the first to its minimum; signals only for
    // rulers that moved.
    void setRange(double min, double max);
    void setRangeBrush(QBrush brush);
    void setFirstRulerPen(QPen pen);
    void setSecondRulerPen(QPen pen);
    void setFirstRulerFixed(bool isFixed);
    void setSecondRulerFixed(bool isFixed);
    void setRangeIsFixed(bool isFixed);

private Q_SLOTS:
    void onRulerPositionChanged(ToolsProvider::utils::Ruler::Ruler *ruler, double value);

private:
    void updateZone();

    bool m_active = true;
    Ruler::Ruler *m_firstRuler = nullptr;
    Ruler::Ruler *m_secondRuler = nullptr;
    QwtPlotZoneItem *m_zone = nullptr;
    RangeBandPicker *m_picker = nullptr;
    QwtPlot *m_plot = nullptr;
    Qt::Orientation m_orientation;
    bool m_rangeIsFixed = false;
};

} // namespace ToolsProvider::utils::RangeBand
