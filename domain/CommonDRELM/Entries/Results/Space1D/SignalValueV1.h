#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Entries/Results/Space1D/ScalarResultPropertyNames.h>
#include <QList>
#include <QMetaType>
#include <QString>

#include <memory>

namespace CommonDRELM::Entries::Results::Space1D {

// One evaluated value with its unit.
class SignalValueV1 : public DataEntry
{
public:
    SignalValueV1();
    SignalValueV1(const SignalValueV1 &other);
    SignalValueV1 &operator=(const SignalValueV1 &other);
    ~SignalValueV1() override;

    static QString Category();
    static QString Version();
    static QString Guid();

    // Its own value() and setValue() beside the reads and writes by key.
    using DataEntry::setValue;
    using DataEntry::value;
    double value() const { return value(ScalarResultPropertyNames::Value); }
    void setValue(double value);
    QString unit() const { return value(ScalarResultPropertyNames::Unit); }
    void setUnit(const QString &value) { setValue(ScalarResultPropertyNames::Unit, value); }
};

using SignalValueV1Ptr = std::shared_ptr<SignalValueV1>;
using SignalValueV1ConstPtr = std::shared_ptr<const SignalValueV1>;

} // namespace CommonDRELM::Entries::Results::Space1D

Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space1D::SignalValueV1)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space1D::SignalValueV1Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space1D::SignalValueV1ConstPtr)
