#pragma once

#include <CommonDRELM/Export.h>
#include <CommonDRELM/StatisticsCalculator.h>

#include <QByteArray>
#include <QDataStream>
#include <QMetaType>
#include <QVector>
#include <QtGlobal>

#include <limits>
#include <memory>

namespace CommonDRELM::Entries::Results::Space2D {

// One digitised sample in the raw units of its channel.
struct SampleData
{
    qint32 value = 0;
};

inline bool operator==(const SampleData &left, const SampleData &right)
{
    return left.value == right.value;
}

inline bool operator!=(const SampleData &left, const SampleData &right)
{
    return !(left == right);
}

// Samples in the statistics calculators: ordered, scaled and measured as their values.
inline bool CalculatorLess(const SampleData &left, const SampleData &right)
{
    return left.value < right.value;
}

inline SampleData CalculatorMagnitude(const SampleData &sample)
{
    return SampleData{CommonDRELM::CalculatorMagnitude(sample.value)};
}

inline double CalculatorNumber(const SampleData &sample)
{
    return double(sample.value);
}

// The sample a double stands for: truncated toward zero and held to the 32-bit range (NaN
// gives 0).
TRASTOR_EXPORT qint32 SampleValueFromDouble(double value);
TRASTOR_EXPORT QVector<SampleData> SamplesFromDoubles(const QVector<double> &values);

// The compressed image of a sample list: the little-endian values in qCompress's framing
// (ParallelCompress), also for no samples.
TRASTOR_EXPORT QByteArray CompressSampleImage(const QVector<SampleData> &samples);
// The samples of an uncompressed image; false, and the list unchanged, when the image is no
// whole number of samples.
TRASTOR_EXPORT bool SamplesFromImage(const QByteArray &image, QVector<SampleData> &samples);

// A sample list held as it is until it is written: the value of a sample information's
// "Samples" in memory. Its compressed image (the stored form, CompressSampleImage) is made on
// first demand, from any thread, and kept until released; copies share both.
class TRASTOR_EXPORT PlainSampleImage
{
public:
    PlainSampleImage();
    explicit PlainSampleImage(QVector<SampleData> samples);

    const QVector<SampleData> &samples() const;
    QByteArray compressed() const;
    // Lets go of the kept image (once it is written); a later demand makes it again.
    void releaseCompressed() const;
    // Makes the images of all at once, sharing the cores between them.
    static void CompressTogether(const QVector<PlainSampleImage> &images);

private:
    struct State;
    std::shared_ptr<State> m_state;
};

// Images of the same samples are equal.
TRASTOR_EXPORT bool operator==(const PlainSampleImage &left, const PlainSampleImage &right);

// The list form: a 32-bit count, then every sample as a 32-bit integer. Reading fails (empty
// list, ReadCorruptData) on a count that the remaining bytes cannot hold.
TRASTOR_EXPORT QDataStream &operator<<(QDataStream &stream, const QVector<SampleData> &samples);
TRASTOR_EXPORT QDataStream &operator>>(QDataStream &stream, QVector<SampleData> &samples);

} // namespace CommonDRELM::Entries::Results::Space2D

namespace std {
template<> class numeric_limits<CommonDRELM::Entries::Results::Space2D::SampleData>
{
public:
    static constexpr bool is_specialized = true;
    static constexpr CommonDRELM::Entries::Results::Space2D::SampleData max() noexcept
    {
        return {numeric_limits<qint32>::max()};
    }
    static constexpr CommonDRELM::Entries::Results::Space2D::SampleData lowest() noexcept
    {
        return {numeric_limits<qint32>::lowest()};
    }
};
} // namespace std

Q_DECLARE_TYPEINFO(CommonDRELM::Entries::Results::Space2D::SampleData, Q_PRIMITIVE_TYPE);
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::SampleData)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::PlainSampleImage)
