#include "CommonDRELM/Importer/DeviceReplayDataContainer.h"

#include <CommonDRELM/Entries/Recording/PdGlobalNavigationElementV1.h>
#include <CommonDRELM/Entries/Recording/PdGlobalNavigationType.h>
#include <CommonDRELM/Entries/Recording/PdReplayActionV1.h>
#include <CommonDRELM/Entries/Recording/PdReplayAnnotationV1.h>
#include <CommonDRELM/Entries/Recording/PdReplayHeaderProperty.h>
#include <CommonDRELM/Entries/Recording/PdReplayHeaderV2.h>
#include <CommonDRELM/Entries/Recording/PdTimeNavigationElementV1.h>
#include <CommonDRELM/Entries/Results/Space2D/PeriodBlockV1.h>
#include <CommonDRELM/Entries/Results/Space2D/VoltageScopeV1.h>
#include <CommonDRELM/Importer/PdReplayEntryLoader.h>
#include <CommonDRELM/PD/Recording/RecordingNames.h>
#include <CommonDRELM/ParsedElementValue.h>

#include <Shared/Logging/Log.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>
#include <Bramlet/AppData/Interfaces/StorageInterface.h>
#include <Bramlet/AppData/Interfaces/StorageQueryInterface.h>

#include <QMutexLocker>
#include <QUuid>

