#include "CommonDRELM/DataEntryRawData.h"

#include <Shared/UnloadedLibraryTls.h>

#include "CommonDRELM/CountedRecordStream.h"
#include "CommonDRELM/DataEntry.h"
#include "CommonDRELM/Entries/Results/Space2D/SampleData.h"
#include "CommonDRELM/Entries/SharedPropertyNames.h"

#include <Shared/Logging/Log.h>

#include <QBuffer>
#include <QIODevice>
#include <QtEndian>

#include <cstring>
#include <memory>
#include <new>

namespace CommonDRELM {
namespace {

bool RawDataStreamOk(const QDataStream &stream)
{
    return stream.status() == QDataStream::Ok;
}

// Entries hold no values of Qt's GUI types but images: raw data that names another is damaged.
// Their readers build pixmaps (icons, pixmaps, brushes) on the parser's thread and do not all
// survive damaged bytes; an image is decoded from its PNG form without a pixmap, and a damaged
// one reads as a failed stream. Nor do entries hold easing curves, whose reader takes a function
// address from the bytes, reserves its point lists by their stored counts and leaks its curve on
// damaged bytes.
bool RawDataIsRefusedType(const quint32 typeId)
{
    if (typeId == QMetaType::QImage)
        return false;
    return typeId == QMetaType::QEasingCurve ||
           (typeId >= QMetaType::FirstGuiType && typeId <= QMetaType::LastGuiType) ||
           (typeId >= QMetaType::FirstWidgetsType && typeId <= QMetaType::LastWidgetsType);
}

// The smallest stream forms of a string or byte array (its length) and of a variant (its type
// id and null flag).
constexpr qint64 RawDataSmallestStringBytes = 4;
constexpr qint64 RawDataSmallestVariantBytes = 5;
// Variants inside variants deeper than this are damage, not a reason to exhaust the stack.
constexpr int RawDataDeepestNesting = 32;

void RawDataReadValue(QDataStream &stream, QVariant &value, int depth = 0);

// A QVariantMap or QVariantHash as Qt streams it: a count, then key and value pairs; emptied when
// a pair fails, and a count the bytes left cannot hold fails the read before anything is read.
template<typename Map> Map RawDataReadVariantMap(QDataStream &stream, const int depth)
{
    Map map;
    quint32 count = 0;
    stream >> count;
    if (stream.status() == QDataStream::Ok &&
        !StreamCanHold(stream, count, RawDataSmallestStringBytes + RawDataSmallestVariantBytes))
        stream.setStatus(QDataStream::ReadCorruptData);
    for (quint32 index = 0; index < count && stream.status() == QDataStream::Ok; ++index) {
        QString key;
        QVariant element;
        stream >> key;
        RawDataReadValue(stream, element, depth);
        if (stream.status() != QDataStream::Ok)
            break;
        map.insert(key, element);
    }
    if (stream.status() != QDataStream::Ok)
        map.clear();
    return map;
}

// Qt's readers of the list and map types reserve whatever count they find, and the variants
// inside them are read by Qt as well: the library reads these itself, each count checked against
// the bytes left and each element variant read by RawDataReadValue. The form is Qt's: type id,
// null flag, then the container. False for another type, which Qt reads.
bool RawDataReadContainer(QDataStream &stream, const quint32 typeId, QVariant &value,
                          const int depth)
{
    if (typeId != QMetaType::QVariantList && typeId != QMetaType::QStringList &&
        typeId != QMetaType::QByteArrayList && typeId != QMetaType::QVariantMap &&
        typeId != QMetaType::QVariantHash && typeId != QMetaType::QVariant)
        return false;
    if (depth >= RawDataDeepestNesting) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return true;
    }
    quint32 storedType = 0;
    qint8 isNull = 0;
    stream >> storedType >> isNull;
    const auto readVariant = [depth](QDataStream &in, QVariant &element) {
        RawDataReadValue(in, element, depth + 1);
    };
    const auto readPlain = [](QDataStream &in, auto &element) { in >> element; };
    switch (typeId) {
    case QMetaType::QVariantList: {
        QVariantList list;
        ReadCountedRecords(stream, list, RawDataSmallestVariantBytes, readVariant);
        value = list;
        break;
    }
    case QMetaType::QStringList: {
        QStringList list;
        ReadCountedRecords(stream, list, RawDataSmallestStringBytes, readPlain);
        value = list;
        break;
    }
    case QMetaType::QByteArrayList: {
        QByteArrayList list;
        ReadCountedRecords(stream, list, RawDataSmallestStringBytes, readPlain);
        value = QVariant::fromValue(list);
        break;
    }
    case QMetaType::QVariantMap:
        value = RawDataReadVariantMap<QVariantMap>(stream, depth + 1);
        break;
    case QMetaType::QVariantHash:
        value = RawDataReadVariantMap<QVariantHash>(stream, depth + 1);
        break;
    default: {
        QVariant nested;
        readVariant(stream, nested);
        value = QVariant(QMetaType::QVariant, &nested);
        break;
    }
    }
    if (stream.status() != QDataStream::Ok)
        value = QVariant();
    else if (isNull != 0)
        value = QVariant(QVariant::Type(typeId));
    return true;
}

// A value of a type without stream operators fails the stream instead of leaving a value that
// no reader can get past. The check saves the value to a stream without device, which writes
// nothing; entries return from such a stream at once, their own values are checked when they
// are written.
void RawDataWriteValue(QDataStream &stream, const QVariant &value)
{
    using Entries::Results::Space2D::PlainSampleImage;
    // Samples kept plain in memory are stored as their compressed image, which is let go once
    // it is in the stream: the record's bytes hold it now.
    if (value.userType() == qMetaTypeId<PlainSampleImage>()) {
        const PlainSampleImage samples = value.value<PlainSampleImage>();
        stream << QVariant(samples.compressed());
        samples.releaseCompressed();
        return;
    }
    if (value.userType() >= QMetaType::User) {
        QDataStream probe;
        probe.setVersion(stream.version());
        if (!QMetaType::save(probe, value.userType(), value.constData())) {
            stream.setStatus(QDataStream::WriteFailed);
            return;
        }
    }
    stream << value;
}

void RawDataReadValue(QDataStream &stream, QVariant &value, const int depth)
{
    // A QVariant starts with its type id.
    char head[sizeof(quint32)];
    if (stream.device() && stream.device()->peek(head, sizeof(head)) == qint64(sizeof(head))) {
        const quint32 typeId = stream.byteOrder() == QDataStream::BigEndian
                                   ? qFromBigEndian<quint32>(head)
                                   : qFromLittleEndian<quint32>(head);
        if (RawDataIsRefusedType(typeId)) {
            stream.setStatus(QDataStream::ReadCorruptData);
            return;
        }
        if (stream.version() >= QDataStream::Qt_5_0 &&
            RawDataReadContainer(stream, typeId, value, depth))
            return;
    }
    stream >> value;
}

bool RawDataSkipBytes(QDataStream &stream, const qint64 bytes)
{
    if (stream.skipRawData(int(bytes)) == bytes)
        return true;
    stream.setStatus(QDataStream::ReadPastEnd);
    return false;
}

// Reads past a QString: its byte length (all ones for a null string), then UTF-16 bytes.
void RawDataSkipString(QDataStream &stream)
{
    quint32 bytes = 0;
    stream >> bytes;
    if (!RawDataStreamOk(stream) || bytes == 0xffffffffU)
        return;
    if (bytes % 2 != 0 || bytes > 0x7fffffffU) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return;
    }
    RawDataSkipBytes(stream, bytes);
}

