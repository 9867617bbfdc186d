/*
 * Converts messages, entry records, elements and id maps of the remote storage protocol between
 * their in-memory types and two wire forms. The text form is compact JSON whose values are
 * compressed streams in hex; the binary form is binary JSON whose values are plain streams in hex.
 * A frame is built by turning a command number into its name, wrapping it with path, data and
 * options in one JSON object and serialising that; parsing runs the same steps backwards. Entry
 * documents nest separately encoded elements as strings. The only shared state is the command
 * table, which is filled once and then just read.
 */
#include "RemoteStorageMessage.h"

#include <Bramlet/AppConfig/Backends/utils/RemoteBackendMessage.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Storages/utils/RemoteBinaryJson.h>

#include <Shared/Helpers/Helpers.h>
#include <Shared/Logging/Log.h>

#include <QDataStream>
#include <QHash>
#include <QIODevice>
#include <QJsonDocument>
#include <QJsonObject>

namespace Bramlet::AppData::Storages::utils {

namespace {

using AppConfig::Backends::utils::DecodeRemoteValue;
using AppConfig::Backends::utils::ReadPlainRemoteVariant;
using AppConfig::Backends::utils::RemoteLimits;
using AppConfig::Backends::utils::UncompressRemoteBytes;

// Holds the protocol's commands in both directions, name to number for received messages and
// number to name for sent ones.
struct RemoteStorageMessageCommandTable
{
    RemoteStorageMessageCommandTable()
    {
        // Both hashes are filled from this one list, so a name and its number cannot disagree
        // between sending and receiving. A new command needs a row here: without it the name reads
        // as RemoteStorageUnknownCommand and the number gives an empty frame.
        const QList<QPair<QString, int>> commands = {
            {QStringLiteral("init"), RemoteStorageInit},
            {QStringLiteral("create-element"), RemoteStorageCreateElement},
            {QStringLiteral("update-element"), RemoteStorageUpdateElement},
            {QStringLiteral("create-entry"), RemoteStorageCreateEntry},
            {QStringLiteral("delete-entry"), RemoteStorageDeleteEntry},
            {QStringLiteral("id-map"), RemoteStorageIdMap},
            {QStringLiteral("refused"), RemoteStorageRefused},
            {QStringLiteral("applied"), RemoteStorageApplied}};
        for (const auto &command : commands) {
            byName.insert(command.first, command.second);
            byNumber.insert(command.second, command.first);
        }
    }
    QHash<QString, int> byName;
    QHash<int, QString> byNumber;
};

const RemoteStorageMessageCommandTable &RemoteStorageMessageCommands()
{
    // A function-local static is complete before its first use, even if another static initialiser
    // calls this before the reference below is set up. Concurrent first callers are held back by
    // the language until it is built.
    static const RemoteStorageMessageCommandTable table;
    return table;
}

// Built when the library is loaded.
const RemoteStorageMessageCommandTable &RemoteStorageMessageCommandsAtLoad =
    RemoteStorageMessageCommands();

// The writer and the reader of the envelope both take their keys from these functions, so the two
// cannot drift apart.
const QString &RemoteStorageMessageKeyCommand()
{
    static const QString key = QStringLiteral("command");
    return key;
}

const QString &RemoteStorageMessageKeyPath()
{
    static const QString key = QStringLiteral("path");
    return key;
}

const QString &RemoteStorageMessageKeyData()
{
    static const QString key = QStringLiteral("data");
    return key;
}

const QString &RemoteStorageMessageKeyOptions()
{
    static const QString key = QStringLiteral("options");
    return key;
}

QByteArray RemoteStorageMessageToTextJson(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QJsonObject RemoteStorageMessageFromTextJson(const QByteArray &text)
{
    // Text that does not hold a JSON object ends up as an empty object rather than an error. In
    // fromText() that gives an empty command and path, which isValid() reports as false.
    return Shared::ParseJsonRefusingRepeatedNames(text).object();
}

QByteArray RemoteStorageMessageStream(const QVariant &value)
{
    // QDataStream stores the variant's type ahead of its value, which is what lets the receiver
    // check the type after decoding, as is done for an element's raw data.
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::ReadWrite);
    stream << value;
    return bytes;
}

QJsonObject RemoteStorageMessageEnvelope(const RemoteStorageMessage &message, bool binary)
{
    QJsonObject object;
    object.insert(RemoteStorageMessageKeyCommand(), message.command);
    object.insert(RemoteStorageMessageKeyPath(), message.path);
    // Invalid data leaves the key out altogether. The receiver relies on this: a missing key means
    // a message without data, while a key whose value does not decode means a refused one.
    if (message.data.isValid())
        object.insert(RemoteStorageMessageKeyData(),
                      binary ? EncodeRemoteStorageBinaryValue(message.data)
                             : EncodeRemoteStorageValue(message.data));
    if (!message.options.isEmpty())
        object.insert(RemoteStorageMessageKeyOptions(),
                      QJsonObject::fromVariantHash(message.options));
    return object;
}

RemoteStorageMessage RemoteStorageMessageFromEnvelope(const QJsonObject &object, bool binary)
{
    RemoteStorageMessage message;
    message.command = object.value(RemoteStorageMessageKeyCommand()).toString();
    message.path = object.value(RemoteStorageMessageKeyPath()).toString();
    if (object.contains(RemoteStorageMessageKeyData())) {
        // A value that is not a JSON string reads as empty text here, and whatever fails to decode
        // leaves data invalid. Only the presence check above separates this from a message that
        // never had data.
        const QString data = object.value(RemoteStorageMessageKeyData()).toString();
        message.data = binary ? DecodeRemoteStorageBinaryValue(data) : DecodeRemoteValue(data);
        message.dataRefused = !message.data.isValid();
    }
    if (object.contains(RemoteStorageMessageKeyOptions())) {
        // Only the binary option is taken over; other options a peer sends are dropped. If the
        // options lack it or hold something other than a bool, it is stored as false, so
        // {"options":{"x":1}} yields a single entry with the value false.
        const QJsonObject options = object.value(RemoteStorageMessageKeyOptions()).toObject();
        message.options.insert(RemoteStorageBinaryOption(),
                               options.value(RemoteStorageBinaryOption()).toBool());
    }
    return message;
}

QJsonObject RemoteStorageMessageElementObject(const Data::Elements::ElementUpdateData &element,
                                              bool binary)
{
    // A getter returns false for a field that is not set, and such a field is left out. The same
    // object form therefore serves whole elements and updates that carry only the changed fields.
    QJsonObject object;
    quint64 timestamp = 0;
    // Sent as decimal text because a JSON number is commonly read as a double, which is exact only
    // up to 2^53: 9007199254740993 would come back as 9007199254740992.
    if (element.getTimestamp(timestamp))
        object.insert(QStringLiteral("timestamp"), QString::number(timestamp, 10));
    bool active = false;
    if (element.getActive(active))
        object.insert(QStringLiteral("active"), active);
    QByteArray raw;
    if (element.getRawData(raw)) {
        // The bytes are wrapped in a QVariant to go through the common value encoding; the decoder
        // insists on finding a QByteArray again.
        const QVariant wrapped(raw);
        object.insert(QStringLiteral("data"), binary ? EncodeRemoteStorageBinaryValue(wrapped)
                                                     : EncodeRemoteStorageValue(wrapped));
    }
    return object;
}

// A field that is present but does not decode makes the whole document fail.
Data::Elements::ElementUpdateData RemoteStorageMessageElementFromObject(const QJsonObject &object,
                                                                        bool binary, bool *ok)
{
    Data::Elements::ElementUpdateData element;
    bool decoded = true;
    if (object.contains(QStringLiteral("timestamp"))) {
        // Stays false for empty text, non-digits and numbers beyond 64 bits. A timestamp sent as a
        // JSON number fails as well, since toString() gives empty text for it.
        bool number = false;
        const quint64 timestamp =
            object.value(QStringLiteral("timestamp")).toString().toULongLong(&number, 10);
        decoded = decoded && number;
        element.setTimestamp(timestamp);
    }
    if (object.contains(QStringLiteral("active"))) {
        // toBool() alone would read a wrong type as false, so "active": 1 would silently
        // deactivate the element. The type check makes it fail instead.
        decoded = decoded && object.value(QStringLiteral("active")).isBool();
        element.setActive(object.value(QStringLiteral("active")).toBool());
    }
    if (object.contains(QStringLiteral("data"))) {
        const QString text = object.value(QStringLiteral("data")).toString();
        const QVariant raw =
            binary ? DecodeRemoteStorageBinaryValue(text) : DecodeRemoteValue(text);
        // Covers two failures at once: a value that did not decode is an invalid variant, and a
        // value of another type, such as a string, is not raw data.
        decoded = decoded && raw.userType() == QMetaType::QByteArray;
        element.setRawData(raw);
    }
    if (ok)
        *ok = decoded;
    // The fields set so far are thrown away on failure, so a caller that passes no ok cannot apply
    // half an element. To such a caller a failure looks like an element without fields.
    return decoded ? element : Data::Elements::ElementUpdateData();
}

RemoteEntryData RemoteStorageMessageEntryRecord(const Interfaces::DataEntryInterface &entry)
{
    // The category may be null; the record then carries a default EntryCategory.
    const auto category = entry.getCategory();
    return RemoteEntryData(entry.getName(), entry.getClassification(),
                           category ? Data::Entries::EntryCategory(category->getCategoryType(),
                                                                   category->getCategoryDetail())
                                    : Data::Entries::EntryCategory(),
                           entry.getStorageName(), entry.getPersistence(), entry.getCapacity());
}

// The active elements of the entry as element objects, keyed by their uuids.
QJsonObject RemoteStorageMessageActiveElements(const Interfaces::DataEntryInterface &entry,
                                               bool binary)
{
    QJsonObject elements;
    // An entry without a query interface is still sent, just with no elements.
    const auto query = entry.getQueryInterface();
    if (!query)
        return elements;
    for (const auto &element : query->getDataElements(
             ActiveElements, Interfaces::DataEntryQueryInterface::ConstPostProcessor(
                                 Interfaces::DataEntryQueryInterface::PassThroughFilter()))) {
        const auto elementQuery = element->getQueryInterface();
        // All three fields are set, unlike in an update, because the receiver has no earlier state
        // of the element to fall back on.
        Data::Elements::ElementUpdateData record;
        record.setTimestamp(elementQuery->getTimestamp());
        record.setActive(elementQuery->isActive());
        record.setRawData(elementQuery->getRawData());
        // Each element is encoded on its own and stored as a string in the outer object. Binary
        // bytes cannot stand in a JSON string, hence the hex; the raw data inside is thus
        // hex-encoded twice. The text form nests its JSON as plain text.
        const QJsonObject object = RemoteStorageMessageElementObject(record, binary);
        elements.insert(element->getUuid(),
                        binary ? QString::fromLatin1(EncodeRemoteBinaryJson(object).toHex())
                               : QString::fromUtf8(RemoteStorageMessageToTextJson(object)));
    }
    return elements;
}

bool RemoteStorageMessageEntryFromObject(const QJsonObject &document, bool binary,
                                         RemoteEntryData &entry, RemoteElementRecords &elements)
{
    // The record is required, the elements are not: a document without "elements" decodes to an
    // entry with none.
    if (!document.contains(QStringLiteral("info")))
        return false;
    const QString info = document.value(QStringLiteral("info")).toString();
    // This fills entry before any element has been checked. After a false result entry may already
    // hold the received record, so callers must use it only when the function returns true.
    const bool decoded = binary ? DecodeEntryDataBinary(QByteArray::fromHex(info.toLatin1()), entry)
                                : DecodeEntryDataText(info, entry);
    if (!decoded)
        return false;
    const QJsonObject objects = document.value(QStringLiteral("elements")).toObject();
    // Collected separately and handed over at the end, so the caller's elements stay unchanged if
    // a later one fails.
    RemoteElementRecords records;
    for (auto it = objects.begin(); it != objects.end(); ++it) {
        const QString text = it.value().toString();
        bool ok = false;
        records.insert(it.key(),
                       binary ? DecodeElementBinary(QByteArray::fromHex(text.toLatin1()), &ok)
                              : DecodeElementText(text, &ok));
        // One element that does not decode fails the whole document, so an entry is not accepted
        // with elements silently missing.
        if (!ok)
            return false;
    }
    elements = records;
    return true;
}

RemoteIdMap RemoteStorageMessageIdMapFromObject(const QJsonObject &object)
{
    RemoteIdMap map;
    // A value that is not a string is kept as an empty uuid under its key.
    for (auto it = object.begin(); it != object.end(); ++it)
        map.insert(it.key(), it.value().toString());
    return map;
}

QJsonObject RemoteStorageMessageIdMapObject(const RemoteIdMap &map)
{
    QJsonObject object;
    for (auto it = map.begin(); it != map.end(); ++it)
        object.insert(it.key(), it.value());
    return object;
}

} // namespace

QString RemoteStorageBinaryOption()
{
    return QStringLiteral("supportsBinaryData");
}

RemoteStorageMessage RemoteStorageMessage::fromText(const QString &text)
{
    return RemoteStorageMessageFromEnvelope(RemoteStorageMessageFromTextJson(text.toUtf8()), false);
}

RemoteStorageMessage RemoteStorageMessage::fromBinary(const QByteArray &bytes)
{
    return RemoteStorageMessageFromEnvelope(DecodeRemoteBinaryJson(bytes), true);
}

bool RemoteStorageMessage::isValid() const
{
    // Checks only that both fields are present. Whether the command is known is told by
    // commandNumber(), and whether the payload decoded by dataRefused.
    return !command.isEmpty() && !path.isEmpty();
}

int RemoteStorageMessage::commandNumber() const
{
    return RemoteStorageCommandNumber(command);
}

QString RemoteStorageMessage::toText() const
{
    return QString::fromUtf8(
        RemoteStorageMessageToTextJson(RemoteStorageMessageEnvelope(*this, false)));
}

QByteArray RemoteStorageMessage::toBinary() const
{
    return EncodeRemoteBinaryJson(RemoteStorageMessageEnvelope(*this, true));
}

QVariant RemoteStorageRefusalReason(const RemoteStorageMessage &message)
{
    // Without this case, two peers that cannot decode each other's refusals would go on answering
    // them without end. For another command the reason starts with its name, for example
    // "update-element: the payload does not decode".
    if (message.commandNumber() == RemoteStorageRefused)
        return QVariant();
    return QVariant(message.command + QStringLiteral(": the payload does not decode"));
}

int RemoteStorageCommandNumber(const QString &name)
{
    // The lookup is case-sensitive, so "Init" is unknown although "init" is 1.
    return RemoteStorageMessageCommands().byName.value(name, RemoteStorageUnknownCommand);
}

QString RemoteStorageCommandName(int number)
{
    return RemoteStorageMessageCommands().byNumber.value(number);
}

QString CreateRemoteStorageTextMessage(int number, const QString &path, const QVariant &data,
                                       const QVariantHash &options)
{
    // The wire carries the name and not the number. RemoteStorageUnknownCommand has no name, so it
    // ends in an empty frame too, and callers have to check for that before sending.
    const QString name = RemoteStorageCommandName(number);
    if (name.isEmpty())
        return QString();
    // Aggregate initialisation: the values match the members by position (command, path, data,
    // options). Reordering those members, or putting a new one between them, would shift the
    // values.
    return RemoteStorageMessage{name, path, data, options}.toText();
}

QByteArray CreateRemoteStorageBinaryMessage(int number, const QString &path, const QVariant &data,
                                            const QVariantHash &options)
{
    const QString name = RemoteStorageCommandName(number);
    if (name.isEmpty())
        return QByteArray();
    return RemoteStorageMessage{name, path, data, options}.toBinary();
}

QString EncodeRemoteStorageValue(const QVariant &value)
{
    // Level 0 stores the bytes without shrinking them, but still adds the length header and zlib
    // frame that decompression expects. The hex then doubles the size.
    return QString::fromLatin1(qCompress(RemoteStorageMessageStream(value), 0).toHex());
}

QString EncodeRemoteStorageBinaryValue(const QVariant &value)
{
    return QString::fromLatin1(RemoteStorageMessageStream(value).toHex());
}

QVariant DecodeRemoteStorageBinaryValue(const QString &text)
{
    const QByteArray hex = text.toLatin1();
    // Two hex digits make one byte, so 2000 characters stand for 1000 bytes. Comparing before
    // fromHex() keeps an oversized value from being allocated and streamed; in a message the
    // invalid result shows up as dataRefused.
    if (quint64(hex.size()) / 2 > RemoteLimits::maxDecodedValueSize())
        return QVariant();
    return ReadPlainRemoteVariant(QByteArray::fromHex(hex));
}

QString ConvertPersistenceTypeToString(const PersistenceType &persistence)
{
    switch (persistence) {
    case UnknownPersistence:
        return QStringLiteral("unknown");
    case Persistent:
        return QStringLiteral("persistent");
    case Volatile:
        return QStringLiteral("volatile");
    }
    // Reached only by a number outside the three cases, such as one cast from an integer. The
    // empty text it returns is parsed back as UnknownPersistence.
    MODULE_LOG().critical() << "ConvertPersistenceTypeToString() callled with unkown persistence "
                               "type="
                            << int(persistence);
    return QString();
}

PersistenceType ParseStringToPersistenceType(const QString &text, bool *ok)
{
    // Case does not matter, so "Volatile" is accepted. The text "unknown" takes the warning branch
    // as well.
    const QString lower = text.toLower();
    PersistenceType persistence = UnknownPersistence;
    if (lower == QLatin1String("persistent"))
        persistence = Persistent;
    else if (lower == QLatin1String("volatile"))
        persistence = Volatile;
    else
        MODULE_LOG().warning() << "ParseStringToPersistenceType() callled with unkown persistence "
                                  "type string="
                               << lower;
    // Derived from the result, so ok is false for "unknown" just as for unreadable text, even
    // though the returned value is then the right one.
    if (ok)
        *ok = persistence != UnknownPersistence;
    return persistence;
}

void WriteEntryData(QDataStream &stream, const RemoteEntryData &entry)
{
    // ReadEntryData() must read the same fields in the same order with the same types, as the
    // stream has no field names. Category and persistence travel as text, which keeps the format
    // independent of their enum numbers.
    stream << entry.name << entry.classification << ConvertDataEntryCategoryToString(entry.category)
           << entry.storageName << ConvertPersistenceTypeToString(entry.persistence)
           << qint64(entry.capacity);
}

bool ReadEntryData(QDataStream &stream, RemoteEntryData &entry)
{
    QString name;
    QString classification;
    QString category;
    QString storageName;
    QString persistence;
    qint64 capacity = 0;
    // One status check after all reads is enough: QDataStream keeps its first error, and reads
    // past the end give empty or zero values. On failure entry is left as it was.
    stream >> name >> classification >> category >> storageName >> persistence >> capacity;
    if (stream.status() != QDataStream::Ok)
        return false;
    // An unknown persistence text does not fail the record; it becomes UnknownPersistence. A
    // negative capacity is raised to 0, because casting -1 to quint64 would give
    // 18446744073709551615.
    entry = RemoteEntryData(name, classification, ParseDataEntryCategoryFromString(category),
                            storageName, ParseStringToPersistenceType(persistence),
                            quint64(qMax<qint64>(capacity, 0)));
    return true;
}

QByteArray EncodeEntryDataBinary(const RemoteEntryData &entry)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::ReadWrite);
    WriteEntryData(stream, entry);
    return bytes;
}

