#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Entries/Test/TestPropertyNames.h>
#include <CommonDRELM/Export.h>

#include <QDataStream>
#include <QString>

namespace CommonDRELM::Entries::Test {

// What the courses of one core over a test share: the test and the core they belong to. Each
// course names its own samples property.
class TRASTOR_EXPORT CoreSamplesOverTime : public DataEntry
{
public:
    QString testRef() const { return value(TestPropertyNames::OverTime::TestRef); }
    void setTestRef(const QString &value) { setValue(TestPropertyNames::OverTime::TestRef, value); }
    QString coreName() const { return value(TestPropertyNames::OverTime::CoreName); }
    void setCoreName(const QString &value)
    {
        setValue(TestPropertyNames::OverTime::CoreName, value);
    }

protected:
    using DataEntry::DataEntry;
};

// Reads like the base reader; an empty core name then reads as "L1".
TRASTOR_EXPORT QDataStream &operator>>(QDataStream &stream, CoreSamplesOverTime &entry);
TRASTOR_EXPORT void ReadEmptyRawData(CoreSamplesOverTime &entry);

} // namespace CommonDRELM::Entries::Test
