#include "CommonDRELM/Entries/Location/LocationV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Location/LocationPropertyNames.h>

namespace CommonDRELM::Entries::Location {

LocationV1::LocationV1()
    : DataEntry(Guid(), LocationPropertyNames::Location, LocationPropertyNames::SubStationNear,
                LocationPropertyNames::SubStationFar, LocationPropertyNames::City,
                LocationPropertyNames::PostalCode, LocationPropertyNames::Country,
                LocationPropertyNames::GpsPosition, LocationPropertyNames::Comment)
{}

QString LocationV1::Category()
{
    return QStringLiteral("drelm_dac_location");
}

QString LocationV1::Guid()
{
    return QStringLiteral("{43E397AD-6BF5-1014-85A8-917114A04EF6}");
}

QString LocationV1::Version()
{
    return QStringLiteral("v1");
}

namespace {
[[maybe_unused]] const DataEntryTypeSelfRegistration<LocationV1> LocationV1Registration;
} // namespace

} // namespace CommonDRELM::Entries::Location
