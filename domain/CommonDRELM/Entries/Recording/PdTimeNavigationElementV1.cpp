/*
 * Registers the time navigation element during static initialisation and defines its category,
 * version, GUID and property keys. DataEntry keeps the values, and the accessors in the header
 * reach them through the same keys.
 */
#include "CommonDRELM/Entries/Recording/PdTimeNavigationElementV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Recording/RecordingPropertyNames.h>
#include <CommonDRELM/Entries/Results/Space1D/SignalValueV1.h>

namespace CommonDRELM::Entries::Recording {
namespace {

namespace TimeNavigationNames = RecordingPropertyNames::TimeNavigation;

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<PdTimeNavigationElementV1>
    PdTimeNavigationElementV1Registration;

} // namespace

// The six keys match the six getter and setter pairs of the class. Qiec is the one whose value is
// itself an entry type, SignalValueV1, and not a plain number or text.
PdTimeNavigationElementV1::PdTimeNavigationElementV1()
    : DataEntry(Guid(), TimeNavigationNames::Index, TimeNavigationNames::StartingSecond,
                TimeNavigationNames::GlobalIndex, TimeNavigationNames::PeriodBlockUuid,
                TimeNavigationNames::PeriodOffset, TimeNavigationNames::Qiec)
{}

QString PdTimeNavigationElementV1::Category()
{
    return QStringLiteral("pd_time_navigation_element");
}

QString PdTimeNavigationElementV1::Version()
{
    return QStringLiteral("v1");
}

QString PdTimeNavigationElementV1::Guid()
{
    return QStringLiteral("{A9F1E322-6178-11E7-AEE6-AB8448BFCB33}");
}

} // namespace CommonDRELM::Entries::Recording
