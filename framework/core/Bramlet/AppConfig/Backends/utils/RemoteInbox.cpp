/*
 * Runs at most one decode per connection at a time: push() queues a frame and starts a turn if
 * none is under way, and decodeNext() takes one frame, decodes it, posts the result and schedules
 * the next turn while frames remain. The mutex guards the queues and the closing flag, and is not
 * held while a frame is decoded.
 */
#include "RemoteInbox.h"

#include <Bramlet/AppConfig/Backends/utils/RemoteBackendMessage.h>

#include <QMetaObject>
#include <QObject>
#include <QThread>

namespace Bramlet::AppConfig::Backends::utils {

RemoteInbox::RemoteInbox(QObject *receiver) : m_receiver(receiver)
{
    m_pool.setObjectName(QStringLiteral("RemoteInbox"));
    m_pool.setMaxThreadCount(qMax(2, QThread::idealThreadCount()));
}

RemoteInbox::~RemoteInbox()
{
    {
        QMutexLocker locker(&m_mutex);
        // Set before the pool is cleared, so that a worker finishing its frame starts no further
        // turn.
        m_closing = true;
        m_queues.clear();
    }
    m_pool.clear();
    m_pool.waitForDone();
}

bool RemoteInbox::push(const QString &connection, qint64 bytes, Decode decode)
{
    QMutexLocker locker(&m_mutex);
    if (m_closing)
        return true;
    Queue &queue = m_queues[connection];
    // A connection with nothing pending may exceed the limit with one frame: with a limit of 100,
    // a lone frame of 150 passes, but 50 on top of 60 is refused.
    if (queue.bytes > 0 && quint64(queue.bytes + bytes) > RemoteLimits::maxPendingBytes())
        return false;
    auto held = std::make_shared<RemoteHeldBytes>();
    if (!held->add(quint64(qMax<qint64>(bytes, 0)))) {
        // The lookup above may have created this entry; an idle one is not left behind.
        if (queue.frames.empty() && !queue.running)
            m_queues.remove(connection);
        return false;
    }
    queue.frames.push_back({bytes, std::move(decode), std::move(held)});
    queue.bytes += bytes;
    if (!queue.running) {
        queue.running = true;
        m_pool.start([this, connection] { decodeNext(connection); });
    }
    return true;
}

void RemoteInbox::remove(const QString &connection)
{
    QMutexLocker locker(&m_mutex);
    const auto it = m_queues.find(connection);
    if (it == m_queues.end())
        return;
    // A frame being decoded finishes; its result finds the connection gone.
    if (it->running) {
        // The entry stays marked as running, so a push before the worker returns starts no second
        // decode beside it.
        it->frames.clear();
        it->bytes = 0;
    } else {
        m_queues.erase(it);
    }
}

void RemoteInbox::decodeNext(const QString &connection)
{
    Frame frame;
    {
        QMutexLocker locker(&m_mutex);
        const auto it = m_queues.find(connection);
        if (m_closing || it == m_queues.end())
            return;
        // Reached when remove() emptied the queue while this turn waited in the pool.
        if (it->frames.empty()) {
            m_queues.erase(it);
            return;
        }
        frame = std::move(it->frames.front());
        it->frames.pop_front();
    }
    std::function<void()> deliver;
    {
        const RemoteHeldBytes::Scope scope(*frame.held);
        deliver = frame.decode();
    }
    frame.decode = nullptr;
    // Posted from this worker only, so the results of one connection keep their order. The
    // frame's bytes are given back when the result is gone, dealt with or dropped.
    if (deliver) {
        QMetaObject::invokeMethod(
            m_receiver, [deliver, held = std::move(frame.held)] { deliver(); },
            Qt::QueuedConnection);
    }
    frame.held.reset();
    QMutexLocker locker(&m_mutex);
    const auto it = m_queues.find(connection);
    if (m_closing || it == m_queues.end())
        return;
    // remove() may have reset the count during the decode: 0 - 40 stays 0.
    it->bytes = qMax<qint64>(it->bytes - frame.bytes, 0);
    if (it->frames.empty()) {
        m_queues.erase(it);
        return;
    }
    // One frame per turn: the other connections' frames come first.
    m_pool.start([this, connection] { decodeNext(connection); });
}

} // namespace Bramlet::AppConfig::Backends::utils
