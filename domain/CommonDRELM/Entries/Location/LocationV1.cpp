#include "CommonDRELM/Entries/Location/LocationV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Location/LocationPropertyNames.h>

#include <QIcon>
#include <QObject>

namespace CommonDRELM::Entries::Location {

LocationV1::LocationV1()
    : DataEntry(Guid(),
                {{LocationPropertyNames::Location, QString(), true, QIcon(), QString()},
                 {LocationPropertyNames::SubStationNear, QString(), true, QIcon(), QString()},
                 {LocationPropertyNames::SubStationFar, QString(), true, QIcon(), QString()},
                 {LocationPropertyNames::City, QString(), true, QIcon(), QString()},
                 {LocationPropertyNames::PostalCode, QString(), true, QIcon(), QString()},
                 {LocationPropertyNames::Country, QString(), true, QIcon(), QString()},
                 {LocationPropertyNames::GpsPosition, QString(), false, QIcon(), QString()},
                 {LocationPropertyNames::Comment, QString(), false, QIcon(), QString()}})
{
    customize(LocationPropertyNames::Location,
              QIcon(QStringLiteral(":/CommonDRELM/Entries/Location/map.png")),
              [] { return QObject::tr("Location"); });
    customize(LocationPropertyNames::SubStationNear,
              QIcon(QStringLiteral(":/CommonDRELM/Entries/Location/near.png")),
              [] { return QObject::tr("Substation Near"); });
    customize(LocationPropertyNames::SubStationFar,
              QIcon(QStringLiteral(":/CommonDRELM/Entries/Location/far.png")),
              [] { return QObject::tr("Substation Far"); });
    customize(LocationPropertyNames::City, QIcon(), [] { return QObject::tr("City"); });
    customize(LocationPropertyNames::PostalCode,
              QIcon(QStringLiteral(":/CommonDRELM/Entries/Location/postal_code.png")),
              [] { return QObject::tr("Postal Code"); });
    customize(LocationPropertyNames::Country,
              QIcon(QStringLiteral(":/CommonDRELM/Entries/Location/country.png")),
              [] { return QObject::tr("Country"); });
    customize(LocationPropertyNames::GpsPosition,
              QIcon(QStringLiteral(":/CommonDRELM/Entries/Location/gps.png")),
              [] { return QObject::tr("GPS Position"); });
    customize(LocationPropertyNames::Comment,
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

QString LocationV1::location() const
{
    return value(LocationPropertyNames::Location);
}

void LocationV1::setLocation(const QString &value)
{
    setValue(LocationPropertyNames::Location, value);
}

QString LocationV1::subStationNear() const
{
    return value(LocationPropertyNames::SubStationNear);
}

void LocationV1::setSubStationNear(const QString &value)
{
    setValue(LocationPropertyNames::SubStationNear, value);
}

QString LocationV1::subStationFar() const
{
    return value(LocationPropertyNames::SubStationFar);
}

void LocationV1::setSubStationFar(const QString &value)
{
    setValue(LocationPropertyNames::SubStationFar, value);
}

QString LocationV1::city() const
{
    return value(LocationPropertyNames::City);
}

void LocationV1::setCity(const QString &value)
{
    setValue(LocationPropertyNames::City, value);
}

QString LocationV1::postalCode() const
{
    return value(LocationPropertyNames::PostalCode);
}

void LocationV1::setPostalCode(const QString &value)
{
    setValue(LocationPropertyNames::PostalCode, value);
}

QString LocationV1::country() const
{
    return value(LocationPropertyNames::Country);
}

void LocationV1::setCountry(const QString &value)
{
    setValue(LocationPropertyNames::Country, value);
}

QString LocationV1::gpsPosition() const
{
    return value(LocationPropertyNames::GpsPosition);
}

void LocationV1::setGpsPosition(const QString &value)
{
    setValue(LocationPropertyNames::GpsPosition, value);
}

QString LocationV1::comment() const
{
    return value(LocationPropertyNames::Comment);
}

void LocationV1::setComment(const QString &value)
{
    setValue(LocationPropertyNames::Comment, value);
}

} // namespace CommonDRELM::Entries::Location
