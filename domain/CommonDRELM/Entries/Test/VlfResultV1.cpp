#include "CommonDRELM/Entries/Test/VlfResultV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Results/Space2D/PeriodV1.h>
#include <CommonDRELM/Entries/Test/TestPropertyNames.h>

#include <QVector>

namespace CommonDRELM::Entries::Test {
namespace {
namespace VlfResultNames = TestPropertyNames::Result;
} // namespace

VlfResultV1::VlfResultV1()
    : DataEntry(Guid(), VlfResultNames::Vlf::ShotDataRef, VlfResultNames::PeriodData,
                VlfResultNames::VoltageSamples, VlfResultNames::TargetVoltage, VlfResultNames::QMax,
                VlfResultNames::Frequency)
{}

QString VlfResultV1::Category()
{
    return QStringLiteral("drelm_dac_shot_vlf_result");
}

QString VlfResultV1::Version()
{
    return QStringLiteral("v1");
}

QString VlfResultV1::Guid()
{
    return QStringLiteral("{C3AEFCC5-9ED5-4688-BDF1-0DFAD2E08004}");
}

namespace {
[[maybe_unused]] const DataEntryTypeSelfRegistration<VlfResultV1> VlfResultV1Registration;
} // namespace

} // namespace CommonDRELM::Entries::Test
