#include "CommonDRELM/Entries/Results/Space1D/QmaxInformationV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Results/Space1D/ScalarResultPropertyNames.h>

#include <QStringList>

namespace CommonDRELM::Entries::Results::Space1D {
namespace {

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<QmaxInformationV1>
    QmaxInformationV1Registration;

} // namespace

QmaxInformationV1::QmaxInformationV1()
    : DataEntry(Guid(), ScalarResultPropertyNames::AbsoluteMaximumValue,
                ScalarResultPropertyNames::AbsoluteMinimumValue,
                ScalarResultPropertyNames::AbsolutePeakValue, ScalarResultPropertyNames::Unit)
{}

QString QmaxInformationV1::Category()
{
    return QStringLiteral("drelm_result_signalmaxvalues");
}

QString QmaxInformationV1::Version()
{
    return QStringLiteral("v1");
}

QString QmaxInformationV1::Guid()
{
    return QStringLiteral("{5A54A9EB-1D05-4A30-AB1F-D925F82B6CB1}");
}

void QmaxInformationV1::setAbsoluteMaximumValue(const double value)
{
    setValue(ScalarResultPropertyNames::AbsoluteMaximumValue, value);
}

void QmaxInformationV1::setAbsoluteMinimumValue(const double value)
{
    setValue(ScalarResultPropertyNames::AbsoluteMinimumValue, value);
}

void QmaxInformationV1::setAbsolutePeakValue(const double value)
{
    setValue(ScalarResultPropertyNames::AbsolutePeakValue, value);
}

} // namespace CommonDRELM::Entries::Results::Space1D