QString EncodeEntryDataText(const RemoteEntryData &entry)
{
    // Wraps the same bytes as the binary form, so both forms share one field layout.
    return QString::fromLatin1(qCompress(EncodeEntryDataBinary(entry), 0).toHex());
}

bool DecodeEntryDataBinary(const QByteArray &bytes, RemoteEntryData &entry)
{
    QDataStream stream(bytes);
    return ReadEntryData(stream, entry);
}

bool DecodeEntryDataText(const QString &text, RemoteEntryData &entry)
{
    const QByteArray bytes = UncompressRemoteBytes(QByteArray::fromHex(text.toLatin1()));
    // A written record is never empty, since the capacity alone takes 8 bytes. An empty result is
    // therefore treated as a failure before the stream is read.
    return !bytes.isEmpty() && DecodeEntryDataBinary(bytes, entry);
}

QByteArray EncodeElementBinary(const Data::Elements::ElementUpdateData &element)
{
    // Returns bytes and not hex text; the entry document adds the hex itself where it stores an
    // element in a JSON string.
    return EncodeRemoteBinaryJson(RemoteStorageMessageElementObject(element, true));
}

QString EncodeElementText(const Data::Elements::ElementUpdateData &element)
{
    return QString::fromUtf8(
        RemoteStorageMessageToTextJson(RemoteStorageMessageElementObject(element, false)));
}

