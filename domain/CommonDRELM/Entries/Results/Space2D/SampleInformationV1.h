#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleData.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationPropertyNames.h>
#include <CommonDRELM/Export.h>

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVector>

#include <memory>

namespace Devices::utils {
struct RawSampleChannel;
} // namespace Devices::utils

namespace CommonDRELM::Entries::Results::Space2D {

// One sample list of a channel with room for its statistics. "Samples" is stored as the
// qCompress'ed image of little-endian 32-bit samples; "Count" gates the read. In memory a list
// that was set holds its samples plain (PlainSampleImage) and is compressed only when written.
// setSampleData stores the statistics of what it is given.
// The samples are the compressed image of little-endian 32-bit values; "Count" 0 reads as no
// samples whatever the image holds.
class TRASTOR_EXPORT SampleInformationV1 : public DataEntry
{
public:
    SampleInformationV1();

    static QString Category();
    static QString Version();
    static QString Guid();

    // Replaces the list with the stored samples: empty for "Count" 0; false, and the list
    // unchanged, when the image is no whole number of samples.
    bool getSampleData(QVector<SampleData> &samples) const;

    // Doubles become samples truncated toward zero; the result is false when a store fails.
    bool setSampleData(const QVector<SampleData> &values);
    bool setSampleData(const QVector<qint32> &values);
    bool setSampleData(const QVector<double> &values);

    // The statistics of the samples as stored; 0 for a value that does not convert.
    qulonglong count() const { return value(SampleInformationPropertyNames::Count); }
    qulonglong maximumIndex() const { return value(SampleInformationPropertyNames::MaximumIndex); }
    int maximumValue() const { return value(SampleInformationPropertyNames::MaximumValue); }
    qulonglong minimumIndex() const { return value(SampleInformationPropertyNames::MinimumIndex); }
    int minimumValue() const { return value(SampleInformationPropertyNames::MinimumValue); }
    qulonglong absoluteMaximumIndex() const
    {
        return value(SampleInformationPropertyNames::AbsoluteMaximumIndex);
    }
    int absoluteMaximumValue() const
    {
        return value(SampleInformationPropertyNames::AbsoluteMaximumValue);
    }
    qulonglong absoluteMinimumIndex() const
    {
        return value(SampleInformationPropertyNames::AbsoluteMinimumIndex);
    }
    int absoluteMinimumValue() const
    {
        return value(SampleInformationPropertyNames::AbsoluteMinimumValue);
    }
    double average() const { return value(SampleInformationPropertyNames::Average); }

    // Makes the stored image of "Samples" now (on this thread), so that writing it later does
    // not; nothing for a list read from storage.
    void compressSamples() const;
    // Lets go of that image once it is written.
    void releaseCompressedSamples() const;
    // compressSamples of several at once, their images made side by side on the cores.
    static void CompressSamples(const QList<SampleInformationV1> &channels);

private:
    // The raw-data retrieval fills a channel's samples and sets the statistics itself.
    friend struct ::Devices::utils::RawSampleChannel;

    // Stores "Count" and "Samples" only; the second hands its samples over without a copy.
    bool setSampleDataInternal(const QVector<SampleData> &samples);
    bool setSampleDataInternal(QVector<SampleData> &&samples);

    template<typename T> bool storeSamples(const QVector<T> &values);
};

using SampleInformationV1Ptr = std::shared_ptr<SampleInformationV1>;
using SampleInformationV1ConstPtr = std::shared_ptr<const SampleInformationV1>;

} // namespace CommonDRELM::Entries::Results::Space2D

Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::SampleInformationV1)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::SampleInformationV1Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::SampleInformationV1ConstPtr)
