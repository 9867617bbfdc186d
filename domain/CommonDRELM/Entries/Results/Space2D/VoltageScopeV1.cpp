/*
 * Holds one voltage scope as a DataEntry: a nested SampleInformationV2 with the samples, plus a
 * sample rate and two factors. The setters store their numbers as given and scale nothing, so
 * applying the factors is left to the reader. The type is registered with a second category
 * besides its own.
 */
#include "CommonDRELM/Entries/Results/Space2D/VoltageScopeV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV2.h>
#include <CommonDRELM/Entries/Results/Space2D/VoltageScopePropertyNames.h>

namespace CommonDRELM::Entries::Results::Space2D {
namespace {

// Recordings store these under a category of their own as well.
[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<VoltageScopeV1>
    VoltageScopeV1Registration(QStringLiteral("pd_replay_voltage_scope"));

} // namespace

VoltageScopeV1::VoltageScopeV1()
    : DataEntry(Guid(), VoltageScopePropertyNames::SampleRate, VoltageScopePropertyNames::Samples,
                VoltageScopePropertyNames::HardwareCorrection,
                VoltageScopePropertyNames::Calibration)
{}

QString VoltageScopeV1::Category()
{
    return QStringLiteral("drelm_pd_voltage_scope");
}

QString VoltageScopeV1::Version()
{
    return QStringLiteral("v1");
}

QString VoltageScopeV1::Guid()
{
    return QStringLiteral("{0BBBBB7A-32C5-11E6-8FEF-27D8EC155E66}");
}

void VoltageScopeV1::setSampleRate(const double value)
{
    setValue(VoltageScopePropertyNames::SampleRate, value);
}

// No limit is applied when storing: a factor of 1e-13 is kept as it is, and treating it as unset
// is up to whoever reads it.
void VoltageScopeV1::setHardwareCorrection(const double value)
{
    setValue(VoltageScopePropertyNames::HardwareCorrection, value);
}

void VoltageScopeV1::setCalibration(const double value)
{
    setValue(VoltageScopePropertyNames::Calibration, value);
}

} // namespace CommonDRELM::Entries::Results::Space2D
