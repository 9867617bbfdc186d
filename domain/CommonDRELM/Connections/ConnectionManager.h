#pragma once

#include <CommonDRELM/Connections/ActiveConnectionsCounter.h>
#include <CommonDRELM/Connections/ConnectionRequestParser.h>

#include <Shared/Communication/Connections/Connection.h>

#include <Utilities/GuiContextVisitor.h>

#include <QHash>
#include <QMap>
#include <QSet>

namespace CommonDRELM::Connections {

// Makes a transport connection from connect data; empty when it cannot.
using TransportFactory =
    std::function<Shared::Communication::Connections::ConnectionPtr(const QVariant &)>;

// The transport connections of one device class and series. Below
// <modules>/classes/<class>/<series>/ it publishes itself, its request attributes, its counter,
// its schemes and its default time-out; each connection it opens it records below
// <modules>/drelm/connections/<id>/. Lives in the GUI thread; always owned by a shared pointer.
//
// A connection whose record cannot be made is never opened, so every open connection can be
// found, closed and reopened by its id; the record stays after a close, and only a reconnect
// request that finds no connection or no valid URL deletes it. Statuses run connecting,
// established, then one closure; each closure is reported once (one status change, one
// deviceDisconnected) until the connection connects again. A disconnect or suspend request for a
// known connection is also announced by closeRequested before it is served, whatever the
// connection's state: one closed already (by its device, or by a module that is to open it
// again) reports no second closure, and an attempt to open it that is under way ends with the
// request; one that connected all the same, its closure reported, is closed again with the
// reason of that closure and not reported established. Requests for ids without a
// connection are refused with a warning. Request handlers run where the repository performs the
// write and only emit; their signals reach the manager queued. The manager's recursive lock is
// taken before the counter's, the repository's and a connection's.
class TRASTOR_EXPORT ConnectionManager
    : public Shared::Synchronization::SharedLockable<ConnectionManager>,
      public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    using Connection = Shared::Communication::Connections::Connection;
    using ConnectionPtr = Shared::Communication::Connections::ConnectionPtr;

    // Null (with a warning) when the class and series already have a manager.
    static std::shared_ptr<ConnectionManager>
    InstallConnectionManager(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                             const QString &deviceClass, const QString &series,
                             const QMap<QString, TransportFactory> &transports,
                             const ConnectDataValidator &validator, const int &defaultTimeout);

    ConnectionManager(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                      const QString &deviceClass, const QString &series,
                      const ConnectDataValidator &validator);
    ConnectionManager(const ConnectionManager &) = delete;
    ConnectionManager &operator=(const ConnectionManager &) = delete;
    ~ConnectionManager() override;

    // False for an empty factory or a scheme registered before (the first factory stays).
    bool registerTransportProtocol(const QString &scheme, const TransportFactory &factory);
    QString getId() const override;

public Q_SLOTS:
    // The id of the new connection; empty when nothing was opened.
    QString connectToDevice(const QVariant &deviceData);
    // Closes the connection if it is connected and reports its closure; false for an unknown id.
    bool disconnectFromDevice(const QString &connectionId, const QVariant &reason);

Q_SIGNALS:
    void deviceConnectStatusChanged(const QString &connectionId,
                                    const CommonDRELM::ConnectionStatus &status) const;
    void deviceConnected(const QString &connectionId) const;
    void deviceDisconnected(const QString &connectionId, const QVariant &reason) const;
    void closeRequested(const QString &connectionId, const QVariant &reason) const;

private Q_SLOTS:
    void onDeviceConnected(const QVariant &deviceData, const QString &connectionId);
    void onDeviceDisconnected(const QVariant &deviceData, const QString &connectionId,
                              const QVariant &reason);
    void onConnectionFailed(const QVariant &deviceData, const QString &connectionId);
    void onConnectionReconnectRequested(const QString &connectionId);

private:
    void handleConnectionStatusChange(const QString &connectionId,
                                      const CommonDRELM::ConnectionStatus &status,
                                      const QVariant &detail);
    void onDisconnectRequested(const QString &connectionId,
                               const CommonDRELM::ConnectionDisconnectReasons &reason);
    // A closed connection leaves: its subtree, the counter's entry, and the devices of the class
    // it carried leave the class's device list (their stored data stay).
    void onRemoveRequested(const QString &connectionId);
    void releaseDevicesOf(const QString &connectionId);
    void watchConnection(const ConnectionPtr &connection, const QVariant &deviceData);
    bool createConnectionSubtree(const ConnectionPtr &connection, const QVariant &deviceData);
    ConnectionPtr connectionOf(const QString &connectionId) const;
    QString classPath(const QString &name) const;
    QString connectionPath(const QString &connectionId, const QString &name = QString()) const;

    QMap<QString, TransportFactory> m_transports;
    ConnectionRequestParserPtr m_connectHandler;
    DisconnectRequestParserPtr m_disconnectHandler;
    DisconnectRequestParserPtr m_suspendHandler;
    DisconnectRequestParserPtr m_removeHandler;
    ReconnectRequestParserPtr m_reconnectHandler;
    ActiveConnectionsCounterPtr m_counter;
    QString m_deviceClass;
    QString m_series;
    // One closure is reported once: ids whose closed status (with its detail), and whose
    // deviceDisconnected, went out since the connection last started connecting.
    QHash<QString, QVariant> m_closureStatusReported;
    QSet<QString> m_closureSignalled;
};

using ConnectionManagerPtr = std::shared_ptr<ConnectionManager>;

} // namespace CommonDRELM::Connections

Q_DECLARE_METATYPE(CommonDRELM::Connections::ConnectionManagerPtr)
