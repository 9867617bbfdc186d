/*
 * Ties the entry to its fixed category, version and GUID, and passes that GUID with the two
 * reference keys to the DataEntry base, which holds the values.
 */
#include "CommonDRELM/Entries/Results/Space2D/DacRawDataReferenceV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Results/Space2D/RawDataPropertyNames.h>

#include <QStringList>

namespace CommonDRELM::Entries::Results::Space2D {
namespace {

// Constructed during static initialisation and never used by name, hence the maybe_unused.
[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<DacRawDataReferenceV1>
    DacRawDataReferenceV1Registration;

} // namespace

DacRawDataReferenceV1::DacRawDataReferenceV1()
    : DataEntry(Guid(), RawDataPropertyNames::RawDataRef, RawDataPropertyNames::RawDataEntryRef)
{}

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

} // namespace CommonDRELM::Entries::Results::Space2D
