#pragma once

#include <Shared/GuiContexts/ReaderInterface.h>

#include <QString>

namespace CommonDRELM::Devices::Channels {
class ChannelInformation;
}

// What the channel status forms share. Inside the library only.
namespace CommonDRELM::Widgets::ChannelStatus {

// Where the operator's enable choice goes: the channel's "request_enabled" when it exists,
// else its "enabled".
QString GetChannelEnableRequestPath(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                    const QString &deviceIdentification,
                                    const Devices::Channels::ChannelInformation &channel);

// The description's own name; else "<channel_name> <index + 1>", with the fallback text when
// the channel has no "channel_name".
QString GetChannelName(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                       const QString &deviceIdentification,
                       const Devices::Channels::ChannelInformation &channel,
                       const QString &fallbackText);

// The state icon of an evaluation that is switched on or off.
QString EvaluationIconPath(const bool &enabled);

} // namespace CommonDRELM::Widgets::ChannelStatus
