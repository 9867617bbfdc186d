#pragma once

#include <Shared/AtomicExchange.h>
#include <Utilities/Diagrams/SeriesDataProvider/utils/SeriesCurveDataProvider.h>
#include <Utilities/FrameworkVisitor.h>
#include <Utilities/NotificationWrapper.h>

#include <QAtomicInt>
#include <QVector>

#include <memory>

namespace SeriesDataProvider {

// A test sine wave over "start" to "end" degrees (0 to 360 unless both are given) in steps of
// "delta"; its amplitude is "max_value" or follows the configuration value at
// "max_value_path". A delta that is no positive number, or that makes the point count not finite
// or above 10^7, leaves the provider invalid and without samples.
class ArtificialSineWaveDataProvider
    : public Utilities::Diagrams::SeriesDataProvider::utils::SeriesCurveDataProvider,
      public Utilities::FrameworkVisitor
{
public:
    explicit ArtificialSineWaveDataProvider(const QString &source);
    ~ArtificialSineWaveDataProvider() override;

    bool initializeProvider(const QMap<QString, QVariant> &options) override;
    bool isValid() const override;
    quint64 getLastDataTimeStamp() const override;
    int getDataSamples(QVector<double> &samples,
                       const Shared::Diagrams::QwtRegion &regionOfInterest) const override;
    // Takes a notified amplitude over first; called by the series' loading task.
    QPointF readSamplePoint(const int &index, const QVector<double> &samples) override;

    // x values followed by the y values of amplitude 1; empty for an unusable delta.
    static QVector<double> GenerateSineWave(const double &delta, const double &from,
                                            const double &to);

private:
    QVector<double> m_samples;
    Shared::AtomicExchange<double> m_maximumValue;
    QAtomicInt m_timeStamp{1};
    double m_amplitude = 1.0;
    std::shared_ptr<Utilities::NotificationWrapper> m_valueNotification;
};

} // namespace SeriesDataProvider
