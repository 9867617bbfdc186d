#include "CommonDRELM/Entries/Results/Space1D/QmaxInformationV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Results/Space1D/ScalarResultPropertyNames.h>

#include <QIcon>
#include <QStringList>

namespace CommonDRELM::Entries::Results::Space1D {
namespace {

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<QmaxInformationV1>
    QmaxInformationV1Registration;

} // namespace

QmaxInformationV1::QmaxInformationV1()
    : DataEntry(Guid(),
                {{ScalarResultPropertyNames::AbsoluteMaximumValue, 0.0, false, QIcon(), QString()},
                 {ScalarResultPropertyNames::AbsoluteMinimumValue, 0.0, false, QIcon(), QString()},
                 {ScalarResultPropertyNames::AbsolutePeakValue, 0.0, false, QIcon(), QString()},
                 {ScalarResultPropertyNames::Unit, QString(), false, QIcon(), QString()}})
{}

QmaxInformationV1::QmaxInformationV1(const QmaxInformationV1 &other) = default;

QmaxInformationV1 &QmaxInformationV1::operator=(const QmaxInformationV1 &other) = default;

QmaxInformationV1::~QmaxInformationV1() = default;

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

double QmaxInformationV1::absoluteMaximumValue() const
{
    return value(ScalarResultPropertyNames::AbsoluteMaximumValue);
}

void QmaxInformationV1::setAbsoluteMaximumValue(const double value)
{
    setValue(ScalarResultPropertyNames::AbsoluteMaximumValue, value);
}

double QmaxInformationV1::absoluteMinimumValue() const
{
    return value(ScalarResultPropertyNames::AbsoluteMinimumValue);
}

void QmaxInformationV1::setAbsoluteMinimumValue(const double value)
{
    setValue(ScalarResultPropertyNames::AbsoluteMinimumValue, value);
}

double QmaxInformationV1::absolutePeakValue() const
{
    return value(ScalarResultPropertyNames::AbsolutePeakValue);
}

void QmaxInformationV1::setAbsolutePeakValue(const double value)
{
    setValue(ScalarResultPropertyNames::AbsolutePeakValue, value);
}

QString QmaxInformationV1::unit() const
{
    return value(ScalarResultPropertyNames::Unit);
}

void QmaxInformationV1::setUnit(const QString &value)
{
    setValue(ScalarResultPropertyNames::Unit, value);
}

} // namespace CommonDRELM::Entries::Results::Space1D
