#pragma once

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
    mutable double m_scaleNumerator = 1.0;
    mutable double m_scaleDenominator = 1.0;
    std::shared_ptr<Shared::ScaleTransform> m_timeTransform;
};

} // namespace SeriesDataProvider