Data::Elements::ElementUpdateData DecodeElementBinary(const QByteArray &bytes, bool *ok)
{
    const QJsonObject object = DecodeRemoteBinaryJson(bytes);
    return RemoteStorageMessageElementFromObject(object, true, ok);
}

Data::Elements::ElementUpdateData DecodeElementText(const QString &text, bool *ok)
{
    const QJsonDocument document = Shared::ParseJsonRefusingRepeatedNames(text.toUtf8());
    // Tells text that is no object from an empty object: "{}" is valid and gives an element
    // without fields, while "[]" sets ok to false.
    if (!document.isObject()) {
        if (ok)
            *ok = false;
        return Data::Elements::ElementUpdateData();
    }
    return RemoteStorageMessageElementFromObject(document.object(), false, ok);
}

QByteArray EncodeEntryDocumentBinary(const Interfaces::DataEntryInterface &entry)
{
    QJsonObject document;
    // The record is raw bytes here and needs hex to fit into a JSON string. In the text document
    // EncodeEntryDataText() has already done that.
    document.insert(
        QStringLiteral("info"),
        QString::fromLatin1(EncodeEntryDataBinary(RemoteStorageMessageEntryRecord(entry)).toHex()));
    document.insert(QStringLiteral("elements"), RemoteStorageMessageActiveElements(entry, true));
    return EncodeRemoteBinaryJson(document);
}

