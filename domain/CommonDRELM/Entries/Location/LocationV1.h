#pragma once

#include <CommonDRELM/DataEntry.h>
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
    LocationV1(const LocationV1 &other);
    LocationV1 &operator=(const LocationV1 &other);
    ~LocationV1() override;

    static QString Category();
    static QString Guid();
    static QString Version();

    QString location() const;
    void setLocation(const QString &value);
    QString subStationNear() const;
    void setSubStationNear(const QString &value);
    QString subStationFar() const;
    void setSubStationFar(const QString &value);
    QString city() const;
    void setCity(const QString &value);
    QString postalCode() const;
    void setPostalCode(const QString &value);
    QString country() const;
    void setCountry(const QString &value);
    QString gpsPosition() const;
    void setGpsPosition(const QString &value);
    QString comment() const;
    void setComment(const QString &value);
};

using LocationV1Ptr = std::shared_ptr<LocationV1>;
using LocationV1ConstPtr = std::shared_ptr<const LocationV1>;

} // namespace CommonDRELM::Entries::Location

Q_DECLARE_METATYPE(CommonDRELM::Entries::Location::LocationV1)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Location::LocationV1Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Location::LocationV1ConstPtr)
