#include "CommonDRELM/Entries/Results/Space2D/DacRawDataV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Results/Space2D/RawDataPropertyNames.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationPropertyNames.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV1.h>

namespace CommonDRELM::Entries::Results::Space2D {
namespace {

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<DacRawDataV1>
    DacRawDataV1Registration;

} // namespace

DacRawDataV1::DacRawDataV1()
    : DataEntry(Guid(), RawDataPropertyNames::SampleRate,
                RawDataPropertyNames::PdHardwareCorrection, RawDataPropertyNames::PdCalibration,
                RawDataPropertyNames::TvHardwareCorrection, RawDataPropertyNames::TvCalibration,
                RawDataPropertyNames::Comment, RawDataPropertyNames::SamplesPd,
                RawDataPropertyNames::SamplesTv)
{}

DacRawDataV1::DacRawDataV1(const DacRawDataV1 &other) = default;

DacRawDataV1 &DacRawDataV1::operator=(const DacRawDataV1 &other) = default;

DacRawDataV1::~DacRawDataV1() = default;

QString DacRawDataV1::Category()
{
    return QStringLiteral("drelm_dac_raw_data");
}

QString DacRawDataV1::Version()
{
    return QStringLiteral("v1");
}

QString DacRawDataV1::Guid()
{
    return QStringLiteral("{18D8E67E-6C05-1014-BB4F-C6697F47A826}");
}

bool DacRawDataV1::containsHighVoltageData() const
{
    DataEntryProperty count;
    if (!findNestedProperty(
            {RawDataPropertyNames::SamplesTv, SampleInformationPropertyNames::Count}, count))
        return false;
    return count.getValue().toULongLong() != 0;
}

SampleInformationV1 DacRawDataV1::samplesPd() const
{
    return value(RawDataPropertyNames::SamplesPd);
}

void DacRawDataV1::setSamplesPd(const SampleInformationV1 &value)
{
    setValue(RawDataPropertyNames::SamplesPd, value);
}

SampleInformationV1 DacRawDataV1::samplesTv() const
{
    return value(RawDataPropertyNames::SamplesTv);
}

void DacRawDataV1::setSamplesTv(const SampleInformationV1 &value)
{
    setValue(RawDataPropertyNames::SamplesTv, value);
}

} // namespace CommonDRELM::Entries::Results::Space2D
