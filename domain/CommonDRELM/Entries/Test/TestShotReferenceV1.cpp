#include "CommonDRELM/Entries/Test/TestShotReferenceV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>

namespace CommonDRELM::Entries::Test {

TestShotReferenceV1::TestShotReferenceV1()
    : DataEntry(Guid(), ShotPropertyNames::TestRef, ShotPropertyNames::ShotDataRef)
{}

QString TestShotReferenceV1::Category()
{
    return QStringLiteral("drelm_dac_test_shot_reference");
}

QString TestShotReferenceV1::Version()
{
    return QStringLiteral("v1");
}

QString TestShotReferenceV1::Guid()
{
    return QStringLiteral("{1E2C2D26-6BFA-1014-B07F-EE227F47A826}");
}

namespace {
[[maybe_unused]] const DataEntryTypeSelfRegistration<TestShotReferenceV1>
    TestShotReferenceV1Registration;
} // namespace

} // namespace CommonDRELM::Entries::Test
