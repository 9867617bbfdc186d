#include "RemoteBackendServer.h"

#include <Bramlet/AppConfig/Attributes/AttributeCreateTask.h>
#include <Bramlet/AppConfig/Backends/utils/RemoteBackendMessage.h>
#include <Bramlet/AppConfig/Backends/utils/RemoteInbox.h>
#include <Bramlet/AppConfig/Backends/utils/RemoteOutbox.h>
#include <Bramlet/AppConfig/utils/RepositoryProvider.h>
#include <Bramlet/Notification/Interfaces/NotificationHandleInterface.h>
#include <Bramlet/Notification/utils/NotificationProvider.h>

#include <Shared/Logging/Log.h>
#include <Shared/Synchronization/ScopedLock.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>
#include <QUuid>
#include <QWebSocketServer>

namespace Bramlet::AppConfig::Backends::utils {

namespace {

AppConfig::utils::RepositoryProvider *RemoteBackendServerRepository()
{
    return AppConfig::utils::RepositoryProvider::getInstance();
}

// A value of at least 1 MiB of bytes or text.
bool RemoteBackendServerIsLarge(const QVariant &value)
{
    const qint64 large = 1024 * 1024;
    if (value.userType() == QMetaType::QByteArray)
        return value.toByteArray().size() >= large;
    if (value.userType() == QMetaType::QString)
        return qint64(value.toString().size()) * 2 >= large;
    return false;
}

// A path a peer names below its root: plain elements only, so that it never leaves the root.
bool RemoteBackendServerIsPlainPath(const QString &path)
{
    const QStringList elements = RemoteBackendServerRepository()->getPathElementsFromPath(path);
    if (path.isEmpty() || elements.isEmpty())
        return false;
    for (const QString &element : elements) {
        if (element.isEmpty() || element == QLatin1String("..") || element.trimmed() != element)
            return false;
    }
    return RemoteBackendServerRepository()->getPathFromPathElements(elements) == path;
}

} // namespace

RemoteBackendServer::RemoteBackendServer(const QString &id, const int &port,
                                         const QHostAddress &host, const QString &token)
    : SharedLockable<RemoteBackendServer>()
    , AppConfigRepositoryEventThreadUser(this)
    , m_id(id)
    , m_port(port)
    , m_host(host)
    , m_token(token)
    , m_outbox(std::make_unique<RemoteOutbox>(this,
                                              [this](QWebSocket *socket) {
                                                  MODULE_LOG().warning()
                                                      << "RemoteBackendServer::sendText() id="
                                                      << m_id
                                                      << " closing a connection that does not read";
                                                  socket->abort();
                                              }))
    , m_inbox(std::make_unique<RemoteInbox>(this))
{
    connect(this, &RemoteBackendServer::initializationRequested, this,
            &RemoteBackendServer::onInitializationRequested);
    connect(this, &RemoteBackendServer::notificationMessageReady, this,
            &RemoteBackendServer::onNotificationMessageReady);
}

RemoteBackendServer::~RemoteBackendServer()
{
    onServerClosed();
    m_inbox.reset();
}

RemoteBackendServer::Ptr RemoteBackendServer::Create(const QString &id, const int &port,
                                                     const QHostAddress &host, const QString &token)
{
    return Ptr(new RemoteBackendServer(id, port, host, token),
               [](RemoteBackendServer *server) { server->deleteLater(); });
}

QString RemoteBackendServer::getId() const
{
    return m_id;
}

int RemoteBackendServer::listeningPort() const
{
    return m_listeningPort.loadAcquire();
}

void RemoteBackendServer::onInitializationRequested()
{
    if (m_server)
        return;
    m_server = new QWebSocketServer(QStringLiteral("drelm"), QWebSocketServer::NonSecureMode, this);
    m_server->setMaxPendingConnections(64);
    connect(m_server, &QWebSocketServer::newConnection, this,
            &RemoteBackendServer::onNewConnection);
    connect(m_server, &QWebSocketServer::closed, this, &RemoteBackendServer::onServerClosed);
    // A port outside the valid range (a URL without port) is refused rather than truncated.
    if (m_port < 0 || m_port > 65535) {
        MODULE_LOG().warning() << "RemoteBackendServer::onInitializationRequested() id=" << m_id
                               << " invalid port=" << m_port;
        return;
    }
    if (m_server->listen(m_host, quint16(m_port)))
        m_listeningPort.storeRelease(m_server->serverPort());
}

void RemoteBackendServer::onNewConnection()
{
    MODULE_LOG().debug() << "RemoteBackendServer::onNewConnection() id=" << m_id;
    QWebSocket *socket = m_server ? m_server->nextPendingConnection() : nullptr;
    if (!socket)
        return;
    socket->setMaxAllowedIncomingMessageSize(RemoteLimits::maxMessageSize());
    if (!m_token.isEmpty() &&
        QUrlQuery(socket->requestUrl()).queryItemValue(QStringLiteral("token")) != m_token) {
        MODULE_LOG().warning() << "RemoteBackendServer::onNewConnection() id=" << m_id
                               << " refused a connection without the shared token";
        socket->close(QWebSocketProtocol::CloseCodePolicyViolated);
        socket->deleteLater();
        return;
    }
    if (!m_outbox->add(socket)) {
        MODULE_LOG().warning() << "RemoteBackendServer::onNewConnection() id=" << m_id
                               << " refused a connection: the servers serve "
                               << RemoteOutbox::connections() << " peers already";
        socket->close(QWebSocketProtocol::CloseCodePolicyViolated);
        socket->deleteLater();
        return;
    }
    connect(socket, &QWebSocket::textMessageReceived, this,
            &RemoteBackendServer::onTextMessageReceived);
    connect(socket, &QWebSocket::disconnected, this, &RemoteBackendServer::onSocketDisconnected);
    Shared::Synchronization::ScopedLock lock(this);
    m_connections.insert(socket, Connection());
}

void RemoteBackendServer::onTextMessageReceived(QString text)
{
    auto *socket = qobject_cast<QWebSocket *>(sender());
    if (!socket)
        return;
    const QPointer<QWebSocket> guarded(socket);
    const bool queued = m_inbox->push(inboxKey(socket), text.size(), [this, guarded, text] {
        const RemoteBackendMessage message = RemoteBackendMessage::fromText(text);
        return std::function<void()>([this, guarded, message] { handleMessage(guarded, message); });
    });
    if (!queued) {
        MODULE_LOG().warning() << "RemoteBackendServer::onTextMessageReceived() id=" << m_id
                               << " closing a connection above the pending-bytes limit";
        socket->close(QWebSocketProtocol::CloseCodeTooMuchData);
    }
}

void RemoteBackendServer::handleMessage(const QPointer<QWebSocket> &socket,
                                        const RemoteBackendMessage &message)
{
    if (!message.isValid() || !socket || socket->state() != QAbstractSocket::ConnectedState)
        return;
    {
        Shared::Synchronization::ScopedLock lock(this);
        if (!m_connections.contains(socket.data()))
            return;
    }
    if (message.dataRefused)
        MODULE_LOG().warning() << "RemoteBackendServer::onTextMessageReceived() id=" << m_id
                               << " refused a value that does not decode command="
                               << message.command << " path=" << message.path;
    const int command = message.commandNumber();
    switch (command) {
    case RemoteBackendInit:
        handleInit(socket.data(), message);
        break;
    case RemoteBackendRead:
    case RemoteBackendWrite:
    case RemoteBackendRewrite:
        handleReadWrite(socket.data(), command, message.path, message.data);
        break;
    default:
        break;
    }
}

void RemoteBackendServer::handleInit(QWebSocket *socket, const RemoteBackendMessage &message)
{
    auto *repository = RemoteBackendServerRepository();
    const auto query = repository->getAttributesQueryInterface();
    const auto root = query ? query->getAttribute(message.path) : nullptr;
    if (!root)
        return;
    // The id becomes an element of a status path: only a plain name is taken. A client that
    // sends none gets one made here.
    QString clientId = message.data.toString();
    if (!message.dataRefused && clientId.isEmpty()) {
        clientId = QUuid::createUuid().toString();
    } else if (!IsPlainRemoteClientId(clientId)) {
        MODULE_LOG().warning() << "RemoteBackendServer::onTextMessageReceived() id=" << m_id
                               << " refused client id=" << clientId;
        socket->close(QWebSocketProtocol::CloseCodePolicyViolated);
        return;
    }

    const QString rootNodePath = root->getPath();
    Connection previous;
    {
        Shared::Synchronization::ScopedLock lock(this);
        const auto it = m_connections.find(socket);
        if (it == m_connections.end())
            return;
        previous = *it;
        it->root = root;
        it->rootPath = rootNodePath;
        it->clientId = clientId;
        it->handles.clear();
    }
    // Released outside the lock: a release waits for a running handler, which takes the lock.
    // A second "init" moves the connection to its new root; the old root's examiners go.
    previous.handles.clear();
    HandleList handles = registerExaminers(socket, rootNodePath);
    {
        Shared::Synchronization::ScopedLock lock(this);
        const auto it = m_connections.find(socket);
        if (it != m_connections.end() && it->rootPath == rootNodePath)
            std::swap(it->handles, handles);
    }
    handles.clear();

    QJsonObject snapshot;
    const QString requestPattern =
        repository->getPathFromPathElements({message.path, QStringLiteral("*")});
    for (const auto &attribute : query->queryAttributes(requestPattern)) {
        QVariant value;
        attribute->readValue(value, 0);
        // A node holds no value: null, which the peer takes for a node, not for a refused value.
        snapshot.insert(GetRelativePath(rootNodePath, attribute->getPath()),
                        value.isValid() ? QJsonValue(EncodeRemoteValue(value))
                                        : QJsonValue(QJsonValue::Null));
    }
    sendAnswer(socket,
               CreateRemoteBackendMessage(RemoteBackendInit, message.path,
                                          QVariant(QString::fromUtf8(QJsonDocument(snapshot).toJson(
                                              QJsonDocument::Compact)))));

    if (!previous.clientId.isEmpty() && previous.clientId != clientId)
        DeleteRemoteStatus(statusPath(previous.clientId));
    const QString status = statusPath(clientId);
    MODULE_LOG().debug() << "RemoteBackendServer::onTextMessageReceived() created status_path="
                         << status;
    WriteRemoteStatus(status, socket->peerAddress().toString());
}

RemoteBackendServer::HandleList RemoteBackendServer::registerExaminers(QWebSocket *socket,
                                                                       const QString &rootPath)
{
    auto *repository = RemoteBackendServerRepository();
    const QString pattern = repository->getPathFromPathElements({rootPath, QStringLiteral("*")});
    const auto notifications = repository->getNotificationProvider();
    const std::weak_ptr<RemoteBackendServer> weakThis = weak_from_this();
    const QPointer<QWebSocket> guarded(socket);
    HandleList handles;
    handles << notifications->registerCreateExaminer(
        pattern,
        [weakThis, guarded, rootPath](const QString &changed, const Notification::CreatePoint &,
                                      const bool &) {
            if (const auto server = weakThis.lock())
                server->onAttributeCreated(guarded, rootPath, changed);
        },
        Notification::PostCreate);
    handles << notifications->registerUpdateExaminer(
        pattern,
        [weakThis, guarded, rootPath](const QString &changed, const Notification::UpdatePoint &,
                                      const Notification::UpdateResult &result, const QVariant &,
                                      const QVariant &value) {
            // A refused write is reported too, with the value it did not store.
            if (result != Notification::UpdateSucceeded)
                return;
            if (const auto server = weakThis.lock())
                server->onAttributeUpdated(guarded, rootPath, changed, value);
        },
        Notification::PostUpdate);
    handles << notifications->registerDeleteExaminer(
        pattern,
        [weakThis, guarded, rootPath](const QString &changed, const Notification::DeletePoint &,
                                      const bool &) {
            if (const auto server = weakThis.lock())
                server->onAttributeDeleted(guarded, rootPath, changed);
        },
        Notification::PostDelete);
    return handles;
}

void RemoteBackendServer::handleReadWrite(QWebSocket *socket, int command, const QString &path,
                                          const QVariant &data)
{
    const QString root = rootPath(socket);
    if (root.isEmpty())
        return;
    auto *repository = RemoteBackendServerRepository();
    const auto query = repository->getAttributesQueryInterface();
    const auto manipulation = repository->getAttributesManipulationInterface();
    if (!query || !manipulation)
        return;
    const QString fullPath = repository->getPathFromPathElements({root, path});
    // A peer reaches only attributes that exist below its root: nothing is created for it.
    // A refusal is answered like a success, without data: the peer learns that the server
    // holds no value there.
    const int answer = command == RemoteBackendRead ? RemoteBackendRead : RemoteBackendWrite;
    const auto attribute =
        RemoteBackendServerIsPlainPath(path) ? query->getAttribute(fullPath) : nullptr;
    if (!attribute || attribute->getPath() != fullPath) {
        MODULE_LOG().warning() << "RemoteBackendServer::onTextMessageReceived() id=" << m_id
                               << " refused command=" << RemoteBackendCommandName(command)
                               << " of a path that is no attribute below the root path=" << path;
        sendAnswer(socket, CreateRemoteBackendMessage(answer, path, QVariant()));
        return;
    }
    QVariant value;
    if (command == RemoteBackendRead) {
        if (!query->readAttributeValue(fullPath, value, 0))
            value = QVariant();
        sendAnswer(socket, CreateRemoteBackendMessage(RemoteBackendRead, path, value));
        return;
    }
    if (command == RemoteBackendWrite)
        value = data;
    else
        query->readAttributeValue(fullPath, value, 0);
    // A value that did not decode is refused; the answer tells the peer what the server holds.
    // Waited for to its end: an earlier point reports success before the store is refused.
    const bool written = value.isValid() && manipulation->writeAttributeValue(
                                                fullPath, value, Notification::PostUpdate) ==
                                                Notification::UpdateSucceeded;
    if (!written) {
        value = QVariant();
        query->readAttributeValue(fullPath, value, 0);
    }
    sendAnswer(socket, CreateRemoteBackendMessage(answer, path, value));
}

bool RemoteBackendServer::servesRoot(const QPointer<QWebSocket> &socket,
                                     const QString &rootPath) const
{
    Shared::Synchronization::ScopedLock lock(this);
    const auto it = socket ? m_connections.constFind(socket.data()) : m_connections.cend();
    return it != m_connections.cend() && it->root && it->rootPath == rootPath;
}

QString RemoteBackendServer::rootPath(QWebSocket *socket) const
{
    Shared::Synchronization::ScopedLock lock(this);
    return m_connections.value(socket).rootPath;
}

void RemoteBackendServer::sendText(QWebSocket *socket, const QString &message, const QString &key)
{
    if (socket && !message.isEmpty())
        cutUnlessQueued(socket, m_outbox->send(socket, message, key));
}

void RemoteBackendServer::sendAnswer(QWebSocket *socket, const QString &message)
{
    if (socket && !message.isEmpty())
        cutUnlessQueued(socket, m_outbox->sendAnswer(socket, message));
}

void RemoteBackendServer::cutUnlessQueued(QWebSocket *socket, const bool queued)
{
    // A peer that does not read is cut off; it reconnects and starts with a new snapshot.
    if (!queued) {
        MODULE_LOG().warning() << "RemoteBackendServer::sendText() id=" << m_id
                               << " closing a connection above the pending-bytes limit";
        socket->abort();
    }
}

void RemoteBackendServer::onNotificationMessageReady(QPointer<QWebSocket> socket, QString message,
                                                     QString key)
{
    if (socket)
        sendText(socket.data(), message, key);
}

QString RemoteBackendServer::changeMessage(int command, const QString &rootPath,
                                           const QString &path, const QVariant &value)
{
    const bool update = command == RemoteBackendUpdate;
    QMutexLocker locker(&m_changeMutex);
    ChangeMessage &last = m_change;
    if (last.text.isEmpty() || last.command != command || last.rootPath != rootPath ||
        last.path != path || last.value.userType() != value.userType() || last.value != value) {
        // A large value that the attribute no longer holds is not sent as an update: the change
        // that replaced it (or the deletion) is reported too, and every peer would otherwise hold a
        // copy of each. Asked here, as the handlers that waited for another build may be late.
        if (update && RemoteBackendServerIsLarge(value)) {
            QVariant current;
            const auto query = RemoteBackendServerRepository()->getAttributesQueryInterface();
            if (!query || !query->readAttributeValue(path, current, 0) ||
                current.userType() != value.userType() || current != value)
                return QString();
        }
        last = ChangeMessage();
        last.command = command;
        last.rootPath = rootPath;
        last.path = path;
        last.value = value;
        last.text = CreateRemoteBackendMessage(command, GetRelativePath(rootPath, path), value);
        Shared::Synchronization::ScopedLock lock(this);
        for (const Connection &connection : qAsConst(m_connections))
            last.peers += connection.root && connection.rootPath == rootPath ? 1 : 0;
    }
    const QString text = last.text;
    // Once every peer of the root took it, the text and its value are the peers' alone.
    if (--last.peers <= 0)
        last = ChangeMessage();
    return text;
}

void RemoteBackendServer::onAttributeCreated(const QPointer<QWebSocket> &socket,
                                             const QString &rootPath, const QString &path)
{
    if (!servesRoot(socket, rootPath))
        return;
    QVariant value;
    if (const auto query = RemoteBackendServerRepository()->getAttributesQueryInterface())
        query->readAttributeValue(path, value, 0);
    Q_EMIT notificationMessageReady(socket,
                                    changeMessage(RemoteBackendCreate, rootPath, path, value));
}

void RemoteBackendServer::onAttributeUpdated(const QPointer<QWebSocket> &socket,
                                             const QString &rootPath, const QString &path,
                                             const QVariant &value)
{
    if (!servesRoot(socket, rootPath))
        return;
    const QString message = changeMessage(RemoteBackendUpdate, rootPath, path, value);
    if (!message.isEmpty())
        Q_EMIT notificationMessageReady(socket, message, QStringLiteral("update:") + path);
}

void RemoteBackendServer::onAttributeDeleted(const QPointer<QWebSocket> &socket,
                                             const QString &rootPath, const QString &path)
{
    if (!servesRoot(socket, rootPath))
        return;
    Q_EMIT notificationMessageReady(
        socket, CreateRemoteBackendMessage(RemoteBackendDelete, GetRelativePath(rootPath, path),
                                           QVariant()));
}

void RemoteBackendServer::onSocketDisconnected()
{
    MODULE_LOG().debug() << "RemoteBackendServer::onSocketDisconnected() id=" << m_id;
    auto *socket = qobject_cast<QWebSocket *>(sender());
    if (!socket)
        return;
    Connection gone;
    {
        Shared::Synchronization::ScopedLock lock(this);
        gone = m_connections.take(socket);
    }
    // The handles go here, outside the lock (see handleInit).
    gone.handles.clear();
    m_inbox->remove(inboxKey(socket));
    m_outbox->remove(socket);
    socket->deleteLater();
    if (gone.clientId.isEmpty())
        return;
    const QString status = statusPath(gone.clientId);
    MODULE_LOG().debug() << "RemoteBackendServer::onSocketDisconnected() status_path=" << status;
    DeleteRemoteStatus(status);
}

void RemoteBackendServer::onServerClosed()
{
    DeleteRemoteStatus(RemoteBackendServerRepository()->getPathFromPathElements(
        {QStringLiteral("appconfig"), QStringLiteral("backends"),
         QStringLiteral("remote_server")}));
    QHash<QWebSocket *, Connection> connections;
    {
        Shared::Synchronization::ScopedLock lock(this);
        connections.swap(m_connections);
    }
    for (auto it = connections.begin(); it != connections.end(); ++it) {
        QWebSocket *socket = it.key();
        it->handles.clear();
        m_inbox->remove(inboxKey(socket));
        m_outbox->remove(socket);
        socket->disconnect(this);
        socket->close(QWebSocketProtocol::CloseCodeNormal, QString());
        socket->deleteLater();
    }
}

QString RemoteBackendServer::inboxKey(const QWebSocket *socket)
{
    return QString::number(quintptr(socket), 16);
}

QString RemoteBackendServer::statusPath(const QString &clientId)
{
    return RemoteBackendServerRepository()->getPathFromPathElements(
        {QStringLiteral("appconfig"), QStringLiteral("backends"), QStringLiteral("remote_server"),
         clientId});
}

} // namespace Bramlet::AppConfig::Backends::utils
