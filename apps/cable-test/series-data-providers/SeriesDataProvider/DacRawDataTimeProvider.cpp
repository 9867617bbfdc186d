/*
 * Reuses the raw-data load and replaces the sample index on the x axis by a time. Each successful
 * read of the entry publishes a scale from its sample rate, which readSamplePoint() applies to the
 * index.
 */
#include "SeriesDataProvider/DacRawDataTimeProvider.h"

#include <SeriesDataProvider/utils/PeriodCurve.h>

#include <CommonDRELM/Entries/Results/Space2D/RawDataPropertyNames.h>

namespace SeriesDataProvider {

// The base picks its mode by the source name, so "dacshotdatatime" has to reach it as
// "dacshotdata".
DacRawDataTimeProvider::DacRawDataTimeProvider(const QString &name)
    : DacRawDataProvider(QString(name).remove(QStringLiteral("time")))
    , m_timeTransform(Shared::ScaleTransform(1.0, 0.0))
{}

DacRawDataTimeProvider::~DacRawDataTimeProvider() = default;

int DacRawDataTimeProvider::getDataSamples(
    QVector<double> &samples, const Shared::Diagrams::QwtRegion &regionOfInterest) const
{
    const int count = DacRawDataProvider::getDataSamples(samples, regionOfInterest);
    if (!isValid())
        return count;
    if (const CommonDRELM::DataEntryConstPtr entry = currentEntry()) {
        // At 2000000 samples per second a step is 0.5 microseconds, which puts index 10 at 5
        // microseconds.
        const double microsecondsPerSample = utils::MicrosecondsPerSample(
            *entry, CommonDRELM::Entries::Results::Space2D::RawDataPropertyNames::SampleRate);
        m_timeTransform.change([microsecondsPerSample](Shared::ScaleTransform &changed) {
            changed.setScale(microsecondsPerSample);
        });
    }
    return count;
}

QPointF DacRawDataTimeProvider::readSamplePoint(const int &index, const QVector<double> &samples)
{
    return QPointF(m_timeTransform.get()->transform(index), utils::PackedValue(samples, index));
}

} // namespace SeriesDataProvider
