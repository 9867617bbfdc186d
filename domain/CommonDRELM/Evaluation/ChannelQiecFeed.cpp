/*
 * Both lookups go through the shared Held template and differ only in the flag that permits making
 * a feed.
 */
#include "CommonDRELM/Evaluation/ChannelQiecFeed.h"

namespace CommonDRELM::Evaluation {

ChannelQiecFeed::Ptr ChannelQiecFeed::Find(const QString &channelName)
{
    return Held<ChannelQiecFeed>(channelName, false);
}

ChannelQiecFeed::Ptr ChannelQiecFeed::Obtain(const QString &channelName)
{
    return Held<ChannelQiecFeed>(channelName, true);
}

} // namespace CommonDRELM::Evaluation
