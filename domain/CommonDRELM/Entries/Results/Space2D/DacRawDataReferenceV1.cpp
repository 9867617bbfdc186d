#include "CommonDRELM/Entries/Results/Space2D/DacRawDataReferenceV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Results/Space2D/RawDataPropertyNames.h>

#include <QIcon>
#include <QStringList>

namespace CommonDRELM::Entries::Results::Space2D {
namespace {

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<DacRawDataReferenceV1>
    DacRawDataReferenceV1Registration;

} // namespace

DacRawDataReferenceV1::DacRawDataReferenceV1()
    : DataEntry(Guid(),
                {{RawDataPropertyNames::RawDataRef, QString(), false, QIcon(), QString()},
                 {RawDataPropertyNames::RawDataEntryRef, QString(), false, QIcon(), QString()}})
{}

DacRawDataReferenceV1::DacRawDataReferenceV1(const DacRawDataReferenceV1 &other) = default;

DacRawDataReferenceV1 &
DacRawDataReferenceV1::operator=(const DacRawDataReferenceV1 &other) = default;

DacRawDataReferenceV1::~DacRawDataReferenceV1() = default;

QString DacRawDataReferenceV1::Category()
{
    return QStringLiteral("drelm_result_dac_raw_data_reference");
}

QString DacRawDataReferenceV1::Version()
{
    return QStringLiteral("v1");
}

QString DacRawDataReferenceV1::Guid()
{
    return QStringLiteral("{02959038-1632-4e84-8820-25ca988406fd}");
}

QString DacRawDataReferenceV1::rawDataRef() const
{
    return value(RawDataPropertyNames::RawDataRef);
}

void DacRawDataReferenceV1::setRawDataRef(const QString &value)
{
    setValue(RawDataPropertyNames::RawDataRef, value);
}

QString DacRawDataReferenceV1::rawDataEntryRef() const
{
    return value(RawDataPropertyNames::RawDataEntryRef);
}

void DacRawDataReferenceV1::setRawDataEntryRef(const QString &value)
{
    setValue(RawDataPropertyNames::RawDataEntryRef, value);
}

} // namespace CommonDRELM::Entries::Results::Space2D
