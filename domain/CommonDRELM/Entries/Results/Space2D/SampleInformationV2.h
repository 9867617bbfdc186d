#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleData.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationPropertyNames.h>
#include <QMetaType>
#include <QString>
#include <QVector>

#include <memory>

namespace CommonDRELM::Entries::Results::Space2D {

// One sample list of a channel, kept as a typed list; the statistics properties are left to
// callers. "Count" gates the read.
class SampleInformationV2 : public DataEntry
{
public:
    SampleInformationV2();

    static QString Category();
    static QString Version();
    static QString Guid();

    // Replaces the list with the stored samples: empty for "Count" 0; false, and the list
    // unchanged, when the image is no whole number of samples.
    bool getSampleData(QVector<SampleData> &samples) const;

    // Doubles become samples truncated toward zero; the result is false when a store fails.
    bool setSampleData(const QVector<double> &values);

private:
    // Stores "Count" and "Samples" only.
    bool setSampleDataInternal(const QVector<SampleData> &samples);
};

using SampleInformationV2Ptr = std::shared_ptr<SampleInformationV2>;
using SampleInformationV2ConstPtr = std::shared_ptr<const SampleInformationV2>;

} // namespace CommonDRELM::Entries::Results::Space2D

Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::SampleInformationV2)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::SampleInformationV2Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::SampleInformationV2ConstPtr)
