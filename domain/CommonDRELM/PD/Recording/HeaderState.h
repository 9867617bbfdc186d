#pragma once

#include <CommonDRELM/Devices/Channels/ChannelInformation.h>
#include <CommonDRELM/Devices/PdDeviceContextVisitor.h>
#include <CommonDRELM/Entries/Recording/PdReplayHeaderV2.h>
#include <CommonDRELM/PD/Recording/RecordingEntry.h>

#include <QList>

namespace CommonDRELM::PD::Recording {

// The header entry of a recording: device identity, hardware options, the device's and the
// channels' settings at the start, and the recorded duration.
class HeaderState : public Devices::PdDeviceContextVisitor
{
public:
    HeaderState(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                const QString &deviceIdentification,
                const std::shared_ptr<const Hardware::GenericHardwareInformationInterface>
                    &hardwareInformation,
                const QString &softwareVersion);
    ~HeaderState() override;

    void initialize(const QString &storageId, const QString &comment,
                    const QList<Devices::Channels::ChannelInformation> &channels);
    // Rewrites the header element with the duration; with final the call returns once it is
    // stored. False without header element.
    bool updateDuration(const unsigned int &seconds, const bool &final);
    void reset();

private:
    void writeDeviceSettings();
    void writeChannelSettings(const QList<Devices::Channels::ChannelInformation> &channels);

    std::shared_ptr<const Hardware::GenericHardwareInformationInterface> m_hardwareInformation;
    QString m_softwareVersion;
    RecordingEntryPtr m_entry;
    QString m_elementUuid;
    Entries::Recording::PdReplayHeaderV2Ptr m_header;
};

} // namespace CommonDRELM::PD::Recording
