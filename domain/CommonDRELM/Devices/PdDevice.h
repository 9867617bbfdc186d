#pragma once

#include <CommonDRELM/Devices/Channels/ChannelInformation.h>
#include <CommonDRELM/Devices/PdDeviceChannelContextVisitor.h>
#include <CommonDRELM/Devices/PdDeviceContextVisitor.h>

#include <QList>

#include <memory>

namespace CommonDRELM::Devices {

// One channel of a PD device: links the channel parameters of the device's remote tree below
// the channel context and describes the channel there.
class TRASTOR_EXPORT PdDeviceChannel : public PdDeviceChannelContextVisitor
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

    QString m_remoteChannelPath;
    Channels::ChannelInformation m_channelInformation;
};

// A PD device: publishes the parameters of its remote tree below the device context under
// fixed names (links, so reads and writes reach the remote attributes) and whether the device
// replays a recording.
class TRASTOR_EXPORT PdDevice : public PdDeviceContextVisitor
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

private:
    QString getMappedPath(const QStringList &elements) const;

    QString m_remoteDevicePath;
    QList<std::shared_ptr<PdDeviceChannel>> m_channels;
    bool m_replayDevice = false;
};

} // namespace CommonDRELM::Devices
