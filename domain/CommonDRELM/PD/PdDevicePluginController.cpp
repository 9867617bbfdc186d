#include "CommonDRELM/PD/PdDevicePluginController.h"

#include <CommonDRELM/DeviceLayoutEntryIdentifier.h>
#include <CommonDRELM/Devices/Channels/ChannelInformation.h>

#include <Shared/Logging/Log.h>

#include <Utilities/BindingNotificationWrapper.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QPointer>

namespace CommonDRELM::PD {

PdDevicePluginController::PdDevicePluginController(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const QString &deviceIdentification)
    : QObject(nullptr)
    , Devices::PdDeviceContextVisitor(context, deviceIdentification)
    , m_bindings(new Utilities::BindingNotificationWrapper(),
                 [](Utilities::BindingNotificationWrapper *bindings) { bindings->deleteLater(); })
{
    // The bindings outlive the controller until the event loop deletes them: their handlers
    // reach it only while it exists.
    const QPointer<PdDevicePluginController> self(this);
    const QString channelInformationPattern = devicePath(
        {QStringLiteral("channels"), QStringLiteral("*"), QStringLiteral("channel_information")});
    m_bindings->addIdentifiedBinding<QString>(
        QStringLiteral("channel_information"),
        [self](const QString &, const QString &text) {
            if (self)
                self->onChannelInformationChanged(text);
        },
        channelInformationPattern);

    const QString synchronizePath = getAttributePath(
        Shared::GuiContexts::Modules, {QStringLiteral("pd"), QStringLiteral("settings"),
                                       QStringLiteral("synchronize_channel_layout")});
    m_bindings->addIdentifiedBinding<bool>(
        QStringLiteral("synchronize_channel_layout"),
        [self](const QString &, const bool &synchronize) {
            if (self)
                self->m_synchronize = synchronize;
        },
        synchronizePath);

    const auto appConfig = getAppConfig();
    if (!appConfig)
        return;
    const auto query = appConfig->getAttributesQueryInterface();
    if (const auto attribute = query->getAttribute(synchronizePath))
        m_synchronize = attribute->getValue<bool>(false);
    for (const auto &attribute : query->queryAttributes(channelInformationPattern))
        onChannelInformationChanged(attribute->getValue<QString>(QString()));
}

PdDevicePluginController::~PdDevicePluginController() = default;

bool PdDevicePluginController::processApplicationEvent(ApplicationEvent &event)
{
    using Controller = Utilities::ApplicationPlugins::ApplicationPluginController;
    switch (event.type) {
    case Controller::EntrySelected: {
        const QString text = event.data.toString();
        const DeviceLayoutEntryIdentifier parts = ParseDeviceLayoutEntryIdentifier(text);
        if (parts.deviceIdentification.isEmpty() || parts.prefix.isEmpty())
            return true;
        m_lastPrefix = parts.prefix;
        if (!parts.channel.isEmpty()) {
            m_channelPerPrefix.insert(parts.prefix, parts.channel);
            return true;
        }
        QString channel = m_channelPerPrefix.value(parts.prefix);
        if (channel.isEmpty())
            channel = QStringLiteral("0");
        event.data = QVariant(text + QLatin1Char('#') + channel);
        return true;
    }
    case Controller::EntryDisabled:
    case Controller::EntryEnabled:
        return true;
    default:
        MODULE_LOG().warning()
            << "PdDevicePluginController::processApplicationEvent() provided event does not "
               "support the provided type="
            << event.type;
        return true;
    }
}

void PdDevicePluginController::onChannelInformationChanged(const QString &text)
{
    const auto channel =
        Devices::Channels::ChannelInformation::ParseChannelInformationFromString(text);
    if (!channel.isValid() || m_boundChannels.contains(channel.getChannelIndex()))
        return;
    const QPointer<PdDevicePluginController> self(this);
    m_bindings->addBinding<bool>(
        [self, channel](const bool &enabled) {
            if (self)
                self->onChannelEnabledChanged(channel, enabled);
        },
        devicePath({QStringLiteral("channels"), QString::number(channel.getChannelIndex()),
                    QStringLiteral("enabled")}));
    m_boundChannels.append(channel.getChannelIndex());
}

void PdDevicePluginController::onChannelEnabledChanged(
    const Devices::Channels::ChannelInformation &channel, const bool &enabled)
{
    if (!m_synchronize || !channel.isValid() || !enabled)
        return;
    const QString channelText = QString::number(channel.getChannelIndex());
    for (auto it = m_channelPerPrefix.begin(); it != m_channelPerPrefix.end(); ++it)
        it.value() = channelText;
    if (m_lastPrefix.isEmpty())
        return;
    Q_EMIT applicationEvent(
        {Utilities::ApplicationPlugins::ApplicationPluginController::EntrySelected,
         CreateDeviceLayoutEntryIdentifier(m_lastPrefix, getDeviceIdentification(), channelText)});
}

QString PdDevicePluginController::devicePath(const QStringList &elements) const
{
    return joinedContext(getDeviceContext(), Shared::GuiContexts::Modules, elements);
}

} // namespace CommonDRELM::PD
