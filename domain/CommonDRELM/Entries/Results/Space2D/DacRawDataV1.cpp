/*
 * Reads the samples of a shot and the numbers they are scaled with out of loosely typed
 * properties, and substitutes defaults where a number is missing or unreadable. Sample reads go
 * from sampleData() through samples(), which finds the channel's record in whichever form it is
 * held, and then decode it. Rate and factor reads all end in numberOr(). Both paths share one
 * reporting rule: a caller that passes a bool pointer gets the outcome there, otherwise a warning
 * is logged.
 */
#include "CommonDRELM/Entries/Results/Space2D/DacRawDataV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Results/Space2D/RawDataPropertyNames.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationPropertyNames.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV1.h>

#include <Shared/Logging/Log.h>

namespace CommonDRELM::Entries::Results::Space2D {
namespace {

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<DacRawDataV1>
    DacRawDataV1Registration;

constexpr double RawDataDefaultSampleRate = 105000000.0;
constexpr double RawDataDefaultFactor = 1.0;

} // namespace

DacRawDataV1::DacRawDataV1()
    : DataEntry(Guid(), RawDataPropertyNames::SampleRate,
                RawDataPropertyNames::PdHardwareCorrection, RawDataPropertyNames::PdCalibration,
                RawDataPropertyNames::TvHardwareCorrection, RawDataPropertyNames::TvCalibration,
                RawDataPropertyNames::Comment, RawDataPropertyNames::SamplesPd,
                RawDataPropertyNames::SamplesTv)
{}

QString DacRawDataV1::Category()
{
    return QStringLiteral("drelm_dac_raw_data");
}

QString DacRawDataV1::Version()
{
    return QStringLiteral("v1");
}

QString DacRawDataV1::Guid()
{
    return QStringLiteral("{18D8E67E-6C05-1014-BB4F-C6697F47A826}");
}

bool DacRawDataV1::containsHighVoltageData() const
{
    DataEntryProperty count;
    // Looks up only the nested count, so no samples are decoded to answer the question.
    if (!findNestedProperty(
            {RawDataPropertyNames::SamplesTv.name(), SampleInformationPropertyNames::Count.name()},
            count))
        return false;
    // A count that does not convert to a number gives 0 here and so reads as no data.
    return count.getValue().toULongLong() != 0;
}

SampleInformationV1ConstPtr
DacRawDataV1::samples(const EntryPropertyKey<SampleInformationV1> &channel) const
{
    const QVariant held = variant(channel);
    // The pointer forms are tried first because they share the record instead of copying it. A
    // null pointer does not end the search but falls through to the next form.
    if (held.canConvert<SampleInformationV1ConstPtr>()) {
        if (auto information = held.value<SampleInformationV1ConstPtr>())
            return information;
    }
    if (held.canConvert<SampleInformationV1Ptr>()) {
        if (auto information = held.value<SampleInformationV1Ptr>())
            return information;
    }
    // Compares the exact type, so only a record held by value is copied into a new shared object.
    if (held.userType() == qMetaTypeId<SampleInformationV1>())
        return std::make_shared<const SampleInformationV1>(held.value<SampleInformationV1>());
    return nullptr;
}

QVector<SampleData> DacRawDataV1::sampleData(const EntryPropertyKey<SampleInformationV1> &channel,
                                             bool *decoded) const
{
    QVector<SampleData> values;
    const auto information = samples(channel);
    // The null test comes first, so an empty channel also yields false without touching the
    // record.
    const bool read = information && information->getSampleData(values);
    if (decoded)
        *decoded = read;
    if (read)
        return values;
    // Here !decoded means that no pointer was passed, not that decoding failed. An unset channel
    // stays silent; only one that holds something unreadable is logged.
    if (!decoded && variant(channel).isValid())
        MODULE_LOG().warning() << "DacRawDataV1: failed getting sample data of " << channel.name();
    return {};
}

double DacRawDataV1::sampleRate(bool *converted) const
{
    return numberOr(RawDataPropertyNames::SampleRate, RawDataDefaultSampleRate, converted);
}

double DacRawDataV1::factor(const EntryPropertyKey<double> &key, bool *converted) const
{
    return numberOr(key, RawDataDefaultFactor, converted);
}

double DacRawDataV1::pdHardwareCorrection() const
{
    return factor(RawDataPropertyNames::PdHardwareCorrection);
}

double DacRawDataV1::pdCalibration() const
{
    return factor(RawDataPropertyNames::PdCalibration);
}

double DacRawDataV1::tvHardwareCorrection() const
{
    return factor(RawDataPropertyNames::TvHardwareCorrection);
}

double DacRawDataV1::tvCalibration() const
{
    return factor(RawDataPropertyNames::TvCalibration);
}

double DacRawDataV1::numberOr(const EntryPropertyKey<double> &key, double fallback,
                              bool *converted) const
{
    const QVariant held = variant(key);
    bool ok = false;
    // Converts rather than demanding a stored double, so the text "1.5" is accepted as 1.5; an
    // unset value leaves ok false and leads to the fallback without a warning.
    const double number = held.toDouble(&ok);
    if (converted)
        *converted = ok;
    if (ok)
        return number;
    if (!converted && held.isValid())
        MODULE_LOG().warning() << "DacRawDataV1: " << key.name()
                               << " is no number: " << held.toString();
    return fallback;
}

} // namespace CommonDRELM::Entries::Results::Space2D
