/*
 * Gives curves their loader, LoadCurvePoints(), with visibility tracking on, and hands out the raw
 * record behind the filtered points. It keeps its own copy of the reader to turn raw values into
 * points again.
 */
#include "Series/CurveData.h"

#include <QMutexLocker>

namespace Series {

CurveData::CurveData(QwtPlotItem *plotItem, const int &pixelFilterType, const SampleReader &reader,
                     const bool &autoHide, const bool &directRefresh)
    : PointSeriesData(plotItem, pixelFilterType, reader, autoHide, directRefresh, true,
                      &LoadCurvePoints)
    , m_reader(reader)
{}

CurveData::~CurveData() = default;

QVector<QPointF> CurveData::getAllSamples() const
{
    QVector<QPointF> samples;
    if (!m_reader)
        return samples;
    const std::shared_ptr<DataInformation> current = getCurrent();
    // Held through the whole loop: a finishing load swaps rawSamples and sampleCount under this
    // mutex.
    QMutexLocker lock(&current->mutex);
    samples.reserve(current->sampleCount);
    for (int index = 0; index < current->sampleCount; ++index)
        samples.append(m_reader(index, current->rawSamples));
    return samples;
}

int CurveData::getRawSampleCount() const
{
    const std::shared_ptr<DataInformation> current = getCurrent();
    QMutexLocker lock(&current->mutex);
    return current->sampleCount;
}

} // namespace Series
