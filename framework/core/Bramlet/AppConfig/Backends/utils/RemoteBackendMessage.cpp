/*
 * Turns commands and values into the text that remote backends exchange, and back. A value is
 * streamed by Qt, compressed and written as hexadecimal inside a JSON object; decoding goes the
 * other way, checking the stated size before inflating and the type before Qt builds a value.
 * Process-wide atomic limits bound the sizes, and a per-thread RemoteHeldBytes, when one is set,
 * is charged for what a value will occupy. The remaining functions work on paths, status
 * attributes, listen addresses and client ids.
 */
#include "RemoteBackendMessage.h"

#include <Shared/UnloadedLibraryTls.h>

#include <Bramlet/AppConfig/utils/RepositoryProvider.h>

#include <Shared/Helpers/Helpers.h>
#include <Shared/Logging/Log.h>

#include <QAtomicInteger>
#include <QDataStream>
#include <QDateTime>
#include <QHash>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaType>
#include <QRegularExpression>
#include <QTimeZone>

#include <zlib.h>

#include <climits>

namespace Bramlet::AppConfig::Backends::utils {

namespace {

// The limits are atomics, so one thread may change them while others decode. Each is read at the
// moment of a check; what was accepted under an older limit is not checked again.
QAtomicInteger<quint64> RemoteBackendMessageMaxMessageSize(quint64(64) * 1024 * 1024);
QAtomicInteger<quint64> RemoteBackendMessageMaxDecodedSize(quint64(256) * 1024 * 1024);
QAtomicInteger<quint64> RemoteBackendMessageMaxPendingBytes(quint64(64) * 1024 * 1024);
QAtomicInteger<quint64> RemoteBackendMessageMaxListItems(1000000);
// One value of the largest decoded size at a time.
QAtomicInteger<quint64> RemoteBackendMessageMaxHeldBytes(quint64(256) * 1024 * 1024);
// The sum of what the live RemoteHeldBytes objects of the process have been granted. It grows in
// add() and shrinks in their destructor.
QAtomicInteger<quint64> RemoteBackendMessageHeldBytes(0);
QAtomicInteger<quint64> RemoteBackendMessageMaxSendBytes(quint64(256) * 1024 * 1024);
QAtomicInteger<quint64> RemoteBackendMessageMaxConnections(64);
QAtomicInt RemoteBackendMessageSendStallMs(10000);
// The holder charged for values decoded in this thread, or null when nothing is charged.
// RemoteHeldBytes::Scope sets and restores it.
QUENBY_UNLOADED_LIBRARY_TLS thread_local RemoteHeldBytes *RemoteBackendMessageCurrentHeld = nullptr;

// Maps command names to numbers and back. Both directions are filled from one list, so a command
// added there is known for reading and for writing.
struct RemoteBackendMessageCommandTable
{
    RemoteBackendMessageCommandTable()
    {
        const QList<QPair<QString, int>> commands = {
            {QStringLiteral("init"), RemoteBackendInit},
            {QStringLiteral("read"), RemoteBackendRead},
            {QStringLiteral("write"), RemoteBackendWrite},
            {QStringLiteral("create"), RemoteBackendCreate},
            {QStringLiteral("update"), RemoteBackendUpdate},
            {QStringLiteral("delete"), RemoteBackendDelete},
            {QStringLiteral("rewrite"), RemoteBackendRewrite}};
        for (const auto &command : commands) {
            byName.insert(command.first, command.second);
            byNumber.insert(command.second, command.first);
        }
    }
    QHash<QString, int> byName;
    QHash<int, QString> byNumber;
};

const RemoteBackendMessageCommandTable &RemoteBackendMessageCommands()
{
    // A function's static is built on first use, so code that runs while other static objects are
    // being built still finds a filled table.
    static const RemoteBackendMessageCommandTable table;
    return table;
}

// Built when the library is loaded.
const RemoteBackendMessageCommandTable &RemoteBackendMessageCommandsAtLoad =
    RemoteBackendMessageCommands();

// Value types a peer may send: core values of a fixed form or of one bounded text. Everything
// else (lists of further lists, GUI types, JSON and CBOR values, function addresses, user types)
// is refused before Qt reads it: some of them reserve what a count states, some read files.
bool RemoteBackendMessageIsPlainScalarType(int typeId)
{
    switch (typeId) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::QChar:
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
    case QMetaType::QUrl:
    case QMetaType::QUuid:
    case QMetaType::QPoint:
    case QMetaType::QPointF:
    case QMetaType::QSize:
    case QMetaType::QSizeF:
    case QMetaType::QRect:
    case QMetaType::QRectF:
    case QMetaType::QLine:
    case QMetaType::QLineF:
        return true;
    default:
        return false;
    }
}

// The containers that RemoteBackendMessageReadList() takes apart item by item. Their items must be
// plain scalars, so containers do not nest.
bool RemoteBackendMessageIsListType(int typeId)
{
    return typeId == QMetaType::QStringList || typeId == QMetaType::QVariantList ||
           typeId == QMetaType::QVariantMap;
}

// A time zone id that names a file below the zone database when Qt looks it up: no absolute
// path and no ".." element.
bool RemoteBackendMessageIsZoneId(const QString &id)
{
    // One to four elements of 1 to 64 characters, separated by slashes: "Europe/Berlin" matches,
    // while "/etc/x" fails on its empty first element. Dots are allowed within a name, so "../x"
    // gets past the pattern and is caught by the loop below.
    static const QRegularExpression zone(
        QStringLiteral("^[A-Za-z0-9_+:.-]{1,64}(/[A-Za-z0-9_+:.-]{1,64}){0,3}$"));
    if (!zone.match(id).hasMatch())
        return false;
    for (const QStringRef &element : id.splitRef(QLatin1Char('/')))
        if (element == QLatin1String(".") || element == QLatin1String(".."))
            return false;
    return true;
}

// A date-time whose zone is unknown cannot be written again (Qt dereferences its missing zone).
bool RemoteBackendMessageIsWritableScalar(const QVariant &value)
{
    // A date-time is the one accepted type whose value can be unfit for writing; the others pass.
    if (value.userType() != QMetaType::QDateTime)
        return true;
    const QDateTime dateTime = value.toDateTime();
    return dateTime.timeSpec() != Qt::TimeZone || dateTime.timeZone().isValid();
}

// Reads the zone ids of a streamed date-time (after its variant header) and checks them before
// Qt looks them up.
bool RemoteBackendMessageZoneIdsArePlain(QDataStream &stream)
{
    // Follows Qt's stream layout of a date-time: day, milliseconds, time specification and, for a
    // zone, its id. The caller rewinds the stream afterwards.
    qint64 julianDay = 0;
    quint32 milliseconds = 0;
    qint8 spec = 0;
    stream >> julianDay >> milliseconds >> spec;
    if (stream.status() != QDataStream::Ok)
        return false;
    if (spec != Qt::TimeZone)
        return true;
    QString id;
    stream >> id;
    if (stream.status() != QDataStream::Ok)
        return false;
    // For a zone with a custom offset, Qt writes this marker first and the zone's own id after it,
    // so the second text is the one to check.
    if (id == QLatin1String("OffsetFromUtc")) {
        stream >> id;
        if (stream.status() != QDataStream::Ok)
            return false;
    }
    return RemoteBackendMessageIsZoneId(id);
}

// One scalar variant at the stream's position, when its type is plain.
bool RemoteBackendMessageReadScalar(QDataStream &stream, QVariant &value)
{
    QIODevice *device = stream.device();
    // Type and zone are read ahead as a check. The stream then goes back to the start, because
    // Qt's operator reads the variant with its header.
    const qint64 start = device->pos();
    quint32 typeId = 0;
    qint8 isNull = 0;
    stream >> typeId >> isNull;
    if (stream.status() != QDataStream::Ok || !RemoteBackendMessageIsPlainScalarType(int(typeId)))
        return false;
    if (typeId == QMetaType::QDateTime && !RemoteBackendMessageZoneIdsArePlain(stream))
        return false;
    if (!device->seek(start))
        return false;
    stream >> value;
    // Checked once more on the finished value: an id may have an acceptable form and still name no
    // zone known on this system.
    return stream.status() == QDataStream::Ok && RemoteBackendMessageIsWritableScalar(value);
}

// The stated item count of a list, refused beyond the item limit or beyond what the remaining
// bytes can hold (every item takes at least four).
bool RemoteBackendMessageReadCount(QDataStream &stream, quint32 &count)
{
    stream >> count;
    const qint64 remaining = stream.device()->bytesAvailable();
    // The count is checked before the loop trusts it. With 400 bytes left at most 100 items can
    // follow, so a stated count of 1000 is refused even though it is below the item limit.
    return stream.status() == QDataStream::Ok && count <= RemoteLimits::maxListItems() &&
           qint64(count) <= remaining / 4;
}

// Expects the stream just after the container's variant header. A failing item fails the whole
// container, and value is assigned only at the end, so it is untouched on false.
bool RemoteBackendMessageReadList(QDataStream &stream, int typeId, QVariant &value)
{
    quint32 count = 0;
    if (!RemoteBackendMessageReadCount(stream, count))
        return false;
    QStringList texts;
    QVariantList items;
    QVariantMap map;
    for (quint32 index = 0; index < count; ++index) {
        QString text;
        QVariant item;
        // A string list holds bare texts, a variant list holds variants, and a map holds a text
        // key followed by a variant. For a map both reads run, the key first. A repeated key
        // replaces the earlier item.
        if (typeId != QMetaType::QVariantList) {
            stream >> text;
            if (stream.status() != QDataStream::Ok)
                return false;
        }
        if (typeId != QMetaType::QStringList && !RemoteBackendMessageReadScalar(stream, item))
            return false;
        if (typeId == QMetaType::QStringList)
            texts.append(text);
        else if (typeId == QMetaType::QVariantList)
            items.append(item);
        else
            map.insert(text, item);
    }
    if (typeId == QMetaType::QStringList)
        value = QVariant(texts);
    else if (typeId == QMetaType::QVariantList)
        value = QVariant(items);
    else
        value = QVariant(map);
    return true;
}

// The writing side's counterpart of RemoteBackendMessageReadScalar(): the same type list and the
// same test on date-times.
bool RemoteBackendMessageIsPlainScalar(const QVariant &value)
{
    return RemoteBackendMessageIsPlainScalarType(value.userType()) &&
           RemoteBackendMessageIsWritableScalar(value);
}

// The streamed value, compressed, as hexadecimal text; each step's bytes go once the next has
// them.
QByteArray RemoteBackendMessageEncodeHex(const QVariant &value)
{
    QByteArray bytes;
    {
        // The stream's scope ends before the bytes are compressed. qCompress() puts the
        // uncompressed size in front as four bytes, which UncompressRemoteBytes() reads back.
        QDataStream stream(&bytes, QIODevice::ReadWrite);
        stream << value;
    }
    QByteArray compressed = qCompress(bytes);
    bytes = QByteArray();
    return compressed.toHex();
}

} // namespace

