#pragma once

#include <CommonDRELM/Export.h>

#include <QByteArray>
#include <QDataStream>
#include <QMetaType>
#include <QVector>
#include <QtGlobal>

namespace CommonDRELM::Entries::Results::Space2D {

// One detected discharge pulse, 17 bytes back to back: the amplitude and the test voltage at the
// pulse in raw units, its absolute sample position and the flag byte (bit 4: gated pulse).
#pragma pack(push, 1)
struct PeakData
{
    qint32 amplitude = 0;
    qint32 voltage = 0;
    qint64 position = 0;
    quint8 flags = 0;
};
#pragma pack(pop)

static_assert(sizeof(PeakData) == 17, "peak images are copied as one block");

inline bool operator==(const PeakData &left, const PeakData &right)
{
    return left.amplitude == right.amplitude && left.voltage == right.voltage &&
           left.position == right.position && left.flags == right.flags;
}

inline bool operator!=(const PeakData &left, const PeakData &right)
{
    return !(left == right);
}

// The compressed image of a peak list: the little-endian records in qCompress's framing
// (ParallelCompress), a null byte array for no peaks.
TRASTOR_EXPORT QByteArray CompressPeakImage(const QVector<PeakData> &peaks);
// The peaks of an uncompressed image; false, and the list unchanged, when the image is no whole
// number of records.
TRASTOR_EXPORT bool PeaksFromImage(const QByteArray &image, QVector<PeakData> &peaks);

// The list form: a 32-bit count, then per record amplitude, flags, voltage and position. Reading
// fails (empty list, ReadCorruptData) on a count that the remaining bytes cannot hold.
TRASTOR_EXPORT QDataStream &operator<<(QDataStream &stream, const QVector<PeakData> &peaks);
TRASTOR_EXPORT QDataStream &operator>>(QDataStream &stream, QVector<PeakData> &peaks);

} // namespace CommonDRELM::Entries::Results::Space2D

Q_DECLARE_TYPEINFO(CommonDRELM::Entries::Results::Space2D::PeakData, Q_PRIMITIVE_TYPE);
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::PeakData)
