#pragma once

#include "Series/CurveData.h"
#include "Series/SeriesItem.h"

#include <Shared/Diagrams/QwtRegion.h>

#include <qwt_plot_curve.h>

namespace Series {

using CurveItem = PointSeriesItem<QwtPlotCurve, CurveData>;

// A curve series: lines, sticks, steps or dots over the points of its CurveData.
class Curve : public CurveItem
{
    Q_OBJECT

public:
    Curve(const QString &title,
          const Shared::Diagrams::Interfaces::SeriesCurveDataProviderInterfacePtr &provider,
          const int &pixelFilterType);
    ~Curve() override;

    int rtti() const override;
    CurveData *getCurveData() const;

public Q_SLOTS:
    bool refreshSeries(Shared::Diagrams::QwtRegion regionOfInterest = {QwtInterval(0.0, 0.0),
                                                                       QwtInterval(0.0, 0.0)});

Q_SIGNALS:
    void curveChanged();

protected:
    // kind: the class name that begins the warnings.
    Curve(const QString &title,
          const Shared::Diagrams::Interfaces::SeriesCurveDataProviderInterfacePtr &provider,
          const int &pixelFilterType, const char *kind);

    CurveData *createSeriesData(const SampleReader &reader, const bool &autoHide,
                                const bool &directRefresh) override;
    // Thin lines of more points than four a pixel column, neither filled nor fitted, on a raster
    // device: their column outline, the same pixels for a bounded number of points. Qwt would
    // map, clip and stroke every point in the GUI thread: about a second a paint for a raw-data
    // record of 4x10^6 samples.
    void drawLines(QPainter *painter, const QwtScaleMap &xMap, const QwtScaleMap &yMap,
                   const QRectF &canvasRect, int from, int to) const override;
    // A value that is no colour gives the pen an invalid colour.
    bool applyColour(const QVariant &value) override;
    void announceChange() override;

private:
    int m_pixelFilterType;
};

} // namespace Series
