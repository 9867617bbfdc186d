/*
 * Converts peak lists to and from two stored forms. The image form copies the packed records as
 * one little-endian block and compresses it; PeaksFromImage() expects the bytes already
 * uncompressed. The stream form goes field by field and puts the flags second, while the image
 * follows the struct and has them last, so the two are not interchangeable.
 */
#include "CommonDRELM/Entries/Results/Space2D/PeakData.h"

#include <CommonDRELM/CountedRecordStream.h>
#include <CommonDRELM/Entries/Results/Space2D/ParallelCompression.h>

#include <QtEndian>

#include <cstring>

namespace CommonDRELM::Entries::Results::Space2D {

QByteArray CompressPeakImage(const QVector<PeakData> &peaks)
{
    // qCompress() turns empty input into four zero bytes, so the empty list is settled before it.
    if (peaks.isEmpty())
        return QByteArray();
    QByteArray image(reinterpret_cast<const char *>(peaks.constData()),
                     peaks.size() * int(sizeof(PeakData)));
    // Swaps the image's own copy, never the caller's list; flags is a single byte and needs no
    // swap.
    if constexpr (Q_BYTE_ORDER == Q_BIG_ENDIAN) {
        auto *records = reinterpret_cast<PeakData *>(image.data());
        for (int index = 0; index < peaks.size(); ++index) {
            records[index].amplitude = qToLittleEndian(records[index].amplitude);
            records[index].voltage = qToLittleEndian(records[index].voltage);
            records[index].position = qToLittleEndian(records[index].position);
        }
    }
    return ParallelCompress(image);
}

bool PeaksFromImage(const QByteArray &image, QVector<PeakData> &peaks)
{
    // Checked before peaks is touched: 34 bytes give two peaks, 20 leave a remainder of 3 and are
    // refused, 0 gives an empty list and true.
    if (image.size() % int(sizeof(PeakData)) != 0)
        return false;
    peaks.resize(image.size() / int(sizeof(PeakData)));
    if (!image.isEmpty())
        std::memcpy(static_cast<void *>(peaks.data()), image.constData(), size_t(image.size()));
    if constexpr (Q_BYTE_ORDER == Q_BIG_ENDIAN) {
        for (PeakData &peak : peaks) {
            peak.amplitude = qFromLittleEndian(peak.amplitude);
            peak.voltage = qFromLittleEndian(peak.voltage);
            peak.position = qFromLittleEndian(peak.position);
        }
    }
    return true;
}

QDataStream &operator<<(QDataStream &stream, const QVector<PeakData> &peaks)
{
    stream << quint32(peaks.size());
    for (const PeakData &peak : peaks)
        stream << peak.amplitude << peak.flags << peak.voltage << peak.position;
    return stream;
}

QDataStream &operator>>(QDataStream &stream, QVector<PeakData> &peaks)
{
    // A record takes 4 + 1 + 4 + 8 = 17 bytes on the stream, which equals sizeof(PeakData) despite
    // the other field order.
    return ReadCountedRecords(stream, peaks, qint64(sizeof(PeakData)),
                              [](QDataStream &in, PeakData &peak) {
                                  // Read into locals because packed fields may be unaligned and
                                  // cannot be bound to the references that operator>> takes.
                                  qint32 amplitude = 0;
                                  quint8 flags = 0;
                                  qint32 voltage = 0;
                                  qint64 position = 0;
                                  in >> amplitude >> flags >> voltage >> position;
                                  peak.amplitude = amplitude;
                                  peak.flags = flags;
                                  peak.voltage = voltage;
                                  peak.position = position;
                              });
}

} // namespace CommonDRELM::Entries::Results::Space2D
