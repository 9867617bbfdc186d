#pragma once

#include <CommonDRELM/Importer/DeviceReplayStatusContainer.h>
#include <CommonDRELM/Importer/ReplayTypes.h>

#include <Utilities/StorageMonitor.h>

#include <QHash>
#include <QList>
#include <QObject>
#include <QRecursiveMutex>

#include <atomic>
#include <memory>

namespace CommonDRELM::Entries::Recording {
class PdReplayActionV1;
class PdReplayAnnotationV1;
class PdReplayHeaderV2;
} // namespace CommonDRELM::Entries::Recording

namespace CommonDRELM::Entries::Results::Space2D {
class VoltageScopeV1;
}

namespace CommonDRELM::Importer {

class PdReplayEntryLoader;

// What the replay of one recorded device needs from its storage: a loader per replay entry,
// the header, lookups of elements by uuid and the step to a channel's next period.
// At the end of the replay span a step resets the position and answers false once, so the next
// step starts again. A stage's progress is counted from its start, so its last step lands on
// its end.
class DeviceReplayDataContainer : public QObject
{
    Q_OBJECT
public:
    using LoaderPtr = std::shared_ptr<PdReplayEntryLoader>;

    explicit DeviceReplayDataContainer(QObject *parent = nullptr);
    ~DeviceReplayDataContainer() override;

    QString getDeviceIdentification() const;
    QString getInstanceIdentification() const;
    QString getSerialNumber() const;
    std::shared_ptr<Entries::Recording::PdReplayHeaderV2> getHeader() const;
    ReplayFileStatus getStatus() const;

    QList<LoaderPtr> getEntryMonitorsByClassification(const QString &classification) const;
    QList<LoaderPtr> getEntryMonitorsByClassificationAndChannel(const QString &classification,
                                                                const int &channelIndex) const;

    std::shared_ptr<Entries::Results::Space2D::PeriodBlockV1>
    getPeriodBlockByUuid(const int &channelIndex, const QString &uuid) const;
    // The time stamp the block was stored with; false when the recording has no such block.
    bool getPeriodBlockTimeStamp(const int &channelIndex, const QString &uuid,
                                 quint64 &timeStamp) const;
    std::shared_ptr<Entries::Recording::PdReplayActionV1>
    getReplayActionByUuid(const int &channelIndex, const QString &uuid) const;
    std::shared_ptr<Entries::Recording::PdReplayAnnotationV1>
    getReplayAnnotationByUuid(const int &channelIndex, const QString &uuid) const;
    std::shared_ptr<Entries::Results::Space2D::VoltageScopeV1>
    getVoltageScopeByUuid(const int &channelIndex, const QString &uuid) const;

    // Moves the position to the channel's next period; false once the replay span is done, with
    // the position reset so that the next call starts again.
    bool updatePeriodInformationForChannelTimePosition(
        const std::shared_ptr<ChannelReplayStatus> &status,
        const std::shared_ptr<ChannelTimePosition> &position) const;

Q_SIGNALS:
    void loadingStateChanged(CommonDRELM::Importer::ReplayFileStatus status);
    void fileLoadingProgress(int progress);
    void fileLoadingFailed();
    void fileLoadingFinished();
    void indexBuildingProgress(int progress);
    void indexBuildingFinished();

protected:
    std::shared_ptr<Utilities::StorageMonitor> getStorageMonitor();
    std::shared_ptr<const Utilities::StorageMonitor> getStorageMonitor() const;
    DeviceReplayStatusContainer &statusContainer();
    void publishNewFileStatus(ReplayFileStatus status);
    // Fills the second's voltage scope and configuration changes from the global navigation.
    bool extractGlobalNavigationInformation(
        const std::shared_ptr<ChannelReplayStatus> &status,
        const std::shared_ptr<ChannelTimeNavigation> &navigation) const;
    // The same with the global navigation's number of active elements counted once by the caller
    // (counting walks the whole entry, so an index that counts per second grows quadratically).
    bool
    extractGlobalNavigationInformation(const std::shared_ptr<ChannelReplayStatus> &status,
                                       const std::shared_ptr<ChannelTimeNavigation> &navigation,
                                       const qint64 &globalElementCount) const;
    // The global navigation's number of active elements, -1 when it has not exactly one entry.
    qint64 globalNavigationElementCount() const;

private Q_SLOTS:
    void onStorageLoadStatusChanged(const Utilities::StorageMonitor::LoadStatus &loadStatus);
    void onEntryLoadStorageChanged(const bool &success);
    bool extractHeaderInformation();

private:
    // One loader less to wait for; the last one finishes the load.
    void entryReported();
    // Reads the header unless a loader failed and reports the entries loaded.
    void finishLoading();
    bool updatePeriodInformationForNavigationIndex(
        const std::shared_ptr<ChannelReplayStatus> &status,
        const std::shared_ptr<ChannelTimePosition> &position) const;

    DeviceReplayStatusContainer m_status;
    std::shared_ptr<Utilities::StorageMonitor> m_storageMonitor;
    QHash<QString, QList<LoaderPtr>> m_entryMonitors;
    mutable QRecursiveMutex m_entryMutex;
    std::atomic<int> m_loading{0};
    bool m_loaderFailed = false;
    // While the loaders are made, in the container's thread.
    bool m_creatingLoaders = false;
    std::shared_ptr<Entries::Recording::PdReplayHeaderV2> m_header;
    QString m_serialNumber;
    QString m_deviceIdentification;
    const QString m_instanceIdentification;
};

} // namespace CommonDRELM::Importer

Q_DECLARE_METATYPE(CommonDRELM::Importer::ReplayFileStatus)
