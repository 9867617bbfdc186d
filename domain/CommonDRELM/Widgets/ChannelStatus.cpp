#include "ChannelStatus.h"

#include <CommonDRELM/ConfigurationAttributes.h>
#include <CommonDRELM/Devices/Channels/ChannelInformation.h>
#include <CommonDRELM/Devices/PdDeviceChannelContextVisitor.h>

namespace CommonDRELM::Widgets::ChannelStatus {

QString GetChannelEnableRequestPath(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                    const QString &deviceIdentification,
                                    const Devices::Channels::ChannelInformation &channel)
{
    const Devices::PdDeviceChannelContextVisitor visitor(context, deviceIdentification, channel);
    const QString requestPath =
        visitor.getChannelContextPath(Shared::GuiContexts::Modules, "request_enabled");
    if (ConfigurationAttributes::AttributeExists(ConfigurationAttributes::AppConfigOf(visitor),
                                                 requestPath))
        return requestPath;
    return visitor.getChannelContextPath(Shared::GuiContexts::Modules, "enabled");
}

QString GetChannelName(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                       const QString &deviceIdentification,
                       const Devices::Channels::ChannelInformation &channel,
                       const QString &fallbackText)
{
    if (channel.hasChannelName())
        return channel.getChannelName();
    const Devices::PdDeviceChannelContextVisitor visitor(context, deviceIdentification, channel);
    const QString path =
        visitor.getChannelContextPath(Shared::GuiContexts::Modules, "channel_name");
    const auto appConfig = ConfigurationAttributes::AppConfigOf(visitor);
    const QString name = ConfigurationAttributes::AttributeExists(appConfig, path)
                             ? ConfigurationAttributes::ReadText(appConfig, path)
                             : fallbackText;
    return QStringLiteral("%1 %2").arg(name).arg(channel.getChannelIndex() + 1);
}

QString EvaluationIconPath(const bool &enabled)
{
    return enabled ? QStringLiteral(":/CommonDRELM/activated.png")
                   : QStringLiteral(":/CommonDRELM/deactivated.png");
}

} // namespace CommonDRELM::Widgets::ChannelStatus
