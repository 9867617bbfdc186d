/*
 * Gives the displayed voltage entry its identity and its property writers. The constructor hands
 * the base class the type's GUID and the seven property keys; each setter stores its argument
 * under one of these keys, where the inline getter in the header reads it back. Nothing is derived
 * here: the setters are independent, so a new frequency leaves the extremes, the peak-to-peak
 * value and the resolution as they were.
 */
#include "CommonDRELM/Entries/Results/Space2D/DisplayedVoltageScopeV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Results/Space2D/DisplayedPropertyNames.h>

namespace CommonDRELM::Entries::Results::Space2D {
namespace {

// Built during static initialisation, for the effect of its constructor; nothing refers to it by
// name, hence maybe_unused.
[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<DisplayedVoltageScopeV1>
    DisplayedVoltageScopeV1Registration;

} // namespace

DisplayedVoltageScopeV1::DisplayedVoltageScopeV1()
    : DataEntry(Guid(), DisplayedPropertyNames::Frequency, DisplayedPropertyNames::MinimumValue,
                DisplayedPropertyNames::MaximumValue, DisplayedPropertyNames::PeakPeakValue,
                DisplayedPropertyNames::Resolution, DisplayedPropertyNames::Start,
                DisplayedPropertyNames::VoltageSamples)
{}

QString DisplayedVoltageScopeV1::Category()
{
    return QStringLiteral("drelm_pd_displayed_voltage_scope");
}

QString DisplayedVoltageScopeV1::Version()
{
    return QStringLiteral("v1");
}

QString DisplayedVoltageScopeV1::Guid()
{
    return QStringLiteral("{6F9EF034-32EE-11E6-82DF-5003ED155E66}");
}

void DisplayedVoltageScopeV1::setFrequency(const double value)
{
    setValue(DisplayedPropertyNames::Frequency, value);
}

void DisplayedVoltageScopeV1::setMinimumValue(const double value)
{
    setValue(DisplayedPropertyNames::MinimumValue, value);
}

void DisplayedVoltageScopeV1::setMaximumValue(const double value)
{
    setValue(DisplayedPropertyNames::MaximumValue, value);
}

void DisplayedVoltageScopeV1::setPeakPeakValue(const double value)
{
    setValue(DisplayedPropertyNames::PeakPeakValue, value);
}

void DisplayedVoltageScopeV1::setResolution(const double value)
{
    setValue(DisplayedPropertyNames::Resolution, value);
}

void DisplayedVoltageScopeV1::setStart(const int value)
{
    setValue(DisplayedPropertyNames::Start, value);
}

} // namespace CommonDRELM::Entries::Results::Space2D
