/*
 * Opens, closes, reopens and removes transport connections on request and mirrors their state in
 * the application's attribute repository. A written request attribute reaches its handler through
 * a queued signal; connect data selects a transport factory by scheme, and the new connection is
 * recorded under its id before it is opened. The manager has no member that holds the connections,
 * so closing and reopening look them up in that record. Requests and the connections' own signals
 * meet in handleConnectionStatusChange(), which informs the counter and emits the status signals.
 * Two containers keyed by id keep a closure from being reported twice, whichever side noticed it
 * first.
 */
#include "ConnectionManager.h"

#include <CommonDRELM/ConfigurationAttributes.h>
#include <CommonDRELM/Connections/ConnectionInfo.h>

#include <Shared/Logging/Log.h>
#include <Shared/Synchronization/ScopedLock.h>

#include <Utilities/AttributeLists.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QDebug>
#include <QStringList>
#include <QUrl>

#include <algorithm>

namespace CommonDRELM::Connections {

namespace {

// Last path elements of the request attributes. Connect takes connect data; the other four take a
// connection id.
const QString ManagerConnectName = QStringLiteral("connect");
const QString ManagerDisconnectName = QStringLiteral("disconnect");
const QString ManagerSuspendName = QStringLiteral("suspend");
const QString ManagerReconnectName = QStringLiteral("reconnect");
const QString ManagerRemoveName = QStringLiteral("remove");

// A value as Qt's debug stream writes it.
QString ManagerDebugText(const QVariant &value)
{
    // The temporary stream ends with the statement below, so everything written to it has reached
    // the string before the return.
    QString text;
    QDebug(&text).nospace() << value;
    return text;
}

} // namespace

// Builds the manager, registers the transports and only then publishes it, so whoever reads the
// "connection_manager" attribute gets a manager that can already serve its schemes.
std::shared_ptr<ConnectionManager> ConnectionManager::InstallConnectionManager(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context, const QString &deviceClass,
    const QString &series, const QMap<QString, TransportFactory> &transports,
    const ConnectDataValidator &validator, const int &defaultTimeout)
{
    const Utilities::GuiContextVisitor visitor(context);
    const auto appConfig = ConfigurationAttributes::AppConfigOf(visitor);
    // No manager exists yet whose classPath() could be used, so the same path is built here. The
    // two must stay alike, or the manager and its request attributes end up in different subtrees.
    const auto path = [&visitor, &deviceClass, &series](const QString &name) {
        return visitor.getAttributePath(Shared::GuiContexts::Modules,
                                        {QStringLiteral("classes"), deviceClass, series, name});
    };

    // The class list is common to all series of a class, hence the unique append. It runs before
    // the check below, so a refused install passes through it too.
    Utilities::AppendUniqueElementsToAttributeList(
        visitor.getAttributePath(Shared::GuiContexts::Modules, QStringLiteral("classes")),
        {deviceClass}, Bramlet::Notification::PostUpdate);
    // This check has to come before the constructor runs, because the constructor creates the
    // request attributes, and a second manager would create them at the paths of the first.
    if (ConfigurationAttributes::AttributeExists(appConfig,
                                                 path(QStringLiteral("connection_manager")))) {
        MODULE_LOG().warning() << "ConnectionManager::InstallConnectionManager() failed to create "
                                  "connection manager for class="
                               << deviceClass << " and series=" << series;
        return {};
    }

    const auto manager =
        std::make_shared<ConnectionManager>(context, deviceClass, series, validator);
    // The keys of a QMap are unique and the manager is new, so the only registration that can be
    // refused here is one with an empty factory.
    for (auto transport = transports.cbegin(); transport != transports.cend(); ++transport)
        manager->registerTransportProtocol(transport.key(), transport.value());
    // Without a repository there is nowhere to publish anything; the caller still gets the
    // manager.
    if (!appConfig)
        return manager;
    const auto manipulation = appConfig->getAttributesManipulationInterface();
    // Created before the call returns: the next install's check for a manager relies on it.
    manipulation->createAttribute(path(QStringLiteral("connection_manager")),
                                  QVariant::fromValue(manager), Bramlet::Notification::PostCreate,
                                  Bramlet::AppConfig::ReadWriteAccess);
    Utilities::AppendUniqueElementsToAttributeList(
        path(QStringLiteral("schemes")), transports.keys(), Bramlet::Notification::PostUpdate);
    // Zero or a negative value means that there is no default: the attribute is then not created,
    // instead of being created with 0.
    if (defaultTimeout > 0)
        manipulation->createAttribute(path(QStringLiteral("default_connection_timeout")),
                                      defaultTimeout, Bramlet::Notification::PostCreate,
                                      Bramlet::AppConfig::ReadWriteAccess);
    return manager;
}

// Disconnect, suspend and remove requests all carry just a connection id, so they share one parser
// class; the instance that emits tells the actions apart. The manager is the context object of the
// signal connections made here, so requests still queued when it is destroyed are dropped by Qt.
ConnectionManager::ConnectionManager(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                     const QString &deviceClass, const QString &series,
                                     const ConnectDataValidator &validator)
    : Utilities::GuiContextVisitor(context)
    , m_connectHandler(std::make_shared<ConnectionRequestParser>(validator))
    , m_disconnectHandler(std::make_shared<DisconnectRequestParser>())
    , m_suspendHandler(std::make_shared<DisconnectRequestParser>())
    , m_removeHandler(std::make_shared<DisconnectRequestParser>())
    , m_reconnectHandler(std::make_shared<ReconnectRequestParser>())
    , m_counter(std::make_shared<ActiveConnectionsCounter>())
    , m_deviceClass(deviceClass)
    , m_series(series)
{
    if (const auto appConfig = getAppConfig()) {
        const auto manipulation = appConfig->getAttributesManipulationInterface();
        // Converting the parsers to their common interface lets one loop create the attributes
        // although the parsers have different types.
        const QList<
            QPair<QString, Bramlet::AppConfig::Interfaces::CustomAttributeDataInterface::Ptr>>
            handlers{{ManagerConnectName, m_connectHandler},
                     {ManagerDisconnectName, m_disconnectHandler},
                     {ManagerSuspendName, m_suspendHandler},
                     {ManagerReconnectName, m_reconnectHandler},
                     {ManagerRemoveName, m_removeHandler}};
        for (const auto &handler : handlers)
            manipulation->createCustomAttribute(classPath(handler.first), QString(), handler.second,
                                                Bramlet::Notification::PostCreate,
                                                Bramlet::AppConfig::ReadWriteAccess);
        // The attribute holds a pointer to the counter that m_counter also points to, so later
        // status changes show through it without another write.
        manipulation->createAttribute(
            classPath(QStringLiteral("active_connections")), QVariant::fromValue(m_counter),
            Bramlet::Notification::PostCreate, Bramlet::AppConfig::ReadWriteAccess);
    }

    // The parsers report from the request attributes' write functions, under the attribute's
    // lock; the requests read and write other attributes, so they run after the write.
    connect(
        m_connectHandler.get(), &ConnectionRequestParser::connectionRequest, this,
        [this](const QVariant &deviceData) { connectToDevice(deviceData); }, Qt::QueuedConnection);
    // Disconnect and suspend run the same handler and differ only in the reason. It travels with
    // closeRequested, into the connection's close() and out again with deviceDisconnected.
    connect(
        m_disconnectHandler.get(), &DisconnectRequestParser::disconnectRequest, this,
        [this](const QString &connectionId) {
            onDisconnectRequested(connectionId, DisconnectRequested);
        },
        Qt::QueuedConnection);
    connect(
        m_suspendHandler.get(), &DisconnectRequestParser::disconnectRequest, this,
        [this](const QString &connectionId) {
            onDisconnectRequested(connectionId, SuspendRequested);
        },
        Qt::QueuedConnection);
    connect(m_reconnectHandler.get(), &ReconnectRequestParser::reconnectRequest, this,
            &ConnectionManager::onConnectionReconnectRequested, Qt::QueuedConnection);
    connect(m_removeHandler.get(), &DisconnectRequestParser::disconnectRequest, this,
            &ConnectionManager::onRemoveRequested, Qt::QueuedConnection);
}

ConnectionManager::~ConnectionManager() = default;

bool ConnectionManager::registerTransportProtocol(const QString &scheme,
                                                  const TransportFactory &factory)
{
    const Shared::Synchronization::ScopedLock guard(this);
    // QMap::insert() replaces an existing value, so this test is what keeps the first factory.
    // Test and insert share one lock, otherwise two callers with the same scheme could both pass.
    if (!factory || m_transports.contains(scheme))
        return false;
    m_transports.insert(scheme, factory);
    return true;
}

QString ConnectionManager::getId() const
{
    // Shaped like an attribute path but without the "classes" element, so it is not the root of
    // the subtree that classPath() builds.
    return getAttributePath(Shared::GuiContexts::Modules, m_deviceClass, m_series);
}

// Finds the factory, makes the connection, records it, watches it and opens it, in that order. The
// id is returned as soon as open() returns, whatever its result, so it does not say that the
// device is connected; the status signals tell that.
QString ConnectionManager::connectToDevice(const QVariant &deviceData)
{
    const Shared::Synchronization::ScopedLock guard(this);
    if (!deviceData.isValid())
        return QString();
    const TransportFactory factory = m_transports.value(m_connectHandler->validator()(deviceData));
    if (!factory)
        return QString();
    const ConnectionPtr connection = factory(deviceData);
    if (!connection)
        return QString();

    const QString connectionId = connection->getId();
    // A connection nobody can find by its id could never be closed or reconnected: it is not
    // opened.
    if (!createConnectionSubtree(connection, deviceData)) {
        MODULE_LOG().warning() << "ConnectionManager::connectToDevice() failed to create the "
                                  "attributes of connection="
                               << connectionId << ", connection not opened";
        // Creation stops at the first attribute that fails, so up to three of the four may exist
        // by now. Deleting the root of the subtree clears them.
        if (const auto appConfig = getAppConfig())
            appConfig->getAttributesManipulationInterface()->deleteAttribute(
                connectionPath(connectionId), Bramlet::Notification::PostDelete);
        return QString();
    }

    // The order matters: open() may connect or fail before it returns, so the slots must be in
    // place by then. Connecting goes out first because it clears the marks of an earlier closure
    // and must not follow the outcome it announces.
    watchConnection(connection, deviceData);
    handleConnectionStatusChange(connectionId, Connecting, QVariant());
    connection->open();
    return connectionId;
}

// Works together with handleConnectionStatusChange(), each calling the other, and the two marks
// end the recursion. For a direct call on a connection that signals no close: the status is not
// marked yet, so the handler marks it and calls back here; that inner call skips the status, marks
// the signal and emits deviceDisconnected; back in the outer call the second mark is found and
// nothing more is emitted. The lock has to be recursive for this.
bool ConnectionManager::disconnectFromDevice(const QString &connectionId, const QVariant &reason)
{
    const Shared::Synchronization::ScopedLock guard(this);
    const ConnectionPtr connection = connectionOf(connectionId);
    if (!connection)
        return false;
    if (connection->isConnected())
        connection->close(reason);
    // Closing may have reported the closure already, through the connection's own signal; a
    // connection that signals no close (a file) gets its closed status here.
    if (!m_closureStatusReported.contains(connectionId))
        handleConnectionStatusChange(connectionId, Disconnected, reason);
    if (!m_closureSignalled.contains(connectionId)) {
        // Marked before the emit, so a slot that calls this method again for the same id causes no
        // second signal.
        m_closureSignalled.insert(connectionId);
        Q_EMIT deviceDisconnected(connectionId, reason);
    }
    return true;
}

void ConnectionManager::onDeviceConnected(const QVariant &deviceData, const QString &connectionId)
{
    MODULE_LOG().log() << "ConnectionManager::onDeviceConnected() deviceData="
                       << ManagerDebugText(deviceData) << " connection id=" << connectionId;
    {
        // Closed since it began connecting (a close request during the attempt): it stays closed.
        const Shared::Synchronization::ScopedLock guard(this);
        const auto closure = m_closureStatusReported.constFind(connectionId);
        if (closure != m_closureStatusReported.cend()) {
            MODULE_LOG().warning()
                << "ConnectionManager::onDeviceConnected() connection=" << connectionId
                << " connected after its closure was reported, closed again";
            // The close gets the detail stored with the reported closure, for example
            // SuspendRequested when the suspend came during the attempt. The mark stays set, so a
            // connectionClosed signal from this close is dropped in
            // handleConnectionStatusChange().
            const ConnectionPtr connection = connectionOf(connectionId);
            if (connection && connection->isConnected())
                connection->close(closure.value());
            return;
        }
    }
    // The guard ended with its block, so this method does not hold the lock itself while the slots
    // of deviceConnected run.
    handleConnectionStatusChange(connectionId, Established, QVariant());
}

// A close the manager asked for arrives here as well; it goes no further than the mark in
// handleConnectionStatusChange() if that closure has been reported.
void ConnectionManager::onDeviceDisconnected(const QVariant &deviceData,
                                             const QString &connectionId, const QVariant &reason)
{
    MODULE_LOG().log() << "ConnectionManager::onDeviceDisconnected() deviceData="
                       << ManagerDebugText(deviceData) << " connection id=" << connectionId;
    handleConnectionStatusChange(connectionId, Disconnected, reason);
}

// A failed attempt counts as a closure: it passes the same marks as a disconnect and also leads to
// deviceDisconnected, with an invalid variant as the reason.
void ConnectionManager::onConnectionFailed(const QVariant &deviceData, const QString &connectionId)
{
    MODULE_LOG().warning() << "ConnectionManager::onDeviceConnectionFailed() deviceData="
                           << ManagerDebugText(deviceData) << " connection id=" << connectionId;
    handleConnectionStatusChange(connectionId, Failed, QVariant());
}

// Opens the recorded connection object again; no factory is asked for a new one. The recorded URL
// is only tested for validity and not handed to open().
void ConnectionManager::onConnectionReconnectRequested(const QString &connectionId)
{
    const Shared::Synchronization::ScopedLock guard(this);
    const ConnectionPtr connection = connectionOf(connectionId);
    const QUrl url =
        ConfigurationAttributes::ReadValue(ConfigurationAttributes::AppConfigOf(*this),
                                           connectionPath(connectionId, ConnectionInfo::UrlName))
            .toUrl();
    if (connection && url.isValid()) {
        // Connecting must be reported before open(): it removes the mark of the last closure. With
        // the mark still there, onDeviceConnected() would take the new connection for a late one
        // and close it again.
        handleConnectionStatusChange(connectionId, Connecting, QVariant());
        if (!connection->open())
            MODULE_LOG().warning()
                << "ConnectionManager::onConnectionReconnectRequested() failed to open connection="
                << connectionId;
        return;
    }
    MODULE_LOG().warning()
        << "ConnectionManager::onConnectionReconnectRequested() received unknown connection="
        << connectionId << " or invalid url=" << url.toDisplayString();
    // An empty id names no subtree: the path would be that of every connection.
    const auto appConfig = getAppConfig();
    if (appConfig && !connectionId.isEmpty())
        appConfig->getAttributesManipulationInterface()->deleteAttribute(
            connectionPath(connectionId), Bramlet::Notification::AnyDeletePoint);
}

// Takes the status changes from requests, from connectToDevice() and from the connections'
// signals. The locks cover just the blocks that touch the closure marks, so this method adds none
// while it emits or informs the counter; a caller that holds the lock, as connectToDevice() does,
// keeps it throughout.
void ConnectionManager::handleConnectionStatusChange(const QString &connectionId,
                                                     const ConnectionStatus &status,
                                                     const QVariant &detail)
{
    MODULE_LOG().debug() << "ConnectionManager::handleConnectionStatusChange() connectionId="
                         << connectionId << " status=" << int(status)
                         << " detail=" << ManagerDebugText(detail);
    switch (status) {
    case Connecting: {
        const Shared::Synchronization::ScopedLock guard(this);
        // Starts a new cycle: closed, connecting, closed gives two closure reports, while closed,
        // closed gives one.
        m_closureStatusReported.remove(connectionId);
        m_closureSignalled.remove(connectionId);
    }
        Q_EMIT deviceConnectStatusChanged(connectionId, status);
        m_counter->onConnectionEvent(status, connectionId);
        break;
    case Established:
        // The counter is informed before the signals go out, so a directly connected slot that
        // asks it finds this change already delivered.
        m_counter->onConnectionEvent(status, connectionId);
        Q_EMIT deviceConnectStatusChanged(connectionId, status);
        Q_EMIT deviceConnected(connectionId);
        break;
    case Failed:
    case Disconnected: {
        // A requested close makes the connection report the same closure again.
        const Shared::Synchronization::ScopedLock guard(this);
        // Leaves the whole method, not just the switch, so a repeated closure emits nothing and
        // does not reach the counter. The detail of the first report is the one that stays.
        if (m_closureStatusReported.contains(connectionId))
            return;
        m_closureStatusReported.insert(connectionId, detail);
    }
        Q_EMIT deviceConnectStatusChanged(connectionId, status);
        // Closing may make the connection report connectionClosed at once and lead back into this
        // method; the mark set above ends that inner call. disconnectFromDevice() sees the mark
        // too and only closes and emits deviceDisconnected.
        disconnectFromDevice(connectionId, detail);
        // The counter hears of the closure last. onRemoveRequested() goes by the counter, so slots
        // of the signals above run before it has been told.
        m_counter->onConnectionEvent(status, connectionId);
        break;
    default:
        break;
    }
}

void ConnectionManager::onDisconnectRequested(const QString &connectionId,
                                              const ConnectionDisconnectReasons &reason)
{
    if (!connectionOf(connectionId)) {
        MODULE_LOG().warning()
            << "ConnectionManager::onDisconnectRequested() received unknown connection="
            << connectionId;
        return;
    }
    // Emitted before anything is closed, so directly connected listeners hear of the request while
    // an open connection is still open.
    Q_EMIT closeRequested(connectionId, QVariant::fromValue(reason));
    // For a connection closed earlier this returns at the mark, and the cancel below is still
    // reached. The connection is looked up anew afterwards because slots run by these calls may
    // have removed its record.
    handleConnectionStatusChange(connectionId, Disconnected, QVariant::fromValue(reason));
    // An attempt to open it that is under way ends with the request; one that connects all the
    // same is closed again when it reports the connection (onDeviceConnected).
    if (const ConnectionPtr connection = connectionOf(connectionId))
        connection->cancelOpen();
}

void ConnectionManager::onRemoveRequested(const QString &connectionId)
{
    const Shared::Synchronization::ScopedLock guard(this);
    // The counter's status decides, not the connection object. Connecting and Established are
    // refused, Failed and Disconnected pass, and an id the counter does not list is refused like
    // an open connection.
    const auto connections = m_counter->getConnections();
    const auto entry = std::find_if(
        connections.cbegin(), connections.cend(),
        [&connectionId](const auto &connection) { return connection.first == connectionId; });
    if (entry == connections.cend() || (entry->second != Failed && entry->second != Disconnected)) {
        MODULE_LOG().warning() << "ConnectionManager::onRemoveRequested() refused to remove "
                                  "connection="
                               << connectionId << ", it is not closed";
        return;
    }
    releaseDevicesOf(connectionId);
    if (const auto appConfig = getAppConfig())
        appConfig->getAttributesManipulationInterface()->deleteAttribute(
            connectionPath(connectionId), Bramlet::Notification::AnyDeletePoint);
    // Apart from this, only a change to Connecting clears the marks, and with the record gone a
    // reconnect request no longer gets that far; the entries would stay behind.
    m_closureStatusReported.remove(connectionId);
    m_closureSignalled.remove(connectionId);
    m_counter->removeConnection(connectionId);
}

// Looks through the available devices of the class for those tied to the connection. Either of two
// records is enough: the serial mapping or the device's own connection attribute. Each is tested
// and deleted separately, so one that points to another connection is left as it is.
void ConnectionManager::releaseDevicesOf(const QString &connectionId)
{
    const auto appConfig = getAppConfig();
    if (!appConfig)
        return;
    const auto manipulation = appConfig->getAttributesManipulationInterface();
    const auto modulesPath = [this](const QStringList &elements) {
        return getAttributePath(Shared::GuiContexts::Modules, elements);
    };
    // This path has no "classes" and no series element, so the list is common to all series of the
    // class.
    const QString availablePath =
        modulesPath({m_deviceClass, QStringLiteral("devices"), QStringLiteral("available")});
    const QString separator = Utilities::GetApplicationConfigListSeparator(QStringLiteral(";"));
    QStringList released;
    // Skipping empty parts keeps an empty list from yielding a device without a name: with ";" as
    // separator, "7;;9" gives 7 and 9, and an empty text gives none.
    for (const QString &device : ConfigurationAttributes::ReadValue(appConfig, availablePath)
                                     .toString()
                                     .split(separator, Qt::SkipEmptyParts)) {
        const QString mappingPath =
            modulesPath({QStringLiteral("drelm"), QStringLiteral("serial_mapping"), device});
        const QString devicePath = modulesPath(
            {m_deviceClass, QStringLiteral("devices"), device, QStringLiteral("connection")});
        // The two records have different forms. For connection "c1" the mapping holds "c1", while
        // the device holds the full path that ends in "connections/c1".
        const bool mapped =
            ConfigurationAttributes::ReadValue(appConfig, mappingPath).toString() == connectionId;
        const bool bound = ConfigurationAttributes::ReadValue(appConfig, devicePath).toString() ==
                           connectionPath(connectionId);
        if (!mapped && !bound)
            continue;
        released << device;
        // A device that comes back over another connection records it anew.
        if (mapped)
            manipulation->deleteAttribute(mappingPath, Bramlet::Notification::AnyDeletePoint);
        if (bound)
            manipulation->deleteAttribute(devicePath, Bramlet::Notification::AnyDeletePoint);
    }
    // The names are taken out together after the loop, so the list is updated at most once, and
    // not at all when no device matched.
    if (!released.isEmpty())
        Utilities::RemoveElementsFromAttributeList(availablePath, released,
                                                   Bramlet::Notification::AnyUpdatePoint);
}

// Called once for each connection object. A reconnect uses the same object, so calling this again
// would run each slot twice per signal. The connect data are copied into the lambdas for the log
// lines of the handlers.
void ConnectionManager::watchConnection(const ConnectionPtr &connection, const QVariant &deviceData)
{
    // Weak: the connection's own signal connections must not keep it alive.
    const std::weak_ptr<Connection> watched = connection;
    // A signal may still be queued when the last owner lets go of the connection; lock() then
    // gives null and the report is dropped.
    connect(connection.get(), &Connection::connectionEstablished, this,
            [this, watched, deviceData] {
                if (const ConnectionPtr current = watched.lock())
                    onDeviceConnected(deviceData, current->getId());
            });
    connect(connection.get(), &Connection::connectionClosed, this, [this, watched, deviceData] {
        const ConnectionPtr current = watched.lock();
        if (!current)
            return;
        // A close without a reason was none of the suite's: the screens name the remote host.
        const QVariant reason = current->closeReason().isValid()
                                    ? current->closeReason()
                                    : QVariant::fromValue(ClosedByRemoteHost);
        onDeviceDisconnected(deviceData, current->getId(), reason);
    });
    connect(connection.get(), &Connection::connectionFailed, this, [this, watched, deviceData] {
        if (const ConnectionPtr current = watched.lock())
            onConnectionFailed(deviceData, current->getId());
    });
}

// Stops at the first attribute that cannot be created and leaves the earlier ones in place;
// clearing them is up to the caller.
bool ConnectionManager::createConnectionSubtree(const ConnectionPtr &connection,
                                                const QVariant &deviceData)
{
    const auto appConfig = getAppConfig();
    if (!appConfig)
        return false;
    const auto manipulation = appConfig->getAttributesManipulationInterface();
    const QString connectionId = connection->getId();
    // The first entry is the shared pointer that connectionOf() reads back. As the watchers are
    // weak, the manager relies on it to keep the connection alive after connectToDevice() returns.
    // The last entry is the connect data as given, which a reconnect request reads as a URL.
    const QList<QPair<QString, QVariant>> attributes{
        {ConnectionInfo::ConnectionName, QVariant::fromValue(connection)},
        {ConnectionInfo::ClassName, m_deviceClass},
        {ConnectionInfo::SeriesName, m_series},
        {ConnectionInfo::UrlName, deviceData}};
    for (const auto &attribute : attributes) {
        if (!manipulation->createAttribute(connectionPath(connectionId, attribute.first),
                                           attribute.second, Bramlet::Notification::PostCreate,
                                           Bramlet::AppConfig::ReadWriteAccess))
            return false;
    }
    return true;
}

// Null without a repository or without a record, so callers have to test the result. The shared
// pointer keeps the connection alive while they use it, even if the record is deleted meanwhile.
ConnectionManager::ConnectionPtr ConnectionManager::connectionOf(const QString &connectionId) const
{
    const auto appConfig = ConfigurationAttributes::AppConfigOf(*this);
    if (!appConfig)
        return nullptr;
    const auto attribute = appConfig->getAttributesQueryInterface()->getAttribute(
        connectionPath(connectionId, ConnectionInfo::ConnectionName));
    return attribute ? attribute->getValue<ConnectionPtr>(nullptr) : nullptr;
}

QString ConnectionManager::classPath(const QString &name) const
{
    return getAttributePath(Shared::GuiContexts::Modules,
                            {QStringLiteral("classes"), m_deviceClass, m_series, name});
}

// Without a name this is the root of the connection's subtree, the path the delete calls use.
QString ConnectionManager::connectionPath(const QString &connectionId, const QString &name) const
{
    return ConnectionInfo::ConnectionPath(*this, connectionId, name);
}

} // namespace CommonDRELM::Connections
