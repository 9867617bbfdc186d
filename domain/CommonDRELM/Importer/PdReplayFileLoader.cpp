/*
 * Opens a recording file as a read-only SQLite storage and builds the per-channel index by which a
 * replay finds its way. setFileInformation has to accept a file first; loadReplayFile then creates
 * the storage under a name derived from the path, and buildReplayFileIndex reads the entries in
 * three passes: time spans, seconds, and the chain of period blocks. The passes meet in one shared
 * status object per channel, which is created on first request under a mutex. The destructor
 * removes the storage again.
 */
#include "CommonDRELM/Importer/PdReplayFileLoader.h"

#include <CommonDRELM/Entries/Recording/PdReplayQtUtOverviewV1.h>
#include <CommonDRELM/Entries/Recording/PdTimeNavigationElementV1.h>
#include <CommonDRELM/Entries/Results/Space1D/SignalValueV1.h>
#include <CommonDRELM/Importer/PdReplayEntryLoader.h>
#include <CommonDRELM/PD/Recording/RecordingFileLocation.h>
#include <CommonDRELM/PD/Recording/RecordingNames.h>
#include <CommonDRELM/ParsedElementValue.h>

#include <Shared/Logging/Log.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryStorageInterface.h>
#include <Bramlet/AppData/Interfaces/StorageInterface.h>
#include <Bramlet/AppData/Storages/StorageCreateData.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>
#include <QThread>
#include <QUrl>

