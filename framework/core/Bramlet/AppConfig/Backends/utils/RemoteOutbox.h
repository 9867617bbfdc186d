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
// total: a message goes to a socket only when what the sockets of all peers of the process hold
// and the waiting messages' texts (each once, however many peers wait with it) leave room within
// RemoteLimits::maxSendBytes() for what the send makes: the socket's copy and, while the socket
// frames it, the copies it works on (one alone may go when the sockets hold nothing). A message
// with a key replaces the last waiting one when it has that key, and a peer that waits with more
// than RemoteLimits::maxPendingBytes() or whose socket takes nothing for
// RemoteLimits::sendStallMs() is cut. An answer to the peer's own request counts against that
// peer only while it waits: once its socket holds it, the bound over all peers holds it, so that
// a peer that wrote a large value takes both the answer and the change it caused. The servers of
// the process together serve at most RemoteLimits::maxConnections() peers. Lives in the server's
// thread; a send never starts within another one.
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
    bool sendAnswer(QWebSocket *socket, const QString &text);
    bool send(QWebSocket *socket, const QByteArray &bytes);

    // What the sockets of all peers of the process hold to send; that and the waiting messages'
    // texts; how many peers they serve.
    static quint64 bytesInSockets();
    static quint64 bytesHeld();
    static quint64 connections();

private:
    struct Message
    {
        QString text;
        QByteArray bytes;
        QString key;
        // The bytes a socket takes for it, and what its text or bytes take in memory.
        qint64 size = 0;
        qint64 memory = 0;
        bool binary = false;
        bool answer = false;
        const void *data() const;
    };
    // How many waiting messages share one text, and its memory.
    struct Shared
    {
        int messages = 0;
        qint64 memory = 0;
    };
    // Bytes the socket holds of messages in the order they were sent.
    struct Segment
    {
        qint64 bytes = 0;
        bool answer = false;
    };
    struct Queue
    {
        std::deque<Message> waiting;
        qint64 waitingBytes = 0;
        qint64 inSocket = 0;
        std::deque<Segment> segments;
        qint64 answersInSocket = 0;
        QElapsedTimer progress;
        QMetaObject::Connection written;
        QMetaObject::Connection destroyed;
    };

    bool enqueue(QWebSocket *socket, Message message);
    // A waiting message's text counted once while any waiting message shares it.
    void hold(const Message &message);
    void release(const Message &message);
    // Takes the socket's bytes to write into the process-wide count; what the socket gained since
    // is the message just sent (an answer or not).
    void account(QWebSocket *socket, Queue &queue, bool answer = false);
    void pump();
    void tick();

    QObject *const m_owner;
    const std::function<void(QWebSocket *)> m_cut;
    QTimer *m_timer = nullptr;
    QHash<QWebSocket *, Queue> m_queues;
    QHash<const void *, Shared> m_shared;
    bool m_pumping = false;
    bool m_pumpAgain = false;
};

} // namespace Bramlet::AppConfig::Backends::utils
