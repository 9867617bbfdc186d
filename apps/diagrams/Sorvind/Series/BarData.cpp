/*
 * Fixes the choices for bars: a pass-through filter, LoadBarPoints() as loader and no visibility
 * tracking, so new samples load even while hidden.
 */
#include "Series/BarData.h"

namespace Series {

BarData::BarData(QwtPlotItem *plotItem, const SampleReader &reader, const bool &autoHide,
                 const bool &directRefresh)
    : PointSeriesData(plotItem, Shared::Diagrams::PassThroughFilter, reader, autoHide,
                      directRefresh, false, &LoadBarPoints)
{}

BarData::~BarData() = default;

} // namespace Series
