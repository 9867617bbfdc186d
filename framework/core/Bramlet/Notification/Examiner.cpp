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
    }
    return true;
}

bool Examiner::removeConnection(const QString &uuid)
{
    ExaminerConnection::Ptr removed;
    {
        QWriteLocker locker(&m_lock);
        removed = m_connections.take(uuid);
    }
    return removed != nullptr;
}

QVector<ExaminerConnection::Ptr> Examiner::getConnections() const
{
    QVector<ExaminerConnection::Ptr> connections;
    QReadLocker locker(&m_lock);
    connections.reserve(m_connections.size());
    for (const ExaminerConnection::Ptr &connection : m_connections)
        connections.append(connection);
    return connections;
}

} // namespace Bramlet::Notification