quint64 RemoteLimits::maxMessageSize()
{
    return RemoteBackendMessageMaxMessageSize.loadAcquire();
}

void RemoteLimits::setMaxMessageSize(quint64 bytes)
{
    RemoteBackendMessageMaxMessageSize.storeRelease(bytes);
}

quint64 RemoteLimits::maxDecodedValueSize()
{
    return RemoteBackendMessageMaxDecodedSize.loadAcquire();
}

void RemoteLimits::setMaxDecodedValueSize(quint64 bytes)
{
    RemoteBackendMessageMaxDecodedSize.storeRelease(bytes);
}

quint64 RemoteLimits::maxPendingBytes()
{
    return RemoteBackendMessageMaxPendingBytes.loadAcquire();
}

void RemoteLimits::setMaxPendingBytes(quint64 bytes)
{
    RemoteBackendMessageMaxPendingBytes.storeRelease(bytes);
}

quint64 RemoteLimits::maxListItems()
{
    return RemoteBackendMessageMaxListItems.loadAcquire();
}

void RemoteLimits::setMaxListItems(quint64 items)
{
    RemoteBackendMessageMaxListItems.storeRelease(items);
}

quint64 RemoteLimits::maxHeldBytes()
{
    return RemoteBackendMessageMaxHeldBytes.loadAcquire();
}

