/*
 * Keeps one channel's samples as a typed list property next to their count, without a compressed
 * image. The setter turns doubles into samples and stores count and list; the getter looks at the
 * count before it touches the list. No statistics are calculated here, although the entry has
 * properties for them.
 */
#include "CommonDRELM/Entries/Results/Space2D/SampleInformationV2.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationPropertyNames.h>

namespace CommonDRELM::Entries::Results::Space2D {
namespace {

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<SampleInformationV2>
    SampleInformationV2Registration;

} // namespace

SampleInformationV2::SampleInformationV2()
    : DataEntry(Guid(), SampleInformationPropertyNames::SecondVersion::Samples,
                SampleInformationPropertyNames::MaximumIndex,
                SampleInformationPropertyNames::MaximumValue,
                SampleInformationPropertyNames::MinimumIndex,
                SampleInformationPropertyNames::MinimumValue,
                SampleInformationPropertyNames::AbsoluteMaximumIndex,
                SampleInformationPropertyNames::AbsoluteMaximumValue,
                SampleInformationPropertyNames::AbsoluteMinimumIndex,
                SampleInformationPropertyNames::AbsoluteMinimumValue,
                SampleInformationPropertyNames::Count, SampleInformationPropertyNames::Average)
{}

// Differs from the first version's category, so the two types are told apart by category as well
// as by version.
QString SampleInformationV2::Category()
{
    return QStringLiteral("drelm_sample_information");
}

QString SampleInformationV2::Version()
{
    return QStringLiteral("v2");
}

QString SampleInformationV2::Guid()
{
    return QStringLiteral("{3D167FC7-6C01-1014-8DE7-761F7F47A826}");
}

bool SampleInformationV2::getSampleData(QVector<SampleData> &samples) const
{
    // The count decides: with 0 the stored list is not even read, and what the caller passed in is
    // emptied.
    if (value(SampleInformationPropertyNames::Count) == 0) {
        samples.clear();
        return true;
    }
    // A value that does not convert gives no samples.
    samples = value(SampleInformationPropertyNames::SecondVersion::Samples);
    return true;
}

bool SampleInformationV2::setSampleData(const QVector<double> &values)
{
    // The conversion comes first, so the count is taken from the converted list.
    return setSampleDataInternal(SamplesFromDoubles(values));
}

bool SampleInformationV2::setSampleDataInternal(const QVector<SampleData> &samples)
{
    // The results are combined after both stores have run, so a failed count does not keep the
    // samples from being stored.
    const bool counted =
        setValue(SampleInformationPropertyNames::Count, qulonglong(samples.size()));
    const bool stored = setValue(SampleInformationPropertyNames::SecondVersion::Samples, samples);
    return counted && stored;
}

} // namespace CommonDRELM::Entries::Results::Space2D
