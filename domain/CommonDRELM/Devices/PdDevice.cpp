#include "PdDevice.h"

#include <CommonDRELM/CommonHelpers.h>
#include <CommonDRELM/ConfigurationAttributes.h>
#include <CommonDRELM/Connections/ConnectionInfo.h>
#include <CommonDRELM/Devices/PdDeviceParameters.h>
#include <CommonDRELM/Entries/Results/Space2D/PeriodBlockV1.h>
#include <CommonDRELM/Entries/Results/Space2D/VoltageScopeV1.h>
#include <CommonDRELM/Hardware/GenericHardwareInformation.h>
#include <CommonDRELM/Hardware/Hardware.h>
#include <CommonDRELM/PD/Recording/PdRecorder.h>
#include <CommonDRELM/PD/Recording/PdRecorderWorker.h>

#include <Shared/Logging/Log.h>

#include <Utilities/AttributeLink.h>
#include <Utilities/DataEntryMonitor.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>

#include <QMutex>

namespace CommonDRELM::Devices {

namespace {

// Connection series whose devices replay a recording.
const char *const PdDeviceReplaySeries[] = {"pd_replay", "pd_replay_legacy"};

// The remote path of each list, in order.
QStringList PdDeviceRemotePaths(const QList<QStringList> &lists,
                                const std::function<QString(const QStringList &)> &remotePathOf)
{
    QStringList paths;
    paths.reserve(lists.size());
    for (const QStringList &elements : lists)
        paths.append(remotePathOf(elements));
    return paths;
}

// Links <local base>/<elements> to the remote path at the same position for each list whose
// remote attribute exists; the others are logged with the caller's name.
void PdDeviceLinkParameters(const ConfigurationAttributes::AppConfigPtr &appConfig,
                            const QString &localBase, const QList<QStringList> &lists,
                            const QStringList &remotePaths,
                            const Bramlet::Notification::CreatePoint &point, const int &access,
                            const char *caller)
{
    if (!appConfig)
        return;
    const auto manipulation = appConfig->getAttributesManipulationInterface();
    for (int index = 0; index < lists.size() && index < remotePaths.size(); ++index) {
        const QString local =
            ConfigurationAttributes::JoinPath(appConfig, QStringList{localBase} + lists.at(index));
        const QString &remote = remotePaths.at(index);
        if (!ConfigurationAttributes::AttributeExists(appConfig, remote)) {
            MODULE_LOG().warning() << QString::fromLatin1(caller) + " remote path='" + remote +
                                          "' is not available, discard creating attribute link "
                                          "to local path='" +
                                          local + "'";
            continue;
        }
        manipulation->createCustomAttribute(
            local, QVariant(), std::make_shared<Utilities::AttributeLink>(local, remote), point,
            access);
    }
}

// The parsed value of the monitor's element as an entry; null when it has none.
DataEntryPtr PdDeviceMonitoredEntry(Utilities::DataEntryMonitor *monitor, const QString &uuid)
{
    const auto element = monitor->getElement(uuid);
    const auto query = element ? element->getQueryInterface() : nullptr;
    const auto data = query ? query->getParsedData() : nullptr;
    return data && data->canConvert<DataEntryPtr>() ? data->value<DataEntryPtr>() : nullptr;
}

} // namespace

PdDeviceChannel::PdDeviceChannel(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                 const QString &remoteChannelPath, const QString &identification,
                                 const Channels::ChannelInformation &information)
    : PdDeviceChannelContextVisitor(context, identification, information)
    , m_remoteChannelPath(remoteChannelPath)
    , m_channelInformation(information)
{
    if (const auto appConfig = getAppConfig())
        appConfig->getAttributesManipulationInterface()->createAttribute(
            getChannelContextPath(Shared::GuiContexts::Modules,
                                  QStringLiteral("channel_information")),
            information.getChannelInformationString(), Bramlet::Notification::AnyCreatePoint,
            Bramlet::AppConfig::ReadAccess);
}

PdDeviceChannel::~PdDeviceChannel() = default;

void PdDeviceChannel::installParameters()
{
    PdDeviceLinkParameters(getAppConfig(), getChannelContext(Shared::GuiContexts::Modules),
                           GetRequiredPdChannelParameterList(), getMappedPaths(),
                           Bramlet::Notification::AnyCreatePoint,
                           Bramlet::AppConfig::ReadWriteAccess,
                           "PdDeviceChannel::installParameters()");
}

Channels::ChannelInformation PdDeviceChannel::getChannelInformation() const
{
    return m_channelInformation;
}

QString PdDeviceChannel::getMappedPath(const QStringList &elements) const
{
    return ConfigurationAttributes::JoinPath(ConfigurationAttributes::AppConfigOf(*this),
                                             QStringList{m_remoteChannelPath} + elements);
}

QStringList PdDeviceChannel::getMappedPaths() const
{
    return PdDeviceRemotePaths(
        GetRequiredPdChannelParameterList(),
        [this](const QStringList &elements) { return getMappedPath(elements); });
}

PdDevice::PdDevice(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                   const QString &identification, const QString &remoteDevicePath,
                   const QList<Channels::ChannelInformation> &channels)
    : PdDeviceContextVisitor(context, identification), m_remoteDevicePath(remoteDevicePath)
{
    for (const Channels::ChannelInformation &channel : channels) {
        const QString remoteChannelPath =
            getMappedPath({QStringLiteral("channels"), QString::number(channel.getChannelIndex())});
        m_channels.append(
            std::make_shared<PdDeviceChannel>(context, remoteChannelPath, identification, channel));
    }
}

PdDevice::~PdDevice()
{
    // The monitors stop delivering before the recorder goes.
    m_recorderConsumer.reset();
}

void PdDevice::initialize(const QString &connectionIdentification)
{
    const auto appConfig = getAppConfig();
    if (!appConfig)
        return;
    const QString connectionPath =
        Connections::ConnectionInfo::ConnectionPath(*this, connectionIdentification);
    const QString series = ConfigurationAttributes::ReadText(
        appConfig, Connections::ConnectionInfo::ConnectionPath(
                       *this, connectionIdentification, Connections::ConnectionInfo::SeriesName));
    m_replayDevice = false;
    for (const char *replaySeries : PdDeviceReplaySeries)
        m_replayDevice = m_replayDevice || series == QLatin1String(replaySeries);

    const auto manipulation = appConfig->getAttributesManipulationInterface();
    manipulation->createAttribute(
        getDeviceContextPath(Shared::GuiContexts::Modules, QStringLiteral("connection")),
        connectionPath, Bramlet::Notification::PostCreate, Bramlet::AppConfig::ReadWriteAccess);
    manipulation->createAttribute(
        getDeviceContextPath(Shared::GuiContexts::Modules, QStringLiteral("is_replay_device")),
        m_replayDevice, Bramlet::Notification::PostCreate, Bramlet::AppConfig::ReadWriteAccess);
    const PdDeviceChannelEvaluationContextVisitor evaluation(getContext(),
                                                             getDeviceIdentification(), 0u);
    manipulation->createAttribute(
        evaluation.getDeviceContextPath(Shared::GuiContexts::Modules,
                                        QStringLiteral("is_replay_device")),
        m_replayDevice, Bramlet::Notification::PostCreate, Bramlet::AppConfig::ReadWriteAccess);

    const QString deviceContext = getDeviceContext(Shared::GuiContexts::Modules);
    PdDeviceLinkParameters(appConfig, deviceContext, GetRequiredPdDeviceParameterList(),
                           getMappedPaths(), Bramlet::Notification::PostCreate,
                           Bramlet::AppConfig::ReadWriteAccess, "PdDevice::initialize()");
    const QList<QStringList> readOnly = GetRequiredPdDeviceReadOnlyParameterList();
    PdDeviceLinkParameters(
        appConfig, deviceContext, readOnly,
        PdDeviceRemotePaths(
            readOnly, [this](const QStringList &elements) { return getMappedPath(elements); }),
        Bramlet::Notification::PostCreate, Bramlet::AppConfig::ReadAccess,
        "PdDevice::initialize()");
    for (const auto &channel : qAsConst(m_channels))
        channel->installParameters();
}

bool PdDevice::isReplayDevice() const
{
    return m_replayDevice;
}

QList<Channels::ChannelInformation> PdDevice::getChannelInformations() const
{
    QList<Channels::ChannelInformation> channels;
    for (const auto &channel : m_channels)
        channels.append(channel->getChannelInformation());
    return channels;
}

void PdDevice::initializeRecording(const QString &applicationName)
{
    const auto appConfig = ConfigurationAttributes::AppConfigOf(*this);
    auto hardware = std::make_shared<Hardware::GenericHardwareInformation>(
        Hardware::utils::ReadHardwareOptionsFromAppConfig(
            getDeviceContextPath(Shared::GuiContexts::Modules, QStringLiteral("hardware"))));
    hardware->setHardwareOption(Hardware::SerialNumber, getDeviceIdentification());
    const QString version = ConfigurationAttributes::ReadText(
        appConfig,
        getAttributePath(Shared::GuiContexts::Versions, {applicationName, QStringLiteral("version"),
                                                         QStringLiteral("FileVersion")}));
    const QList<Channels::ChannelInformation> channels = getChannelInformations();
    // The consumer of the earlier recorder goes first: it delivers to that recorder's worker.
    m_recorderConsumer.reset();
    m_recorder.reset(new PD::Recording::PdRecorder(
                         getContext(), hardware,
                         QStringLiteral("%1 %2").arg(applicationName, version), channels),
                     [](QObject *recorder) { recorder->deleteLater(); });
    m_recorderConsumer =
        std::make_unique<RecorderWorkerConsumerHelper>(getDeviceIdentification(), channels.size());
    m_recorderConsumer->addRecorderWorker(
        QPointer<Recording::RecorderWorkerInterface>(m_recorder->getWorker().data()));
}

std::shared_ptr<PD::Recording::PdRecorder> PdDevice::getRecorder() const
{
    return m_recorder;
}

struct PdDevice::RecorderWorkerConsumerHelper::Delivery
{
    QMutex mutex;
    RecorderWorkerConsumerHelper *helper = nullptr;
};

PdDevice::RecorderWorkerConsumerHelper::RecorderWorkerConsumerHelper(const QString &identification,
                                                                     int channelCount)
    : m_delivery(std::make_shared<Delivery>())
{
    using Entries::Results::Space2D::PeriodBlockV1;
    using Entries::Results::Space2D::VoltageScopeV1;
    m_delivery->helper = this;
    const std::shared_ptr<Delivery> delivery = m_delivery;
    // channel -1 marks the device's voltage scopes.
    const auto follow = [this, delivery](const QString &classification, const QString &name,
                                         const int &channel) {
        auto monitor = std::make_shared<Utilities::DataEntryMonitor>(QString());
        Utilities::DataEntryMonitor *raw = monitor.get();
        monitor->initializeEntryMonitor(classification, name,
                                        [delivery, raw, channel](const QString &uuid) {
                                            QMutexLocker locker(&delivery->mutex);
                                            if (!delivery->helper)
                                                return;
                                            const auto entry = PdDeviceMonitoredEntry(raw, uuid);
                                            if (!entry)
                                                return;
                                            if (channel < 0)
                                                delivery->helper->addVoltageScope(entry);
                                            else
                                                delivery->helper->addPeriodBlock(channel, entry);
                                        });
        m_monitors.append(monitor);
    };
    follow(VoltageScopeV1::Category(), GetDataEntryNameForDevice(identification), -1);
    // Channels are followed by their position in the device's list.
    for (int channel = 0; channel < channelCount; ++channel)
        follow(PeriodBlockV1::Category(),
               GetDataEntryNameForDeviceChannel(identification, QString::number(channel)), channel);
}

PdDevice::RecorderWorkerConsumerHelper::~RecorderWorkerConsumerHelper()
{
    {
        QMutexLocker locker(&m_delivery->mutex);
        m_delivery->helper = nullptr;
    }
    for (const auto &monitor : qAsConst(m_monitors))
        monitor->uninitializeEntryMonitor();
}

QString PdDevice::getMappedPath(const QStringList &elements) const
{
    return ConfigurationAttributes::JoinPath(ConfigurationAttributes::AppConfigOf(*this),
                                             QStringList{m_remoteDevicePath} + elements);
}

QStringList PdDevice::getMappedPaths() const
{
    return PdDeviceRemotePaths(
        GetRequiredPdDeviceParameterList(),
        [this](const QStringList &elements) { return getMappedPath(elements); });
}

} // namespace CommonDRELM::Devices
