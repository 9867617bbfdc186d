#pragma once

#include "AppConfig/AppConfigTestSupport.h"

#include <QDataStream>
#include <QDateTime>
#include <QIODevice>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QUrl>
#include <QWebSocket>

#include <memory>

namespace RemoteTests {

// A raw WebSocket peer in the test thread that records every frame it receives.
class RawPeer
{
public:
    // How long a peer waits for its connection and for frames: an answer crosses the server's
    // decoding pool, the repository and the notification pool, which a loaded machine running
    // sanitized builds side by side slows down by far more than a few seconds.
    static constexpr int WaitMs = 20000;

    RawPeer() : m_socket(std::make_unique<QWebSocket>())
    {
        QObject::connect(m_socket.get(), &QWebSocket::textMessageReceived,
                         [this](const QString &text) { received << text; });
        QObject::connect(m_socket.get(), &QWebSocket::binaryMessageReceived,
                         [this](const QByteArray &bytes) { receivedBinary << bytes; });
    }

    bool open(const QUrl &url)
    {
        QSignalSpy connected(m_socket.get(), &QWebSocket::connected);
        m_socket->open(url);
        return connected.wait(WaitMs);
    }

    // Waits for the next frame after those seen so far.
    bool waitForMessages(int count)
    {
        return Testing::WaitUntil([this, count] { return received.size() >= count; }, WaitMs);
    }

    bool waitForBinaryMessages(int count)
    {
        return Testing::WaitUntil([this, count] { return receivedBinary.size() >= count; }, WaitMs);
    }

    bool waitForClose(int timeoutMs = 5000)
    {
        return Testing::WaitUntil(
            [this] { return m_socket->state() == QAbstractSocket::UnconnectedState; }, timeoutMs);
    }

    // The text frames received so far that parse to a message with the command.
    template<typename Message> QList<Message> messages(const QString &command) const
    {
        QList<Message> found;
        for (const QString &text : received) {
            const Message message = Message::fromText(text);
            if (message.command == command)
                found << message;
        }
        return found;
    }

    QWebSocket *socket() { return m_socket.get(); }
    QStringList received;
    QList<QByteArray> receivedBinary;

private:
    std::unique_ptr<QWebSocket> m_socket;
};

// Streamed variants that peers sent and that took the receiving process down.
// A QFont whose list of families states 2^31 entries: Qt reserves them and throws bad_alloc.
inline QByteArray CorruptFontStream()
{
    return QByteArray::fromHex("00000040000000000800530061006e0073ffffffff4024000000000000ffffffff"
                               "050001003210000001000000000000000000007ffffff0");
}

// A date-time in a zone that does not exist: Qt reads it, and writing it again dereferences the
// missing zone.
inline QByteArray UnknownZoneDateTimeStream(const QString &zone = QStringLiteral("Nowhere/Unknown"))
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << quint32(QMetaType::QDateTime) << qint8(0) << qint64(2458851) << quint32(11045000)
           << qint8(Qt::TimeZone) << zone;
    return bytes;
}

// A "data" text (hexadecimal qCompress) of streamed bytes.
inline QString RemoteDataOf(const QByteArray &stream, int level = -1)
{
    return QString::fromLatin1(qCompress(stream, level).toHex());
}

// About 130 KB of "data" that inflates to 64 MiB, of a type no peer may send: costly to
// decode, refused after it.
inline QString InflationBombData()
{
    QByteArray bytes(64 * 1024 * 1024, '\0');
    bytes[3] = char(QMetaType::QFont);
    return RemoteDataOf(bytes, 9);
}

inline QUrl LoopbackUrl(int port, const QString &query = QString())
{
    QUrl url(QStringLiteral("ws://127.0.0.1:%1").arg(port));
    if (!query.isEmpty())
        url.setQuery(query);
    return url;
}

} // namespace RemoteTests
