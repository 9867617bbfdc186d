/*
 * Builds a cable joint entry from its GUID and five property keys, and registers the type through
 * a constant at namespace scope, whose constructor runs during static initialisation.
 */
#include "CommonDRELM/Entries/Cable/CableJointV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>

namespace CommonDRELM::Entries::Cable {

// Uses the joint's own date key, because the cable's would preset the current time.
CableJointV1::CableJointV1()
    : DataEntry(Guid(), CablePropertyNames::Index, CablePropertyNames::Offset,
                CablePropertyNames::Joint::DateOfManufacture, CablePropertyNames::Material,
                CablePropertyNames::Comment)
{}

QString CableJointV1::Category()
{
    return QStringLiteral("drelm_dac_cable_joint");
}

QString CableJointV1::Guid()
{
    return QStringLiteral("{FC3DC0C3-6C05-1014-99AE-051DC21865E5}");
}

QString CableJointV1::Version()
{
    return QStringLiteral("v1");
}

namespace {
[[maybe_unused]] const DataEntryTypeSelfRegistration<CableJointV1> CableJointV1Registration;
} // namespace

} // namespace CommonDRELM::Entries::Cable
