#include "CommonDRELM/Entries/Recording/PdReplayActionV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Recording/RecordingPropertyNames.h>

namespace CommonDRELM::Entries::Recording {
namespace {

namespace ActionNames = RecordingPropertyNames::Action;

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<PdReplayActionV1>
    PdReplayActionV1Registration;

} // namespace

PdReplayActionV1::PdReplayActionV1()
    : DataEntry(Guid(), ActionNames::Path, ActionNames::NewValue, ActionNames::OldValue)
{}

QString PdReplayActionV1::Category()
{
    return QStringLiteral("pd_replay_action");
}

QString PdReplayActionV1::Version()
{
    return QStringLiteral("v1");
}

QString PdReplayActionV1::Guid()
{
    return QStringLiteral("{B9DA347E-6317-11E7-9428-E0037F6CF75A}");
}

} // namespace CommonDRELM::Entries::Recording
