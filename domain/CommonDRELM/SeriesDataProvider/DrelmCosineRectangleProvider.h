#pragma once

#include <CommonDRELM/Export.h>

#include <Utilities/Diagrams/SeriesDataProvider/utils/SeriesCurveDataProvider.h>

#include <QVector>

namespace CommonDRELM::SeriesDataProvider {

// A reference curve without data: a rectangle of amplitude "max_value" with "number_periods"
// periods over x 0 to 360 in steps of "delta", as the sum of its first "max_count" odd
// harmonics. Numbers are read in any of the distinct locales; one that does not read takes its
// default (0.5, 1, 20, 2). It never asks for a redraw.
class TRASTOR_EXPORT DrelmCosineRectangleProvider
    : public Utilities::Diagrams::SeriesDataProvider::utils::SeriesCurveDataProvider
{
public:
    explicit DrelmCosineRectangleProvider(const QString &source);
    DrelmCosineRectangleProvider(const DrelmCosineRectangleProvider &other);
    ~DrelmCosineRectangleProvider() override;

    bool initializeProvider(const QMap<QString, QVariant> &options) override;
    // True when all four options are present and numbers.
    bool isValid() const override;
    quint64 getLastDataTimeStamp() const override;
    int getDataSamples(QVector<double> &samples,
                       const Shared::Diagrams::QwtRegion &regionOfInterest) const override;
    QPointF readSamplePoint(const int &index, const QVector<double> &samples) override;

private:
    // All x values, then all y values.
    QVector<double> m_points;
};

} // namespace CommonDRELM::SeriesDataProvider
