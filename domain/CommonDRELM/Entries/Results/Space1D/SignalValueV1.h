#pragma once

#include <CommonDRELM/Entries/Results/Space1D/ScalarResultPropertyNames.h>
#include <CommonDRELM/Entries/Results/Space1D/ValueWithUnit.h>

#include <QList>
#include <QMetaType>
#include <QString>

#include <memory>

namespace CommonDRELM::Entries::Results::Space1D {

// One evaluated value with its unit.
class SignalValueV1 : public ValueWithUnit
{
public:
    SignalValueV1();

    static QString Category();
    static QString Version();
    static QString Guid();
};

using SignalValueV1Ptr = std::shared_ptr<SignalValueV1>;
using SignalValueV1ConstPtr = std::shared_ptr<const SignalValueV1>;

} // namespace CommonDRELM::Entries::Results::Space1D

Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space1D::SignalValueV1)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space1D::SignalValueV1Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space1D::SignalValueV1ConstPtr)
