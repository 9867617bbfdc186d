#pragma once

#include <Shared/Localization/TranslatableWidget.h>

#include <QPen>
#include <QPointer>
#include <QPolygon>
#include <QVector>

#include <qwt_interval.h>
#include <qwt_samples.h>

#include <functional>
#include <memory>

class QwtPicker;
class QwtPlot;
class QwtPlotIntervalCurve;
class QwtPlotMarker;

namespace Ui {
class DistancePickerEditWidget;
}

namespace Widgets {

// The measured distances of one edit widget: a bar per distance on an interval curve and a
// label marker above the middle of each bar. Destroying it takes them off the plot.
class DistanceContainer
{
public:
    // Takes the curve; items still attached when the plot goes are the plot's to delete.
    DistanceContainer(QwtPlot *plot, QwtPlotIntervalCurve *curve);
    virtual ~DistanceContainer();

    QwtPlot *plot() const;
    QwtPlotIntervalCurve *curve() const;
    int distanceCount() const;
    QList<QwtPlotMarker *> markers() const;

    void addDistance(double value, const QwtInterval &interval, double distance);
    void clearDistances();

private:
    QString distanceLabel(double distance) const;
    void replotUnlessAuto();

    // Guarded as a QObject: once the plot's own destructor has run, reading it as a QwtPlot
    // would be a wrong downcast.
    QPointer<QObject> m_plot;
    std::shared_ptr<QwtPlotIntervalCurve> m_curve;
    QVector<QwtIntervalSample> m_samples;
    QVector<std::shared_ptr<QwtPlotMarker>> m_markers;
};

// Switches a distance picker on and off, draws every finished measurement, and clears them.
class DistancePickerEditWidget : public Shared::Localization::TranslatableWidget
{
    Q_OBJECT

public:
    DistancePickerEditWidget(QwtPlot *plot, int xAxis, int yAxis, const QPen &pen,
                             const QPointer<QwtPicker> &picker, const QIcon &icon,
                             const std::function<QString()> &caption, QWidget *parent);
    ~DistancePickerEditWidget() override;

    DistanceContainer *container() const;

private Q_SLOTS:
    void on_pbEnableCursor_clicked(bool checked);
    void on_pbClearCursors_clicked();
    void onCustomCursorSelected(QPolygon pa);

private:
    void retranslate();

    std::unique_ptr<Ui::DistancePickerEditWidget> m_ui;
    QPointer<QwtPlot> m_plot;
    int m_xAxis;
    int m_yAxis;
    QPen m_pen;
    std::unique_ptr<DistanceContainer> m_container;
    QPointer<QwtPicker> m_picker;
    std::function<QString()> m_caption;
};

} // namespace Widgets