namespace CommonDRELM::Importer {

namespace {

// The parsed value of an element as a copy of type T; null when it holds none.
template<typename T>
std::shared_ptr<T> ReplayContainerParsed(
    const std::shared_ptr<const Bramlet::AppData::Interfaces::DataElementInterface> &element)
{
    const auto value = ParsedElementValue<T>(element);
    return value ? std::make_shared<T>(*value) : nullptr;
}

// The element of the first loader with that uuid, as an entry of type T.
template<typename T>
std::shared_ptr<T>
ReplayContainerElementByUuid(const QList<DeviceReplayDataContainer::LoaderPtr> &loaders,
                             const QString &uuid)
{
    if (loaders.isEmpty() || !loaders.first())
        return nullptr;
    const auto entry =
        std::const_pointer_cast<const PdReplayEntryLoader>(loaders.first())->getEntry();
    const auto query = entry ? entry->getQueryInterface() : nullptr;
    return query ? ReplayContainerParsed<T>(query->getDataElementByUuid(uuid)) : nullptr;
}

void DeleteReplayObjectLater(QObject *object)
{
    if (object)
        object->deleteLater();
}

} // namespace

DeviceReplayDataContainer::DeviceReplayDataContainer(QObject *parent)
    : QObject(parent)
    , m_storageMonitor(new Utilities::StorageMonitor(QStringLiteral("DeviceReplayDataContainer")),
                       DeleteReplayObjectLater)
    , m_instanceIdentification(QUuid::createUuid().toString())
{
    connect(m_storageMonitor.get(), &Utilities::StorageMonitor::loadStatusChanged, this,
            &DeviceReplayDataContainer::onStorageLoadStatusChanged);
}

DeviceReplayDataContainer::~DeviceReplayDataContainer() = default;

QString DeviceReplayDataContainer::getDeviceIdentification() const
{
    return m_deviceIdentification;
}

QString DeviceReplayDataContainer::getInstanceIdentification() const
{
    return m_instanceIdentification;
}

QString DeviceReplayDataContainer::getSerialNumber() const
{
    return m_serialNumber;
}

std::shared_ptr<Entries::Recording::PdReplayHeaderV2> DeviceReplayDataContainer::getHeader() const
{
    return m_header;
}

ReplayFileStatus DeviceReplayDataContainer::getStatus() const
{
    return m_status.getStatus();
}

std::shared_ptr<Utilities::StorageMonitor> DeviceReplayDataContainer::getStorageMonitor()
{
    return m_storageMonitor;
}

std::shared_ptr<const Utilities::StorageMonitor>
DeviceReplayDataContainer::getStorageMonitor() const
{
    return m_storageMonitor;
}

DeviceReplayStatusContainer &DeviceReplayDataContainer::statusContainer()
{
    return m_status;
}

void DeviceReplayDataContainer::publishNewFileStatus(ReplayFileStatus status)
{
    m_status.setStatus(status);
    Q_EMIT loadingStateChanged(status);
    if (status < Loading || status > IndexBuilt) {
        Q_EMIT fileLoadingProgress(m_status.switchStage(DeviceReplayStatusContainer::Failed, 1));
        Q_EMIT fileLoadingFailed();
    } else if (status == Loaded) {
        Q_EMIT fileLoadingFinished();
    } else if (status == IndexBuilt) {
        Q_EMIT indexBuildingFinished();
    }
}

void DeviceReplayDataContainer::onStorageLoadStatusChanged(
    const Utilities::StorageMonitor::LoadStatus &loadStatus)
{
    MODULE_LOG().debug() << "DeviceReplayDataContainer::onStorageLoadStatusChanged() loadStatus="
                         << int(loadStatus);
    if (loadStatus == Utilities::StorageMonitor::NotLoaded && m_status.getStatus() == Loading) {
        MODULE_LOG().warning() << "DeviceReplayDataContainer::onStorageLoadStatusChanged() the "
                                  "storage refused the file";
        publishNewFileStatus(LoadingFailed);
        return;
    }
    if (loadStatus != Utilities::StorageMonitor::Loaded)
        return;
    const auto storage = m_storageMonitor->getStorage();
    const auto query = storage ? storage->getQueryInterface() : nullptr;
    if (!query) {
        MODULE_LOG().warning() << "PdReplayFileLoader::onStorageLoadStatusChanged() no storage "
                                  "available, but storage is loaded";
        publishNewFileStatus(LoadingFailed);
        return;
    }
    publishNewFileStatus(Loading);
    QHash<QString, QPair<QString, QString>> entries;
    query->getDataEntriesInformation(entries);
    m_status.switchStage(DeviceReplayStatusContainer::CreatingEntryLoaders, entries.size());
    const auto &types = cReplayEntryTypes();
    // Held while the loaders are made: a loader whose entry is loaded already reports at once.
    ++m_loading;
    m_creatingLoaders = true;
    int created = 0;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        const QString &classification = it.value().first;
        const auto type = types.constFind(classification);
        if (type == types.constEnd())
            continue;
        const LoaderPtr loader(
            new PdReplayEntryLoader(it.key(), classification, it.value().second, *type, this),
            DeleteReplayObjectLater);
        {
            QMutexLocker locker(&m_entryMutex);
            m_entryMonitors[classification].append(loader);
            ++m_loading;
        }
        ++created;
        connect(loader.get(), &PdReplayEntryLoader::loaded, this,
                &DeviceReplayDataContainer::onEntryLoadStorageChanged);
        Q_EMIT fileLoadingProgress(m_status.advanceInCurrentStage());
        loader->load();
    }
    m_creatingLoaders = false;
    if (created == 0) {
        --m_loading;
        MODULE_LOG().warning() << "DeviceReplayDataContainer::onStorageLoadStatusChanged() the "
                                  "file holds no recording";
        publishNewFileStatus(LoadingFailed);
        return;
    }
    m_status.switchStage(DeviceReplayStatusContainer::LoadingEntries, m_loading.load() - 1);
    // Releasing the hold is no loader report: it finishes only when every loader has reported.
    if (--m_loading == 0)
        finishLoading();
}

void DeviceReplayDataContainer::onEntryLoadStorageChanged(const bool &success)
{
    MODULE_LOG().debug() << "DeviceReplayDataContainer::onEntryLoadStorageChanged() success="
                         << (success ? 1 : 0);
    {
        QMutexLocker locker(&m_entryMutex);
        if (!success)
            m_loaderFailed = true;
    }
    entryReported();
}

void DeviceReplayDataContainer::entryReported()
{
    if (--m_loading != 0) {
        // A report while the loaders are made is no step: the next stage counts only the
        // loaders still loading then.
        if (!m_creatingLoaders)
            Q_EMIT fileLoadingProgress(m_status.advanceInCurrentStage());
        return;
    }
    finishLoading();
}

void DeviceReplayDataContainer::finishLoading()
{
    if (!m_loaderFailed)
        extractHeaderInformation();
    m_status.setStatus(Loaded);
    Q_EMIT loadingStateChanged(Loaded);
    Q_EMIT fileLoadingFinished();
}

