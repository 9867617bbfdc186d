#include "Examiner.h"

namespace Bramlet::Notification {

Examiner::Examiner() = default;

Examiner::~Examiner() = default;

bool Examiner::addConnection(const std::shared_ptr<utils::NotificationHandleProvider> &handle)
{
    auto connection = std::make_shared<ExaminerConnection>(handle);
    const QString uuid = connection->getUuid();
    if (uuid.isEmpty())
        return false;
    {
        QWriteLocker locker(&m_lock);
        // The replaced connection goes after the lock is released.
        m_connections[uuid].swap(connection);
        m_snapshotStale = true;
    }
    return true;
}

bool Examiner::removeConnection(const QString &uuid)
{
    ExaminerConnection::Ptr removed;
    {
        QWriteLocker locker(&m_lock);
        removed = m_connections.take(uuid);
        m_snapshotStale = m_snapshotStale || removed != nullptr;
    }
    return removed != nullptr;
}

QVector<ExaminerConnection::Ptr> Examiner::getConnections() const
{
    {
        QReadLocker locker(&m_lock);
        if (!m_snapshotStale)
            return m_snapshot;
    }
    QWriteLocker locker(&m_lock);
    if (m_snapshotStale) {
        QVector<ExaminerConnection::Ptr> connections;
        connections.reserve(m_connections.size());
        for (const ExaminerConnection::Ptr &connection : qAsConst(m_connections))
            connections.append(connection);
        // Readers keep the list they got; the old one ends with the last of them.
        m_snapshot = std::move(connections);
        m_snapshotStale = false;
    }
    return m_snapshot;
}

} // namespace Bramlet::Notification
