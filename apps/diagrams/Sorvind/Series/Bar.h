#pragma once

#include "Series/BarData.h"
#include "Series/SeriesItem.h"

#include <Shared/Diagrams/QwtRegion.h>

#include <qwt_plot_barchart.h>

namespace Series {

using BarItem = PointSeriesItem<QwtPlotBarChart, BarData>;

// A bar chart series, vertical or horizontal, over the points of its BarData.
class Bar : public BarItem
{
    Q_OBJECT

public:
    Bar(const QString &title,
        const Shared::Diagrams::Interfaces::SeriesCurveDataProviderInterfacePtr &provider,
        const Qt::Orientation &orientation);
    ~Bar() override;

    int rtti() const override;
    BarData *getBarData() const;

public Q_SLOTS:
    bool refreshSeries(Shared::Diagrams::QwtRegion regionOfInterest = {QwtInterval(0.0, 0.0),
                                                                       QwtInterval(0.0, 0.0)});

Q_SIGNALS:
    void curveChanged();

protected:
    BarData *createSeriesData(const SampleReader &reader, const bool &autoHide,
                              const bool &directRefresh) override;
    // A new column symbol in the colour, keeping the look of the current one; false for a value
    // that is no colour.
    bool applyColour(const QVariant &value) override;
    void announceChange() override;
};

} // namespace Series