QString EncodeEntryDocumentText(const Interfaces::DataEntryInterface &entry)
{
    QJsonObject document;
    document.insert(QStringLiteral("info"),
                    EncodeEntryDataText(RemoteStorageMessageEntryRecord(entry)));
    document.insert(QStringLiteral("elements"), RemoteStorageMessageActiveElements(entry, false));
    return QString::fromUtf8(RemoteStorageMessageToTextJson(document));
}

bool DecodeEntryDocumentBinary(const QByteArray &bytes, RemoteEntryData &entry,
                               RemoteElementRecords &elements)
{
    return RemoteStorageMessageEntryFromObject(DecodeRemoteBinaryJson(bytes), true, entry,
                                               elements);
}

bool DecodeEntryDocumentText(const QString &text, RemoteEntryData &entry,
                             RemoteElementRecords &elements)
{
    // Text that does not parse arrives as an empty object, lacks "info" and so returns false.
    return RemoteStorageMessageEntryFromObject(RemoteStorageMessageFromTextJson(text.toUtf8()),
                                               false, entry, elements);
}

QVariant EncodeIdMapBinary(const RemoteIdMap &map)
{
    // The variant holds a QByteArray here and a QString in the text form, so the receiver must
    // choose the decoder that matches the connection's form.
    return QVariant(EncodeRemoteBinaryJson(RemoteStorageMessageIdMapObject(map)));
}