void RemoteLimits::setMaxHeldBytes(quint64 bytes)
{
    RemoteBackendMessageMaxHeldBytes.storeRelease(bytes);
}

quint64 RemoteLimits::heldBytes()
{
    return RemoteBackendMessageHeldBytes.loadAcquire();
}

quint64 RemoteLimits::maxSendBytes()
{
    return RemoteBackendMessageMaxSendBytes.loadAcquire();
}

void RemoteLimits::setMaxSendBytes(quint64 bytes)
{
    RemoteBackendMessageMaxSendBytes.storeRelease(bytes);
}

quint64 RemoteLimits::maxConnections()
{
    return RemoteBackendMessageMaxConnections.loadAcquire();
}

void RemoteLimits::setMaxConnections(quint64 connections)
{
    RemoteBackendMessageMaxConnections.storeRelease(connections);
}

int RemoteLimits::sendStallMs()
{
    return RemoteBackendMessageSendStallMs.loadAcquire();
}

void RemoteLimits::setSendStallMs(int milliseconds)
{
    RemoteBackendMessageSendStallMs.storeRelease(milliseconds);
}

RemoteHeldBytes::~RemoteHeldBytes()
{
    // Gives back in one step all that add() granted to this object, so it has to live as long as
    // the values it was charged for.
    RemoteBackendMessageHeldBytes.fetchAndSubOrdered(m_bytes);
}

