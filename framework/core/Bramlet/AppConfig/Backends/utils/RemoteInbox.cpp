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
    if (queue.bytes > 0 && quint64(queue.bytes + bytes) > RemoteLimits::maxPendingBytes())
        return false;
    queue.frames.emplace_back(bytes, std::move(decode));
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
        it->frames.clear();
        it->bytes = 0;
    } else {
        m_queues.erase(it);
    }
}

void RemoteInbox::decodeNext(const QString &connection)
{
    std::pair<qint64, Decode> frame;
    {
        QMutexLocker locker(&m_mutex);
        const auto it = m_queues.find(connection);
        if (m_closing || it == m_queues.end())
            return;
        if (it->frames.empty()) {
            m_queues.erase(it);
            return;
        }
        frame = std::move(it->frames.front());
        it->frames.pop_front();
    }
    const std::function<void()> deliver = frame.second();
    // Posted from this worker only, so the results of one connection keep their order.
    if (deliver)
        QMetaObject::invokeMethod(m_receiver, deliver, Qt::QueuedConnection);
    QMutexLocker locker(&m_mutex);
    const auto it = m_queues.find(connection);
    if (m_closing || it == m_queues.end())
        return;
    it->bytes = qMax<qint64>(it->bytes - frame.first, 0);
    if (it->frames.empty()) {
        m_queues.erase(it);
        return;
    }
    // One frame per turn: the other connections' frames come first.
    m_pool.start([this, connection] { decodeNext(connection); });
}

} // namespace Bramlet::AppConfig::Backends::utils
