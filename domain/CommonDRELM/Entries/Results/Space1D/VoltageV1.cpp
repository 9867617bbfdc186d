#include "CommonDRELM/Entries/Results/Space1D/VoltageV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Results/Space1D/ScalarResultPropertyNames.h>

#include <QStringList>

namespace CommonDRELM::Entries::Results::Space1D {
namespace {

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<VoltageV1> VoltageV1Registration;

} // namespace

VoltageV1::VoltageV1()
    : DataEntry(Guid(), ScalarResultPropertyNames::Rms, ScalarResultPropertyNames::Peak,
                ScalarResultPropertyNames::Unit)
{}

QString VoltageV1::Category()
{
    return QStringLiteral("drelm_result_voltage");
}

QString VoltageV1::Version()
{
    return QStringLiteral("v1");
}

QString VoltageV1::Guid()
{
    return QStringLiteral("{54F8ECCF-6BF9-1014-9A3E-DAE47E47A826}");
}

void VoltageV1::setRms(const double value)
{
    setValue(ScalarResultPropertyNames::Rms, value);
}

void VoltageV1::setPeak(const double value)
{
    setValue(ScalarResultPropertyNames::Peak, value);
}

} // namespace CommonDRELM::Entries::Results::Space1D
