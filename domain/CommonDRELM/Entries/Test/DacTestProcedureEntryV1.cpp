#include "CommonDRELM/Entries/Test/DacTestProcedureEntryV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Test/TestSummaryPropertyNames.h>

#include <QIcon>

namespace CommonDRELM::Entries::Test {

DacTestProcedureEntryV1::DacTestProcedureEntryV1()
    : DataEntry(Guid(),
                {{TestSummaryPropertyNames::CoreName, QString(), false, QIcon(), QString()},
                 {TestSummaryPropertyNames::TargetVoltage, 0.0, false, QIcon(), QString()},
                 {TestSummaryPropertyNames::Timestamp, quint64(0), false, QIcon(), QString()},
                 {TestSummaryPropertyNames::QMax, 0.0, false, QIcon(), QString()}})
{}

DacTestProcedureEntryV1::DacTestProcedureEntryV1(const DacTestProcedureEntryV1 &other) = default;

DacTestProcedureEntryV1 &
DacTestProcedureEntryV1::operator=(const DacTestProcedureEntryV1 &other) = default;

DacTestProcedureEntryV1::~DacTestProcedureEntryV1() = default;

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

QString DacTestProcedureEntryV1::coreName() const
{
    return value(TestSummaryPropertyNames::CoreName);
}

void DacTestProcedureEntryV1::setCoreName(const QString &coreName)
{
    setValue(TestSummaryPropertyNames::CoreName, coreName);
}

double DacTestProcedureEntryV1::targetVoltage() const
{
    return value(TestSummaryPropertyNames::TargetVoltage);
}

void DacTestProcedureEntryV1::setTargetVoltage(const double targetVoltage)
{
    setValue(TestSummaryPropertyNames::TargetVoltage, targetVoltage);
}

quint64 DacTestProcedureEntryV1::timestamp() const
{
    return value(TestSummaryPropertyNames::Timestamp);
}

void DacTestProcedureEntryV1::setTimestamp(const quint64 timestamp)
{
    setValue(TestSummaryPropertyNames::Timestamp, timestamp);
}

double DacTestProcedureEntryV1::qMax() const
{
    return value(TestSummaryPropertyNames::QMax);
}

void DacTestProcedureEntryV1::setQMax(const double qMax)
{
    setValue(TestSummaryPropertyNames::QMax, qMax);
}

namespace {
[[maybe_unused]] const DataEntryTypeSelfRegistration<DacTestProcedureEntryV1>
    DacTestProcedureEntryV1Registration;
} // namespace

} // namespace CommonDRELM::Entries::Test
