/*
 * Streams a ring by value order and rebuilds it by pushing, so a ring of capacity 4 that took 1 to
 * 5 is written as 4, 2, 3, 4, 5.
 */
#include "CommonDRELM/Tools/CircularBuffer.h"

#include <CommonDRELM/CountedRecordStream.h>

namespace CommonDRELM::Tools {

QDataStream &operator<<(QDataStream &stream, const CircularBuffer<double> &ring)
{
    stream << qint32(ring.size());
    for (quint32 index = 0; index < ring.size(); ++index)
        stream << ring.at(index);
    return stream;
}

QDataStream &operator>>(QDataStream &stream, CircularBuffer<double> &ring)
{
    // Emptied first, so both early returns leave no former values behind.
    ring = CircularBuffer<double>();
    qint32 count = 0;
    stream >> count;
    if (stream.status() != QDataStream::Ok)
        return stream;
    if (count < 0 || !StreamCanHold(stream, quint64(count), qint64(sizeof(double)))) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return stream;
    }
    // Capacity equals the count, so the last push wraps the head to 0.
    CircularBuffer<double> read{quint32(count)};
    for (qint32 index = 0; index < count; ++index) {
        double value = 0.0;
        stream >> value;
        read.push(value);
    }
    ring = read;
    return stream;
}


} // namespace CommonDRELM::Tools
