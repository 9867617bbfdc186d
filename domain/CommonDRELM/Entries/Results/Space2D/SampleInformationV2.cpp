#include "CommonDRELM/Entries/Results/Space2D/SampleInformationV2.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationPropertyNames.h>

#include <QIcon>

namespace CommonDRELM::Entries::Results::Space2D {
namespace {

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<SampleInformationV2>
    SampleInformationV2Registration;

} // namespace

SampleInformationV2::SampleInformationV2()
    : DataEntry(
          Guid(),
          {{SampleInformationPropertyNames::SecondVersion::Samples,
            QVariant::fromValue(QVector<SampleData>()), false, QIcon(), QString()},
           {SampleInformationPropertyNames::MaximumIndex, qulonglong(0), false, QIcon(), QString()},
           {SampleInformationPropertyNames::MaximumValue, 0, false, QIcon(), QString()},
           {SampleInformationPropertyNames::MinimumIndex, qulonglong(0), false, QIcon(), QString()},
           {SampleInformationPropertyNames::MinimumValue, 0, false, QIcon(), QString()},
           {SampleInformationPropertyNames::AbsoluteMaximumIndex, qulonglong(0), false, QIcon(),
            QString()},
           {SampleInformationPropertyNames::AbsoluteMaximumValue, 0, false, QIcon(), QString()},
           {SampleInformationPropertyNames::AbsoluteMinimumIndex, qulonglong(0), false, QIcon(),
            QString()},
           {SampleInformationPropertyNames::AbsoluteMinimumValue, 0, false, QIcon(), QString()},
           {SampleInformationPropertyNames::Count, qulonglong(0), false, QIcon(), QString()},
           {SampleInformationPropertyNames::Average, 0.0, false, QIcon(), QString()}})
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
    if (get(SampleInformationPropertyNames::Count).toULongLong() == 0) {
        samples.clear();
        return true;
    }
    // A value that does not convert gives no samples.
    samples =
        get(SampleInformationPropertyNames::SecondVersion::Samples).value<QVector<SampleData>>();
    return true;
}

bool SampleInformationV2::setSampleData(const QVector<double> &values)
{
    return setSampleDataInternal(SamplesFromDoubles(values));
}

bool SampleInformationV2::setSampleDataInternal(const QVector<SampleData> &samples)
{
    const bool counted = set(SampleInformationPropertyNames::Count, qulonglong(samples.size()));
    const bool stored =
        set(SampleInformationPropertyNames::SecondVersion::Samples, QVariant::fromValue(samples));
    return counted && stored;
}

} // namespace CommonDRELM::Entries::Results::Space2D
