#include "SeriesDataProvider/DacRawDataTimeProvider.h"

namespace SeriesDataProvider {

DacRawDataTimeProvider::DacRawDataTimeProvider(const QString &name)
    : DacRawDataProvider(QString(name).remove(QStringLiteral("time")))
    , m_timeTransform(std::make_shared<Shared::ScaleTransform>(1.0, 0.0))
{}

DacRawDataTimeProvider::~DacRawDataTimeProvider() = default;

int DacRawDataTimeProvider::getDataSamples(
    QVector<double> &samples, const Shared::Diagrams::QwtRegion &regionOfInterest) const
{
    const int count = DacRawDataProvider::getDataSamples(samples, regionOfInterest);
    if (!isValid())
        return count;
    if (const CommonDRELM::DataEntryConstPtr entry = currentEntry())
        m_timeTransform->setScale(utils::MicrosecondsPerSample(*entry));
    return count;
}

QPointF DacRawDataTimeProvider::readSamplePoint(const int &index, const QVector<double> &samples)
{
    return QPointF(m_timeTransform->transform(index), samples.value(index));
}

} // namespace SeriesDataProvider
