#include "CommonDRELM/Entries/Test/VlfVoltageOverTimeV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Test/TestPropertyNames.h>

#include <QVector>

namespace CommonDRELM::Entries::Test {
namespace {
namespace VlfOverTimeNames = TestPropertyNames::OverTime;
} // namespace

VlfVoltageOverTimeV1::VlfVoltageOverTimeV1()
    : CoreSamplesOverTime(Guid(), VlfOverTimeNames::TestRef, VlfOverTimeNames::CoreName,
                          VlfOverTimeNames::VoltageOverTimeSamples)
{}

QString VlfVoltageOverTimeV1::Category()
{
    return QStringLiteral("drelm_dac_vlf_voltage_over_time");
}

QString VlfVoltageOverTimeV1::Version()
{
    return QStringLiteral("v1");
}

QString VlfVoltageOverTimeV1::Guid()
{
    return QStringLiteral("{95CA20FF-6C05-1014-9672-76847F47A826}");
}

namespace {
[[maybe_unused]] const DataEntryTypeSelfRegistration<VlfVoltageOverTimeV1>
    VlfVoltageOverTimeV1Registration;
} // namespace

} // namespace CommonDRELM::Entries::Test
