#pragma once

#include <Shared/Interval.h>

#include <QHash>
#include <QString>
#include <QVariant>

#include <memory>

namespace CommonDRELM::Entries::Results::Space2D {
class PeriodBlockV1;
}

namespace CommonDRELM::Importer {

// A channel's recorded span and the span chosen for replay, in seconds; [0, 0] selects nothing.
struct ChannelReplaySpanStatus
{
    Shared::Interval<unsigned int> fullSpan;
    Shared::Interval<unsigned int> selectedSpan;
};

// One recorded second of a channel: where it starts in the time and global navigation and what
// was valid then.
struct ChannelTimeNavigation
{
    int second = -1;
    int firstIndex = -1;
    int lastIndex = -1;
    int firstGlobalIndex = -1;
    int lastGlobalIndex = -1;
    QString voltageScopeUuid;
    double qiec = 0.0;
    QHash<QString, QVariant> actions;
};

// The replay indexes of one channel.
struct ChannelReplayStatus
{
    int channelIndex = -1;
    std::shared_ptr<ChannelReplaySpanStatus> spanStatus =
        std::make_shared<ChannelReplaySpanStatus>();
    QHash<int, std::shared_ptr<ChannelTimeNavigation>> timeNavigation;
    QHash<QString, int> periodBlockSeconds;
    QHash<QString, QString> nextPeriodBlocks;
    double speedFactor = 1.0;
};

// Where a channel's replay stands; second -1 when it has not started.
struct ChannelTimePosition
{
    virtual ~ChannelTimePosition() = default;

    int second = -1;
    int navigationIndex = -1;
    int globalIndex = -1;
    QString periodBlockUuid;
    int periodIndex = 0;
    std::shared_ptr<Entries::Results::Space2D::PeriodBlockV1> periodBlock;
    int periodCount = 0;
};

} // namespace CommonDRELM::Importer
