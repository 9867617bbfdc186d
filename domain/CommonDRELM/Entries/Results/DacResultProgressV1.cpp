#include "CommonDRELM/Entries/Results/DacResultProgressV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Results/ResultProgressPropertyNames.h>

#include <QStringList>

namespace CommonDRELM::Entries::Results {
namespace {

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<DacResultProgressV1>
    DacResultProgressV1Registration;

} // namespace

DacResultProgressV1::DacResultProgressV1()
    : DataEntry(Guid(), ResultProgressPropertyNames::TaskId, ResultProgressPropertyNames::Reference,
                ResultProgressPropertyNames::Finished, ResultProgressPropertyNames::ResponseUuids,
                ResultProgressPropertyNames::Progress, ResultProgressPropertyNames::Details)
{}

QString DacResultProgressV1::Category()
{
    return QStringLiteral("drelm_dac_result_progress");
}

QString DacResultProgressV1::Version()
{
    return QStringLiteral("v1");
}

QString DacResultProgressV1::Guid()
{
    return QStringLiteral("{A2141312-6BFD-1014-844F-766D7F47A826}");
}

void DacResultProgressV1::setFinished(const bool value)
{
    setValue(ResultProgressPropertyNames::Finished, value);
}

void DacResultProgressV1::setProgress(const double value)
{
    setValue(ResultProgressPropertyNames::Progress, value);
}

} // namespace CommonDRELM::Entries::Results
