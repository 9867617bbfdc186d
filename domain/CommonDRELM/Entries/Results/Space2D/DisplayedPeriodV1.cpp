/*
 * Names the seven properties of a displayed period to the DataEntry base, together with the fixed
 * GUID that identifies the type. The vector accessors are inline in the header.
 */
#include "CommonDRELM/Entries/Results/Space2D/DisplayedPeriodV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Results/Space2D/DisplayedPropertyNames.h>

namespace CommonDRELM::Entries::Results::Space2D {
namespace {

// Present for the effect of its constructor at static initialisation; no code refers to it.
[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<DisplayedPeriodV1>
    DisplayedPeriodV1Registration;

} // namespace

DisplayedPeriodV1::DisplayedPeriodV1()
    : DataEntry(Guid(), DisplayedPropertyNames::Flags, DisplayedPropertyNames::Signal,
                DisplayedPropertyNames::Phase, DisplayedPropertyNames::V,
                DisplayedPropertyNames::GatedSignal, DisplayedPropertyNames::GatedPhase,
                DisplayedPropertyNames::GatedV)
{}

QString DisplayedPeriodV1::Category()
{
    return QStringLiteral("drelm_pd_displayed_period");
}

QString DisplayedPeriodV1::Version()
{
    return QStringLiteral("v1");
}

QString DisplayedPeriodV1::Guid()
{
    return QStringLiteral("{ADC66009-6BFF-1014-A8DC-F6067F47A826}");
}

// Replaces the whole word, so a caller changing one bit has to combine it with flags() first.
void DisplayedPeriodV1::setFlags(const uint value)
{
    setValue(DisplayedPropertyNames::Flags, value);
}

} // namespace CommonDRELM::Entries::Results::Space2D
