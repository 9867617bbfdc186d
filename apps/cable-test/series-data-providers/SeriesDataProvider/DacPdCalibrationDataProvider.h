#pragma once

#include <SeriesDataProvider/utils/CurveProviderSupport.h>

#include <CommonDRELM/SeriesDataProvider/DrelmAppDataProvider.h>

#include <Shared/ScaleTransform.h>

namespace SeriesDataProvider {

// The pulse of the newest PD calibration over a time axis in microseconds, in percent of the
// saturation level: y = "Saturation" / "AbsoluteMaximumValue" x sample, optionally of the
// sample's absolute value ("use_absolute_values").
class DacPdCalibrationDataProvider : public CommonDRELM::SeriesDataProvider::DrelmAppDataProvider
{
    Q_OBJECT

public:
    explicit DacPdCalibrationDataProvider(const QString &name);
    ~DacPdCalibrationDataProvider() override;

    bool initializeProvider(const QMap<QString, QVariant> &options) override;
    int getDataSamples(QVector<double> &samples,
                       const Shared::Diagrams::QwtRegion &regionOfInterest) const override;
    QPointF readSamplePoint(const int &index, const QVector<double> &samples) override;

private:
    bool m_useAbsoluteValues = false;
    // The time axis and the value factor of the last load, published whole: the sample loads
    // read them on worker threads while a refresh changes them.
    struct Scales
    {
        Shared::ScaleTransform time{1.0, 0.0};
        double numerator = 1.0;
        double denominator = 1.0;
    };
    utils::Published<Scales> m_scales;
};

} // namespace SeriesDataProvider
