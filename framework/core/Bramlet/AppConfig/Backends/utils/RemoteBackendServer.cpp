#include "RemoteBackendServer.h"

#include <Bramlet/AppConfig/Attributes/AttributeCreateTask.h>
#include <Bramlet/AppConfig/Backends/utils/RemoteBackendMessage.h>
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

} // namespace

RemoteBackendServer::RemoteBackendServer(const QString &id, const int &port,
                                         const QHostAddress &host, const QString &token)
    : SharedLockable<RemoteBackendServer>()
    , AppConfigRepositoryEventThreadUser(this)
    , m_id(id)
    , m_port(port)
    , m_host(host)
    , m_token(token)
{
    qRegisterMetaType<QPointer<QWebSocket>>();
    connect(this, &RemoteBackendServer::initializationRequested, this,
            &RemoteBackendServer::onInitializationRequested);
    connect(this, &RemoteBackendServer::notificationMessageReady, this,
            &RemoteBackendServer::onNotificationMessageReady);
}

RemoteBackendServer::~RemoteBackendServer()
{
    onServerClosed();
    Shared::Synchronization::ScopedLock lock(this);
    m_handles.clear();
    m_clientIds.clear();
    m_roots.clear();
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
    Shared::Synchronization::ScopedLock lock(this);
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
    Shared::Synchronization::ScopedLock lock(this);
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
    connect(socket, &QWebSocket::textMessageReceived, this,
            &RemoteBackendServer::onTextMessageReceived);
    connect(socket, &QWebSocket::disconnected, this, &RemoteBackendServer::onSocketDisconnected);
    m_roots.insert(socket, nullptr);
}

void RemoteBackendServer::onTextMessageReceived(QString text)
{
    auto *socket = qobject_cast<QWebSocket *>(sender());
    if (!socket)
        return;
    const RemoteBackendMessage message = RemoteBackendMessage::fromText(text);
    if (!message.isValid())
        return;
    if (message.dataRefused)
        MODULE_LOG().warning() << "RemoteBackendServer::onTextMessageReceived() id=" << m_id
                               << " refused a value that does not decode command="
                               << message.command << " path=" << message.path;
    Shared::Synchronization::ScopedLock lock(this);
    const int command = message.commandNumber();
    switch (command) {
    case RemoteBackendInit:
        handleInit(socket, message.path, message.data, message.dataRefused);
        break;
    case RemoteBackendRead:
    case RemoteBackendWrite:
    case RemoteBackendRewrite:
        handleReadWrite(socket, command, message.path, message.data);
        break;
    default:
        break;
    }
}

void RemoteBackendServer::handleInit(QWebSocket *socket, const QString &path, const QVariant &data,
                                     bool dataRefused)
{
    auto *repository = RemoteBackendServerRepository();
    const auto query = repository->getAttributesQueryInterface();
    const auto root = query ? query->getAttribute(path) : nullptr;
    if (!root)
        return;
    // The id becomes an element of a status path: only a plain name is taken. A client that
    // sends none gets one made here.
    QString clientId = data.toString();
    if (!dataRefused && clientId.isEmpty()) {
        clientId = QUuid::createUuid().toString();
    } else if (!IsPlainRemoteClientId(clientId)) {
        MODULE_LOG().warning() << "RemoteBackendServer::onTextMessageReceived() id=" << m_id
                               << " refused client id=" << clientId;
        socket->close(QWebSocketProtocol::CloseCodePolicyViolated);
        return;
    }
    m_roots.insert(socket, root);
    // A second "init" moves the connection to its new root: the examiners of the old root
    // would report its changes with paths taken relative to the new one.
    m_handles.remove(socket);

    const QString rootNodePath = root->getPath();
    const QString pattern =
        repository->getPathFromPathElements({rootNodePath, QStringLiteral("*")});
    const auto notifications = repository->getNotificationProvider();
    const std::weak_ptr<RemoteBackendServer> weakThis = weak_from_this();
    const QPointer<QWebSocket> guarded(socket);
    HandleList &handles = m_handles[socket];
    handles << notifications->registerCreateExaminer(
        pattern,
        [weakThis, guarded](const QString &changed, const Notification::CreatePoint &,
                            const bool &) {
            if (const auto server = weakThis.lock())
                server->onAttributeCreated(guarded, changed);
        },
        Notification::PostCreate);
    handles << notifications->registerUpdateExaminer(
        pattern,
        [weakThis, guarded](const QString &changed, const Notification::UpdatePoint &,
                            const Notification::UpdateResult &, const QVariant &,
                            const QVariant &value) {
            if (const auto server = weakThis.lock())
                server->onAttributeUpdated(guarded, changed, value);
        },
        Notification::PostUpdate);
    handles << notifications->registerDeleteExaminer(
        pattern,
        [weakThis, guarded](const QString &changed, const Notification::DeletePoint &,
                            const bool &) {
            if (const auto server = weakThis.lock())
                server->onAttributeDeleted(guarded, changed);
        },
        Notification::PostDelete);

    QJsonObject snapshot;
    const QString requestPattern = repository->getPathFromPathElements({path, QStringLiteral("*")});
    for (const auto &attribute : query->queryAttributes(requestPattern)) {
        QVariant value;
        attribute->readValue(value, 0);
        snapshot.insert(GetRelativePath(rootNodePath, attribute->getPath()),
                        EncodeRemoteValue(value));
    }
    sendText(socket,
             CreateRemoteBackendMessage(RemoteBackendInit, path,
                                        QVariant(QString::fromUtf8(QJsonDocument(snapshot).toJson(
                                            QJsonDocument::Compact)))));

    const QString earlierId = m_clientIds.value(socket);
    if (!earlierId.isEmpty() && earlierId != clientId)
        DeleteRemoteStatus(statusPath(earlierId));
    m_clientIds.insert(socket, clientId);
    const QString status = statusPath(clientId);
    MODULE_LOG().debug() << "RemoteBackendServer::onTextMessageReceived() created status_path="
                         << status;
    WriteRemoteStatus(status, socket->peerAddress().toString());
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
    QVariant value;
    if (command == RemoteBackendRead) {
        if (query->readAttributeValue(fullPath, value, 0))
            sendText(socket, CreateRemoteBackendMessage(RemoteBackendRead, path, value));
        return;
    }
    if (command == RemoteBackendWrite)
        value = data;
    else
        query->readAttributeValue(fullPath, value, 0);
    // A value that did not decode is refused; the answer tells the peer what the server holds.
    const bool written = value.isValid() && manipulation->writeAttributeValue(
                                                fullPath, value, Notification::AnyUpdatePoint) ==
                                                Notification::UpdateSucceeded;
    if (!written) {
        value = QVariant();
        query->readAttributeValue(fullPath, value, 0);
    }
    sendText(socket, CreateRemoteBackendMessage(RemoteBackendWrite, path, value));
}