// Grants the bytes wholly or not at all. With a limit of 256 and 200 held, 40 more bring the sum
// to 240, and then 60 more are refused and the sum stays at 240.
bool RemoteHeldBytes::add(quint64 bytes)
{
    quint64 held = RemoteBackendMessageHeldBytes.loadAcquire();
    do {
        if (held + bytes > RemoteLimits::maxHeldBytes())
            return false;
    } while (!RemoteBackendMessageHeldBytes.testAndSetOrdered(held, held + bytes, held));
    m_bytes += bytes;
    return true;
}

// Without a holder in this thread nothing is counted and the answer is true.
bool RemoteHeldBytes::addToCurrent(quint64 bytes)
{
    return !RemoteBackendMessageCurrentHeld || RemoteBackendMessageCurrentHeld->add(bytes);
}

// Remembers the holder that was current, so scopes can be nested. They have to end in reverse
// order and in the thread that opened them, since the pointer belongs to the thread.
RemoteHeldBytes::Scope::Scope(RemoteHeldBytes &held) : m_previous(RemoteBackendMessageCurrentHeld)
{
    RemoteBackendMessageCurrentHeld = &held;
}

RemoteHeldBytes::Scope::~Scope()
{
    RemoteBackendMessageCurrentHeld = m_previous;
}

RemoteBackendMessage RemoteBackendMessage::fromText(const QString &text)
{
    RemoteBackendMessage message;
    const QJsonDocument document = Shared::ParseJsonRefusingRepeatedNames(text.toUtf8());
    // The empty message returned here has neither command nor path, so isValid() reports the
    // failure.
    if (!document.isObject())
        return message;
    const QJsonObject object = document.object();
    message.command = object.value(QStringLiteral("command")).toString();
    message.path = object.value(QStringLiteral("path")).toString();
    if (object.contains(QStringLiteral("data"))) {
        message.data = DecodeRemoteValue(object.value(QStringLiteral("data")).toString());
        // Set only when data was present but did not decode. A message without data leaves it
        // false, which lets the receiver tell the two cases apart.
        message.dataRefused = !message.data.isValid();
    }
    return message;
}

bool RemoteBackendMessage::isValid() const
{
    return !command.isEmpty() && !path.isEmpty();
}

int RemoteBackendMessage::commandNumber() const
{
    return RemoteBackendCommandNumber(command);
}

QString RemoteBackendMessage::toText() const
{
    // The compact text of the object, its keys in order. The encoded value is hexadecimal, which
    // JSON carries as it is: put in place, a large value is not copied through a document.
    const auto quoted = [](const QString &text) {
        // A QJsonDocument holds an array or an object, not a lone string. The text is therefore
        // put into an array, which gives ["a"] for a, and the two brackets are cut off, leaving
        // the quoted and escaped string.
        const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
        return QString::fromUtf8(array.mid(1, array.size() - 2));
    };
    const QString head = QStringLiteral("{\"command\":") + quoted(command);
    const QString tail = QStringLiteral(",\"path\":") + quoted(path) + QLatin1Char('}');
    if (!data.isValid())
        return head + tail;
    const QByteArray hex = RemoteBackendMessageEncodeHex(data);
    QString text;
    // The 11 covers the nine characters that introduce the data and its closing quote, so
    // appending does not have to allocate again.
    text.reserve(head.size() + hex.size() + tail.size() + 11);
    text += head;
    text += QLatin1String(",\"data\":\"");
    text += QLatin1String(hex);
    text += QLatin1Char('"');
    text += tail;
    return text;
}

