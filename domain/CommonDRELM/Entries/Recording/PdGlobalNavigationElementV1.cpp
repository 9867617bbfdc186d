#include "CommonDRELM/Entries/Recording/PdGlobalNavigationElementV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Recording/RecordingPropertyNames.h>

namespace CommonDRELM::Entries::Recording {
namespace {

namespace GlobalNavigationNames = RecordingPropertyNames::GlobalNavigation;

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<PdGlobalNavigationElementV1>
    PdGlobalNavigationElementV1Registration;

} // namespace

PdGlobalNavigationElementV1::PdGlobalNavigationElementV1()
    : DataEntry(Guid(), GlobalNavigationNames::Type, GlobalNavigationNames::Classification,
                GlobalNavigationNames::Name, GlobalNavigationNames::EntryUuid,
                GlobalNavigationNames::ElementUuid)
{}

QString PdGlobalNavigationElementV1::Category()
{
    return QStringLiteral("pd_global_navigation_element");
}

QString PdGlobalNavigationElementV1::Version()
{
    return QStringLiteral("v1");
}

QString PdGlobalNavigationElementV1::Guid()
{
    return QStringLiteral("{793296C2-617E-11E7-9B46-058B48BFCB33}");
}

} // namespace CommonDRELM::Entries::Recording
