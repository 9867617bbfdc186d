#pragma once

#include <CommonDRELM/Export.h>

#include <Shared/Interval.h>

#include <QtPlugin>

#include <memory>

namespace CommonDRELM::Entries::Results::Space2D {
class PeriodV2;
class VoltageScopeV1;
} // namespace CommonDRELM::Entries::Results::Space2D

namespace CommonDRELM::Importer {

// A replay source, driven channel by channel: open the recording, choose the span to replay in
// seconds from the channel's first recorded second, then take the periods and voltage scopes one
// after the other. The caller paces the replay; channels count from 0. The destructor is the last
// of the virtual slots.
class TRASTOR_EXPORT ImporterInterface
{
public:
    virtual bool parseReplayFile() = 0;
    virtual bool hasValidHandle() const = 0;
    virtual bool getCurrentPosition(const int &channelIndex, unsigned int &position) const = 0;
    virtual bool getReplaySpan(const int &channelIndex,
                               Shared::Interval<unsigned int> &span) const = 0;
    virtual bool setReplaySpan(const int &channelIndex,
                               const Shared::Interval<unsigned int> &span) = 0;
    virtual bool
    extractNextPeriod(const int &channelIndex,
                      std::shared_ptr<Entries::Results::Space2D::PeriodV2> &period) = 0;
    virtual bool extractNextVoltageScope(
        const int &channelIndex,
        std::shared_ptr<Entries::Results::Space2D::VoltageScopeV1> &voltageScope) = 0;
    virtual bool setReplaySpeedFactor(const int &channelIndex, const double &speedFactor) = 0;
    virtual ~ImporterInterface() = default;
};

} // namespace CommonDRELM::Importer

Q_DECLARE_INTERFACE(CommonDRELM::Importer::ImporterInterface, "ImporterInterface")
