#include "CommonDRELM/Entries/Results/Space1D/DacEnvironmentConditionV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Results/Space1D/EnvironmentPropertyNames.h>

#include <QStringList>

namespace CommonDRELM::Entries::Results::Space1D {
namespace {

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<DacEnvironmentConditionV1>
    DacEnvironmentConditionV1Registration;

} // namespace

DacEnvironmentConditionV1::DacEnvironmentConditionV1()
    : DataEntry(Guid(), EnvironmentPropertyNames::Temperature, EnvironmentPropertyNames::Pressure,
                EnvironmentPropertyNames::Humidity)
{}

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

} // namespace CommonDRELM::Entries::Results::Space1D
