#pragma once

#include <QObject>
#include <QPointer>

#include <qwt_plot_marker.h>

class QwtPlot;

namespace ToolsProvider::utils::Ruler {

class RulerPickerBase;

// Two positions are the same when Qt's fuzzy comparison finds them equal after a shift by 1, so
// that values near 0 compare sanely.
inline bool IsSamePosition(double first, double second)
{
    return qFuzzyCompare(first + 1.0, second + 1.0);
}

// A line across a plot that the user drags with the mouse through its picker. It attaches
// itself to the plot; the plot or its creator deletes it, and it takes its picker along.
class Ruler : public QObject, public QwtPlotMarker
{
    Q_OBJECT

public:
    Ruler(QwtPlot *plot, const QString &title, const QwtPlotMarker::LineStyle &lineStyle);
    ~Ruler() override;

    // Moves the line; no signal, no replot.
    virtual void setPosition(const double &value) = 0;
    // The value the picker reads; 0.0 once the picker is gone.
    double getPosition() const;
    QPointer<RulerPickerBase> getPicker() const;
    bool isLocked() const;
    void setLocked(const bool &locked);
    void setTrackerColor(const QColor &color);
    void setTrackerTextStyle(int style);
    // Puts the line and its picker on the axes.
    void setPlotAxes(int xAxis, int yAxis);

public Q_SLOTS:
    void setActive(bool active);

protected:
    QPointer<RulerPickerBase> m_picker;

private:
    bool m_active = true;
};

// Marks a y value.
class RulerHorizontal : public Ruler
{
    Q_OBJECT

public:
    RulerHorizontal(QwtPlot *plot, const QString &title);
    void setPosition(const double &value) override;
};

// Marks an x value.
class RulerVertical : public Ruler
{
    Q_OBJECT

public:
    RulerVertical(QwtPlot *plot, const QString &title);
    void setPosition(const double &value) override;
};

} // namespace ToolsProvider::utils::Ruler
