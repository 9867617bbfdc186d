#include "CommonDRELM/Entries/Cable/CableCoreV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>

namespace CommonDRELM::Entries::Cable {

CableCoreV1::CableCoreV1()
    : DataEntry(Guid(), CablePropertyNames::Core::Name, CablePropertyNames::Joints)
{}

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

namespace {
[[maybe_unused]] const DataEntryTypeSelfRegistration<CableCoreV1> CableCoreV1Registration;
} // namespace

} // namespace CommonDRELM::Entries::Cable
