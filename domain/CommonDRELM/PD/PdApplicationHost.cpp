#include "CommonDRELM/PD/PdApplicationHost.h"

#include <CommonDRELM/ConfigurationAttributes.h>
#include <CommonDRELM/Connections/ConnectionInfo.h>
#include <CommonDRELM/Connections/ConnectionManager.h>
#include <CommonDRELM/DeviceLayoutEntryIdentifier.h>
#include <CommonDRELM/Devices/PdDevice.h>
#include <CommonDRELM/Evaluation/EvaluationDefaults.h>
#include <CommonDRELM/Evaluation/Evaluators/PdDeviceEvaluator.h>
#include <CommonDRELM/PD/PdApplicationPluginController.h>
#include <CommonDRELM/PD/PdReplayDevice.h>
#include <CommonDRELM/PD/PdSshConnection.h>
#include <CommonDRELM/PD/Recording/RecordingFileLocation.h>
#include <CommonDRELM/PD/ReplayFileConnection.h>
#include <CommonDRELM/Tasks/PDDeviceMonitoringTask.h>

#include <Utilities/AttributeLists.h>
#include <Utilities/NotificationWrapper.h>

#include <QFileInfo>
#include <QJsonObject>
#include <QRegularExpression>

namespace CommonDRELM::PD {
namespace {

const QString HostReplaySeries = QStringLiteral("pd_replay_legacy");
constexpr int HostReplayTimeout = 0;
const QString HostDeviceSeries = QStringLiteral("pd");
constexpr int HostDeviceTimeout = 10;
const QStringList HostAvailableElements{QStringLiteral("pd"), QStringLiteral("devices"),
                                        QStringLiteral("available")};
const QStringList HostReplayMessageElements{QStringLiteral("pd"), QStringLiteral("replay"),
                                            QStringLiteral("message")};
// Letters of a replay's name beyond which it is shortened with an ellipsis.
constexpr int HostReplayNameLength = 24;

} // namespace

PdApplicationHost::PdApplicationHost(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                     const QString &applicationName, const QString &layoutName,
                                     const QString &templateFile, const QString &entryPrefix)
    : Utilities::GuiContextVisitor(context)
    , m_applicationName(applicationName)
    , m_layoutName(layoutName)
    , m_entryPrefix(entryPrefix)
    , m_controller(new PdApplicationPluginController(context))
{
    // 1. The list of available devices, which the controller and the monitoring task follow. A
    //    device that another party takes out of it (the removal of its connection) leaves too.
    publishAvailableDevices();
    auto *listWatcher =
        new Utilities::NotificationWrapper(modulesPath(HostAvailableElements), true, false);
    listWatcher->setParent(this);
    // The list as it stands, not the update's value: the host's own later writes may have
    // named a device again.
    connect(listWatcher, &Utilities::NotificationWrapper::updateSuccessful, this, [this] {
        const QStringList listed =
            ConfigurationAttributes::ReadText(ConfigurationAttributes::AppConfigOf(*this),
                                              modulesPath(HostAvailableElements))
                .split(Utilities::GetApplicationConfigListSeparator(QStringLiteral(";")),
                       Qt::SkipEmptyParts);
        for (const QString &device : m_devices.keys()) {
            if (!listed.contains(device))
                forgetDevice(device);
        }
    });
    listWatcher->setActive(true);
    // 2. The task that adds the PD pages of each device that joins the list.
    if (!layoutName.isEmpty())
        m_monitoringTask = std::make_unique<Tasks::PDDeviceMonitoringTask>(
            context, layoutName, templateFile, entryPrefix,
            QJsonObject{{QStringLiteral("live"), true}, {QStringLiteral("replay"), true}});
    // 3. The replay files the opener names.
    m_replayManager = Connections::ConnectionManager::InstallConnectionManager(
        context, QStringLiteral("pd"), HostReplaySeries,
        {{QStringLiteral("rud"), &ReplayFileConnection::Create}},
        Connections::ConnectDataValidator(), HostReplayTimeout);
    if (m_replayManager) {
        using Manager = Connections::ConnectionManager;
        connect(m_replayManager.get(), &Manager::deviceConnected, this,
                &PdApplicationHost::onReplayConnected);
        connect(m_replayManager.get(), &Manager::deviceDisconnected, this,
                [this](const QString &connection) { onReplayDisconnected(connection); });
        connect(m_replayManager.get(), &Manager::deviceConnectStatusChanged, this,
                [this](const QString &, const ConnectionStatus &status) {
                    if (status == Failed)
                        writeText(HostReplayMessageElements, tr("The replay file cannot be read."));
                });
    }
    // 4. The PD devices the connection editor names by address and port.
    m_deviceManager = Connections::ConnectionManager::InstallConnectionManager(
        context, QStringLiteral("pd"), HostDeviceSeries,
        {{PdSshConnection::Scheme,
          [context](const QVariant &data) { return PdSshConnection::Create(context, data); }}},
        Connections::ConnectDataValidator(), HostDeviceTimeout);
    // 5. The settings of the recording pages, kept across restarts.
    Recording::CreateRecordingSettings(context);
}

PdApplicationHost::~PdApplicationHost()
{
    // Evaluators first: their tasks read the entries the devices and replays write.
    m_evaluators.clear();
    m_replays.clear();
    m_devices.clear();
    m_monitoringTask.reset();
}

void PdApplicationHost::addDevice(const QString &identification, const QString &remoteDevicePath,
                                  const QList<Devices::Channels::ChannelInformation> &channels,
                                  const QString &connectionIdentification)
{
    removeDevice(identification);
    auto device = std::make_shared<Devices::PdDevice>(getContext(), identification,
                                                      remoteDevicePath, channels);
    device->initialize(connectionIdentification);
    if (!device->isReplayDevice())
        device->initializeRecording(m_applicationName);
    m_devices.insert(identification, device);
    m_evaluators.insert(identification,
                        std::make_shared<Evaluation::Evaluators::PdDeviceEvaluator>(
                            getContext(), identification, Evaluation::cDeviceEvaluationDefaults,
                            channels, Evaluation::cChannelEvaluationDefaults));
    publishAvailableDevices();
}

void PdApplicationHost::removeDevice(const QString &identification)
{
    if (forgetDevice(identification))
        publishAvailableDevices();
}

bool PdApplicationHost::forgetDevice(const QString &identification)
{
    if (!m_devices.contains(identification))
        return false;
    m_evaluators.remove(identification);
    m_devices.remove(identification);
    return true;
}

QStringList PdApplicationHost::devices() const
{
    return m_devices.keys();
}

Utilities::ApplicationPlugins::ApplicationPluginControllerPtr
PdApplicationHost::pluginController() const
{
    return m_controller;
}

void PdApplicationHost::onReplayConnected(const QString &connectionIdentification)
{
    const Connections::ConnectionInfo information(getContext(), connectionIdentification);
    const QString filePath = ReplayFileConnection::FilePath(
        information.getConnectionAttribute(Connections::ConnectionInfo::UrlName));
    if (const auto playing = replayOfFile(filePath)) {
        writeText(HostReplayMessageElements,
                  tr("The file %1 is already open as %2.")
                      .arg(QFileInfo(filePath).fileName(), playing->identification()));
        showReplay(*playing);
        if (m_replayManager)
            m_replayManager->disconnectFromDevice(connectionIdentification, QString());
        return;
    }
    const QString identification = replayIdentification(filePath);
    auto replay = std::make_shared<PdReplayDevice>(
        getContext(), identification, filePath,
        modulesPath({QStringLiteral("pd"), QStringLiteral("replays"), identification}));
    writeText(HostReplayMessageElements, tr("Loading %1").arg(QFileInfo(filePath).fileName()));
    PdReplayDevice *raw = replay.get();
    connect(raw, &PdReplayDevice::ready, this, [this, raw, connectionIdentification] {
        addDevice(raw->identification(), raw->treePath(), raw->channels(),
                  connectionIdentification);
        watchReplayEntry(connectionIdentification, *raw);
        writeText(HostReplayMessageElements,
                  raw->message().isEmpty() ? tr("Replay %1 is ready").arg(raw->identification())
                                           : raw->message());
    });
    connect(raw, &PdReplayDevice::failed, this,
            [this, connectionIdentification](const QString &text) {
                writeText(HostReplayMessageElements, text);
                if (m_replayManager)
                    m_replayManager->disconnectFromDevice(connectionIdentification, text);
            });
    m_replays.insert(connectionIdentification, replay);
}

void PdApplicationHost::onReplayDisconnected(const QString &connectionIdentification)
{
    m_replayEntryWatchers.remove(connectionIdentification);
    const auto replay = m_replays.take(connectionIdentification);
    if (replay)
        removeDevice(replay->identification());
}

void PdApplicationHost::watchReplayEntry(const QString &connectionIdentification,
                                         const PdReplayDevice &replay)
{
    if (m_layoutName.isEmpty() || replay.channels().isEmpty())
        return;
    const auto watcher = std::make_shared<Utilities::NotificationWrapper>(
        modulesPath({QStringLiteral("layouts"), m_layoutName, QStringLiteral("layout"),
                     QStringLiteral("entries"), QStringLiteral("json"), overviewEntry(replay)}),
        true, false);
    connect(watcher.get(), &Utilities::NotificationWrapper::pathDeleted, this,
            [this, connectionIdentification] {
                if (m_replays.contains(connectionIdentification) && m_replayManager)
                    m_replayManager->disconnectFromDevice(connectionIdentification, QString());
            });
    watcher->setActive(true);
    m_replayEntryWatchers.insert(connectionIdentification, watcher);
}

std::shared_ptr<PdReplayDevice> PdApplicationHost::replayOfFile(const QString &filePath) const
{
    const QString canonical = QFileInfo(filePath).canonicalFilePath();
    for (const auto &replay : m_replays) {
        if (!canonical.isEmpty() && QFileInfo(replay->filePath()).canonicalFilePath() == canonical)
            return replay;
    }
    return nullptr;
}

void PdApplicationHost::showReplay(const PdReplayDevice &replay)
{
    if (m_layoutName.isEmpty() || !m_devices.contains(replay.identification()))
        return;
    writeText({QStringLiteral("layouts"), m_layoutName, QStringLiteral("current_entry")},
              overviewEntry(replay));
}

QString PdApplicationHost::overviewEntry(const PdReplayDevice &replay) const
{
    return CreateDeviceLayoutEntryIdentifier(
        m_entryPrefix, replay.identification(),
        QString::number(replay.channels().first().getChannelIndex()));
}

QString PdApplicationHost::replayIdentification(const QString &filePath) const
{
    // A path element of the configuration, a part of entry names and of layout entry
    // identifiers, which "_" and "#" separate: letters, digits and "-". A long name keeps its
    // beginning.
    QString base = QFileInfo(filePath).completeBaseName();
    base.replace(QRegularExpression(QStringLiteral("[^\\p{L}\\p{N}-]+")), QStringLiteral("-"));
    if (base.size() > HostReplayNameLength)
        base = base.left(HostReplayNameLength - 1) + QChar(0x2026);
    const QString stem = QStringLiteral("REPLAY-") + base;
    const auto taken = [this](const QString &name) {
        if (m_devices.contains(name))
            return true;
        for (const auto &replay : m_replays) {
            if (replay->identification() == name)
                return true;
        }
        return false;
    };
    QString identification = stem;
    for (int number = 2; taken(identification); ++number)
        identification = stem + QStringLiteral("-%1").arg(number);
    return identification;
}

QString PdApplicationHost::modulesPath(const QStringList &elements) const
{
    return getAttributePath(Shared::GuiContexts::Modules, elements);
}

void PdApplicationHost::writeText(const QStringList &elements, const QString &text)
{
    ConfigurationAttributes::WriteOrCreate(ConfigurationAttributes::AppConfigOf(*this),
                                           modulesPath(elements), text);
}

void PdApplicationHost::publishAvailableDevices()
{
    writeText(
        HostAvailableElements,
        m_devices.keys().join(Utilities::GetApplicationConfigListSeparator(QStringLiteral(";"))));
}

} // namespace CommonDRELM::PD
