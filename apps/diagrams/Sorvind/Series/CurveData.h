#pragma once

#include "Series/PointSeriesData.h"

namespace Series {

// The series data of curves and elliptic curves: pixel-filtered points with a neighbour sample on
// each side of the visible run; hidden curves (auto hide) compute nothing until shown.
class CurveData : public PointSeriesData
{
    Q_OBJECT

public:
    CurveData(QwtPlotItem *plotItem, const int &pixelFilterType, const SampleReader &reader,
              const bool &autoHide, const bool &directRefresh);
    ~CurveData() override;

    // Every raw sample of the current record, unfiltered; for the series export.
    QVector<QPointF> getAllSamples() const;
    int getRawSampleCount() const;

private:
    SampleReader m_reader;
};

} // namespace Series
