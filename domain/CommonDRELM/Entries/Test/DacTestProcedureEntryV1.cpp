/*
 * Holds one shot's core, target voltage, time stamp and charge as named values of a DataEntry.
 * CreateDacTestProcedureEntry default-constructs an entry and passes each argument through its
 * setter, so values are written in the same way whether an entry is made in one call or filled
 * step by step. DacTestSummaryV1 keeps a list of these entries.
 */
#include "CommonDRELM/Entries/Test/DacTestProcedureEntryV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Test/TestSummaryPropertyNames.h>

namespace CommonDRELM::Entries::Test {

DacTestProcedureEntryV1::DacTestProcedureEntryV1()
    : DataEntry(Guid(), TestSummaryPropertyNames::CoreName, TestSummaryPropertyNames::TargetVoltage,
                TestSummaryPropertyNames::Timestamp, TestSummaryPropertyNames::QMax)
{}

QString DacTestProcedureEntryV1::Category()
{
    return QStringLiteral("drelm_dac_test_procedure_entry");
}

QString DacTestProcedureEntryV1::Version()
{
    return QStringLiteral("v1");
}

QString DacTestProcedureEntryV1::Guid()
{
    return QStringLiteral("{74A9A16A-6C01-1014-8E02-32647F47A826}");
}

// Voltage and charge are neighbouring doubles, so a call that swaps them still compiles.
DacTestProcedureEntryV1
DacTestProcedureEntryV1::CreateDacTestProcedureEntry(const QString &coreName,
                                                     const double &targetVoltage,
                                                     const double &qMax, const quint64 &timestamp)
{
    DacTestProcedureEntryV1 entry;
    entry.setCoreName(coreName);
    entry.setTargetVoltage(targetVoltage);
    entry.setTimestamp(timestamp);
    entry.setQMax(qMax);
    return entry;
}

void DacTestProcedureEntryV1::setTargetVoltage(const double targetVoltage)
{
    setValue(TestSummaryPropertyNames::TargetVoltage, targetVoltage);
}

void DacTestProcedureEntryV1::setTimestamp(const quint64 timestamp)
{
    setValue(TestSummaryPropertyNames::Timestamp, timestamp);
}

void DacTestProcedureEntryV1::setQMax(const double qMax)
{
    setValue(TestSummaryPropertyNames::QMax, qMax);
}

namespace {
// Has to stay a namespace-scope object: its constructor runs during static initialization, without
// any call from this code.
[[maybe_unused]] const DataEntryTypeSelfRegistration<DacTestProcedureEntryV1>
    DacTestProcedureEntryV1Registration;
} // namespace

} // namespace CommonDRELM::Entries::Test
