/*
 * Sets up the entry for one core's leakage current over a test by handing its id and the names of
 * test reference, core name and samples to CoreSamplesOverTime, which it builds on.
 */
#include "CommonDRELM/Entries/Test/LeakageCurrentOverTimeV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Test/TestPropertyNames.h>

#include <QVector>

namespace CommonDRELM::Entries::Test {
namespace {
namespace LeakageOverTimeNames = TestPropertyNames::OverTime;
} // namespace

// The samples are declared under the same name that samples() and setSamples() use; the two places
// must agree.
LeakageCurrentOverTimeV1::LeakageCurrentOverTimeV1()
    : CoreSamplesOverTime(Guid(), LeakageOverTimeNames::TestRef, LeakageOverTimeNames::CoreName,
                          LeakageOverTimeNames::LeakageCurrentOverTimeSamples)
{}

QString LeakageCurrentOverTimeV1::Category()
{
    return QStringLiteral("drelm_dac_leakage_current_over_time");
}

QString LeakageCurrentOverTimeV1::Version()
{
    return QStringLiteral("v1");
}

QString LeakageCurrentOverTimeV1::Guid()
{
    return QStringLiteral("{B60278A9-6DC9-1014-90E4-B8D6219F191C}");
}

namespace {
// Constructed during static initialization; nothing else refers to it.
[[maybe_unused]] const DataEntryTypeSelfRegistration<LeakageCurrentOverTimeV1>
    LeakageCurrentOverTimeV1Registration;
} // namespace

} // namespace CommonDRELM::Entries::Test