int RemoteBackendCommandNumber(const QString &name)
{
    // A name outside the table becomes RemoteBackendUnknownCommand, so callers can switch on the
    // result without checking the name first.
    return RemoteBackendMessageCommands().byName.value(name, RemoteBackendUnknownCommand);
}

QString RemoteBackendCommandName(int number)
{
    return RemoteBackendMessageCommands().byNumber.value(number);
}

// Returns an empty text for a number that has no name. An invalid data value produces a message
// without the data key.
QString CreateRemoteBackendMessage(int number, const QString &path, const QVariant &data)
{
    const QString name = RemoteBackendCommandName(number);
    if (name.isEmpty())
        return QString();
    RemoteBackendMessage message;
    message.command = name;
    message.path = path;
    message.data = data;
    return message.toText();
}

QString EncodeRemoteValue(const QVariant &value)
{
    return QString::fromLatin1(RemoteBackendMessageEncodeHex(value));
}

// Inflates what qCompress() made, but with its own limits on the output. An empty result always
// means failure, because a stated size of zero is refused too.
QByteArray UncompressRemoteBytes(const QByteArray &bytes)
{
    if (bytes.size() < 4)
        return QByteArray();
    // The size is stored with the highest byte first: 00 00 01 00 states 256 bytes.
    const quint64 stated = (quint64(quint8(bytes.at(0))) << 24) |
                           (quint64(quint8(bytes.at(1))) << 16) |
                           (quint64(quint8(bytes.at(2))) << 8) | quint64(quint8(bytes.at(3)));
    if (stated == 0 || stated > RemoteLimits::maxDecodedValueSize())
        return QByteArray();
    // The stated size is charged before anything is allocated. The charge stays with the current
    // holder even when inflating fails below; it is given back when that holder is destroyed.
    if (!RemoteHeldBytes::addToCurrent(stated)) {
        MODULE_LOG().warning() << "UncompressRemoteBytes() refused a value of " << stated
                               << " bytes: the peers hold " << RemoteLimits::heldBytes()
                               << " of their " << RemoteLimits::maxHeldBytes() << " bytes";
        return QByteArray();
    }
    // Inflates into at most the stated size plus one byte: a stream that yields more than it
    // states is refused before it can grow further.
    const int capacity = int(qMin<quint64>(stated + 1, quint64(INT_MAX)));
    QByteArray out;
    // Zeroed fields select zlib's default allocator, and the zero avail_out makes the first pass
    // of the loop allocate the output.
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return QByteArray();
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData() + 4));
    stream.avail_in = uInt(bytes.size() - 4);
    int result = Z_OK;
    // Runs until zlib reports something other than Z_OK: the end of the stream, damaged data, or
    // no progress because the input has run out. A full buffer of the final capacity ends it as
    // well.
    while (result == Z_OK) {
        if (stream.avail_out == 0) {
            if (out.size() >= capacity)
                break;
            // The buffer starts at 64 KiB and doubles up to the capacity, so a large stated size
            // costs memory only as data really arrives. For 200000 stated bytes the sizes are
            // 65536, 131072 and 200001.
            const int grown = int(qMin<qint64>(capacity, qMax<qint64>(out.size() * 2, 65536)));
            out.resize(grown);
            // Resizing may move the buffer, so the output pointer is worked out anew from the
            // count of bytes written so far.
            stream.next_out = reinterpret_cast<Bytef *>(out.data() + stream.total_out);
            stream.avail_out = uInt(grown - int(stream.total_out));
        }
        result = inflate(&stream, Z_NO_FLUSH);
    }
    // Both conditions are needed: the stream must have reached its end, and its length must match
    // the stated size. A stream that is cut short or yields fewer bytes is refused like one that
    // yields more.
    const bool complete = result == Z_STREAM_END && stream.total_out == stated;
    inflateEnd(&stream);
    if (!complete)
        return QByteArray();
    // Cuts off the unused rest of the last growth step, at least the one extra byte.
    out.resize(int(stated));
    return out;
}

