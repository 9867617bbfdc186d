#include "CommonDRELM/Entries/Test/DacTestProcedureEntryV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>

#include <QIcon>

namespace CommonDRELM::Entries::Test {

DacTestProcedureEntryV1::DacTestProcedureEntryV1()
    : DataEntry(Guid(), {{QStringLiteral("CoreName"), QString(), false, QIcon(), QString()},
                         {QStringLiteral("TargetVoltage"), 0.0, false, QIcon(), QString()},
                         {QStringLiteral("Timestamp"), quint64(0), false, QIcon(), QString()},
                         {QStringLiteral("QMax"), 0.0, false, QIcon(), QString()}})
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
    entry.set(QStringLiteral("CoreName"), coreName);
    entry.set(QStringLiteral("TargetVoltage"), targetVoltage);
    entry.set(QStringLiteral("Timestamp"), timestamp);
    entry.set(QStringLiteral("QMax"), qMax);
    return entry;
}

namespace {
[[maybe_unused]] const DataEntryTypeSelfRegistration<DacTestProcedureEntryV1>
    DacTestProcedureEntryV1Registration;
} // namespace

} // namespace CommonDRELM::Entries::Test