QString RemoteBackendServer::rootPath(QWebSocket *socket) const
{
    const auto root = m_roots.value(socket);
    return root ? root->getPath() : QString();
}

void RemoteBackendServer::sendText(QWebSocket *socket, const QString &message)
{
    if (!socket || message.isEmpty())
        return;
    // A peer that does not read is cut off; it reconnects and starts with a new snapshot.
    if (quint64(socket->bytesToWrite()) > RemoteLimits::maxPendingBytes()) {
        MODULE_LOG().warning() << "RemoteBackendServer::sendText() id=" << m_id
                               << " closing a connection above the pending-bytes limit";
        socket->abort();
        return;
    }
    socket->sendTextMessage(message);
}

void RemoteBackendServer::onNotificationMessageReady(QPointer<QWebSocket> socket, QString message)
{
    if (socket)
        sendText(socket.data(), message);
}

void RemoteBackendServer::onAttributeCreated(const QPointer<QWebSocket> &socket,
                                             const QString &path)
{
    Shared::Synchronization::ScopedLock lock(this);
    const QString root = socket ? rootPath(socket.data()) : QString();
    if (root.isEmpty())
        return;
    QVariant value;
    if (const auto query = RemoteBackendServerRepository()->getAttributesQueryInterface())
        query->readAttributeValue(path, value, 0);
    Q_EMIT notificationMessageReady(
        socket,
        CreateRemoteBackendMessage(RemoteBackendCreate, GetRelativePath(root, path), value));
}

void RemoteBackendServer::onAttributeUpdated(const QPointer<QWebSocket> &socket,
                                             const QString &path, const QVariant &value)
{
    Shared::Synchronization::ScopedLock lock(this);
    const QString root = socket ? rootPath(socket.data()) : QString();
    if (root.isEmpty())
        return;
    Q_EMIT notificationMessageReady(
        socket,
        CreateRemoteBackendMessage(RemoteBackendUpdate, GetRelativePath(root, path), value));
}

void RemoteBackendServer::onAttributeDeleted(const QPointer<QWebSocket> &socket,
                                             const QString &path)
{
    Shared::Synchronization::ScopedLock lock(this);
    const QString root = socket ? rootPath(socket.data()) : QString();
    if (root.isEmpty())
        return;
    Q_EMIT notificationMessageReady(
        socket,
        CreateRemoteBackendMessage(RemoteBackendDelete, GetRelativePath(root, path), QVariant()));
}

void RemoteBackendServer::onSocketDisconnected()
{
    MODULE_LOG().debug() << "RemoteBackendServer::onSocketDisconnected() id=" << m_id;
    Shared::Synchronization::ScopedLock lock(this);
    auto *socket = qobject_cast<QWebSocket *>(sender());
    if (!socket)
        return;
    const QString clientId = m_clientIds.take(socket);
    m_roots.remove(socket);
    m_handles.remove(socket);
    socket->deleteLater();
    if (clientId.isEmpty())
        return;
    const QString status = statusPath(clientId);
    MODULE_LOG().debug() << "RemoteBackendServer::onSocketDisconnected() status_path=" << status;
    DeleteRemoteStatus(status);
}

void RemoteBackendServer::onServerClosed()
{
    Shared::Synchronization::ScopedLock lock(this);
    DeleteRemoteStatus(RemoteBackendServerRepository()->getPathFromPathElements(
        {QStringLiteral("appconfig"), QStringLiteral("backends"),
         QStringLiteral("remote_server")}));
    const auto sockets = m_roots.keys();
    m_roots.clear();
    m_handles.clear();
    m_clientIds.clear();
    for (QWebSocket *socket : sockets) {
        socket->disconnect(this);
        socket->close(QWebSocketProtocol::CloseCodeNormal, QString());
        socket->deleteLater();
    }
}

QString RemoteBackendServer::statusPath(const QString &clientId)
{
    return RemoteBackendServerRepository()->getPathFromPathElements(
        {QStringLiteral("appconfig"), QStringLiteral("backends"), QStringLiteral("remote_server"),
         clientId});
}

} // namespace Bramlet::AppConfig::Backends::utils
