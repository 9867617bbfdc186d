#pragma once

#include <CommonDRELM/Devices/Channels/ChannelInformation.h>
#include <CommonDRELM/Devices/PdDeviceContextVisitor.h>
#include <CommonDRELM/Hardware/GenericHardwareInformation.h>

#include <QObject>
#include <QPointer>

#include <memory>

class QThread;

namespace Utilities {
class BindingNotificationWrapper;
}

namespace CommonDRELM::PD::Recording {

class PdRecorderWorker;

// The recorder of one PD device: turns the JSON command in "recording/control" into a recording
// run by its worker in a thread of its own, and publishes the recording's status, file name,
// size and duration below "recording". Changes of the channel parameters that a recording
// follows are recorded while it runs.
//
// The file is an SQLite storage named by the hex SHA-512 of its absolute path; only a new ".pdr"
// file inside <modules>/pd/settings/data_directory is made. It is written through a write-ahead
// log (synchronous NORMAL), so a killed process leaves a database that opens; closing waits
// until the log is checkpointed. While it records nothing waits for the storage; the end records
// are waited for, which stores everything written before them. The notification handlers run in
// the thread that made the recorder; the recorder thread runs the loop, the end sequence and the
// status writes.
class PdRecorder : public QObject, public Devices::PdDeviceContextVisitor
{
    Q_OBJECT

public:
    PdRecorder(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
               std::shared_ptr<Hardware::GenericHardwareInformation> hardwareInformation,
               const QString &headerText,
               const QList<Devices::Channels::ChannelInformation> &channels,
               QObject *parent = nullptr);
    // Ends a running recording (end records, closed file) and stops the thread.
    ~PdRecorder() override;

    // The worker the device's consumer hands its data to.
    QPointer<PdRecorderWorker> getWorker() const;

private:
    void createAttributeIfMissing(const QString &path, const QVariant &value);
    void onControlChanged(const QString &name, const QString &text);
    void onWorkerStatusChanged(const QString &status, const QString &detail);
    void onChannelParameterChanged(const QVariant &boundValue, const QString &path,
                                   const QVariant &newValue, const QVariant &oldValue);
    QString recordingPath(const QString &name) const;

    QThread *m_thread;
    QPointer<PdRecorderWorker> m_worker;
    std::shared_ptr<Utilities::BindingNotificationWrapper> m_controlWrapper;
    std::shared_ptr<Utilities::BindingNotificationWrapper> m_channelWrapper;
};

} // namespace CommonDRELM::PD::Recording
