#include "CommonDRELM/SeriesDataProvider/CachedEntryCurveProvider.h"

namespace CommonDRELM::SeriesDataProvider {

CachedEntryCurveProvider::CachedEntryCurveProvider(const QString &source)
    : QObject(nullptr), SeriesCurveDataProvider(source, true)
{}

CachedEntryCurveProvider::~CachedEntryCurveProvider() = default;

quint64 CachedEntryCurveProvider::getLastDataTimeStamp() const
{
    return m_follower.timeStamp();
}

int CachedEntryCurveProvider::getDataSamples(QVector<double> &samples,
                                             const Shared::Diagrams::QwtRegion &) const
{
    QMutexLocker locker(&m_sampleCache.mutex);
    samples = m_sampleCache.samples;
    return m_sampleCache.sampleCount;
}

bool CachedEntryCurveProvider::startFollowing(const QMap<QString, QVariant> &options,
                                              const bool &takeUuid)
{
    m_follower.stop();
    setOptions(options);
    if (!m_follower.follow(*this, takeUuid))
        return false;
    m_follower.showNewestActiveElement();
    m_follower.connectSlots(this, &CachedEntryCurveProvider::onNewDataElementReceived,
                            &CachedEntryCurveProvider::onDataElementUpdateReceived);
    return true;
}

DisplayedElementFollower::ElementConstPtr CachedEntryCurveProvider::getCurrentDataElement() const
{
    return m_follower.current();
}

const DisplayedElementFollower &CachedEntryCurveProvider::follower() const
{
    return m_follower;
}

void CachedEntryCurveProvider::triggerRefreshAsynchronous()
{
    getDataSamplesAsynchronous(m_sampleCache);
    triggerRefresh();
}

void CachedEntryCurveProvider::onNewDataElementReceived(const QString &uuid)
{
    if (m_follower.showAddedElement(uuid))
        triggerRefreshAsynchronous();
}

void CachedEntryCurveProvider::onDataElementUpdateReceived(const QString &uuid)
{
    m_follower.adoptUpdatedElement(uuid);
    if (m_follower.isCurrent(uuid))
        triggerRefreshAsynchronous();
}

} // namespace CommonDRELM::SeriesDataProvider