namespace CommonDRELM::Importer {

namespace {

// The query of a loader's entry; null while it has none.
std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryQueryInterface>
ReplayLoaderQuery(const DeviceReplayDataContainer::LoaderPtr &loader)
{
    const auto entry = loader ? loader->getEntry() : nullptr;
    return entry ? entry->getQueryInterface() : nullptr;
}

} // namespace

PdReplayFileLoader::PdReplayFileLoader(QObject *parent) : DeviceReplayDataContainer(parent)
{}

// The storage is registered with the application data and would outlive this object, so it is
// removed here by name. Without a storage in the monitor, as when no file was opened, there is
// nothing to remove.
PdReplayFileLoader::~PdReplayFileLoader()
{
    MODULE_LOG().debug() << "PdReplayFileLoader::~PdReplayFileLoader()";
    const auto storage = getStorageMonitor()->getStorage();
    const auto appData = getAppData();
    if (storage && appData)
        appData->getStorageInterface()->removeStorage(storage->getName(),
                                                      Bramlet::Notification::AnyDeletePoint);
}

bool PdReplayFileLoader::setFileInformation(const QFileInfo &fileInformation)
{
    MODULE_LOG().debug() << "PdReplayFileLoader::setFileInformation() fileInformation="
                         << fileInformation.absoluteFilePath();
    // Cleared first, so that a refused file leaves none selected and loadReplayFile returns false
    // instead of opening the previous one.
    m_fileInformation = QFileInfo();
    if (!fileInformation.exists())
        return false;
    const QString name =
        PD::Recording::RecordingStorageIdentification(fileInformation.absoluteFilePath());
    const auto appData = getAppData();
    // The storage name follows from the absolute path, so a name already in use means that a
    // storage for this file exists; a second one under that name is refused.
    if (!appData || appData->getStorageInterface()->getStorageNames().contains(name))
        return false;
    m_fileInformation = fileInformation;
    return true;
}

QFileInfo PdReplayFileLoader::getFileInformation() const
{
    return m_fileInformation;
}

// True means that the storage was created or the index is already built, not that the entries are
// loaded: after a successful creation the method returns without waiting for them. A refusal by
// the storage interface ends in LoadingFailed.
bool PdReplayFileLoader::loadReplayFile()
{
    MODULE_LOG().debug() << "PdReplayFileLoader::loadReplayFile()";
    if (m_fileInformation.filePath().isEmpty() || !m_fileInformation.exists())
        return false;
    // Only NothingLoaded and Loaded go on to open the storage. A load in progress is not started
    // twice, a finished index needs no work, and LoadingFailed falls to the default, so a failed
    // loader does not try again from that status.
    switch (getStatus()) {
    case Loading:
    case BuildingIndex:
        return false;
    case IndexBuilt:
        return true;
    case NothingLoaded:
    case Loaded:
        break;
    default:
        return false;
    }
    publishNewFileStatus(Loading);
    Q_EMIT fileLoadingProgress(
        statusContainer().switchStage(DeviceReplayStatusContainer::OpeningStorage, 1));
    const QString absolutePath = m_fileInformation.absoluteFilePath();
    const QString name = PD::Recording::RecordingStorageIdentification(absolutePath);
    // The monitor gets the name before the storage is created under it, so it is already set up
    // when the storage appears.
    getStorageMonitor()->initializeStorageMonitor(name);
    QUrl url;
    url.setScheme(QStringLiteral("sqlite"));
    // DecodedMode takes the path literally: a percent sign in a file name stays a percent sign and
    // is not read as the start of an escape.
    url.setPath(absolutePath, QUrl::DecodedMode);
    const QJsonObject connection{{QStringLiteral("url"), url.toString()},
                                 {QStringLiteral("suffix"), getInstanceIdentification()}};
    Bramlet::AppData::Storages::StorageConnectionOptions options;
    options.connectionMode = Bramlet::AppData::Storages::ReadOnly;
    options.loadDataHint = Bramlet::AppData::LoadData;
    options.connectionData = QVariant::fromValue(QJsonDocument(connection));
    const auto appData = getAppData();
    if (appData &&
        appData->getStorageInterface()->createStorage(
            url.scheme(), name, options, Bramlet::Notification::AnyCreatePoint, QString()))
        return true;
    MODULE_LOG().warning() << "PdReplayFileLoader::loadReplayFile() the storage refused file="
                           << absolutePath;
    publishNewFileStatus(LoadingFailed);
    return false;
}

// Runs the passes in the calling thread and publishes IndexBuilt after the last one. The spans
// must come before the time navigation: the first pass assigns fullSpan, the second only widens
// it, and the other way round the widening would be lost. Entries without a query are left out and
// do not make the build fail.
bool PdReplayFileLoader::buildReplayFileIndex()
{
    MODULE_LOG().debug() << "PdReplayFileLoader::buildReplayFileIndex()";
    publishNewFileStatus(BuildingIndex);
    initializeChannelTimeSpans();
    initializeChannelTimeNavigation();
    initializePeriodUuidNavigation();
    publishNewFileStatus(IndexBuilt);
    return true;
}

ReplayFileStatus PdReplayFileLoader::getLoadStatus() const
{
    return getStatus();
}

int PdReplayFileLoader::getFileLoadingProgressMinimum() const
{
    return 0;
}

int PdReplayFileLoader::getFileLoadingProgressMaximum() const
{
    return 100;
}

// Counts the channels that have a status object. The passes create these, and so does a first
// request through getChannelReplayStatus, so use hasChannel to ask about a channel without adding
// it.
int PdReplayFileLoader::getNumberOfChannels() const
{
    QMutexLocker locker(&m_channelMutex);
    return m_channelStatuses.size();
}

bool PdReplayFileLoader::hasChannel(const int &channelIndex) const
{
    QMutexLocker locker(&m_channelMutex);
    return m_channelStatuses.contains(channelIndex);
}

// Finds or creates the status, in const calls too, so the result is never null. The lock covers
// the map alone; the returned object is shared with every other holder, and changes to it are seen
// by all of them.
std::shared_ptr<ChannelReplayStatus>
PdReplayFileLoader::channelStatus(const int &channelIndex) const
{
    QMutexLocker locker(&m_channelMutex);
    auto &status = m_channelStatuses[channelIndex];
    if (!status) {
        status = std::make_shared<ChannelReplayStatus>();
        status->channelIndex = channelIndex;
    }
    return status;
}

// Positions live in a map of their own, so asking for one does not make the channel count in
// getNumberOfChannels or hasChannel.
std::shared_ptr<ChannelTimePosition>
PdReplayFileLoader::channelPosition(const int &channelIndex) const
{
    QMutexLocker locker(&m_channelMutex);
    auto &position = m_channelPositions[channelIndex];
    if (!position)
        position = std::make_shared<ChannelTimePosition>();
    return position;
}

std::shared_ptr<ChannelReplayStatus>
PdReplayFileLoader::getChannelReplayStatus(const int &channelIndex)
{
    return channelStatus(channelIndex);
}

std::shared_ptr<const ChannelReplayStatus>
PdReplayFileLoader::getChannelReplayStatus(const int &channelIndex) const
{
    return channelStatus(channelIndex);
}

std::shared_ptr<ChannelTimePosition>
PdReplayFileLoader::getChannelReplayPosition(const int &channelIndex)
{
    return channelPosition(channelIndex);
}

std::shared_ptr<const ChannelTimePosition>
PdReplayFileLoader::getChannelReplayPosition(const int &channelIndex) const
{
    return channelPosition(channelIndex);
}

void PdReplayFileLoader::initializeChannelTimeSpans()
{
    MODULE_LOG().debug() << "PdReplayFileLoader::initializeChannelTimeSpans()";
    const auto loaders =
        getEntryMonitorsByClassification(Entries::Recording::PdReplayQtUtOverviewV1::Category());
    statusContainer().switchStage(DeviceReplayStatusContainer::ChannelTimeSpans, loaders.size());
    for (const auto &loader : loaders) {
        // Advanced before the query is checked, so that a skipped loader still counts as one of
        // the announced steps.
        Q_EMIT indexBuildingProgress(statusContainer().advanceInCurrentStage());
        const auto query = ReplayLoaderQuery(loader);
        if (!query)
            continue;
        quint64 first = 0;
        quint64 last = 0;
        // An entry without a range gets the span 0 to 0 rather than whatever the failed call left
        // in the two values.
        if (!query->getTimeStampRange(first, last))
            first = last = 0;
        // The time stamps are in milliseconds, and part seconds are cut off: 5000 to 65999 gives
        // 60999 / 1000 = 60 seconds.
        const unsigned int seconds = quint32(last - first) / 1000u;
        const auto status = channelStatus(loader->getChannelIndex());
        status->spanStatus->fullSpan = Shared::Interval<unsigned int>{0u, seconds, 0};
        status->spanStatus->selectedSpan = Shared::Interval<unsigned int>{0u, 0u, 0};
    }
}

// Builds one record per second and channel from the navigation elements. An element only tells
// where its second begins, so each one also closes the second before it. The elements are counted
// in a first round, because the progress stage needs its total before it starts.
void PdReplayFileLoader::initializeChannelTimeNavigation()
{
    using Entries::Recording::PdTimeNavigationElementV1;
    MODULE_LOG().debug() << "PdReplayFileLoader::initializeChannelTimeNavigation()";
    QList<QPair<DeviceReplayDataContainer::LoaderPtr, qint64>> counted;
    qint64 steps = 0;
    for (const auto &loader :
         getEntryMonitorsByClassification(PdTimeNavigationElementV1::Category())) {
        if (const auto query = ReplayLoaderQuery(loader)) {
            const auto count =
                qint64(query->getNumberOfDataElements(Bramlet::AppData::ActiveElements));
            counted.append({loader, count});
            steps += count;
        }
    }
    int progress = statusContainer().switchStage(DeviceReplayStatusContainer::ChannelTimeNavigation,
                                                 int(steps));
    const qint64 globalCount = globalNavigationElementCount();
    for (const auto &item : counted) {
        const auto query = ReplayLoaderQuery(item.first);
        const int channel = item.first->getChannelIndex();
        qint64 offset = 0;
        for (qint64 i = 0; i < item.second; ++i) {
            const int next = statusContainer().advanceInCurrentStage();
            // Signals only a changed progress value, which spares the receivers one signal per
            // element in a long recording.
            if (next != progress)
                Q_EMIT indexBuildingProgress(next);
            progress = next;
            const auto element = ParsedElementValue<PdTimeNavigationElementV1>(
                query ? query->getDataElementByIndex(quint64(i)) : nullptr);
            if (!element)
                continue;
            const qint64 startingSecond = element->startingSecond();
            // Seconds are counted from the first element, so elements starting at 7, 8 and 9
            // become n = 0, 1 and 2. Only element 0 can set the offset; when it cannot be read,
            // the offset stays 0.
            if (i == 0 && startingSecond != 0)
                offset = startingSecond;
            const qint64 n = startingSecond - offset;
            const int globalIndex = int(element->globalIndex());
            const int index = int(element->index());
            const double qiec = element->qiec().value();
            const auto status = channelStatus(channel);
            // An element that starts before the first one has no place on the axis, which begins
            // at 0.
            if (n < 0)
                continue;
            auto &record = status->timeNavigation[int(n)];
            if (!record)
                record = std::make_shared<ChannelTimeNavigation>();
            record->second = int(n);
            // The span holds every recorded second: the overview points it is read from start
            // and end on the recorder's clock, within the recording, and a span short of the
            // recording would end its replay early.
            auto &full = status->spanStatus->fullSpan;
            full.upper = qMax(full.upper, unsigned(n));
            record->firstIndex = index;
            record->firstGlobalIndex = globalIndex;
            record->qiec = qiec;
            // Holds the pointer itself, because the access to second n - 1 below may insert into
            // the same container and leave the reference record dangling.
            const auto current = record;
            status->periodBlockSeconds.insert(element->periodBlockUuid(), int(n));
            if (n > 0) {
                auto &previous = status->timeNavigation[int(n - 1)];
                if (!previous) {
                    // A second without its own element keeps the Qiec of the one before.
                    const auto before = status->timeNavigation.value(int(n - 2));
                    // With elements for seconds 3 and 5, second 4 is created here and takes the
                    // Qiec of second 3. Only the second right before n is filled in: after a jump
                    // from 3 to 6, second 5 is created, finds no second 4 and gets 0.
                    previous = std::make_shared<ChannelTimeNavigation>();
                    previous->second = int(n - 1);
                    previous->qiec = before ? before->qiec : 0.0;
                }
                // A second ends one before the next one begins: with index 10 at second 3 and
                // index 25 at second 4, second 3 covers 10 to 24. The final second has no
                // successor, so its last indices are not set here.
                previous->lastIndex = index - 1;
                previous->lastGlobalIndex = globalIndex - 1;
                // Called only now, because the global range of the previous second is complete
                // once its last index is known.
                extractGlobalNavigationInformation(status, previous, globalCount);
                // Copied after the call above, so the new second starts with the voltage scope
                // that its predecessor ended up with.
                current->voltageScopeUuid = previous->voltageScopeUuid;
            }
        }
    }
}

// Links the period blocks of each channel by uuid in stored order: blocks A, B and C give A to B
// and B to C. The last block has no entry, which marks the end of the chain.
void PdReplayFileLoader::initializePeriodUuidNavigation()
{
    MODULE_LOG().debug() << "PdReplayFileLoader::initializePeriodUuidNavigation()";
    QList<QPair<DeviceReplayDataContainer::LoaderPtr, qint64>> counted;
    qint64 steps = 0;
    for (const auto &loader :
         getEntryMonitorsByClassification(PD::Recording::cstrPeriodBlockCategory)) {
        if (const auto query = ReplayLoaderQuery(loader)) {
            const auto count =
                qint64(query->getNumberOfDataElements(Bramlet::AppData::ActiveElements));
            counted.append({loader, count});
            steps += count;
        }
    }
    int progress =
        statusContainer().switchStage(DeviceReplayStatusContainer::PeriodNavigation, int(steps));
    for (const auto &item : counted) {
        const auto query = ReplayLoaderQuery(item.first);
        const auto status = channelStatus(item.first->getChannelIndex());
        // Emptied first, so that building again leaves no links from an earlier run. A channel
        // without blocks, or whose first block cannot be fetched, keeps an empty chain.
        status->nextPeriodBlocks.clear();
        if (item.second == 0 || !query)
            continue;
        const auto first = query->getDataElementByIndex(0);
        if (!first)
            continue;
        QString previous = first->getUuid();
        // Element 0 is a step too, so that the stage ends on its end.
        const int firstStep = statusContainer().advanceInCurrentStage();
        if (firstStep != progress)
            Q_EMIT indexBuildingProgress(firstStep);
        progress = firstStep;
        for (qint64 i = 1; i < item.second; ++i) {
            const int next = statusContainer().advanceInCurrentStage();
            if (next != progress)
                Q_EMIT indexBuildingProgress(next);
            progress = next;
            // The chain holds every block without reading it: reading each block here would load
            // the whole recording before the replay starts. The replay skips a block it cannot
            // read.
            const auto element = query->getDataElementByIndex(quint64(i));
            // previous stays as it is, so the chain closes over the gap: when B is not delivered,
            // A is linked to C.
            if (!element)
                continue;
            status->nextPeriodBlocks.insert(previous, element->getUuid());
            previous = element->getUuid();
        }
    }
}

// Qt lets an object be moved only from the thread it lives in, so the move is made when the caller
// runs in that thread and is otherwise just logged. A caller already in the target thread returns
// at once.
void PdReplayFileLoader::onThreadMoveRequested(QThread *targetThread)
{
    if (targetThread == QThread::currentThread())
        return;
    if (thread() == QThread::currentThread()) {
        moveToThread(targetThread);
        return;
    }
    MODULE_LOG().warning() << "PdReplayFileLoader::onThreadMoveRequested() cannot move to thread="
                           << static_cast<void *>(targetThread)
                           << " not called within scope of local thread";
}

} // namespace CommonDRELM::Importer
