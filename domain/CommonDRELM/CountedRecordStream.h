#pragma once

#include <QDataStream>
#include <QIODevice>
#include <QVector>
#include <QtGlobal>

namespace CommonDRELM {

// Whether the bytes left on the stream can hold count records of recordBytes each. Stored data
// is outside input: a count beyond it is damage, and nothing may be reserved for it.
inline bool StreamCanHold(const QDataStream &stream, const quint64 count, const qint64 recordBytes)
{
    const QIODevice *device = stream.device();
    if (!device)
        return count == 0;
    const qint64 available = device->bytesAvailable();
    return available >= 0 && count <= quint64(available) / quint64(recordBytes);
}

// Reads a list written as an unsigned 32-bit count and its records, as Qt reads its array
// containers: the list starts empty and is emptied again when a record fails. A count that the
// remaining bytes cannot hold (each record takes at least recordBytes) fails the read with
// ReadCorruptData. Outside a transaction the status is reset for the read and a status other
// than Ok that the stream had before comes back afterwards.
template<typename T, typename ReadRecord>
QDataStream &ReadCountedRecords(QDataStream &stream, QVector<T> &list, const qint64 recordBytes,
                                ReadRecord readRecord)
{
    list.clear();
    const bool inTransaction = stream.device() && stream.device()->isTransactionStarted();
    const QDataStream::Status previous = stream.status();
    if (!inTransaction)
        stream.resetStatus();
    quint32 count = 0;
    stream >> count;
    if (stream.status() == QDataStream::Ok && !StreamCanHold(stream, count, recordBytes))
        stream.setStatus(QDataStream::ReadCorruptData);
    if (stream.status() == QDataStream::Ok) {
        list.reserve(int(count));
        for (quint32 index = 0; index < count; ++index) {
            T record{};
            readRecord(stream, record);
            if (stream.status() != QDataStream::Ok) {
                list.clear();
                break;
            }
            list.append(std::move(record));
        }
    }
    if (!inTransaction && previous != QDataStream::Ok) {
        stream.resetStatus();
        stream.setStatus(previous);
    }
    return stream;
}

} // namespace CommonDRELM
