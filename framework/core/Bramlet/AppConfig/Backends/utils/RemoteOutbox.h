#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QMetaObject>
#include <QString>

#include <deque>
#include <functional>

class QObject;
class QTimer;
class QWebSocket;

namespace Bramlet::AppConfig::Backends::utils {

// What a server sends, held until its peers' sockets take it, so that memory stays bounded in
// total: the sockets of all peers of the process hold at most RemoteLimits::maxSendBytes()
// together (a message waits for room; one alone may pass), a waiting message shares its text
// with every other peer's copy, a message with a key replaces the last waiting one when it has that
// key, and a peer that waits with more than RemoteLimits::maxPendingBytes() or whose socket
// takes nothing for RemoteLimits::sendStallMs() is cut. The servers of the process together serve
// at most RemoteLimits::maxConnections() peers. Lives in the server's thread.
class RemoteOutbox
{
public:
    // cut: closes a peer's connection; the server then removes it.
    RemoteOutbox(QObject *owner, std::function<void(QWebSocket *)> cut);
    ~RemoteOutbox();

    RemoteOutbox(const RemoteOutbox &) = delete;
    RemoteOutbox &operator=(const RemoteOutbox &) = delete;

    // False when the servers already serve as many peers as they may: the caller closes it.
    bool add(QWebSocket *socket);
    void remove(QWebSocket *socket);
    // False, queueing nothing, when the peer already waits with too much: the caller cuts it.
    bool send(QWebSocket *socket, const QString &text, const QString &key = QString());
    bool send(QWebSocket *socket, const QByteArray &bytes);

    // What the sockets of all peers of the process hold to send, and how many peers they serve.
    static quint64 bytesInSockets();
    static quint64 connections();

private:
    struct Message
    {
        QString text;
        QByteArray bytes;
        QString key;
        qint64 size = 0;
        bool binary = false;
    };
    struct Queue
    {
        std::deque<Message> waiting;
        qint64 waitingBytes = 0;
        qint64 inSocket = 0;
        QElapsedTimer progress;
        QMetaObject::Connection written;
        QMetaObject::Connection destroyed;
    };

    bool enqueue(QWebSocket *socket, Message message);
    // Takes the socket's bytes to write into the process-wide count.
    void account(QWebSocket *socket, Queue &queue);
    void pump();
    void tick();

    QObject *const m_owner;
    const std::function<void(QWebSocket *)> m_cut;
    QTimer *m_timer = nullptr;
    QHash<QWebSocket *, Queue> m_queues;
};

} // namespace Bramlet::AppConfig::Backends::utils
