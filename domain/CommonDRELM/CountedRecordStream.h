#pragma once

#include <QDataStream>
#include <QIODevice>
#include <QMetaType>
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

// Reads a list (QVector or QList) written as an unsigned 32-bit count and its records, as Qt
// reads its array containers: the list starts empty and is emptied again when a record fails. A
// count that the remaining bytes cannot hold (each record takes at least recordBytes) fails the
// read with ReadCorruptData. Outside a transaction the status is reset for the read and a status
// other than Ok that the stream had before comes back afterwards.
// The damaged-count cases are clean under a strict AddressSanitizer run: build with
// -DSUITE_SANITIZE=address, then run TrastorTests with
// ASAN_OPTIONS=allocator_may_return_null=0:max_allocation_size_mb=64 and
// --gtest_filter='DamagedCounts.*:PdEntryRawData.*'.
template<typename List, typename ReadRecord>
QDataStream &ReadCountedRecords(QDataStream &stream, List &list, const qint64 recordBytes,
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
            typename List::value_type record{};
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

namespace CountedRecordStreamDetail {

template<typename List> void SaveCountedList(QDataStream &stream, const void *list)
{
    stream << *static_cast<const List *>(list);
}

template<typename List, qint64 RecordBytes> void LoadCountedList(QDataStream &stream, void *list)
{
    ReadCountedRecords(stream, *static_cast<List *>(list), RecordBytes,
                       [](QDataStream &in, typename List::value_type &record) { in >> record; });
}

} // namespace CountedRecordStreamDetail

// Registers the list type's stream operators in Qt's form (a 32-bit count, then the records),
// read with ReadCountedRecords: a record takes at least RecordBytes. Qt's own reader reserves
// whatever count it finds.
template<typename List, qint64 RecordBytes> void RegisterCountedListStreamOperators()
{
    static_assert(RecordBytes > 0, "every record takes bytes");
    QMetaType::registerStreamOperators(
        qRegisterMetaType<List>(), CountedRecordStreamDetail::SaveCountedList<List>,
        CountedRecordStreamDetail::LoadCountedList<List, RecordBytes>);
}

} // namespace CommonDRELM
