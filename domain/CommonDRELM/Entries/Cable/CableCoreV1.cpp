#include "CommonDRELM/Entries/Cable/CableCoreV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Cable/CablePropertyNames.h>

#include <QIcon>
#include <QList>
#include <QObject>

namespace CommonDRELM::Entries::Cable {

CableCoreV1::CableCoreV1()
    : DataEntry(Guid(),
                {{CablePropertyNames::Name, QString(), false, QIcon(), QString()},
                 {CablePropertyNames::Joints, QList<CableJointV1>(), false, QIcon(), QString()}})
{
    customize(CablePropertyNames::Name, QIcon(), [] { return QObject::tr("Name", "CableCore"); });
    customize(CablePropertyNames::Joints, QIcon(), [] { return QObject::tr("Joints"); });
}

CableCoreV1::CableCoreV1(const CableCoreV1 &other) = default;

CableCoreV1 &CableCoreV1::operator=(const CableCoreV1 &other) = default;

CableCoreV1::~CableCoreV1() = default;

QString CableCoreV1::Category()
{
    return QStringLiteral("drelm_dac_cable_core");
}

QString CableCoreV1::Guid()
{
    return QStringLiteral("{615F1443-6C06-1014-A9FA-1E5C7F47A826}");
}

QString CableCoreV1::Version()
{
    return QStringLiteral("v1");
}

QString CableCoreV1::name() const
{
    return ReadEntryProperty(*this, CablePropertyNames::Name);
}

void CableCoreV1::setName(const QString &name)
{
    WriteEntryProperty(*this, CablePropertyNames::Name, name);
}

QList<CableJointV1> CableCoreV1::joints() const
{
    return ReadEntryProperty(*this, CablePropertyNames::Joints);
}

void CableCoreV1::setJoints(const QList<CableJointV1> &joints)
{
    WriteEntryProperty(*this, CablePropertyNames::Joints, joints);
}

namespace {
[[maybe_unused]] const DataEntryTypeSelfRegistration<CableCoreV1> CableCoreV1Registration;
} // namespace

} // namespace CommonDRELM::Entries::Cable
