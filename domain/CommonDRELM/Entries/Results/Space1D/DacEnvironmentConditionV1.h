#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Entries/Results/Space1D/EnvironmentPropertyNames.h>
#include <CommonDRELM/Export.h>

#include <QList>
#include <QMetaType>
#include <QString>

#include <memory>

namespace CommonDRELM::Entries::Results::Space1D {

// The ambient conditions under which one shot was fired, each as the text it was reported in.
class TRASTOR_EXPORT DacEnvironmentConditionV1 : public DataEntry
{
public:
    DacEnvironmentConditionV1();

    static QString Category();
    static QString Version();
    static QString Guid();

    QString temperature() const { return value(EnvironmentPropertyNames::Temperature); }
    void setTemperature(const QString &temperature)
    {
        setValue(EnvironmentPropertyNames::Temperature, temperature);
    }
    QString pressure() const { return value(EnvironmentPropertyNames::Pressure); }
    void setPressure(const QString &pressure)
    {
        setValue(EnvironmentPropertyNames::Pressure, pressure);
    }
    QString humidity() const { return value(EnvironmentPropertyNames::Humidity); }
    void setHumidity(const QString &humidity)
    {
        setValue(EnvironmentPropertyNames::Humidity, humidity);
    }
};

using DacEnvironmentConditionV1Ptr = std::shared_ptr<DacEnvironmentConditionV1>;
using DacEnvironmentConditionV1ConstPtr = std::shared_ptr<const DacEnvironmentConditionV1>;

} // namespace CommonDRELM::Entries::Results::Space1D

Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space1D::DacEnvironmentConditionV1)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space1D::DacEnvironmentConditionV1Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space1D::DacEnvironmentConditionV1ConstPtr)
