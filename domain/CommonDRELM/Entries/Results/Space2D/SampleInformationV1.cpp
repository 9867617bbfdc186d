/*
 * Keeps one channel's sample list in a DataEntry together with its count, average and extremes.
 * The public setters share one path: storeSamples calculates the statistics from the values as
 * given, turns them into SampleData, lets setSampleDataInternal store the count and the list, then
 * stores the statistics. The "Samples" property takes two forms, a PlainSampleImage after a set or
 * a compressed byte array otherwise, so the reading and compressing methods test the stored type
 * first.
 */
#include "CommonDRELM/Entries/Results/Space2D/SampleInformationV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationPropertyNames.h>
#include <CommonDRELM/StatisticsCalculator.h>

#include <QByteArray>

namespace CommonDRELM::Entries::Results::Space2D {
namespace {

namespace SampleInformationNames = SampleInformationPropertyNames;

// No code refers to this object by name, hence the attribute; its construction during static
// initialisation is what counts.
[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<SampleInformationV1>
    SampleInformationV1Registration;

// The three overloads give storeSamples and SampleInformationExtreme one call for each element
// type. This one lets an extreme that is already a SampleData take the same route as an integer.
SampleData SampleInformationSample(const SampleData sample)
{
    return sample;
}

SampleData SampleInformationSample(const qint32 value)
{
    return SampleData{value};
}

SampleData SampleInformationSample(const double value)
{
    return SampleData{SampleValueFromDouble(value)};
}

// An extreme as stored: an integer as it is, a double truncated. The running extremes of no
// doubles stay at plus or minus the largest double, which no sample holds: they store 0.
template<typename T> int SampleInformationExtreme(const T &value, const bool empty)
{
    // The test is made at compile time. The empty flag matters for doubles alone; the other types
    // store what the calculator reports, even for an empty list.
    if constexpr (std::is_same<T, double>::value)
        return empty ? 0 : SampleValueFromDouble(value);
    else
        return SampleInformationSample(value).value;
}

} // namespace

SampleInformationV1::SampleInformationV1()
    : DataEntry(Guid(), SampleInformationNames::Samples, SampleInformationNames::MaximumIndex,
                SampleInformationNames::MaximumValue, SampleInformationNames::MinimumIndex,
                SampleInformationNames::MinimumValue, SampleInformationNames::AbsoluteMaximumIndex,
                SampleInformationNames::AbsoluteMaximumValue,
                SampleInformationNames::AbsoluteMinimumIndex,
                SampleInformationNames::AbsoluteMinimumValue, SampleInformationNames::Count,
                SampleInformationNames::Average)
{}

QString SampleInformationV1::Category()
{
    return QStringLiteral("drelm_dac_sample_information");
}

QString SampleInformationV1::Version()
{
    return QStringLiteral("v1");
}

QString SampleInformationV1::Guid()
{
    return QStringLiteral("{CAF28A73-6BF3-1014-AFCB-DACD7E47A826}");
}

bool SampleInformationV1::getSampleData(QVector<SampleData> &samples) const
{
    if (value(SampleInformationNames::Count) == 0) {
        samples.resize(0);
        return true;
    }
    const QVariant stored = variant(SampleInformationNames::Samples);
    // The list was set in memory, so its samples are at hand and need no decompression.
    if (stored.userType() == qMetaTypeId<PlainSampleImage>()) {
        samples = stored.value<PlainSampleImage>().samples();
        return true;
    }
    // qUncompress gives an empty array for damaged data, so SamplesFromImage judges the outcome
    // and its result is passed on.
    return SamplesFromImage(qUncompress(stored.toByteArray()), samples);
}

// The image is fetched as a copy and the result of compressed() is dropped, so the work lasts only
// because copies of a PlainSampleImage share what they have made. This is also why the method can
// be const.
void SampleInformationV1::compressSamples() const
{
    const QVariant stored = variant(SampleInformationNames::Samples);
    if (stored.userType() == qMetaTypeId<PlainSampleImage>())
        stored.value<PlainSampleImage>().compressed();
}

// Gathers the plain images first and hands them over in one call, which is what allows them to be
// compressed in parallel. Channels whose samples are already a byte array are left out.
void SampleInformationV1::CompressSamples(const QList<SampleInformationV1> &channels)
{
    QVector<PlainSampleImage> images;
    for (const SampleInformationV1 &channel : channels) {
        const QVariant stored = channel.variant(SampleInformationNames::Samples);
        if (stored.userType() == qMetaTypeId<PlainSampleImage>())
            images.append(stored.value<PlainSampleImage>());
    }
    PlainSampleImage::CompressTogether(images);
}

void SampleInformationV1::releaseCompressedSamples() const
{
    const QVariant stored = variant(SampleInformationNames::Samples);
    if (stored.userType() == qMetaTypeId<PlainSampleImage>())
        stored.value<PlainSampleImage>().releaseCompressed();
}

bool SampleInformationV1::setSampleData(const QVector<SampleData> &values)
{
    return storeSamples(values);
}

bool SampleInformationV1::setSampleData(const QVector<qint32> &values)
{
    return storeSamples(values);
}

// The statistics come from the doubles before truncation: 1.5 and 2.5 are stored as samples 1 and
// 2, with an average of 2.0 and a maximum value of 2.
bool SampleInformationV1::setSampleData(const QVector<double> &values)
{
    return storeSamples(values);
}

bool SampleInformationV1::setSampleDataInternal(const QVector<SampleData> &samples)
{
    // The explicit temporary selects the rvalue overload; passing the parameter itself would call
    // this method again without end. QVector shares its data, so the samples are not duplicated at
    // this point.
    return setSampleDataInternal(QVector<SampleData>(samples));
}

bool SampleInformationV1::setSampleDataInternal(QVector<SampleData> &&samples)
{
    // The size must be read before the list is moved away in the next statement. Both stores are
    // attempted, whatever the first one returns.
    const bool counted = setValue(SampleInformationNames::Count, qulonglong(samples.size()));
    const bool stored = setVariant(SampleInformationNames::Samples,
                                   QVariant::fromValue(PlainSampleImage(std::move(samples))));
    return counted && stored;
}

template<typename T> bool SampleInformationV1::storeSamples(const QVector<T> &values)
{
    StatisticsCalculator<T> statistics;
    statistics.calculate(values);
    // A reference into statistics, which therefore has to live until the last extreme is stored.
    const MinMaxCalculator<T> &extremes = statistics.extremes();
    const bool empty = values.isEmpty();

    QVector<SampleData> samples;
    if constexpr (std::is_same<T, SampleData>::value) {
        samples = values;
    } else {
        samples.resize(values.size());
        // The list already has its full size, so the pointer stays valid and within range for the
        // whole loop.
        SampleData *target = samples.data();
        for (const T &value : values)
            *target++ = SampleInformationSample(value);
    }
    // The converted list is given up here; what follows relies on the calculated statistics and no
    // longer on samples.
    bool stored = setSampleDataInternal(std::move(samples));

    const auto store = [this, &stored](const auto &key, const QVariant &value) {
        // setVariant stands on the left of && so that it runs even after an earlier store failed;
        // the other way round, one failure would skip the remaining properties.
        stored = setVariant(key, value) && stored;
    };
    store(SampleInformationNames::Average, statistics.mean());
    // setVariant takes an untyped QVariant, so the casts fix the stored type to the one the index
    // accessors return.
    store(SampleInformationNames::MaximumIndex, qulonglong(extremes.maximumIndex()));
    store(SampleInformationNames::MinimumIndex, qulonglong(extremes.minimumIndex()));
    store(SampleInformationNames::MaximumValue,
          SampleInformationExtreme(extremes.maximum(), empty));
    store(SampleInformationNames::MinimumValue,
          SampleInformationExtreme(extremes.minimum(), empty));
    store(SampleInformationNames::AbsoluteMaximumIndex,
          qulonglong(extremes.absoluteMaximumIndex()));
    store(SampleInformationNames::AbsoluteMinimumIndex,
          qulonglong(extremes.absoluteMinimumIndex()));
    store(SampleInformationNames::AbsoluteMaximumValue,
          SampleInformationExtreme(extremes.absoluteMaximum(), empty));
    store(SampleInformationNames::AbsoluteMinimumValue,
          SampleInformationExtreme(extremes.absoluteMinimum(), empty));
    return stored;
}

} // namespace CommonDRELM::Entries::Results::Space2D
