#include "PdDevice.h"

#include <CommonDRELM/ConfigurationAttributes.h>
#include <CommonDRELM/Devices/PdDeviceParameters.h>

#include <Shared/Logging/Log.h>

#include <Utilities/AttributeLink.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

namespace CommonDRELM::Devices {

namespace {

// Connection series whose devices replay a recording.
const char *const PdDeviceReplaySeries[] = {"pd_replay", "pd_replay_legacy"};

// Links <local base>/<elements> to <remote path of the elements> for each list whose remote
// attribute exists; the others are logged with the caller's name.
void PdDeviceLinkParameters(const ConfigurationAttributes::AppConfigPtr &appConfig,
                            const QString &localBase, const QList<QStringList> &lists,
                            const std::function<QString(const QStringList &)> &remotePathOf,
                            const Bramlet::Notification::CreatePoint &point, const int &access,
                            const char *caller)
{
    if (!appConfig)
        return;
    const auto manipulation = appConfig->getAttributesManipulationInterface();
    for (const QStringList &elements : lists) {
        const QString local =
            ConfigurationAttributes::JoinPath(appConfig, QStringList{localBase} + elements);
        const QString remote = remotePathOf(elements);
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
    PdDeviceLinkParameters(
        getAppConfig(), getChannelContext(Shared::GuiContexts::Modules),
        GetRequiredPdChannelParameterList(),
        [this](const QStringList &elements) { return getMappedPath(elements); },
        Bramlet::Notification::AnyCreatePoint, Bramlet::AppConfig::ReadWriteAccess,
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

PdDevice::~PdDevice() = default;

void PdDevice::initialize(const QString &connectionIdentification)
{
    const auto appConfig = getAppConfig();
    if (!appConfig)
        return;
    const QString connectionPath =
        getAttributePath(Shared::GuiContexts::Modules,
                         QStringList{QStringLiteral("drelm"), QStringLiteral("connections"),
                                     connectionIdentification});
    const QString series = ConfigurationAttributes::ReadText(
        appConfig,
        ConfigurationAttributes::JoinPath(appConfig, {connectionPath, QStringLiteral("series")}));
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
    const auto remotePathOf = [this](const QStringList &elements) {
        return getMappedPath(elements);
    };
    PdDeviceLinkParameters(appConfig, deviceContext, GetRequiredPdDeviceParameterList(),
                           remotePathOf, Bramlet::Notification::PostCreate,
                           Bramlet::AppConfig::ReadWriteAccess, "PdDevice::initialize()");
    PdDeviceLinkParameters(appConfig, deviceContext, GetRequiredPdDeviceReadOnlyParameterList(),
                           remotePathOf, Bramlet::Notification::PostCreate,
                           Bramlet::AppConfig::ReadAccess, "PdDevice::initialize()");
    for (const auto &channel : qAsConst(m_channels))
        channel->installParameters();
}

bool PdDevice::isReplayDevice() const
{
    return m_replayDevice;
}

QString PdDevice::getMappedPath(const QStringList &elements) const
{
    return ConfigurationAttributes::JoinPath(ConfigurationAttributes::AppConfigOf(*this),
                                             QStringList{m_remoteDevicePath} + elements);
}

} // namespace CommonDRELM::Devices
