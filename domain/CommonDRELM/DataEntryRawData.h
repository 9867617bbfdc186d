#pragma once

#include <CommonDRELM/Export.h>

#include <QByteArray>
#include <QDataStream>

#include <functional>

namespace CommonDRELM {

class DataEntry;

// The raw data of an entry: its type GUID (QString), the number of its properties (qint64) and
// per property name (QString), value (QVariant), searchable (bool), icon (QIcon) and caption
// (QString). Records are written in declaration order and matched by name when read. The icon
// slot always holds a null icon, and any icon found there is skipped without building it, so
// raw data never makes a pixmap (parsers run off the GUI thread).
//
// Reading updates only the properties that the target has, and only from a record that was
// read whole: an entry of another GUID has its records read and dropped (the stream stays in
// step for an outer entry), and a damaged record leaves the stream failed, that property and
// the rest at their defaults.
TRASTOR_EXPORT QDataStream &operator<<(QDataStream &stream, const DataEntry &entry);
TRASTOR_EXPORT QDataStream &operator>>(QDataStream &stream, DataEntry &entry);

namespace DataEntryRawData {

// Fixed on both sides, so that the stored format does not follow the Qt library.
constexpr QDataStream::Version StreamVersion = QDataStream::Qt_5_15;

// Reads count property records that follow an entry's GUID and count, setting them on the
// entry; without an entry they are read and dropped. The first damaged record ends the read.
TRASTOR_EXPORT void ReadRecords(QDataStream &stream, qint64 count, DataEntry *entry);

// The raw data of the entry; empty, with a warning, when a value cannot be written.
TRASTOR_EXPORT QByteArray Write(const DataEntry &entry);
// Runs the reader on a stream over the raw data; false, with a warning, when the data is
// damaged (the reader's target then keeps the defaults of what it could not read).
TRASTOR_EXPORT bool Read(const QByteArray &rawData, const std::function<void(QDataStream &)> &read);
// What a damaged read left of the entry, naming it by its "Name" where that was read.
TRASTOR_EXPORT QString Damage(const DataEntry &entry);

} // namespace DataEntryRawData
} // namespace CommonDRELM
