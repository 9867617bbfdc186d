#include "RemoteOutbox.h"

#include <Bramlet/AppConfig/Backends/utils/RemoteBackendMessage.h>

#include <QAtomicInteger>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>
#include <QWebSocket>

namespace Bramlet::AppConfig::Backends::utils {

namespace {

QAtomicInteger<qint64> RemoteOutboxBytesInSockets(0);
QAtomicInteger<qint64> RemoteOutboxBytesWaiting(0);
QAtomicInteger<qint64> RemoteOutboxConnections(0);

// What a socket makes of a message while it sends it, in multiples of its size, besides its own
// copy: the text as UTF-8 (made in room for three bytes a character) and the copy of that it
// frames; bytes: the copy alone.
qint64 RemoteOutboxSendingCopies(const bool binary)
{
    return binary ? 1 : 4;
}

// How often stalled peers are looked for and waiting messages retried (room that another
// server's peers made is noticed here).
const int RemoteOutboxTickMs = 100;

} // namespace

RemoteOutbox::RemoteOutbox(QObject *owner, std::function<void(QWebSocket *)> cut)
    : m_owner(owner), m_cut(std::move(cut))
{}

RemoteOutbox::~RemoteOutbox()
{
    for (auto it = m_queues.cbegin(); it != m_queues.cend(); ++it) {
        QObject::disconnect(it->written);
        QObject::disconnect(it->destroyed);
        RemoteOutboxBytesInSockets.fetchAndSubOrdered(it->inSocket);
        RemoteOutboxConnections.fetchAndSubOrdered(1);
    }
    for (const Shared &shared : qAsConst(m_shared))
        RemoteOutboxBytesWaiting.fetchAndSubOrdered(shared.memory);
    delete m_timer;
}

bool RemoteOutbox::add(QWebSocket *socket)
{
    if (!socket || m_queues.contains(socket))
        return socket != nullptr;
    qint64 count = RemoteOutboxConnections.loadAcquire();
    do {
        if (quint64(count) >= RemoteLimits::maxConnections())
            return false;
    } while (!RemoteOutboxConnections.testAndSetOrdered(count, count + 1, count));
    Queue &queue = m_queues[socket];
    queue.written = QObject::connect(socket, &QWebSocket::bytesWritten, m_owner, [this, socket] {
        const auto it = m_queues.find(socket);
        if (it == m_queues.end())
            return;
        it->progress.invalidate();
        account(socket, *it);
        pump();
    });
    // A socket deleted before its server removed it gives back what it held.
    queue.destroyed =
        QObject::connect(socket, &QObject::destroyed, m_owner, [this, socket] { remove(socket); });
    return true;
}

void RemoteOutbox::remove(QWebSocket *socket)
{
    const auto it = m_queues.find(socket);
    if (it == m_queues.end())
        return;
    QObject::disconnect(it->written);
    QObject::disconnect(it->destroyed);
    RemoteOutboxBytesInSockets.fetchAndSubOrdered(it->inSocket);
    RemoteOutboxConnections.fetchAndSubOrdered(1);
    for (const Message &message : it->waiting)
        release(message);
    m_queues.erase(it);
    // What this peer held may be room for another.
    pump();
}

bool RemoteOutbox::send(QWebSocket *socket, const QString &text, const QString &key)
{
    Message message;
    message.text = text;
    message.key = key;
    message.size = text.size();
    message.memory = qint64(text.size()) * qint64(sizeof(QChar));
    return enqueue(socket, std::move(message));
}

bool RemoteOutbox::sendAnswer(QWebSocket *socket, const QString &text)
{
    Message message;
    message.text = text;
    message.size = text.size();
    message.memory = qint64(text.size()) * qint64(sizeof(QChar));
    message.answer = true;
    return enqueue(socket, std::move(message));
}

bool RemoteOutbox::send(QWebSocket *socket, const QByteArray &bytes)
{
    Message message;
    message.bytes = bytes;
    message.size = bytes.size();
    message.memory = bytes.size();
    message.binary = true;
    return enqueue(socket, std::move(message));
}

quint64 RemoteOutbox::bytesInSockets()
{
    return quint64(qMax<qint64>(RemoteOutboxBytesInSockets.loadAcquire(), 0));
}

quint64 RemoteOutbox::bytesHeld()
{
    return bytesInSockets() + quint64(qMax<qint64>(RemoteOutboxBytesWaiting.loadAcquire(), 0));
}

quint64 RemoteOutbox::connections()
{
    return quint64(qMax<qint64>(RemoteOutboxConnections.loadAcquire(), 0));
}

bool RemoteOutbox::enqueue(QWebSocket *socket, Message message)
{
    const auto it = m_queues.find(socket);
    if (it == m_queues.end())
        return true;
    Queue &queue = *it;
    // Only the last waiting message is replaced: the messages before it keep their order.
    if (!message.key.isEmpty() && !queue.waiting.empty() &&
        queue.waiting.back().key == message.key) {
        queue.waitingBytes += message.size - queue.waiting.back().size;
        hold(message);
        release(queue.waiting.back());
        queue.waiting.back() = std::move(message);
        return true;
    }
    const bool idle = queue.waiting.empty() && queue.inSocket == 0;
    const qint64 pending = queue.waitingBytes + queue.inSocket - queue.answersInSocket;
    if (!idle && quint64(pending + message.size) > RemoteLimits::maxPendingBytes())
        return false;
    queue.waitingBytes += message.size;
    hold(message);
    queue.waiting.push_back(std::move(message));
    pump();
    return true;
}

const void *RemoteOutbox::Message::data() const
{
    return binary ? static_cast<const void *>(bytes.constData())
                  : static_cast<const void *>(text.constData());
}

void RemoteOutbox::hold(const Message &message)
{
    Shared &shared = m_shared[message.data()];
    if (shared.messages++ == 0) {
        shared.memory = message.memory;
        RemoteOutboxBytesWaiting.fetchAndAddOrdered(shared.memory);
    }
}

void RemoteOutbox::release(const Message &message)
{
    const auto it = m_shared.find(message.data());
    if (it == m_shared.end() || --it->messages > 0)
        return;
    RemoteOutboxBytesWaiting.fetchAndSubOrdered(it->memory);
    m_shared.erase(it);
}

void RemoteOutbox::account(QWebSocket *socket, Queue &queue, const bool answer)
{
    const qint64 now = socket->bytesToWrite();
    if (now > queue.inSocket) {
        queue.segments.push_back({now - queue.inSocket, answer});
        queue.answersInSocket += answer ? now - queue.inSocket : 0;
    }
    // The socket writes in order: what it wrote leaves the oldest segments first.
    for (qint64 written = queue.inSocket - now; written > 0 && !queue.segments.empty();) {
        Segment &oldest = queue.segments.front();
        const qint64 taken = qMin(written, oldest.bytes);
        oldest.bytes -= taken;
        written -= taken;
        queue.answersInSocket -= oldest.answer ? taken : 0;
        if (oldest.bytes == 0)
            queue.segments.pop_front();
    }
    RemoteOutboxBytesInSockets.fetchAndAddOrdered(now - queue.inSocket);
    queue.inSocket = now;
    if (now == 0)
        queue.progress.invalidate();
    else if (!queue.progress.isValid())
        queue.progress.start();
}

void RemoteOutbox::pump()
{
    // A send that ends a connection at once reaches here again (remove): that call only asks
    // this one to look once more, so that one send at a time makes its copies.
    if (m_pumping) {
        m_pumpAgain = true;
        return;
    }
    m_pumping = true;
    const auto done = qScopeGuard([this] { m_pumping = false; });
    bool pending = false;
    bool sent = true;
    while (sent || m_pumpAgain) {
        sent = false;
        m_pumpAgain = false;
        pending = false;
        // Sending may end a connection at once, which removes it: walk the peers by name.
        for (QWebSocket *socket : m_queues.keys()) {
            const auto it = m_queues.find(socket);
            if (it == m_queues.end())
                continue;
            pending = pending || it->inSocket > 0;
            if (it->waiting.empty())
                continue;
            const Message &front = it->waiting.front();
            const quint64 sending =
                quint64(front.size * (1 + RemoteOutboxSendingCopies(front.binary)));
            if (bytesInSockets() > 0 && bytesHeld() + sending > RemoteLimits::maxSendBytes()) {
                pending = true;
                continue;
            }
            const Message message = std::move(it->waiting.front());
            it->waiting.pop_front();
            it->waitingBytes -= message.size;
            const QPointer<QWebSocket> guarded(socket);
            if (message.binary)
                socket->sendBinaryMessage(message.bytes);
            else
                socket->sendTextMessage(message.text);
            // Counted until the socket holds it.
            release(message);
            const auto after = guarded ? m_queues.find(socket) : m_queues.end();
            if (after != m_queues.end())
                account(socket, *after, message.answer);
            sent = true;
        }
    }
    if (!pending) {
        if (m_timer)
            m_timer->stop();
        return;
    }
    if (!m_timer) {
        m_timer = new QTimer();
        QObject::connect(m_timer, &QTimer::timeout, m_owner, [this] { tick(); });
    }
    if (!m_timer->isActive())
        m_timer->start(RemoteOutboxTickMs);
}

void RemoteOutbox::tick()
{
    QList<QWebSocket *> stalled;
    const qint64 stallMs = RemoteLimits::sendStallMs();
    for (auto it = m_queues.begin(); it != m_queues.end(); ++it) {
        if (it->inSocket > 0 && it->progress.isValid() && it->progress.elapsed() > stallMs)
            stalled << it.key();
    }
    for (QWebSocket *socket : stalled) {
        if (m_queues.contains(socket))
            m_cut(socket);
    }
    pump();
}

} // namespace Bramlet::AppConfig::Backends::utils
