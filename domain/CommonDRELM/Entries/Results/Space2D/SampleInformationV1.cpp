#include "CommonDRELM/Entries/Results/Space2D/SampleInformationV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/StatisticsCalculator.h>

#include <QByteArray>
#include <QIcon>

namespace CommonDRELM::Entries::Results::Space2D {
namespace {

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<SampleInformationV1>
    SampleInformationV1Registration;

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
    if constexpr (std::is_same<T, double>::value)
        return empty ? 0 : SampleValueFromDouble(value);
    else
        return SampleInformationSample(value).value;
}

} // namespace

SampleInformationV1::SampleInformationV1()
    : DataEntry(Guid(),
                {{QStringLiteral("Samples"), QByteArray(), false, QIcon(), QString()},
                 {QStringLiteral("MaximumIndex"), qulonglong(0), false, QIcon(), QString()},
                 {QStringLiteral("MaximumValue"), 0, false, QIcon(), QString()},
                 {QStringLiteral("MinimumIndex"), qulonglong(0), false, QIcon(), QString()},
                 {QStringLiteral("MinimumValue"), 0, false, QIcon(), QString()},
                 {QStringLiteral("AbsoluteMaximumIndex"), qulonglong(0), false, QIcon(), QString()},
                 {QStringLiteral("AbsoluteMaximumValue"), 0, false, QIcon(), QString()},
                 {QStringLiteral("AbsoluteMinimumIndex"), qulonglong(0), false, QIcon(), QString()},
                 {QStringLiteral("AbsoluteMinimumValue"), 0, false, QIcon(), QString()},
                 {QStringLiteral("Count"), qulonglong(0), false, QIcon(), QString()},
                 {QStringLiteral("Average"), 0.0, false, QIcon(), QString()}})
{}

SampleInformationV1::SampleInformationV1(const SampleInformationV1 &other) = default;

SampleInformationV1 &SampleInformationV1::operator=(const SampleInformationV1 &other) = default;

SampleInformationV1::~SampleInformationV1() = default;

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
    if (get(QStringLiteral("Count")).toULongLong() == 0) {
        samples.resize(0);
        return true;
    }
    const QVariant stored = get(QStringLiteral("Samples"));
    if (stored.userType() == qMetaTypeId<PlainSampleImage>()) {
        samples = stored.value<PlainSampleImage>().samples();
        return true;
    }
    return SamplesFromImage(qUncompress(stored.toByteArray()), samples);
}

void SampleInformationV1::compressSamples() const
{
    const QVariant stored = get(QStringLiteral("Samples"));
    if (stored.userType() == qMetaTypeId<PlainSampleImage>())
        stored.value<PlainSampleImage>().compressed();
}

void SampleInformationV1::releaseCompressedSamples() const
{
    const QVariant stored = get(QStringLiteral("Samples"));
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

bool SampleInformationV1::setSampleData(const QVector<double> &values)
{
    return storeSamples(values);
}

bool SampleInformationV1::takeSampleData(QVector<SampleData> samples)
{
    const bool counted = set(QStringLiteral("Count"), qulonglong(samples.size()));
    const bool stored =
        set(QStringLiteral("Samples"), QVariant::fromValue(PlainSampleImage(std::move(samples))));
    return counted && stored;
}

template<typename T> bool SampleInformationV1::storeSamples(const QVector<T> &values)
{
    StatisticsCalculator<T> statistics;
    statistics.calculate(values);
    const MinMaxCalculator<T> &extremes = statistics.extremes();
    const bool empty = values.isEmpty();

    QVector<SampleData> samples;
    if constexpr (std::is_same<T, SampleData>::value) {
        samples = values;
    } else {
        samples.resize(values.size());
        SampleData *target = samples.data();
        for (const T &value : values)
            *target++ = SampleInformationSample(value);
    }
    bool stored = takeSampleData(std::move(samples));

    const auto store = [this, &stored](const char *name, const QVariant &value) {
        stored = set(QLatin1String(name), value) && stored;
    };
    store("Average", statistics.mean());
    store("MaximumIndex", qulonglong(extremes.maximumIndex()));
    store("MinimumIndex", qulonglong(extremes.minimumIndex()));
    store("MaximumValue", SampleInformationExtreme(extremes.maximum(), empty));
    store("MinimumValue", SampleInformationExtreme(extremes.minimum(), empty));
    store("AbsoluteMaximumIndex", qulonglong(extremes.absoluteMaximumIndex()));
    store("AbsoluteMinimumIndex", qulonglong(extremes.absoluteMinimumIndex()));
    store("AbsoluteMaximumValue", SampleInformationExtreme(extremes.absoluteMaximum(), empty));
    store("AbsoluteMinimumValue", SampleInformationExtreme(extremes.absoluteMinimum(), empty));
    return stored;
}

} // namespace CommonDRELM::Entries::Results::Space2D
