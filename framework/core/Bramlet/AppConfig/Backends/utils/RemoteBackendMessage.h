#pragma once

#include <Bramlet/Export.h>

#include <QHostAddress>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>

namespace Bramlet::AppConfig::Backends::utils {

// Command numbers of the remote configuration protocol; 0 stands for an unknown name.
enum RemoteBackendCommand {
    RemoteBackendUnknownCommand = 0,
    RemoteBackendInit = 1,
    RemoteBackendRead = 2,
    RemoteBackendWrite = 3,
    RemoteBackendCreate = 4,
    RemoteBackendUpdate = 5,
    RemoteBackendDelete = 6,
    RemoteBackendRewrite = 7
};

// The process-wide bounds on what a peer may send: the size of one WebSocket message, the size of
// one value after decompression and the items of one list value, and the bytes a connection may
// keep queued. Generous defaults; a process may narrow them.
class RemoteLimits
{
public:
    static quint64 maxMessageSize();
    static void setMaxMessageSize(quint64 bytes);
    static quint64 maxDecodedValueSize();
    static void setMaxDecodedValueSize(quint64 bytes);
    // Bytes queued for one connection above which it is closed instead of sent more.
    static quint64 maxPendingBytes();
    static void setMaxPendingBytes(quint64 bytes);
    // Items of one list value (QStringList, QVariantList, QVariantMap).
    static quint64 maxListItems();
    static void setMaxListItems(quint64 items);
    // Bytes that the received frames of all peers of the process together may hold, queued or
    // decoded, until they are dealt with; and what they hold now.
    static quint64 maxHeldBytes();
    static void setMaxHeldBytes(quint64 bytes);
    static quint64 heldBytes();
    // Bytes that the sockets of all peers of the process and the texts waiting for them together
    // leave room for a send within; a message waits for room (one alone may pass the bound),
    // sharing its text with the other peers'.
    static quint64 maxSendBytes();
    static void setMaxSendBytes(quint64 bytes);
    // Peers that the servers of the process serve together; a connection beyond is closed.
    static quint64 maxConnections();
    static void setMaxConnections(quint64 connections);
    // A peer whose socket takes nothing of what it holds for this long is cut (milliseconds).
    static int sendStallMs();
    static void setSendStallMs(int milliseconds);
};

// The bytes one received frame holds, counted against RemoteLimits::maxHeldBytes() until it is
// destroyed: the frame's own bytes and, while a scope of it lives on a thread, what that thread
// decompresses for it.
class RemoteHeldBytes
{
public:
    RemoteHeldBytes() = default;
    ~RemoteHeldBytes();
    RemoteHeldBytes(const RemoteHeldBytes &) = delete;
    RemoteHeldBytes &operator=(const RemoteHeldBytes &) = delete;

    // False, counting nothing, when the bytes would take all peers beyond the limit.
    bool add(quint64 bytes);
    // Counts the bytes against the frame of this thread's scope; true outside any scope.
    static bool addToCurrent(quint64 bytes);

    class Scope
    {
    public:
        explicit Scope(RemoteHeldBytes &held);
        ~Scope();
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        RemoteHeldBytes *const m_previous;
    };

private:
    quint64 m_bytes = 0;
};

// One message of the remote configuration protocol (one WebSocket text frame).
class RemoteBackendMessage
{
public:
    // A "data" that does not decode leaves data invalid and sets dataRefused; the message keeps
    // its command and path, so that the receiver can answer it.
    static RemoteBackendMessage fromText(const QString &text);

    bool isValid() const;
    int commandNumber() const;
    QString toText() const;

    QString command;
    QString path;
    QVariant data;
    bool dataRefused = false;
};

// Number of a command name, 0 when the name is not in the table.
int RemoteBackendCommandNumber(const QString &name);
// Name of a command number, empty when the number is not in the table.
QString RemoteBackendCommandName(int number);
// The wire text of a message, empty for a number without a name.
QString CreateRemoteBackendMessage(int number, const QString &path, const QVariant &data);

// A value as hexadecimal text of its compressed stream, and back. Text that does not decode,
// that decodes beyond the size limits or to a value that is not plain yields an invalid value.
QString EncodeRemoteValue(const QVariant &value);
QVariant DecodeRemoteValue(const QString &text);
// Reads one value from the streamed bytes when it is plain.
QVariant ReadPlainRemoteVariant(const QByteArray &bytes);
// The values a peer may send: numbers, texts, byte arrays, dates and times (of a known zone),
// URLs, uuids, points, sizes, rectangles and lines, and QStringList, QVariantList and QVariantMap
// of those within the item limit.
bool IsPlainRemoteValue(const QVariant &value);
// Uncompresses bytes made by qCompress, refusing a stated size beyond the limit.
QByteArray UncompressRemoteBytes(const QByteArray &bytes);

// The attribute path relative to the node path: the leading elements they share are dropped.
QString GetRelativePath(const QString &nodePath, const QString &attributePath);

// The address a server of the URL listens on: loopback unless the URL names another host.
QHostAddress RemoteListenAddress(const QUrl &url);

// Writes (update point 15) or deletes (delete point 3) a status attribute of the configuration
// repository; nothing happens while the repository is reset.
void WriteRemoteStatus(const QString &path, const QVariant &value);
void DeleteRemoteStatus(const QString &path);

// A client id that may become one element of a configuration path: letters, digits, "_" and
// "-", at most 128 characters.
bool IsPlainRemoteClientId(const QString &id);

} // namespace Bramlet::AppConfig::Backends::utils
