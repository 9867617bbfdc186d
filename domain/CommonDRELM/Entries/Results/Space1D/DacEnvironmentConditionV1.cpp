#include "CommonDRELM/Entries/Results/Space1D/DacEnvironmentConditionV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Results/Space1D/EnvironmentPropertyNames.h>

#include <QIcon>
#include <QStringList>

namespace CommonDRELM::Entries::Results::Space1D {
namespace {

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<DacEnvironmentConditionV1>
    DacEnvironmentConditionV1Registration;

} // namespace

DacEnvironmentConditionV1::DacEnvironmentConditionV1()
    : DataEntry(Guid(),
                {{EnvironmentPropertyNames::Temperature, QString(), false, QIcon(), QString()},
                 {EnvironmentPropertyNames::Pressure, QString(), false, QIcon(), QString()},
                 {EnvironmentPropertyNames::Humidity, QString(), false, QIcon(), QString()}})
{}

DacEnvironmentConditionV1::DacEnvironmentConditionV1(const DacEnvironmentConditionV1 &other) =
    default;

DacEnvironmentConditionV1 &
DacEnvironmentConditionV1::operator=(const DacEnvironmentConditionV1 &other) = default;

DacEnvironmentConditionV1::~DacEnvironmentConditionV1() = default;

QString DacEnvironmentConditionV1::Category()
{
    return QStringLiteral("drelm_dac_environmentcondition");
}

QString DacEnvironmentConditionV1::Version()
{
    return QStringLiteral("v1");
}

QString DacEnvironmentConditionV1::Guid()
{
    return QStringLiteral("{A6A8DF4F-6BFC-1014-A2B8-87648592054E}");
}

QString DacEnvironmentConditionV1::temperature() const
{
    return value(EnvironmentPropertyNames::Temperature);
}

void DacEnvironmentConditionV1::setTemperature(const QString &value)
{
    setValue(EnvironmentPropertyNames::Temperature, value);
}

QString DacEnvironmentConditionV1::pressure() const
{
    return value(EnvironmentPropertyNames::Pressure);
}

void DacEnvironmentConditionV1::setPressure(const QString &value)
{
    setValue(EnvironmentPropertyNames::Pressure, value);
}

QString DacEnvironmentConditionV1::humidity() const
{
    return value(EnvironmentPropertyNames::Humidity);
}

void DacEnvironmentConditionV1::setHumidity(const QString &value)
{
    setValue(EnvironmentPropertyNames::Humidity, value);
}

} // namespace CommonDRELM::Entries::Results::Space1D
