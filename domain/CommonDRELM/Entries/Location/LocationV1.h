#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Entries/Location/LocationPropertyNames.h>
#include <CommonDRELM/Export.h>

#include <QString>

#include <memory>

namespace CommonDRELM::Entries::Location {

// The place where a tested cable lies: the substations at its ends, town, country and GPS
// position; every property is a text.
class TRASTOR_EXPORT LocationV1 : public DataEntry
{
public:
    LocationV1();

    static QString Category();
    static QString Guid();
    static QString Version();

    QString location() const { return value(LocationPropertyNames::Location); }
    void setLocation(const QString &value) { setValue(LocationPropertyNames::Location, value); }
    QString subStationNear() const { return value(LocationPropertyNames::SubStationNear); }
    void setSubStationNear(const QString &value)
    {
        setValue(LocationPropertyNames::SubStationNear, value);
    }
    QString subStationFar() const { return value(LocationPropertyNames::SubStationFar); }
    void setSubStationFar(const QString &value)
    {
        setValue(LocationPropertyNames::SubStationFar, value);
    }
    QString city() const { return value(LocationPropertyNames::City); }
    void setCity(const QString &value) { setValue(LocationPropertyNames::City, value); }
    QString postalCode() const { return value(LocationPropertyNames::PostalCode); }
    void setPostalCode(const QString &value) { setValue(LocationPropertyNames::PostalCode, value); }
    QString country() const { return value(LocationPropertyNames::Country); }
    void setCountry(const QString &value) { setValue(LocationPropertyNames::Country, value); }
    QString gpsPosition() const { return value(LocationPropertyNames::GpsPosition); }
    void setGpsPosition(const QString &value)
    {
        setValue(LocationPropertyNames::GpsPosition, value);
    }
    QString comment() const { return value(LocationPropertyNames::Comment); }
    void setComment(const QString &value) { setValue(LocationPropertyNames::Comment, value); }
};

using LocationV1Ptr = std::shared_ptr<LocationV1>;
using LocationV1ConstPtr = std::shared_ptr<const LocationV1>;

} // namespace CommonDRELM::Entries::Location

Q_DECLARE_METATYPE(CommonDRELM::Entries::Location::LocationV1)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Location::LocationV1Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Location::LocationV1ConstPtr)