bool DeviceReplayDataContainer::extractHeaderInformation()
{
    MODULE_LOG().debug() << "DeviceReplayDataContainer::extractHeaderInformation()";
    const auto loaders =
        getEntryMonitorsByClassification(Entries::Recording::PdReplayHeaderV2::Category());
    if (loaders.isEmpty())
        return false;
    const auto entry = loaders.first()->getEntry();
    if (!entry) {
        MODULE_LOG().warning()
            << "PdReplayFileLoader::extractHeaderInformation() retrieved header entry is nullptr";
        return false;
    }
    const auto query = entry->getQueryInterface();
    if (!query || query->getNumberOfDataElements(Bramlet::AppData::AllElements) != 1)
        return false;
    const auto header = ReplayContainerParsed<Entries::Recording::PdReplayHeaderV2>(
        std::const_pointer_cast<const Bramlet::AppData::Interfaces::DataElementInterface>(
            query->getDataElementByIndex(0)));
    if (!header)
        return false;
    m_header = header;
    m_serialNumber = header->value(Entries::Recording::PdReplayHeaderProperty::DeviceSerialNumber);
    m_deviceIdentification = m_instanceIdentification + m_serialNumber;
    return true;
}

QList<DeviceReplayDataContainer::LoaderPtr>
DeviceReplayDataContainer::getEntryMonitorsByClassification(const QString &classification) const
{
    QMutexLocker locker(&m_entryMutex);
    return m_entryMonitors.value(classification);
}

QList<DeviceReplayDataContainer::LoaderPtr>
DeviceReplayDataContainer::getEntryMonitorsByClassificationAndChannel(const QString &classification,
                                                                      const int &channelIndex) const
{
    MODULE_LOG().debug()
        << "DeviceReplayDataContainer::getEntryMonitorsByClassificationAndChannel() "
           "classification="
        << classification << " channelIndex=" << channelIndex;
    QList<LoaderPtr> result;
    for (const auto &loader : getEntryMonitorsByClassification(classification))
        if (loader->isChannelSpecific() && loader->getChannelIndex() == channelIndex)
            result.append(loader);
    return result;
}

std::shared_ptr<Entries::Results::Space2D::PeriodBlockV1>
DeviceReplayDataContainer::getPeriodBlockByUuid(const int &channelIndex, const QString &uuid) const
{
    MODULE_LOG().debug() << "DeviceReplayDataContainer::getPeriodBlockByUuid() channelIndex="
                         << channelIndex << " uuid=" << uuid;
    return ReplayContainerElementByUuid<Entries::Results::Space2D::PeriodBlockV1>(
        getEntryMonitorsByClassificationAndChannel(PD::Recording::cstrPeriodBlockCategory,
                                                   channelIndex),
        uuid);
}

bool DeviceReplayDataContainer::getPeriodBlockTimeStamp(const int &channelIndex,
                                                        const QString &uuid,
                                                        quint64 &timeStamp) const
{
    const auto loaders = getEntryMonitorsByClassificationAndChannel(
        PD::Recording::cstrPeriodBlockCategory, channelIndex);
    if (loaders.isEmpty() || !loaders.first())
        return false;
    const auto entry =
        std::const_pointer_cast<const PdReplayEntryLoader>(loaders.first())->getEntry();
    const auto query = entry ? entry->getQueryInterface() : nullptr;
    const auto element = query ? query->getDataElementByUuid(uuid) : nullptr;
    const auto elementQuery = element ? element->getQueryInterface() : nullptr;
    if (!elementQuery)
        return false;
    timeStamp = elementQuery->getTimestamp();
    return true;
}

std::shared_ptr<Entries::Recording::PdReplayActionV1>
DeviceReplayDataContainer::getReplayActionByUuid(const int &channelIndex, const QString &uuid) const
{
    MODULE_LOG().debug() << "DeviceReplayDataContainer::getReplayActionByUuid() channelIndex="
                         << channelIndex << " uuid=" << uuid;
    return ReplayContainerElementByUuid<Entries::Recording::PdReplayActionV1>(
        getEntryMonitorsByClassificationAndChannel(Entries::Recording::PdReplayActionV1::Category(),
                                                   channelIndex),
        uuid);
}

