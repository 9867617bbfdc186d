#pragma once

#include "AppConfig/AppConfigTestSupport.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QUrl>
#include <QWebSocket>

#include <memory>

namespace RemoteTests {

// A raw WebSocket peer in the test thread that records every frame it receives.
class RawPeer
{
public:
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
        return connected.wait(5000);
    }

    // Waits for the next frame after those seen so far.
    bool waitForMessages(int count)
    {
        return Testing::WaitUntil([this, count] { return received.size() >= count; }, 5000);
    }

    bool waitForBinaryMessages(int count)
    {
        return Testing::WaitUntil([this, count] { return receivedBinary.size() >= count; }, 5000);
    }

    bool waitForClose()
    {
        return Testing::WaitUntil(
            [this] { return m_socket->state() == QAbstractSocket::UnconnectedState; }, 5000);
    }

    QWebSocket *socket() { return m_socket.get(); }
    QStringList received;
    QList<QByteArray> receivedBinary;

private:
    std::unique_ptr<QWebSocket> m_socket;
};

inline QUrl LoopbackUrl(int port, const QString &query = QString())
{
    QUrl url(QStringLiteral("ws://127.0.0.1:%1").arg(port));
    if (!query.isEmpty())
        url.setQuery(query);
    return url;
}

} // namespace RemoteTests
