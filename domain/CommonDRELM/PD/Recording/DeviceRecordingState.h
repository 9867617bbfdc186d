#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Devices/Channels/ChannelInformation.h>
#include <CommonDRELM/Devices/PdDeviceContextVisitor.h>
#include <CommonDRELM/Hardware/GenericHardwareInformation.h>
#include <CommonDRELM/PD/Recording/ChannelRecordingState.h>
#include <CommonDRELM/PD/Recording/GlobalNavigationState.h>
#include <CommonDRELM/PD/Recording/HeaderState.h>
#include <CommonDRELM/PD/Recording/StorageState.h>

#include <QMap>
#include <QMutex>
#include <QSet>

#include <functional>
#include <map>
#include <memory>

namespace CommonDRELM::PD::Recording {

// One recording of one PD device into its recording file: the storage, the header, the global
// navigation and one channel state per valid channel. Everything but the interval setters runs
// in the recorder's thread.
class DeviceRecordingState : public Devices::PdDeviceContextVisitor
{
public:
    struct RecordingSettings
    {
        QString comment;
        qint64 maximumFileSize = 0; // bytes, 0 for none
        qint64 maximumDuration = 0; // seconds, 0 for none
    };

    // The device identification is the SerialNumber option of the hardware information.
    DeviceRecordingState(
        const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
        const std::shared_ptr<const Hardware::GenericHardwareInformationInterface> &hardware,
        const QString &softwareVersion,
        const QList<Devices::Channels::ChannelInformation> &channels);
    ~DeviceRecordingState() override;

    // Creates the file with its entries and header; false (and nothing made) when the storage
    // cannot be made.
    bool initialize(const QString &fileName, const QString &comment, const qint64 &maximumFileSize,
                    const qint64 &maximumDuration);
    bool addPeriodBlock(unsigned int channel, const DataEntryPtr &block);
    bool addTimeNavigationElement(unsigned int channel, const QString &blockUuid, int periodOffset,
                                  const bool &wait);
    bool addVoltageScope(const DataEntryPtr &scope);
    bool extractLastPatternSnapshotElement(unsigned int channel, const bool &wait);
    bool extractLastQtUtOverviewElement(unsigned int channel, const bool &wait);
    bool recordConfigChange(unsigned int channel, const QString &path, const QVariant &newValue,
                            const QVariant &oldValue, const bool &wait);
    // The last duration, overview points, snapshots and end records, waited for, so that they
    // and everything written before them are stored before the storage closes.
    void finishRecording();
    // Releases the entries and closes the file; the state can be initialized again.
    void resetRecording();

    QSet<unsigned int> getRecordedChannels() const;
    bool hasChannel(const unsigned int &channel) const;
    void setChannelEnabled(const unsigned int &channel, const bool &enabled);
    void startChannelTimers();
    void processChannels();
    void setQtUtOverviewTimeout(const int &ms);
    void setPatternSnapshotTimeout(const int &ms);
    // Whole seconds: the largest recorded time of the channels.
    unsigned int getRecordingDuration() const;

    StorageState &getStorageState();
    HeaderState &getHeaderState();
    RecordingSettings getRecordingSettings() const;
    // The recorded time of every channel in seconds.
    QMap<unsigned int, double> getDurations() const;

private:
    bool addChannelDuration(const unsigned int &channel, const double &milliseconds);
    unsigned int getChannelSeconds(const unsigned int &channel) const;
    ChannelRecordingState *channelState(const unsigned int &channel) const;
    // Appends a channel element and its global navigation element; logs the failure text when
    // nothing was appended.
    bool recordChannelElement(
        const unsigned int &channel, const int &type,
        const std::function<QString(ChannelRecordingState &)> &append,
        const std::function<RecordingEntryPtr(const ChannelRecordingState &)> &entry,
        const QString &failure, const bool &wait);
    QString recordingActivePath() const;

    QSet<unsigned int> m_recordedChannels;
    QList<Devices::Channels::ChannelInformation> m_channels;
    StorageState m_storage;
    GlobalNavigationState m_globalNavigation;
    mutable QMutex m_durationsMutex;
    // Milliseconds of recorded time per channel.
    QMap<unsigned int, double> m_durations;
    RecordingSettings m_settings;
    HeaderState m_header;
    RecordingEntryPtr m_voltageScopes;
    std::map<unsigned int, std::unique_ptr<ChannelRecordingState>> m_channelStates;
    // Interval settings outlive the channel states of one recording.
    int m_qtUtOverviewTimeout = -1;
    int m_patternSnapshotTimeout = -1;
};

} // namespace CommonDRELM::PD::Recording
