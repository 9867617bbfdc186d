#include "ActiveConnectionsCounter.h"

#include <Shared/Synchronization/ScopedLock.h>

#include <QJsonDocument>
#include <QJsonObject>

namespace CommonDRELM::Connections {

namespace {

bool CounterStatusIsClosed(const ConnectionStatus &status)
{
    return status == Failed || status == Disconnected;
}

} // namespace

ActiveConnectionsCounter::ActiveConnectionsCounter() = default;

ActiveConnectionsCounter::~ActiveConnectionsCounter() = default;

ConnectionStatusList ActiveConnectionsCounter::getConnections() const
{
    const Shared::Synchronization::ScopedLock guard(this);
    return m_connections;
}

ActiveConnectionsCounter::operator QString() const
{
    QJsonObject object;
    {
        const Shared::Synchronization::ScopedLock guard(this);
        for (const auto &connection : m_connections)
            object.insert(connection.first, ConvertConnectStatusToString(connection.second));
    }
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString ActiveConnectionsCounter::getId() const
{
    return QString();
}

void ActiveConnectionsCounter::onConnectionEvent(const ConnectionStatus &status,
                                                 const QString &connectionId)
{
    bool changed = false;
    ConnectionStatusList connections;
    {
        const Shared::Synchronization::ScopedLock guard(this);
        auto entry = std::find_if(
            m_connections.begin(), m_connections.end(),
            [&connectionId](const auto &connection) { return connection.first == connectionId; });
        if (entry == m_connections.end()) {
            m_connections.append({connectionId, status});
            changed = true;
        } else if (entry->second != status) {
            entry->second = status;
            changed = true;
        }
        if (changed) {
            m_closedOrder.removeOne(connectionId);
            if (CounterStatusIsClosed(status))
                m_closedOrder.append(connectionId);
            while (m_closedOrder.size() > MaximumClosedConnections) {
                const QString oldest = m_closedOrder.takeFirst();
                m_connections.erase(std::find_if(
                    m_connections.begin(), m_connections.end(),
                    [&oldest](const auto &connection) { return connection.first == oldest; }));
            }
            connections = m_connections;
        }
    }
    if (changed)
        Q_EMIT connectionsChanged(connections);
}

bool ActiveConnectionsCounter::removeConnection(const QString &connectionId)
{
    ConnectionStatusList connections;
    {
        const Shared::Synchronization::ScopedLock guard(this);
        const auto entry = std::find_if(
            m_connections.begin(), m_connections.end(),
            [&connectionId](const auto &connection) { return connection.first == connectionId; });
        if (entry == m_connections.end())
            return false;
        m_connections.erase(entry);
        m_closedOrder.removeOne(connectionId);
        connections = m_connections;
    }
    Q_EMIT connectionsChanged(connections);
    Q_EMIT connectionRemoved(connectionId);
    return true;
}

} // namespace CommonDRELM::Connections