std::shared_ptr<Entries::Recording::PdReplayAnnotationV1>
DeviceReplayDataContainer::getReplayAnnotationByUuid(const int &channelIndex,
                                                     const QString &uuid) const
{
    MODULE_LOG().debug() << "DeviceReplayDataContainer::getReplayAnnotationByUuid() channelIndex="
                         << channelIndex << " uuid=" << uuid;
    return ReplayContainerElementByUuid<Entries::Recording::PdReplayAnnotationV1>(
        getEntryMonitorsByClassificationAndChannel(
            Entries::Recording::PdReplayAnnotationV1::Category(), channelIndex),
        uuid);
}

std::shared_ptr<Entries::Results::Space2D::VoltageScopeV1>
DeviceReplayDataContainer::getVoltageScopeByUuid(const int &channelIndex, const QString &uuid) const
{
    MODULE_LOG().debug() << "DeviceReplayDataContainer::getVoltageScopeByUuid() channelIndex="
                         << channelIndex << " uuid=" << uuid;
    return ReplayContainerElementByUuid<Entries::Results::Space2D::VoltageScopeV1>(
        getEntryMonitorsByClassification(PD::Recording::cstrVoltageScopeCategory), uuid);
}

qint64 DeviceReplayDataContainer::globalNavigationElementCount() const
{
    const auto loaders = getEntryMonitorsByClassification(
        Entries::Recording::PdGlobalNavigationElementV1::Category());
    const auto entry = loaders.size() == 1 ? loaders.first()->getEntry() : nullptr;
    const auto query = entry ? entry->getQueryInterface() : nullptr;
    return query ? qint64(query->getNumberOfDataElements(Bramlet::AppData::ActiveElements)) : -1;
}

bool DeviceReplayDataContainer::extractGlobalNavigationInformation(
    const std::shared_ptr<ChannelReplayStatus> &status,
    const std::shared_ptr<ChannelTimeNavigation> &navigation) const
{
    return status && navigation &&
           extractGlobalNavigationInformation(status, navigation, globalNavigationElementCount());
}

bool DeviceReplayDataContainer::extractGlobalNavigationInformation(
    const std::shared_ptr<ChannelReplayStatus> &status,
    const std::shared_ptr<ChannelTimeNavigation> &navigation,
    const qint64 &globalElementCount) const
{
    using Entries::Recording::PdGlobalNavigationElementV1;
    using Entries::Recording::PdGlobalNavigationType;
    if (!status || !navigation || globalElementCount < 0)
        return false;
    const auto loaders = getEntryMonitorsByClassification(PdGlobalNavigationElementV1::Category());
    if (loaders.size() != 1)
        return false;
    const auto entry = loaders.first()->getEntry();
    const auto query = entry ? entry->getQueryInterface() : nullptr;
    if (!query)
        return false;
    const qint64 count = globalElementCount;
    // The last global index is the element just before the next second's time element, so it
    // still belongs to this second.
    const qint64 first = qMax<qint64>(navigation->firstGlobalIndex, 0);
    const qint64 last = qMin<qint64>(navigation->lastGlobalIndex, count - 1);
    for (qint64 index = first; index <= last; ++index) {
        const auto element = ReplayContainerParsed<PdGlobalNavigationElementV1>(
            std::const_pointer_cast<const Bramlet::AppData::Interfaces::DataElementInterface>(
                query->getDataElementByIndex(quint64(index))));
        if (!element)
            continue;
        const PdGlobalNavigationType type = element->type();
        const QString elementUuid = element->elementUuid();
        if (type == Entries::Recording::VoltageScopeElement) {
            navigation->voltageScopeUuid = elementUuid;
        } else if (type == Entries::Recording::ConfigChangeElement) {
            const QStringList parts = element->name().split(QStringLiteral("_#"));
            bool ok = false;
            if (parts.size() != 2 || parts.at(1).toInt(&ok, 10) != status->channelIndex || !ok)
                continue;
            if (const auto action = getReplayActionByUuid(status->channelIndex, elementUuid))
                navigation->actions.insert(action->path(), action->newValue());
        }
    }
    return true;
}

