#include "CommonDRELM/Entries/Results/Space1D/FrequencyV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Results/Space1D/ScalarResultPropertyNames.h>

#include <QStringList>

namespace CommonDRELM::Entries::Results::Space1D {
namespace {

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<FrequencyV1>
    FrequencyV1Registration;

} // namespace

FrequencyV1::FrequencyV1()
    : ValueWithUnit(Guid(), ScalarResultPropertyNames::Value, ScalarResultPropertyNames::Unit,
                    ScalarResultPropertyNames::Source)
{}

QString FrequencyV1::Category()
{
    return QStringLiteral("drelm_result_frequency");
}

QString FrequencyV1::Version()
{
    return QStringLiteral("v1");
}

QString FrequencyV1::Guid()
{
    return QStringLiteral("{302D003C-6BF9-1014-A420-46E07E47A826}");
}

} // namespace CommonDRELM::Entries::Results::Space1D