QVariant EncodeIdMapText(const RemoteIdMap &map)
{
    return QVariant(
        QString::fromUtf8(RemoteStorageMessageToTextJson(RemoteStorageMessageIdMapObject(map))));
}

RemoteIdMap DecodeIdMapBinary(const QByteArray &bytes)
{
    return RemoteStorageMessageIdMapFromObject(DecodeRemoteBinaryJson(bytes));
}

RemoteIdMap DecodeIdMapText(const QString &text)
{
    // Text that does not parse gives an empty map, which cannot be told from a map that was sent
    // empty.
    return RemoteStorageMessageIdMapFromObject(RemoteStorageMessageFromTextJson(text.toUtf8()));
}

QHash<QString, QVariant> RemoteEntrySpecification(const RemoteEntryData &entry)
{
    // The storage name is not part of the specification, so code that needs it has to take it from
    // the record. The two enums keep their own types inside the variants, and the capacity is
    // fixed to qulonglong.
    return {
        {QStringLiteral("classification"), entry.classification},
        {QStringLiteral("name"), entry.name},
        {QStringLiteral("category_type"), QVariant::fromValue(entry.category.getCategoryType())},
        {QStringLiteral("category_detail"), entry.category.getCategoryDetail()},
        {QStringLiteral("persistence"), QVariant::fromValue(entry.persistence)},
        {QStringLiteral("capacity"), QVariant(qulonglong(entry.capacity))}};
}

} // namespace Bramlet::AppData::Storages::utils
