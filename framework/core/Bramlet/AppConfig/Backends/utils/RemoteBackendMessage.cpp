#include "RemoteBackendMessage.h"

#include <Bramlet/AppConfig/utils/RepositoryProvider.h>

#include <QAtomicInteger>
#include <QDataStream>
#include <QHash>
#include <QIODevice>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaType>
#include <QRegularExpression>

#include <zlib.h>

#include <climits>

namespace Bramlet::AppConfig::Backends::utils {

namespace {

QAtomicInteger<quint64> RemoteBackendMessageMaxMessageSize(quint64(64) * 1024 * 1024);
QAtomicInteger<quint64> RemoteBackendMessageMaxDecodedSize(quint64(256) * 1024 * 1024);
QAtomicInteger<quint64> RemoteBackendMessageMaxPendingBytes(quint64(64) * 1024 * 1024);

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
    static const RemoteBackendMessageCommandTable table;
    return table;
}

// Built when the library is loaded.
const RemoteBackendMessageCommandTable &RemoteBackendMessageCommandsAtLoad =
    RemoteBackendMessageCommands();

// Value types a peer may send: built-in values that hold no further variants, no lists (whose
// stated counts are reserved before reading), no images or pixmaps and no function addresses.
bool RemoteBackendMessageIsPlainType(quint32 typeId)
{
    if (typeId == QMetaType::UnknownType || typeId >= QMetaType::User)
        return false;
    switch (typeId) {
    case QMetaType::QVariant:
    case QMetaType::QVariantList:
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash:
    case QMetaType::QStringList:
    case QMetaType::QByteArrayList:
    case QMetaType::QEasingCurve:
    case QMetaType::QObjectStar:
    case QMetaType::VoidStar:
    case QMetaType::QCborValue:
    case QMetaType::QCborArray:
    case QMetaType::QCborMap:
    case QMetaType::QJsonValue:
    case QMetaType::QJsonObject:
    case QMetaType::QJsonArray:
    case QMetaType::QJsonDocument:
    case QMetaType::QPixmap:
    case QMetaType::QBrush:
    case QMetaType::QPalette:
    case QMetaType::QIcon:
    case QMetaType::QImage:
    case QMetaType::QPolygon:
    case QMetaType::QRegion:
    case QMetaType::QBitmap:
    case QMetaType::QCursor:
    case QMetaType::QTextFormat:
    case QMetaType::QPen:
    case QMetaType::QPolygonF:
    case QMetaType::QColorSpace:
        return false;
    default:
        return true;
    }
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

RemoteBackendMessage RemoteBackendMessage::fromText(const QString &text)
{
    RemoteBackendMessage message;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isObject())
        return message;
    const QJsonObject object = document.object();
    message.command = object.value(QStringLiteral("command")).toString();
    message.path = object.value(QStringLiteral("path")).toString();
    if (object.contains(QStringLiteral("data"))) {
        message.data = DecodeRemoteValue(object.value(QStringLiteral("data")).toString());
        // A value that does not decode rejects the whole message.
        if (!message.data.isValid())
            return RemoteBackendMessage();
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
    QJsonObject object;
    object.insert(QStringLiteral("command"), command);
    object.insert(QStringLiteral("path"), path);
    if (data.isValid())
        object.insert(QStringLiteral("data"), EncodeRemoteValue(data));
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

int RemoteBackendCommandNumber(const QString &name)
{
    return RemoteBackendMessageCommands().byName.value(name, RemoteBackendUnknownCommand);
}

QString RemoteBackendCommandName(int number)
{
    return RemoteBackendMessageCommands().byNumber.value(number);
}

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
    QByteArray bytes;
    {
        QDataStream stream(&bytes, QIODevice::ReadWrite);
        stream << value;
    }
    return QString::fromLatin1(qCompress(bytes).toHex());
}

QByteArray UncompressRemoteBytes(const QByteArray &bytes)
{
    if (bytes.size() < 4)
        return QByteArray();
    const quint64 stated = (quint64(quint8(bytes.at(0))) << 24) |
                           (quint64(quint8(bytes.at(1))) << 16) |
                           (quint64(quint8(bytes.at(2))) << 8) | quint64(quint8(bytes.at(3)));
    if (stated == 0 || stated > RemoteLimits::maxDecodedValueSize())
        return QByteArray();
    // Inflates into at most the stated size plus one byte: a stream that yields more than it
    // states is refused before it can grow further.
    const int capacity = int(qMin<quint64>(stated + 1, quint64(INT_MAX)));
    QByteArray out;
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return QByteArray();
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData() + 4));
    stream.avail_in = uInt(bytes.size() - 4);
    int result = Z_OK;
    while (result == Z_OK) {
        if (stream.avail_out == 0) {
            if (out.size() >= capacity)
                break;
            const int grown = int(qMin<qint64>(capacity, qMax<qint64>(out.size() * 2, 65536)));
            out.resize(grown);
            stream.next_out = reinterpret_cast<Bytef *>(out.data() + stream.total_out);
            stream.avail_out = uInt(grown - int(stream.total_out));
        }
        result = inflate(&stream, Z_NO_FLUSH);
    }
    const bool complete = result == Z_STREAM_END && stream.total_out == stated;
    inflateEnd(&stream);
    if (!complete)
        return QByteArray();
    out.resize(int(stated));
    return out;
}

QVariant ReadPlainRemoteVariant(const QByteArray &bytes)
{
    QDataStream peek(bytes);
    quint32 typeId = 0;
    peek >> typeId;
    if (peek.status() != QDataStream::Ok || !RemoteBackendMessageIsPlainType(typeId))
        return QVariant();
    QDataStream stream(bytes);
    QVariant value;
    stream >> value;
    if (stream.status() != QDataStream::Ok)
        return QVariant();
    return value;
}

QVariant DecodeRemoteValue(const QString &text)
{
    const QByteArray hex = text.toLatin1();
    if (quint64(hex.size()) / 2 > RemoteLimits::maxMessageSize())
        return QVariant();
    const QByteArray bytes = UncompressRemoteBytes(QByteArray::fromHex(hex));
    if (bytes.isEmpty())
        return QVariant();
    return ReadPlainRemoteVariant(bytes);
}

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
    return QHostAddress(host);
}

bool IsPlainRemoteClientId(const QString &id)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]{1,128}$"));
    return plain.match(id).hasMatch();
}

} // namespace Bramlet::AppConfig::Backends::utils
