#pragma once

#include <Utilities/Diagrams/SeriesDataProvider/utils/SeriesCurveDataProvider.h>
#include <Utilities/FrameworkVisitor.h>

#include <QVector>

namespace SeriesDataProvider {

// x;y pairs of a text file ("file_name", "separator" default ";"), read once at initialisation up
// to the first line with fewer than two fields. The stamp never changes: a series loads once.
class CsvFileDataProvider
    : public Utilities::Diagrams::SeriesDataProvider::utils::SeriesCurveDataProvider,
      public Utilities::FrameworkVisitor
{
public:
    explicit CsvFileDataProvider(const QString &source);
    ~CsvFileDataProvider() override;

    bool initializeProvider(const QMap<QString, QVariant> &options) override;
    // A file of the option's name exists.
    bool isValid() const override;
    quint64 getLastDataTimeStamp() const override;
    int getDataSamples(QVector<double> &samples,
                       const Shared::Diagrams::QwtRegion &regionOfInterest) const override;
    QPointF readSamplePoint(const int &index, const QVector<double> &samples) override;

private:
    QVector<double> m_samples;
    quint64 m_timeStamp = 1;
};

} // namespace SeriesDataProvider
