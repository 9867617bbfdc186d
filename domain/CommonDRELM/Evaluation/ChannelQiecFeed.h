#pragma once

#include <CommonDRELM/Evaluation/TimedValueFeed.h>

namespace CommonDRELM::Evaluation {

// The quasi-peak charges that a channel's Qiec processor publishes, one a period, for the
// channel's charge-over-time worker. It lives as long as the processor that holds it.
class ChannelQiecFeed : public TimedValueFeed
{
public:
    using Ptr = std::shared_ptr<ChannelQiecFeed>;

    // The feed of the channel (its data entry name: device "_#" channel) while one is held;
    // null otherwise.
    static Ptr Find(const QString &channelName);
    // The channel's feed, made when none is held.
    static Ptr Obtain(const QString &channelName);
};

} // namespace CommonDRELM::Evaluation
