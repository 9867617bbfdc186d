#include "CommonDRELM/Entries/Results/Space2D/VoltageScopeV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV2.h>
#include <CommonDRELM/Entries/Results/Space2D/VoltageScopePropertyNames.h>

#include <QIcon>

namespace CommonDRELM::Entries::Results::Space2D {
namespace {

// Recordings store these under a category of their own as well.
[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<VoltageScopeV1>
    VoltageScopeV1Registration(QStringLiteral("pd_replay_voltage_scope"));

} // namespace

VoltageScopeV1::VoltageScopeV1()
    : DataEntry(Guid(),
                {{VoltageScopePropertyNames::SampleRate, 0.0, false, QIcon(), QString()},
                 {VoltageScopePropertyNames::Samples, QVariant::fromValue(SampleInformationV2()),
                  false, QIcon(), QString()},
                 {VoltageScopePropertyNames::HardwareCorrection, 0.0, false, QIcon(), QString()},
                 {VoltageScopePropertyNames::Calibration, 0.0, false, QIcon(), QString()}})
{}

VoltageScopeV1::VoltageScopeV1(const VoltageScopeV1 &other) = default;

VoltageScopeV1 &VoltageScopeV1::operator=(const VoltageScopeV1 &other) = default;

VoltageScopeV1::~VoltageScopeV1() = default;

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

double VoltageScopeV1::sampleRate() const
{
    return value(VoltageScopePropertyNames::SampleRate);
}

void VoltageScopeV1::setSampleRate(const double value)
{
    setValue(VoltageScopePropertyNames::SampleRate, value);
}

SampleInformationV2 VoltageScopeV1::samples() const
{
    return value(VoltageScopePropertyNames::Samples);
}

void VoltageScopeV1::setSamples(const SampleInformationV2 &value)
{
    setValue(VoltageScopePropertyNames::Samples, value);
}

double VoltageScopeV1::hardwareCorrection() const
{
    return value(VoltageScopePropertyNames::HardwareCorrection);
}

void VoltageScopeV1::setHardwareCorrection(const double value)
{
    setValue(VoltageScopePropertyNames::HardwareCorrection, value);
}

double VoltageScopeV1::calibration() const
{
    return value(VoltageScopePropertyNames::Calibration);
}

void VoltageScopeV1::setCalibration(const double value)
{
    setValue(VoltageScopePropertyNames::Calibration, value);
}

} // namespace CommonDRELM::Entries::Results::Space2D
