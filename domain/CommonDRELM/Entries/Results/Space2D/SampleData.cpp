/*
 * Turns channel samples into their stored forms and back: doubles into 32-bit samples, sample
 * lists into a compressed little-endian image, and lists to and from a QDataStream.
 * PlainSampleImage builds its image lazily; copies share one state whose lock guards the image,
 * while the samples are fixed at construction and read without it. CompressTogether fills many
 * such states in one go, and compressed() then returns what it left there.
 */
#include "CommonDRELM/Entries/Results/Space2D/SampleData.h"

#include <CommonDRELM/CountedRecordStream.h>
#include <CommonDRELM/Entries/Results/Space2D/ParallelCompression.h>

#include <QMutex>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace CommonDRELM::Entries::Results::Space2D {

// Lists are handed to the compressor and filled by memcpy as raw memory, so a second field or
// padding would corrupt the image.
static_assert(sizeof(SampleData) == sizeof(qint32), "samples are copied as one block");

qint32 SampleValueFromDouble(const double value)
{
    // Tested first, as NaN fails both comparisons below and would reach the cast.
    if (std::isnan(value))
        return 0;
    const double truncated = std::trunc(value);
    // Held to the range before the cast, which is undefined for a double outside it: 3e9 gives
    // 2147483647, while -2.7 is in range and gives -2.
    if (truncated >= double(std::numeric_limits<qint32>::max()))
        return std::numeric_limits<qint32>::max();
    if (truncated <= double(std::numeric_limits<qint32>::lowest()))
        return std::numeric_limits<qint32>::lowest();
    return qint32(truncated);
}

QVector<SampleData> SamplesFromDoubles(const QVector<double> &values)
{
    QVector<SampleData> samples;
    samples.reserve(values.size());
    for (const double value : values)
        samples.append(SampleData{SampleValueFromDouble(value)});
    return samples;
}

QByteArray CompressSampleImage(const QVector<SampleData> &samples)
{
    // The samples in memory are their little-endian image already.
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN)
        return ParallelCompress(reinterpret_cast<const uchar *>(samples.constData()),
                                samples.size() * int(sizeof(qint32)));
    // Reached on big-endian machines: three samples make 12 bytes, the last written at offset 8.
    QByteArray image(samples.size() * int(sizeof(qint32)), Qt::Uninitialized);
    for (int index = 0; index < samples.size(); ++index)
        qToLittleEndian(samples.at(index).value, image.data() + index * int(sizeof(qint32)));
    return ParallelCompress(image);
}

bool SamplesFromImage(const QByteArray &image, QVector<SampleData> &samples)
{
    // Checked before the list is touched: 12 bytes are three samples, 10 bytes are refused.
    if (image.size() % int(sizeof(qint32)) != 0)
        return false;
    samples.resize(image.size() / int(sizeof(qint32)));
    if (!image.isEmpty())
        std::memcpy(static_cast<void *>(samples.data()), image.constData(), size_t(image.size()));
    if constexpr (Q_BYTE_ORDER == Q_BIG_ENDIAN)
        for (SampleData &sample : samples)
            sample.value = qFromLittleEndian(sample.value);
    return true;
}

struct PlainSampleImage::State
{
    QVector<SampleData> samples;
    QMutex imageLock;
    QByteArray image;
};

PlainSampleImage::PlainSampleImage() : PlainSampleImage(QVector<SampleData>())
{}

PlainSampleImage::PlainSampleImage(QVector<SampleData> samples) : m_state(std::make_shared<State>())
{
    m_state->samples = std::move(samples);
}

const QVector<SampleData> &PlainSampleImage::samples() const
{
    return m_state->samples;
}

QByteArray PlainSampleImage::compressed() const
{
    // A second thread asking meanwhile waits for the same image.
    QMutexLocker locker(&m_state->imageLock);
    // Null means not made yet, the state that releaseCompressed returns to.
    if (m_state->image.isNull())
        m_state->image = CompressSampleImage(m_state->samples);
    return m_state->image;
}

void PlainSampleImage::CompressTogether(const QVector<PlainSampleImage> &images)
{
    // Each state once, locked in address order.
    std::vector<State *> states;
    for (const PlainSampleImage &image : images)
        states.push_back(image.m_state.get());
    // The order keeps two threads with overlapping sets from each waiting for the other.
    // Duplicates must go because copies share a state, and a QMutex locked twice by one thread
    // would block forever.
    std::sort(states.begin(), states.end());
    states.erase(std::unique(states.begin(), states.end()), states.end());
    // Held to the end of the call, so that compressed() on another thread waits for the image
    // instead of making it a second time.
    std::vector<std::unique_ptr<QMutexLocker>> lockers;
    std::vector<State *> missing;
    for (State *state : states) {
        lockers.push_back(std::make_unique<QMutexLocker>(&state->imageLock));
        if (state->image.isNull())
            missing.push_back(state);
    }
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
        std::vector<ParallelCompressionInput> inputs;
        for (const State *state : missing)
            inputs.emplace_back(reinterpret_cast<const uchar *>(state->samples.constData()),
                                state->samples.size() * int(sizeof(qint32)));
        std::vector<QByteArray> compressed = ParallelCompressEach(inputs);
        for (size_t index = 0; index < missing.size(); ++index)
            missing[index]->image = std::move(compressed[index]);
    } else {
        for (State *state : missing)
            state->image = CompressSampleImage(state->samples);
    }
}

// Byte arrays already handed out stay valid, as they share ownership of the data.
void PlainSampleImage::releaseCompressed() const
{
    QMutexLocker locker(&m_state->imageLock);
    m_state->image = QByteArray();
}

bool operator==(const PlainSampleImage &left, const PlainSampleImage &right)
{
    return left.samples() == right.samples();
}

QDataStream &operator<<(QDataStream &stream, const QVector<SampleData> &samples)
{
    // Written in the byte order of the stream, unlike the image, which is always little-endian;
    // two samples take 12 bytes with their count.
    stream << quint32(samples.size());
    for (const SampleData &sample : samples)
        stream << sample.value;
    return stream;
}

QDataStream &operator>>(QDataStream &stream, QVector<SampleData> &samples)
{
    // With 8 bytes left, a count of 3 would need 12 and is refused.
    return ReadCountedRecords(stream, samples, qint64(sizeof(qint32)),
                              [](QDataStream &in, SampleData &sample) { in >> sample.value; });
}

} // namespace CommonDRELM::Entries::Results::Space2D