QVariant ReadPlainRemoteVariant(const QByteArray &bytes)
{
    QDataStream stream(bytes);
    quint32 typeId = 0;
    qint8 isNull = 0;
    stream >> typeId >> isNull;
    if (stream.status() != QDataStream::Ok)
        return QVariant();
    QVariant value;
    // A container is read on from behind the header. A scalar goes back to position 0 instead,
    // because RemoteBackendMessageReadScalar() reads the header itself.
    if (RemoteBackendMessageIsListType(int(typeId))) {
        if (!RemoteBackendMessageReadList(stream, int(typeId), value))
            return QVariant();
        return value;
    }
    if (!stream.device()->seek(0) || !RemoteBackendMessageReadScalar(stream, value))
        return QVariant();
    return value;
}

// Lets a writer find out beforehand whether a value has a type, an item count and items that
// ReadPlainRemoteVariant() accepts. The encoded size is not looked at here; writeValue() checks
// that separately.
bool IsPlainRemoteValue(const QVariant &value)
{
    const int typeId = value.userType();
    if (!RemoteBackendMessageIsListType(typeId))
        return RemoteBackendMessageIsPlainScalar(value);
    if (typeId == QMetaType::QStringList)
        return quint64(value.toStringList().size()) <= RemoteLimits::maxListItems();
    // A map's keys are plain texts, so checking its values is enough.
    const QVariantList items =
        typeId == QMetaType::QVariantList ? value.toList() : value.toMap().values();
    if (quint64(items.size()) > RemoteLimits::maxListItems())
        return false;
    for (const QVariant &item : items)
        if (!RemoteBackendMessageIsPlainScalar(item))
            return false;
    return true;
}

QVariant DecodeRemoteValue(const QString &text)
{
    const QByteArray hex = text.toLatin1();
    // Two hexadecimal digits make one byte, so half the length is the compressed size. The test
    // comes before the conversion allocates its result.
    if (quint64(hex.size()) / 2 > RemoteLimits::maxMessageSize())
        return QVariant();
    const QByteArray bytes = UncompressRemoteBytes(QByteArray::fromHex(hex));
    if (bytes.isEmpty())
        return QVariant();
    return ReadPlainRemoteVariant(bytes);
}

// Removes the leading elements that both paths share, comparing whole elements. For the elements
// a, b and a, b, c, d it leaves c, d. A path that parts earlier keeps everything from the first
// difference: a, x, y leaves x, y.
QString GetRelativePath(const QString &nodePath, const QString &attributePath)
{
    auto *repository = AppConfig::utils::RepositoryProvider::getInstance();
    const QStringList nodeElements = repository->getPathElementsFromPath(nodePath);
    QStringList elements = repository->getPathElementsFromPath(attributePath);
    int shared = 0;
    while (shared < nodeElements.size() && shared < elements.size() &&
           nodeElements.at(shared) == elements.at(shared))
        ++shared;
    return repository->getPathFromPathElements(elements.mid(shared));
}

void WriteRemoteStatus(const QString &path, const QVariant &value)
{
    // The interface can be null, in which case the status is not written and the caller is not
    // told.
    if (const auto manipulation = AppConfig::utils::RepositoryProvider::getInstance()
                                      ->getAttributesManipulationInterface())
        manipulation->writeAttributeValue(path, value, Notification::AnyUpdatePoint);
}

void DeleteRemoteStatus(const QString &path)
{
    if (const auto manipulation = AppConfig::utils::RepositoryProvider::getInstance()
                                      ->getAttributesManipulationInterface())
        manipulation->deleteAttribute(path, Notification::AnyDeletePoint);
}

QHostAddress RemoteListenAddress(const QUrl &url)
{
    const QString host = url.host();
    if (host.isEmpty() || host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return QHostAddress(QHostAddress::LocalHost);
    // The text is parsed as a numeric address without a name lookup, so another host name gives a
    // null address. An empty host was mapped to the loopback address above, not to all interfaces.
    return QHostAddress(host);
}

bool IsPlainRemoteClientId(const QString &id)
{
    // The id becomes one element of the client's status path. The set leaves out the dot, which
    // separates path elements, and an empty id does not match.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]{1,128}$"));
    return plain.match(id).hasMatch();
}

} // namespace Bramlet::AppConfig::Backends::utils
