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

// A source that replays a recording channel by channel: periods and voltage scopes one at a
// time, inside a span of whole seconds from the start of the recording.
class TRASTOR_EXPORT ImporterInterface
{
public:
    virtual bool parseReplayFile() = 0;
    virtual bool hasValidHandle() const = 0;
    virtual bool getCurrentPosition(const int &channel, unsigned int &position) const = 0;
    virtual bool getReplaySpan(const int &channel, Shared::Interval<unsigned int> &span) const = 0;
    virtual bool setReplaySpan(const int &channel, const Shared::Interval<unsigned int> &span) = 0;
    virtual bool
    extractNextPeriod(const int &channel,
                      std::shared_ptr<Entries::Results::Space2D::PeriodV2> &period) = 0;
    virtual bool
    extractNextVoltageScope(const int &channel,
                            std::shared_ptr<Entries::Results::Space2D::VoltageScopeV1> &scope) = 0;
    virtual bool setReplaySpeedFactor(const int &channel, const double &factor) = 0;
    virtual ~ImporterInterface() = default;
};

} // namespace CommonDRELM::Importer

Q_DECLARE_INTERFACE(CommonDRELM::Importer::ImporterInterface, "ImporterInterface")