bool DeviceReplayDataContainer::updatePeriodInformationForChannelTimePosition(
    const std::shared_ptr<ChannelReplayStatus> &status,
    const std::shared_ptr<ChannelTimePosition> &position) const
{
    MODULE_LOG().debug()
        << "DeviceReplayDataContainer::updatePeriodInformationForChannelTimePosition() "
           "channelReplayStatus="
        << (status ? status->channelIndex : -1)
        << " position=" << (position ? position->second : -1);
    if (!status || !position)
        return false;
    const auto &spans = *status->spanStatus;
    const bool selected = spans.selectedSpan.lower != 0 || spans.selectedSpan.upper != 0;
    const Shared::Interval<unsigned int> span = selected ? spans.selectedSpan : spans.fullSpan;
    bool count = true;
    if (position->second < 0) {
        const auto navigation = status->timeNavigation.value(int(span.lower));
        if (!navigation)
            return false;
        position->second = navigation->second;
        position->navigationIndex = navigation->firstIndex;
        position->globalIndex = navigation->firstGlobalIndex;
        updatePeriodInformationForNavigationIndex(status, position);
    } else if (position->periodIndex + 1 < position->periodCount) {
        ++position->periodIndex;
        count = false;
    } else {
        const QString previous = position->periodBlockUuid;
        QString next = status->nextPeriodBlocks.value(previous);
        position->periodBlock = getPeriodBlockByUuid(status->channelIndex, next);
        // A block that does not read as one, or holds no period, is passed over as if it were not
        // in the chain.
        while (!next.isEmpty() &&
               (!position->periodBlock || position->periodBlock->periods().isEmpty())) {
            next = status->nextPeriodBlocks.value(next);
            position->periodBlock = getPeriodBlockByUuid(status->channelIndex, next);
        }
        position->periodBlockUuid = next;
        position->periodIndex = -1;
        const int second = status->periodBlockSeconds.value(next, -1);
        if (second != -1 && second != position->second) {
            if (const auto navigation = status->timeNavigation.value(second)) {
                position->second = navigation->second;
                position->navigationIndex = navigation->firstIndex;
                position->globalIndex = navigation->firstGlobalIndex;
            }
        }
        if (next.isEmpty() || qint64(span.upper) < qint64(position->second)) {
            MODULE_LOG().debug()
                << "DeviceReplayDataContainer::updatePeriodInformationForChannelTimePosition() "
                   "end of replay after periodBlockUuid="
                << previous << " channelIndex=" << status->channelIndex;
            *position = ChannelTimePosition();
            return false;
        }
        ++position->periodIndex;
    }
    if (!position->periodBlock) {
        position->periodBlockUuid.clear();
        position->periodIndex = -1;
        position->periodCount = 0;
    } else if (count) {
        position->periodCount = position->periodBlock->periods().size();
    }
    return position->periodBlock != nullptr;
}

bool DeviceReplayDataContainer::updatePeriodInformationForNavigationIndex(
    const std::shared_ptr<ChannelReplayStatus> &status,
    const std::shared_ptr<ChannelTimePosition> &position) const
{
    MODULE_LOG().debug()
        << "DeviceReplayDataContainer::updatePeriodInformationForNavigationIndex() "
           "channelReplayStatus="
        << status->channelIndex << " position=" << position->navigationIndex;
    const auto loaders = getEntryMonitorsByClassificationAndChannel(
        Entries::Recording::PdTimeNavigationElementV1::Category(), status->channelIndex);
    if (loaders.isEmpty())
        return false;
    const auto entry =
        std::const_pointer_cast<const PdReplayEntryLoader>(loaders.first())->getEntry();
    const auto query = entry ? entry->getQueryInterface() : nullptr;
    if (!query || position->navigationIndex < 0)
        return false;
    const auto element = ReplayContainerParsed<Entries::Recording::PdTimeNavigationElementV1>(
        query->getDataElementByIndex(quint64(position->navigationIndex)));
    if (!element)
        return false;
    position->periodBlockUuid = element->periodBlockUuid();
    position->periodIndex = int(element->periodOffset());
    position->periodBlock = getPeriodBlockByUuid(status->channelIndex, position->periodBlockUuid);
    return true;
}

} // namespace CommonDRELM::Importer