// An image as QImage streams it: a PNG file, its signature and then chunks (length, type,
// data, CRC) up to IEND.
void RawDataSkipPng(QDataStream &stream)
{
    static const char signature[] = "\x89PNG\r\n\x1a\n";
    char head[8];
    if (stream.readRawData(head, 8) != 8 || std::memcmp(head, signature, 8) != 0) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return;
    }
    for (;;) {
        char chunk[8];
        if (stream.readRawData(chunk, 8) != 8)
            return;
        const quint32 length = qFromBigEndian<quint32>(chunk);
        if (length > 0x7fffffffU - 4) {
            stream.setStatus(QDataStream::ReadCorruptData);
            return;
        }
        if (!RawDataSkipBytes(stream, qint64(length) + 4) || std::memcmp(chunk + 4, "IEND", 4) == 0)
            return;
    }
}

// Reads past an icon in QIcon's stream form without building it: the engine's key, then what
// that engine wrote (the pixmap engine: per pixmap the image, file name, size, mode and state;
// the theme engine: the icon name). Another engine's form is unknown here and fails the read.
void RawDataSkipIcon(QDataStream &stream)
{
    QString key;
    stream >> key;
    if (!RawDataStreamOk(stream) || key.isEmpty())
        return;
    if (key == QLatin1String("QPixmapIconEngine")) {
        qint32 count = 0;
        stream >> count;
        for (qint32 index = 0; index < count && RawDataStreamOk(stream); ++index) {
            qint32 hasImage = 0;
            stream >> hasImage;
            if (hasImage != 0 && RawDataStreamOk(stream))
                RawDataSkipPng(stream);
            QString fileName;
            qint32 width = 0;
            qint32 height = 0;
            quint32 mode = 0;
            quint32 state = 0;
            stream >> fileName >> width >> height >> mode >> state;
        }
        return;
    }
    if (key == QLatin1String("QIconLoaderEngine") || key == QLatin1String("QThemeIconEngine")) {
        QString name;
        stream >> name;
        return;
    }
    stream.setStatus(QDataStream::ReadCorruptData);
}

