#pragma once

#include <Bramlet/Notification/ExaminerConnection.h>

#include <QHash>
#include <QReadWriteLock>
#include <QVector>

namespace Bramlet::Notification {

// The connections of the handles registered for one path and point.
class Examiner
{
public:
    using Ptr = std::shared_ptr<Examiner>;

    Examiner();
    virtual ~Examiner();

    // Connects the handle, replacing a connection of the same uuid; false when the handle has
    // no inner handle.
    bool addConnection(const std::shared_ptr<utils::NotificationHandleProvider> &handle);
    bool removeConnection(const QString &uuid);
    // A shared snapshot: copying it costs one reference, not one per connection.
    QVector<ExaminerConnection::Ptr> getConnections() const;

private:
    mutable QReadWriteLock m_lock;
    QHash<QString, ExaminerConnection::Ptr> m_connections;
    // The connections as a list, made again on the first read after a change.
    mutable QVector<ExaminerConnection::Ptr> m_snapshot;
    mutable bool m_snapshotStale = false;
};

} // namespace Bramlet::Notification
