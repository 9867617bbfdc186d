#pragma once

#include <CommonDRELM/ConnectionStatus.h>

#include <Shared/Synchronization/SharedLockable.h>

#include <QPair>
#include <QVector>

#include <memory>

namespace CommonDRELM::Connections {

// Connection id and its last reported status, in the order the ids were first reported.
using ConnectionStatusList = QVector<QPair<QString, CommonDRELM::ConnectionStatus>>;

// The connections a manager has reported, with their last status. Published as the value of
// the manager's "active_connections" attribute; its text form is a compact JSON object from
// connection id to status text.
class TRASTOR_EXPORT ActiveConnectionsCounter
    : public Shared::Synchronization::SharedLockable<ActiveConnectionsCounter>
{
    Q_OBJECT

public:
    // Closed (failed or disconnected) connections kept: beyond this the one closed longest ago
    // leaves the list, so that it does not grow for the life of the process.
    static constexpr int MaximumClosedConnections = 64;

    ActiveConnectionsCounter();
    ~ActiveConnectionsCounter() override;

    ConnectionStatusList getConnections() const;
    operator QString() const;
    QString getId() const override;
    // Forgets the connection; false when it is not listed.
    bool removeConnection(const QString &connectionId);

public Q_SLOTS:
    void onConnectionEvent(const CommonDRELM::ConnectionStatus &status,
                           const QString &connectionId);

Q_SIGNALS:
    void
    connectionsChanged(const CommonDRELM::Connections::ConnectionStatusList &connections) const;
    // After connectionsChanged, for a connection the operator removed.
    void connectionRemoved(const QString &connectionId) const;

private:
    ConnectionStatusList m_connections;
    // Ids of the closed connections, the one closed longest ago first.
    QStringList m_closedOrder;
};

using ActiveConnectionsCounterPtr = std::shared_ptr<ActiveConnectionsCounter>;
using ActiveConnectionsCounterConstPtr = std::shared_ptr<const ActiveConnectionsCounter>;

} // namespace CommonDRELM::Connections

namespace CommonDRELM {
// The name under which the connection elements' slots take the list.
using ConnectionStatusList = Connections::ConnectionStatusList;
} // namespace CommonDRELM

Q_DECLARE_METATYPE(CommonDRELM::Connections::ConnectionStatusList)
Q_DECLARE_METATYPE(CommonDRELM::Connections::ActiveConnectionsCounterPtr)
Q_DECLARE_METATYPE(CommonDRELM::Connections::ActiveConnectionsCounterConstPtr)
