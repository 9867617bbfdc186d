#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Entries/Results/Space1D/ScalarResultPropertyNames.h>

#include <QString>

namespace CommonDRELM::Entries::Results::Space1D {

// What the scalar results that hold one value with its unit share.
class ValueWithUnit : public DataEntry
{
public:
    // Its own value() and setValue() beside the reads and writes by key.
    using DataEntry::setValue;
    using DataEntry::value;
    double value() const { return value(ScalarResultPropertyNames::Value); }
    void setValue(double value) { setValue(ScalarResultPropertyNames::Value, value); }
    QString unit() const { return value(ScalarResultPropertyNames::Unit); }
    void setUnit(const QString &value) { setValue(ScalarResultPropertyNames::Unit, value); }

protected:
    using DataEntry::DataEntry;
};

} // namespace CommonDRELM::Entries::Results::Space1D
