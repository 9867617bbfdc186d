#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleData.h>
#include <CommonDRELM/Export.h>

#include <QMetaType>
#include <QString>
#include <QVector>

#include <memory>

namespace CommonDRELM::Entries::Results::Space2D {

// One sample list of a channel with room for its statistics. "Samples" holds the list as the
// qCompress'ed image of little-endian 32-bit samples; "Count" gates the read. setSampleData
// stores the statistics of what it is given.
class TRASTOR_EXPORT SampleInformationV1 : public DataEntry
{
public:
    SampleInformationV1();
    SampleInformationV1(const SampleInformationV1 &other);
    SampleInformationV1 &operator=(const SampleInformationV1 &other);
    ~SampleInformationV1() override;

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

private:
    // Stores "Count" and "Samples" only.
    bool setSampleDataInternal(const QVector<SampleData> &samples);
    template<typename T> bool storeSamples(const QVector<T> &values);
};

using SampleInformationV1Ptr = std::shared_ptr<SampleInformationV1>;
using SampleInformationV1ConstPtr = std::shared_ptr<const SampleInformationV1>;

} // namespace CommonDRELM::Entries::Results::Space2D

Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::SampleInformationV1)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::SampleInformationV1Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::SampleInformationV1ConstPtr)
