/*
 * Holds what the replay overview curves share: the entry monitor, the options that choose its
 * entry, and the mutex-guarded sample cache. A derived provider calls restart, then startMonitor,
 * and receives the load status through a virtual slot. From there it calls
 * triggerRefreshAsynchronous, which has the derived class fill the cache and then announces the
 * refresh. getDataSamples reads only the cache, never the entry.
 */
#include "CommonDRELM/SeriesDataProvider/ReplayOverviewCurveProvider.h"

#include <CommonDRELM/SeriesDataProvider/ProviderSupport.h>

#include <Shared/Logging/Log.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>

namespace CommonDRELM::SeriesDataProvider {

ReplayOverviewCurveProvider::ReplayOverviewCurveProvider(const QString &source)
    : QObject(nullptr)
    , SeriesCurveDataProvider(source, true)
    , m_entryMonitor(std::make_shared<Utilities::DataEntryMonitor>(QString()))
{}

ReplayOverviewCurveProvider::~ReplayOverviewCurveProvider() = default;

int ReplayOverviewCurveProvider::getDataSamples(QVector<double> &samples,
                                                const Shared::Diagrams::QwtRegion &) const
{
    // QVector shares its data on assignment, so the lock is held only briefly. The returned count
    // is in points, half the number of doubles.
    QMutexLocker locker(&m_sampleCache.mutex);
    samples = m_sampleCache.samples;
    return m_sampleCache.sampleCount;
}

bool ReplayOverviewCurveProvider::restart(const QMap<QString, QVariant> &options)
{
    // The monitor stops before the options change, so it no longer follows the old entry once they
    // name another.
    m_entryMonitor->uninitializeEntryMonitor();
    setOptions(options);
    return !GetStringOption(*this, QStringLiteral("classification")).isEmpty() &&
           !GetStringOption(*this, QStringLiteral("name")).isEmpty();
}

void ReplayOverviewCurveProvider::startMonitor()
{
    // Connected before the start, or a status reported during it would be lost. The unique
    // connection keeps a repeated initialisation from calling the slot twice per report.
    connect(m_entryMonitor.get(), &Utilities::DataEntryMonitor::loadStatusChanged, this,
            &ReplayOverviewCurveProvider::onLoadStatusChanged, Qt::UniqueConnection);
    m_entryMonitor->initializeEntryMonitor(GetStringOption(*this, QStringLiteral("classification")),
                                           GetStringOption(*this, QStringLiteral("name")),
                                           Utilities::DataEntryMonitor::Callback());
}

Utilities::DataEntryMonitor &ReplayOverviewCurveProvider::entryMonitor() const
{
    return *m_entryMonitor;
}

QList<ReplayOverviewCurveProvider::ElementConstPtr>
ReplayOverviewCurveProvider::activeElementsByTime() const
{
    const auto entry =
        std::const_pointer_cast<const Utilities::DataEntryMonitor>(m_entryMonitor)->getEntry();
    if (!entry)
        return {};
    using Query = Bramlet::AppData::Interfaces::DataEntryQueryInterface;
    return entry->getQueryInterface()->getDataElements(
        Bramlet::AppData::ActiveElements, Query::ConstPostProcessor(Query::TimeStampSorter()));
}

QPointF ReplayOverviewCurveProvider::samplePoint(const int &index, const QVector<double> &samples,
                                                 const QString &outOfBoundsWarning) const
{
    // The sum is formed in 64 bits because 2 * index can overflow an int. With 6 doubles, index 2
    // needs positions 4 and 5 and passes; index 3 needs 7 and fails.
    if (index < 0 || 2 * qint64(index) + 1 >= samples.size()) {
        MODULE_LOG().warning() << outOfBoundsWarning;
        return QPointF(0.0, 0.0);
    }
    return QPointF(samples.at(2 * index), samples.at(2 * index + 1));
}

void ReplayOverviewCurveProvider::triggerRefreshAsynchronous()
{
    // The cache is filled first, so that the refresh finds the new samples in place.
    getDataSamplesAsynchronous(m_sampleCache);
    triggerRefresh();
}

double GetDoubleOption(const Shared::Diagrams::Interfaces::SeriesDataProviderInterface &provider,
                       const QString &key, const double &defaultValue)
{
    const QMap<QString, QVariant> options = provider.getOptions();
    const auto found = options.constFind(key);
    if (found == options.constEnd())
        return defaultValue;
    bool ok = false;
    const double value = found->toDouble(&ok);
    // The default covers only a missing key: with a default of 5, the text "abc" still gives 0.
    return ok ? value : 0.0;
}

} // namespace CommonDRELM::SeriesDataProvider