// One record's name and value; reading the next record into it reuses the name's memory.
struct RawDataRecord
{
    QString name;
    QVariant value;
};

// One property record; false when the stream failed in it.
bool RawDataReadRecord(QDataStream &stream, RawDataRecord &record)
{
    stream >> record.name;
    if (!RawDataStreamOk(stream))
        return false;
    RawDataReadValue(stream, record.value);
    if (!RawDataStreamOk(stream))
        return false;
    bool searchable = false;
    stream >> searchable;
    if (!RawDataStreamOk(stream))
        return false;
    RawDataSkipIcon(stream);
    if (!RawDataStreamOk(stream))
        return false;
    // The reading side keeps its own caption.
    RawDataSkipString(stream);
    return RawDataStreamOk(stream);
}

} // namespace

QDataStream &operator<<(QDataStream &stream, const DataEntry &entry)
{
    if (!stream.device())
        return stream;
    const QHash<QString, DataEntryProperty> &properties = entry.getProperties();
    stream << entry.getGuid() << qint64(properties.size());
    for (const QString &name : entry.getPropertyNames()) {
        const DataEntryProperty &property = *properties.constFind(name);
        stream << property.m_name;
        RawDataWriteValue(stream, property.m_value);
        // The icon slot keeps its place with the form of a null QIcon.
        stream << property.m_searchable << QString() << property.m_description;
    }
    return stream;
}

QDataStream &operator>>(QDataStream &stream, DataEntry &entry)
{
    QString guid;
    qint64 count = 0;
    stream >> guid >> count;
    if (!RawDataStreamOk(stream))
        return stream;
    // Another type's records are read all the same, so that the stream stays in step.
    DataEntryRawData::ReadRecords(stream, count, guid == entry.getGuid() ? &entry : nullptr);
    return stream;
}

