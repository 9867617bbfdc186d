/*
 * Registers the charge-over-time point as an entry type during static initialisation and gives it
 * its category, version, GUID and property keys, while the values themselves live in DataEntry.
 */
#include "CommonDRELM/Entries/Recording/PdReplayQtUtOverviewV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Recording/RecordingPropertyNames.h>

namespace CommonDRELM::Entries::Recording {
namespace {

namespace QtUtOverviewNames = RecordingPropertyNames::QtUtOverview;

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<PdReplayQtUtOverviewV1>
    PdReplayQtUtOverviewV1Registration;

} // namespace

// These are the four keys the accessors in the header use; an accessor for a new value needs its
// key here too.
PdReplayQtUtOverviewV1::PdReplayQtUtOverviewV1()
    : DataEntry(Guid(), QtUtOverviewNames::Voltage, QtUtOverviewNames::Qiec,
                QtUtOverviewNames::Timestamp, QtUtOverviewNames::SampleRate)
{}

QString PdReplayQtUtOverviewV1::Category()
{
    return QStringLiteral("pd_replay_qtut_overview");
}

QString PdReplayQtUtOverviewV1::Version()
{
    return QStringLiteral("v1");
}

QString PdReplayQtUtOverviewV1::Guid()
{
    return QStringLiteral("{B1644E88-6565-11E7-B517-2F7C8D5A2A9B}");
}

} // namespace CommonDRELM::Entries::Recording
