#pragma once

#include <CommonDRELM/Devices/Channels/ChannelInformation.h>
#include <CommonDRELM/Export.h>

#include <Utilities/ApplicationPlugins/ApplicationPluginController.h>
#include <Utilities/GuiContextVisitor.h>

#include <QMap>
#include <QObject>

#include <memory>

namespace CommonDRELM::Connections {
class ConnectionManager;
}
namespace CommonDRELM::Devices {
class PdDevice;
}
namespace CommonDRELM::Evaluation::Evaluators {
class PdDeviceEvaluator;
}
namespace CommonDRELM::Tasks {
class PDDeviceMonitoringTask;
}

namespace Utilities {
class NotificationWrapper;
}

namespace CommonDRELM::PD {

class PdReplayDevice;

// The host of PD evaluation, recording and replay in the program. Every PD device that becomes
// available gets its device model, its recorder (PdDevice::initializeRecording) and a device
// evaluator with the default tables, and is named in "pd/devices/available"; both go with the
// device. Replays come through the connection manager of the series "pd_replay_legacy" and its
// transport "rud": the file is loaded as a replay device (PdReplayDevice), which the host then
// evaluates as it does a device; the same file opened again shows the replay that plays it, and
// closing a replay's overview page releases it. What became of the last opened file is the text of
// "pd/replay/message". PD devices on the network are reached over SSH (PdSshConnection) through
// the connection manager of the series "pd"; such a connection names no device, so none is
// added for it. The layout of the PD pages follows the available devices through the
// device monitoring task, with the host's plug-in controller. Lives in the GUI thread.
class TRASTOR_EXPORT PdApplicationHost : public QObject, public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    // The layout, template file and entry prefix of the PD pages; no monitoring task without a
    // layout name.
    PdApplicationHost(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                      const QString &applicationName, const QString &layoutName = QString(),
                      const QString &templateFile = QString(),
                      const QString &entryPrefix = QString());
    ~PdApplicationHost() override;

    // The device whose parameter tree lies at remoteDevicePath, reached through the connection.
    void addDevice(const QString &identification, const QString &remoteDevicePath,
                   const QList<Devices::Channels::ChannelInformation> &channels,
                   const QString &connectionIdentification);
    void removeDevice(const QString &identification);
    QStringList devices() const;
    Utilities::ApplicationPlugins::ApplicationPluginControllerPtr pluginController() const;

private:
    // Drops the device's model and evaluator; false when the host has no such device.
    bool forgetDevice(const QString &identification);
    void onReplayConnected(const QString &connectionIdentification);
    void onReplayDisconnected(const QString &connectionIdentification);
    // Releases the replay of the connection once its overview entry is closed.
    void watchReplayEntry(const QString &connectionIdentification, const PdReplayDevice &replay);
    // The replay that already plays the file; null when none does.
    std::shared_ptr<PdReplayDevice> replayOfFile(const QString &filePath) const;
    void showReplay(const PdReplayDevice &replay);
    QString replayIdentification(const QString &filePath) const;
    QString overviewEntry(const PdReplayDevice &replay) const;
    QString modulesPath(const QStringList &elements) const;
    void writeText(const QStringList &elements, const QString &text);
    void publishAvailableDevices();

    QString m_applicationName;
    QString m_layoutName;
    QString m_entryPrefix;
    Utilities::ApplicationPlugins::ApplicationPluginControllerPtr m_controller;
    std::shared_ptr<Connections::ConnectionManager> m_replayManager;
    std::shared_ptr<Connections::ConnectionManager> m_deviceManager;
    std::unique_ptr<Tasks::PDDeviceMonitoringTask> m_monitoringTask;
    QMap<QString, std::shared_ptr<Devices::PdDevice>> m_devices;
    QMap<QString, std::shared_ptr<Evaluation::Evaluators::PdDeviceEvaluator>> m_evaluators;
    // By connection identification.
    QMap<QString, std::shared_ptr<PdReplayDevice>> m_replays;
    QMap<QString, std::shared_ptr<Utilities::NotificationWrapper>> m_replayEntryWatchers;
};

} // namespace CommonDRELM::PD
