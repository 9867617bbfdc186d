#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Devices/PdDeviceChannelContextVisitor.h>
#include <CommonDRELM/Entries/Results/Space1D/SignalValueV1.h>
#include <CommonDRELM/PD/Recording/RecordingEntry.h>

#include <Shared/AtomicExchange.h>

#include <QElapsedTimer>
#include <QRecursiveMutex>

namespace Bramlet::AppData::Interfaces {
class DataElementInterface;
}
namespace Utilities {
class DataEntryMonitor;
}

namespace CommonDRELM::PD::Recording {

// The five entries of one recorded channel: period blocks, time navigation, replay actions,
// Qt/Ut overview points and pattern snapshots, with the channel's overview and snapshot timers
// and the newest Qiec value that time navigation elements carry.
class ChannelRecordingState : public Devices::PdDeviceChannelContextVisitor
{
public:
    ChannelRecordingState(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                          const QString &deviceIdentification, const unsigned int &channel);
    ~ChannelRecordingState() override;

    void initializePeriodBlockEntry(const QString &storageId);
    void initializeTimeNavigationEntry(const QString &storageId);
    void initializeActionEntry(const QString &storageId);
    void initializeQtUtOverviewEntry(const QString &storageId);
    void initializeAnnotationEntry(const QString &storageId);

    // Each append gives the new element's uuid, empty when nothing was written (the channel is
    // disabled, or its entry or data is missing).
    QString appendPeriodBlock(const DataEntryPtr &block);
    QString appendTimeNavigationElement(const unsigned int &startingSecond,
                                        const unsigned int &globalIndex, const QString &blockUuid,
                                        unsigned int periodOffset, const bool &wait);
    QString appendPatternSnapshot(const bool &wait);
    QString appendQtUtOverview(const bool &wait);
    QString appendConfigChange(const QString &path, const QVariant &newValue,
                               const QVariant &oldValue, const bool &wait);

    void setEnabled(const bool &enabled);
    void setQtUtOverviewTimeout(const int &ms);
    void setPatternSnapshotTimeout(const int &ms);
    void startTimers();
    // True once: for the channel's first block.
    bool takeFirstBlock();
    // Writes the overview point and the snapshot whose intervals have passed.
    void processTimers();
    // The newest element of the live entry of that classification named after the channel.
    std::shared_ptr<Bramlet::AppData::Interfaces::DataElementInterface>
    getLastElement(const QString &classification);

    RecordingEntryPtr getPeriodBlockEntry() const;
    RecordingEntryPtr getTimeNavigationEntry() const;
    RecordingEntryPtr getActionEntry() const;
    RecordingEntryPtr getQtUtOverviewEntry() const;
    RecordingEntryPtr getAnnotationEntry() const;

private:
    struct QiecState;

    QString channelName() const;
    Entries::Results::Space1D::SignalValueV1 newestQiec() const;

    mutable QRecursiveMutex m_mutex;
    bool m_enabled = false;
    RecordingEntryPtr m_periodBlocks;
    RecordingEntryPtr m_actions;
    RecordingEntryPtr m_timeNavigation;
    RecordingEntryPtr m_qtUtOverview;
    RecordingEntryPtr m_annotations;
    unsigned int m_timeNavigationIndex = 0;
    bool m_firstBlockTaken = false;
    Shared::AtomicExchange<unsigned int> m_pendingQtUtInterval{0};
    Shared::AtomicExchange<unsigned int> m_pendingPatternInterval{0};
    QElapsedTimer m_qtUtTimer;
    unsigned int m_qtUtInterval = 250;
    QElapsedTimer m_patternTimer;
    unsigned int m_patternInterval = 30000;
    std::shared_ptr<QiecState> m_qiec;
    std::shared_ptr<Utilities::DataEntryMonitor> m_qiecMonitor;
};

} // namespace CommonDRELM::PD::Recording
