/*
 * Answers questions about one stored test from its record, where the completeness check guards the
 * read of the measure mode and the mode in turn decides the property.
 */
#include "Analysis/DacTestInformation.h"

#include <CommonDRELM/Entries/Test/TestPropertyNames.h>

namespace TestNames = CommonDRELM::Entries::Test::TestPropertyNames;

namespace Analysis {
DacTestInformation::DacTestInformation(const QString &storageName, const QString &testEntryUuid,
                                       const QString &testUuid,
                                       const CommonDRELM::DataEntryPtr &test)
    : storageName(storageName), testEntryUuid(testEntryUuid), testUuid(testUuid), test(test)
{}

DacTestInformation::~DacTestInformation() = default;

bool DacTestInformation::isIncomplete() const
{
    // The null check on the record is what lets getMeasureMode dereference it after this test
    // passes.
    return storageName.isEmpty() || testEntryUuid.isEmpty() || testUuid.isEmpty() || !test;
}

CommonDRELM::DAC::DacDeviceMode DacTestInformation::getMeasureMode() const
{
    if (isIncomplete())
        return CommonDRELM::DAC::DacDeviceMode(0);
    return CommonDRELM::DAC::utils::ConvertStringToDacDeviceMode(
        test->value(TestNames::MeasureMode));
}

QVariant DacTestInformation::getProperty(const int &index) const
{
    // An unsupported index gives an invalid variant, which differs from the valid false of a test
    // in another mode; indexes 0 and 1 give the same answer.
    if (index != 0 && index != 1)
        return QVariant();
    switch (getMeasureMode()) {
    case CommonDRELM::DAC::DacMeasurementMode:
    case CommonDRELM::DAC::DacExtCMeasurementMode:
    case CommonDRELM::DAC::TwoSideMeasurementMode:
        return true;
    default:
        return false;
    }
}

} // namespace Analysis
