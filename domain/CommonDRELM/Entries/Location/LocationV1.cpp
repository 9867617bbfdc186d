#include "CommonDRELM/Entries/Location/LocationV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>

#include <QIcon>
#include <QObject>

namespace CommonDRELM::Entries::Location {

LocationV1::LocationV1()
    : DataEntry(Guid(), {{QStringLiteral("Location"), QString(), true, QIcon(), QString()},
                         {QStringLiteral("SubStationNear"), QString(), true, QIcon(), QString()},
                         {QStringLiteral("SubStationFar"), QString(), true, QIcon(), QString()},
                         {QStringLiteral("City"), QString(), true, QIcon(), QString()},
                         {QStringLiteral("PostalCode"), QString(), true, QIcon(), QString()},
                         {QStringLiteral("Country"), QString(), true, QIcon(), QString()},
                         {QStringLiteral("GpsPosition"), QString(), false, QIcon(), QString()},
                         {QStringLiteral("Comment"), QString(), false, QIcon(), QString()}})
{
    customize(QStringLiteral("Location"),
              QIcon(QStringLiteral(":/CommonDRELM/Entries/Location/map.png")),
              [] { return QObject::tr("Location"); });
    customize(QStringLiteral("SubStationNear"),
              QIcon(QStringLiteral(":/CommonDRELM/Entries/Location/near.png")),
              [] { return QObject::tr("Substation Near"); });
    customize(QStringLiteral("SubStationFar"),
              QIcon(QStringLiteral(":/CommonDRELM/Entries/Location/far.png")),
              [] { return QObject::tr("Substation Far"); });
    customize(QStringLiteral("City"), QIcon(), [] { return QObject::tr("City"); });
    customize(QStringLiteral("PostalCode"),
              QIcon(QStringLiteral(":/CommonDRELM/Entries/Location/postal_code.png")),
              [] { return QObject::tr("Postal Code"); });
    customize(QStringLiteral("Country"),
              QIcon(QStringLiteral(":/CommonDRELM/Entries/Location/country.png")),
              [] { return QObject::tr("Country"); });
    customize(QStringLiteral("GpsPosition"),
              QIcon(QStringLiteral(":/CommonDRELM/Entries/Location/gps.png")),
              [] { return QObject::tr("GPS Position"); });
    customize(QStringLiteral("Comment"),
              QIcon(QStringLiteral(":/CommonDRELM/Entries/Location/comment.png")),
              [] { return QObject::tr("Comment"); });
}

LocationV1::LocationV1(const LocationV1 &other) = default;

LocationV1 &LocationV1::operator=(const LocationV1 &other) = default;

LocationV1::~LocationV1() = default;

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
