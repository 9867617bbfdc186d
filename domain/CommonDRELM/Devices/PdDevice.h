#pragma once

#include <CommonDRELM/Devices/Channels/ChannelInformation.h>
#include <CommonDRELM/Devices/PdDeviceChannelContextVisitor.h>
#include <CommonDRELM/Devices/PdDeviceContextVisitor.h>
#include <CommonDRELM/Recording/RecorderWorkerConsumer.h>

#include <QList>

#include <memory>

namespace Utilities {
class DataEntryMonitor;
}

namespace CommonDRELM::PD::Recording {
class PdRecorder;
}

namespace CommonDRELM::Devices {

// One channel of a PD device: links the channel parameters of the device's remote tree below
// the channel context and describes the channel there.
class PdDeviceChannel : public PdDeviceChannelContextVisitor
{
public:
    // Creates the read-only "channel_information" attribute of the channel context.
    PdDeviceChannel(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                    const QString &remoteChannelPath, const QString &identification,
                    const Channels::ChannelInformation &information);
    PdDeviceChannel(const PdDeviceChannel &other) = default;
    ~PdDeviceChannel() override;

    // Links every channel parameter the remote tree has; warns of the others.
    void installParameters();
    Channels::ChannelInformation getChannelInformation() const;

private:
    QString getMappedPath(const QStringList &elements) const;
    QStringList getMappedPaths() const;

    QString m_remoteChannelPath;
    Channels::ChannelInformation m_channelInformation;
};

// A PD device: publishes the parameters of its remote tree below the device context under
// fixed names (links, so reads and writes reach the remote attributes) and whether the device
// replays a recording.
// A parameter the remote tree lacks is skipped with a warning; the created attributes stay after
// the device object goes. Channels are numbered by their descriptions' indices, both in the
// remote tree (<remote>.channels.<index>) and below the channel context; the recorder's consumer
// follows their entries by position, which agrees for indices 0 to n-1 in list order.
class PdDevice : public PdDeviceContextVisitor
{
public:
    // One channel per description, its remote tree at <remote device path>/channels/<index>.
    PdDevice(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
             const QString &identification, const QString &remoteDevicePath,
             const QList<Channels::ChannelInformation> &channels);
    ~PdDevice() override;

    // Publishes the connection and the replay flag and links the device's and the channels'
    // parameters. Attributes that exist already are left as they are.
    void initialize(const QString &connectionIdentification);
    bool isReplayDevice() const;

    // Creates the device's recorder and its consumer (replacing earlier ones) with the hardware
    // options the device publishes, its identification as serial number and the
    // recording-software text "<application name> <versions/<application name>/version/
    // FileVersion>", and hands it the device's live data.
    void initializeRecording(const QString &applicationName);
    std::shared_ptr<PD::Recording::PdRecorder> getRecorder() const;

    // Follows the device's period-block and voltage-scope entries and hands every new element
    // to the registered recorder workers.
    class RecorderWorkerConsumerHelper : public Recording::RecorderWorkerConsumer
    {
    public:
        RecorderWorkerConsumerHelper(const QString &identification, int channelCount);
        ~RecorderWorkerConsumerHelper() override;

    private:
        struct Delivery;

        // The monitors' handlers run on notification threads; they deliver only while the
        // helper lives, and its destructor waits for a delivery under way.
        std::shared_ptr<Delivery> m_delivery;
        QList<std::shared_ptr<Utilities::DataEntryMonitor>> m_monitors;
    };

private:
    QString getMappedPath(const QStringList &elements) const;
    QStringList getMappedPaths() const;
    QList<Channels::ChannelInformation> getChannelInformations() const;

    QString m_remoteDevicePath;
    QList<std::shared_ptr<PdDeviceChannel>> m_channels;
    bool m_replayDevice = false;
    std::shared_ptr<PD::Recording::PdRecorder> m_recorder;
    std::unique_ptr<RecorderWorkerConsumerHelper> m_recorderConsumer;
};

} // namespace CommonDRELM::Devices