namespace DataEntryRawData {

void ReadRecords(QDataStream &stream, const qint64 count, DataEntry *entry)
{
    RawDataRecord record;
    for (qint64 index = 0; index < count; ++index) {
        if (!RawDataReadRecord(stream, record))
            break;
        if (entry)
            entry->set(record.name, record.value);
    }
}

namespace {

// A stream over a buffer of its own. Each thread keeps one for writing and one for reading, so
// that an element makes no device, and written bytes are copied out once instead of growing
// step by step.
struct RawDataStreamState
{
    explicit RawDataStreamState(const QIODevice::OpenMode mode) : mode(mode), buffer(&bytes)
    {
        stream.setDevice(&buffer);
        stream.setVersion(StreamVersion);
    }
    const QIODevice::OpenMode mode;
    QByteArray bytes;
    QBuffer buffer;
    QDataStream stream;
    bool busy = false;
};

// What a writing stream keeps between elements; a larger entry's bytes are given back.
constexpr int RawDataKeptCapacity = 64 * 1024;

// Lends the thread's stream, open on the input (reading) or on empty bytes (writing). A lease
// taken while the thread's stream is lent (a load operator that parses) gets a stream of its
// own.
class RawDataStreamLease
{
public:
    RawDataStreamLease(RawDataStreamState &threadState, const QByteArray &input)
    {
        if (threadState.busy) {
            m_own = std::make_unique<RawDataStreamState>(threadState.mode);
            m_state = m_own.get();
        } else {
            m_state = &threadState;
        }
        m_state->busy = true;
        if (m_state->mode == QIODevice::ReadOnly) {
            m_state->bytes = input;
        } else {
            if (!m_state->bytes.isDetached() || m_state->bytes.capacity() > RawDataKeptCapacity) {
                m_state->bytes = QByteArray();
                m_state->bytes.reserve(1024);
            }
            // Reserved capacity stays.
            m_state->bytes.resize(0);
        }
        m_state->buffer.open(m_state->mode);
        m_state->stream.resetStatus();
    }
    ~RawDataStreamLease()
    {
        m_state->buffer.close();
        if (m_state->mode == QIODevice::ReadOnly)
            m_state->bytes = QByteArray();
        m_state->busy = false;
    }
    RawDataStreamLease(const RawDataStreamLease &) = delete;
    RawDataStreamLease &operator=(const RawDataStreamLease &) = delete;

    QDataStream &stream() { return m_state->stream; }
    const QByteArray &bytes() const { return m_state->bytes; }

private:
    std::unique_ptr<RawDataStreamState> m_own;
    RawDataStreamState *m_state = nullptr;
};

} // namespace

QByteArray Write(const DataEntry &entry)
{
    QUENBY_UNLOADED_LIBRARY_TLS thread_local RawDataStreamState writing(QIODevice::WriteOnly);
    RawDataStreamLease lease(writing, QByteArray());
    lease.stream() << entry;
    if (RawDataStreamOk(lease.stream()))
        return QByteArray(lease.bytes().constData(), lease.bytes().size());
    MODULE_LOG().warning() << "DataEntryParser::convertToRawData() failed to write entry, a value "
                              "has no stream operators, guid="
                           << entry.getGuid();
    return QByteArray();
}

bool Read(const QByteArray &rawData, const std::function<void(QDataStream &)> &read)
{
    // Nothing stored: the entry keeps its defaults.
    if (rawData.isEmpty())
        return true;
    QUENBY_UNLOADED_LIBRARY_TLS thread_local RawDataStreamState reading(QIODevice::ReadOnly);
    RawDataStreamLease lease(reading, rawData);
    QDataStream &stream = lease.stream();
    try {
        read(stream);
    } catch (const std::bad_alloc &) {
        // A damaged count made a container ask for more than there is.
        stream.resetStatus();
        stream.setStatus(QDataStream::ReadCorruptData);
    }
    if (RawDataStreamOk(stream))
        return true;
    MODULE_LOG().warning() << "DataEntryParser::convertFromRawData() read damaged raw data, "
                              "status="
                           << int(stream.status()) << " bytes=" << rawData.size();
    return false;
}

QString Damage(const DataEntry &entry)
{
    const QString name = entry.value(Entries::SharedPropertyNames::Name);
    const QString damage =
        QStringLiteral("damaged raw data, read in part: what could not be read keeps its default");
    return name.isEmpty() ? damage : QStringLiteral("\"%1\": ").arg(name) + damage;
}

} // namespace DataEntryRawData
} // namespace CommonDRELM
