#pragma once

#include <CommonDRELM/SeriesDataProvider/CachedEntryCurveProvider.h>

namespace CommonDRELM::SeriesDataProvider {

// One ring of doubles over another: the rings in the properties "x_property_name" and
// "y_property_name" of the entry held by the newest element of a data entry ("classification",
// "name"), oldest values first, point i = (x[i], y[i]). The curve stays empty until an element
// is added or updated after initialisation.
class TRASTOR_EXPORT QtUtAppDataProvider : public CachedEntryCurveProvider
{
    Q_OBJECT

public:
    explicit QtUtAppDataProvider(const QString &source);
    ~QtUtAppDataProvider() override;

    bool initializeProvider(const QMap<QString, QVariant> &options) override;
    // True with both property options and an element on display.
    bool isValid() const override;
    QPointF readSamplePoint(const int &index, const QVector<double> &samples) override;

private:
    void getDataSamplesAsynchronous(SampleCache &cache) const override;
};

} // namespace CommonDRELM::SeriesDataProvider
