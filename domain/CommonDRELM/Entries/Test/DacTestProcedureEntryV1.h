/*
 * Declares a data entry without data members of its own: the getters and setters read and write
 * named values held by the DataEntry base. An entry is either default-constructed and filled
 * through the setters or made complete by the static create function.
 */
#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Entries/Test/TestSummaryPropertyNames.h>
#include <CommonDRELM/Export.h>

#include <QList>
#include <QMetaType>
#include <QString>

#include <memory>

namespace CommonDRELM::Entries::Test {

// One evaluated shot of a test: core, target voltage, charge and time stamp.
class TRASTOR_EXPORT DacTestProcedureEntryV1 : public DataEntry
{
public:
    DacTestProcedureEntryV1();

    static QString Category();
    static QString Version();
    static QString Guid();

    // The charge comes before the time stamp here.
    static DacTestProcedureEntryV1 CreateDacTestProcedureEntry(const QString &coreName,
                                                               const double &targetVoltage,
                                                               const double &qMax,
                                                               const quint64 &timestamp);

    QString coreName() const { return value(TestSummaryPropertyNames::CoreName); }
    void setCoreName(const QString &coreName)
    {
        setValue(TestSummaryPropertyNames::CoreName, coreName);
    }
    double targetVoltage() const { return value(TestSummaryPropertyNames::TargetVoltage); }
    void setTargetVoltage(double targetVoltage);
    // Stored as an unsigned 64-bit number; the entry itself attaches no unit or time zone to it.
    quint64 timestamp() const { return value(TestSummaryPropertyNames::Timestamp); }
    void setTimestamp(quint64 timestamp);
    double qMax() const { return value(TestSummaryPropertyNames::QMax); }
    void setQMax(double qMax);
};

using DacTestProcedureEntryV1Ptr = std::shared_ptr<DacTestProcedureEntryV1>;
using DacTestProcedureEntryV1ConstPtr = std::shared_ptr<const DacTestProcedureEntryV1>;

} // namespace CommonDRELM::Entries::Test

// Lets a QVariant carry the entry by value or through either shared pointer. The macro specializes
// a Qt template, so it has to stand outside the namespace and use the full type names.
Q_DECLARE_METATYPE(CommonDRELM::Entries::Test::DacTestProcedureEntryV1)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Test::DacTestProcedureEntryV1Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Test::DacTestProcedureEntryV1ConstPtr)
