#pragma once

#include "Series/PointSeriesData.h"

namespace Series {

// The series data of bar charts: every sample, no neighbours, no widening of the extents (so no
// samples give infinite extents).
class BarData : public PointSeriesData
{
    Q_OBJECT

public:
    BarData(QwtPlotItem *plotItem, const SampleReader &reader, const bool &autoHide,
            const bool &directRefresh);
    ~BarData() override;
};

} // namespace Series
