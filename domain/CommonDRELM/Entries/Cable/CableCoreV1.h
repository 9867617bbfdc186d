#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Entries/Cable/CableJointV1.h>
#include <CommonDRELM/Entries/Cable/CablePropertyNames.h>
#include <CommonDRELM/Export.h>

#include <QList>
#include <QString>

#include <memory>

namespace CommonDRELM::Entries::Cable {

// One conductor core of a cable: its name ("L1" to "L3" after the phases) and its joints,
// a QList<CableJointV1> in "Joints".
class TRASTOR_EXPORT CableCoreV1 : public DataEntry
{
public:
    CableCoreV1();

    static QString Category();
    static QString Guid();
    static QString Version();

    QString name() const { return value(CablePropertyNames::Core::Name); }
    void setName(const QString &name) { setValue(CablePropertyNames::Core::Name, name); }
    QList<CableJointV1> joints() const { return value(CablePropertyNames::Joints); }
    void setJoints(const QList<CableJointV1> &joints)
    {
        setValue(CablePropertyNames::Joints, joints);
    }
};

using CableCoreV1Ptr = std::shared_ptr<CableCoreV1>;
using CableCoreV1ConstPtr = std::shared_ptr<const CableCoreV1>;

} // namespace CommonDRELM::Entries::Cable

Q_DECLARE_METATYPE(CommonDRELM::Entries::Cable::CableCoreV1)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Cable::CableCoreV1Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Cable::CableCoreV1ConstPtr)
