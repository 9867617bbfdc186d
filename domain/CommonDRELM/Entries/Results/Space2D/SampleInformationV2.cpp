#include "CommonDRELM/Entries/Results/Space2D/SampleInformationV2.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>

#include <QIcon>

namespace CommonDRELM::Entries::Results::Space2D {
namespace {

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<SampleInformationV2>
    SampleInformationV2Registration;

} // namespace

SampleInformationV2::SampleInformationV2()
    : DataEntry(Guid(),
                {{QStringLiteral("Samples"), QVariant::fromValue(QVector<SampleData>()), false,
                  QIcon(), QString()},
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

SampleInformationV2::SampleInformationV2(const SampleInformationV2 &other) = default;

SampleInformationV2 &SampleInformationV2::operator=(const SampleInformationV2 &other) = default;

SampleInformationV2::~SampleInformationV2() = default;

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
    if (get(QStringLiteral("Count")).toULongLong() == 0) {
        samples.clear();
        return true;
    }
    // A value that does not convert gives no samples.
    samples = get(QStringLiteral("Samples")).value<QVector<SampleData>>();
    return true;
}

bool SampleInformationV2::setSampleData(const QVector<double> &values)
{
    return setSampleDataInternal(SamplesFromDoubles(values));
}

bool SampleInformationV2::setSampleDataInternal(const QVector<SampleData> &samples)
{
    const bool counted = set(QStringLiteral("Count"), qulonglong(samples.size()));
    const bool stored = set(QStringLiteral("Samples"), QVariant::fromValue(samples));
    return counted && stored;
}

} // namespace CommonDRELM::Entries::Results::Space2D
