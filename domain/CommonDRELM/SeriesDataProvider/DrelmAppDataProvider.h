#pragma once

#include <CommonDRELM/SeriesDataProvider/CachedEntryCurveProvider.h>

namespace CommonDRELM::SeriesDataProvider {

// Curve points from one or two properties of the entry held by the newest element of a data
// entry ("uuid", or "classification" and "name"), in the sample format of "format":
//   "y-only"      "y_property_name": doubles, point i = (i, y[i])
//   "xy"          "x_property_name" and "y_property_name": doubles, point i = (x[i], y[i]);
//                 vectors of different lengths are cut to the shorter one
//   "point"       "value_property_name": integer points
//   "pointf"      "value_property_name": real points
//   "vectorxyxy"  "value_property_name": doubles x0 y0 x1 y1 ...; likewise "vectoryxyx",
//                 "vectorxxyy" (all x, then all y) and "vectoryyxx"
// Any other format text is "xy". The samples are extracted once per element shown.
class TRASTOR_EXPORT DrelmAppDataProvider : public CachedEntryCurveProvider
{
    Q_OBJECT

public:
    explicit DrelmAppDataProvider(const QString &source);
    ~DrelmAppDataProvider() override;

    bool initializeProvider(const QMap<QString, QVariant> &options) override;
    // True while an element is on display.
    bool isValid() const override;
    // (0, 0) for a position outside the samples.
    QPointF readSamplePoint(const int &index, const QVector<double> &samples) override;

private:
    void getDataSamplesAsynchronous(SampleCache &cache) const override;

    int m_sampleFormat = 0;
};

} // namespace CommonDRELM::SeriesDataProvider
