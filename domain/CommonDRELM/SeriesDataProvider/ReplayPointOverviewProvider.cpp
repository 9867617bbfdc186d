/*
 * Draws the elements of a recording's entry as a row of points at one height, spaced by their time
 * stamps. Initialisation settles the height from the options and then starts the monitor; a Loaded
 * report fetches the sorted elements and rebuilds the samples. A change of the followed height
 * attribute rebuilds them as well, from the elements already held. The element list and the height
 * have no lock of their own, so they belong to the provider's thread; other threads see only the
 * cached samples.
 */
#include "CommonDRELM/SeriesDataProvider/ReplayPointOverviewProvider.h"

#include <CommonDRELM/SeriesDataProvider/ProviderSupport.h>

#include <Shared/Logging/Log.h>

#include <Utilities/CoreLibrary.h>
#include <Utilities/NotificationWrapper.h>

#include <Bramlet/AppConfig/Interfaces/AttributesQueryInterface.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>

#include <QPointer>

namespace CommonDRELM::SeriesDataProvider {
namespace {

// Serves as the wrapper's shared pointer deleter. Deletion waits for the event loop, so the
// wrapper can be released even while one of its own signals is being delivered.
void DeletePointOverviewWrapperLater(QObject *wrapper)
{
    if (wrapper)
        wrapper->deleteLater();
}

} // namespace

ReplayPointOverviewProvider::ReplayPointOverviewProvider(const QString &source,
                                                         const char *className,
                                                         const HoldsEntry &holdsEntry)
    : ReplayOverviewCurveProvider(source)
    , m_className(QString::fromLatin1(className))
    , m_holdsEntry(holdsEntry)
{}

ReplayPointOverviewProvider::~ReplayPointOverviewProvider() = default;

bool ReplayPointOverviewProvider::initializeProvider(const QMap<QString, QVariant> &options)
{
    // Old elements and the old height wrapper go before the options are checked, so after a failed
    // start the provider is invalid and follows no attribute.
    m_elements.clear();
    m_yValueWrapper.reset();
    if (!restart(options))
        return false;
    double factor = 1.0;
    // A factor that is present but holds no number gives 0, which puts the points at height 0.
    if (options.contains(QStringLiteral("y_value_factor")))
        factor = GetDoubleOption(*this, QStringLiteral("y_value_factor"), 0.0);
    // A fixed height wins over a path: "y_value" 2.5 with factor 4 gives 10, and "y_value_path" is
    // then not followed.
    if (options.contains(QStringLiteral("y_value")))
        m_yValue = GetDoubleOption(*this, QStringLiteral("y_value"), 0.0) * factor;
    else if (options.contains(QStringLiteral("y_value_path")))
        followHeight(GetStringOption(*this, QStringLiteral("y_value_path")), factor);
    startMonitor();
    return true;
}

void ReplayPointOverviewProvider::followHeight(const QString &path, const double &factor)
{
    m_yValueWrapper = std::shared_ptr<Utilities::NotificationWrapper>(
        new Utilities::NotificationWrapper(path, true, false), DeletePointOverviewWrapperLater);
    // A missing attribute keeps the height; one that holds no number gives 0.
    QVariant value;
    const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
    if (appConfig && appConfig->getAttributesQueryInterface()->readAttributeValue(path, value, 0) &&
        value.isValid())
        m_yValue = value.toDouble();
    m_yValue *= factor;
    // The wrapper goes later than the provider: a handler then finds it gone.
    const QPointer<ReplayPointOverviewProvider> provider(this);
    // The notified value replaces the height and is scaled afresh. With factor 2, an attribute of
    // 3 starts the height at 6, and a change to 4 makes it 8, not 48.
    m_yValueWrapper->connectUpdateHandler<double>([provider, factor](const double &newValue) {
        if (!provider)
            return;
        provider->m_yValue = factor * newValue;
        provider->triggerRefreshAsynchronous();
    });
    // Activated last, when the starting height is set and the handler is in place.
    m_yValueWrapper->setActive(true);
}

bool ReplayPointOverviewProvider::isValid() const
{
    return !m_elements.isEmpty();
}

quint64 ReplayPointOverviewProvider::getLastDataTimeStamp() const
{
    return m_elements.isEmpty() ? 0 : m_elements.last()->getQueryInterface()->getTimestamp();
}

QPointF ReplayPointOverviewProvider::readSamplePoint(const int &index,
                                                     const QVector<double> &samples)
{
    return samplePoint(index, samples,
                       m_className + QStringLiteral("::readSamplePoint() recived index=") +
                           QString::number(index) + QStringLiteral(" out of bounds"));
}

void ReplayPointOverviewProvider::onLoadStatusChanged(
    const Utilities::DataEntryMonitor::LoadStatus &loadStatus)
{
    // Any other status leaves the elements and points as they are. The slot stays connected, so
    // each further Loaded report reads the entry again.
    if (loadStatus != Utilities::DataEntryMonitor::Loaded) {
        MODULE_LOG().warning() << m_className
                               << "::onLoadStatusChanged() loadStatus != "
                                  "Utilities::DataEntryMonitor::LoadStatus::eLoaded";
        return;
    }
    m_elements.clear();
    // Without an entry the list stays empty and the provider turns invalid; no rebuild is
    // triggered, so the cache keeps its content.
    if (!entryMonitor().getEntry()) {
        MODULE_LOG().warning() << m_className << "::onLoadStatusChanged() received entry is null!";
        return;
    }
    m_elements = activeElementsByTime();
    triggerRefreshAsynchronous();
}

void ReplayPointOverviewProvider::getDataSamplesAsynchronous(SampleCache &cache) const
{
    QMutexLocker locker(&cache.mutex);
    // Replaced, not cleared in place: a curve load on another thread may still read the samples
    // it took from the cache.
    cache.samples = QVector<double>();
    cache.sampleCount = 0;
    // An empty list must stop here, since first() below needs an element.
    if (!isValid())
        return;
    const quint64 first = m_elements.first()->getQueryInterface()->getTimestamp();
    for (const auto &element : m_elements) {
        const auto query = element->getQueryInterface();
        const auto value = query->getParsedData();
        // One element without parsed data sets the count to 0 for the whole curve, even when
        // earlier elements were fine.
        if (!value) {
            MODULE_LOG().warning()
                << m_className
                << "::getDataSamplesAsynchronous() retrieve nullptr data for element uuid="
                << element->getUuid();
            cache.sampleCount = 0;
            return;
        }
        if (!m_holdsEntry(element)) {
            MODULE_LOG().warning() << m_className
                                   << "::getDataSamplesAsynchronous() retrieved invalid "
                                      "DataEntryConstPtr from element="
                                   << element->getUuid();
            cache.sampleCount = 0;
            return;
        }
        // The stamps are subtracted as integers, before the conversion to double could round them.
        // The list is sorted oldest first, so the difference can't wrap: stamps 5000, 5200 and
        // 5900 give x = 0, 200 and 900.
        cache.samples.append(double(query->getTimestamp() - first));
        cache.samples.append(m_yValue);
        ++cache.sampleCount;
    }
}

} // namespace CommonDRELM::SeriesDataProvider
