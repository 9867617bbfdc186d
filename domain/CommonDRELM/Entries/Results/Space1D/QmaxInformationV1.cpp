#include "CommonDRELM/Entries/Results/Space1D/QmaxInformationV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>

#include <QIcon>
#include <QStringList>

namespace CommonDRELM::Entries::Results::Space1D {
namespace {

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<QmaxInformationV1>
    QmaxInformationV1Registration;

} // namespace

QmaxInformationV1::QmaxInformationV1()
    : DataEntry(Guid(), {{QStringLiteral("AbsoluteMaximumValue"), 0.0, false, QIcon(), QString()},
                         {QStringLiteral("AbsoluteMinimumValue"), 0.0, false, QIcon(), QString()},
                         {QStringLiteral("AbsolutePeakValue"), 0.0, false, QIcon(), QString()},
                         {QStringLiteral("Unit"), QString(), false, QIcon(), QString()}})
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

} // namespace CommonDRELM::Entries::Results::Space1D
