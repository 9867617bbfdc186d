#pragma once

#include <SeriesDataProvider/DacRawDataProvider.h>
#include <SeriesDataProvider/utils/CurveProviderSupport.h>

#include <Shared/ScaleTransform.h>

namespace SeriesDataProvider {

// The raw-data provider over a time axis: point i = (i x 1000000 / "SampleRate" in
// microseconds, sample i). "dacrawdatatime" and "dacshotdatatime" run the modes of
// "dacrawdata" and "dacshotdata", which are also their source names.
class DacRawDataTimeProvider : public DacRawDataProvider
{
public:
    explicit DacRawDataTimeProvider(const QString &name);
    ~DacRawDataTimeProvider() override;

    int getDataSamples(QVector<double> &samples,
                       const Shared::Diagrams::QwtRegion &regionOfInterest) const override;
    QPointF readSamplePoint(const int &index, const QVector<double> &samples) override;

private:
    // Published whole: the sample loads read it on worker threads while a refresh changes it.
    utils::Published<Shared::ScaleTransform> m_timeTransform;
};

} // namespace SeriesDataProvider
