/*
 * Keeps a local copy of a remote subtree in step with its server over a WebSocket. A request to
 * initialise opens the socket, the connected socket sends init, and the snapshot that answers it
 * goes either to the stored callback or into the cache and the repository. Later messages change
 * the cache first and the repository second, while local reads are answered from the cache and
 * local writes go out as messages. One recursive lock guards the cache, the callback with its
 * flags and the marks on server writes; it is released before this code writes to the repository.
 */
#include "RemoteBackendClient.h"

#include <Bramlet/AppConfig/Attributes/AttributeCreateTask.h>
#include <Bramlet/AppConfig/Backends/RemoteBackendToAttributeMapper.h>
#include <Bramlet/AppConfig/Backends/utils/RemoteBackendMessage.h>
#include <Bramlet/AppConfig/utils/RepositoryProvider.h>
#include <Bramlet/Notification/Interfaces/NotificationHandleInterface.h>
#include <Bramlet/Notification/utils/NotificationProvider.h>

#include <Shared/Helpers/Helpers.h>
#include <Shared/Hierarchy/HierarchyNode.h>
#include <Shared/Logging/Log.h>

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QUrlQuery>
#include <QWebSocket>

namespace Bramlet::AppConfig::Backends::utils {

namespace {

AppConfig::utils::RepositoryProvider *RemoteBackendClientRepository()
{
    return AppConfig::utils::RepositoryProvider::getInstance();
}

} // namespace

// The id comes from the URL's query first, because the control attribute's path is built from it
// here, before a connection exists.
RemoteBackendClient::RemoteBackendClient(
    const std::shared_ptr<Shared::Hierarchy::HierarchyNode> &backendNode, const QUrl &url)
    : QObject(nullptr)
    , AppConfigRepositoryEventThreadUser(this)
    , m_backendNode(backendNode)
    , m_url(url)
    , m_id(QUrlQuery(url).queryItemValue(QStringLiteral("id")))
{
    auto *repository = RemoteBackendClientRepository();
    const QString control = clientPath(QStringLiteral("control"));
    repository->getAttributesManipulationInterface()->createAttribute(
        control, QVariant(), Notification::AnyCreatePoint, ReadWriteAccess);
    // The examiner may be called after the client is gone, so the lambda holds a guarded pointer
    // instead of this.
    QPointer<RemoteBackendClient> guarded(this);
    m_controlHandle = repository->getNotificationProvider()->registerUpdateExaminer(
        control,
        [guarded](const QString &, const Notification::UpdatePoint &,
                  const Notification::UpdateResult &, const QVariant &, const QVariant &value) {
            if (!guarded)
                return;
            const QString command = value.toString();
            if (command == QLatin1String("close")) {
                Q_EMIT guarded->requestedClose();
            } else if (command == QLatin1String("connect")) {
                {
                    // A manual connect forgets the callback and the drop flag, so that the next
                    // snapshot takes the merging branch of applySnapshot(). The lock ends before
                    // the signal, whose slot takes it again.
                    QMutexLocker locker(&guarded->m_lock);
                    guarded->m_callback = nullptr;
                    guarded->m_initialising = false;
                    guarded->m_dropSnapshot = false;
                }
                Q_EMIT guarded->initializationRequested();
            }
        },
        Notification::PostUpdate);
    // Going through a signal lets initialize() be called from another thread: Qt then queues the
    // slot into the thread the client lives in, where the socket is made and used.
    connect(this, &RemoteBackendClient::initializationRequested, this,
            &RemoteBackendClient::onInitializationRequested);
}

RemoteBackendClient::~RemoteBackendClient()
{
    if (m_controlHandle)
        m_controlHandle->invalidate();
}

RemoteBackendClient::Ptr
RemoteBackendClient::Create(const std::shared_ptr<Shared::Hierarchy::HierarchyNode> &backendNode,
                            const QUrl &url)
{
    // The shared pointer's last release may happen in a foreign thread. deleteLater() leaves the
    // destruction, and that of the child socket, to the client's event loop.
    return Ptr(new RemoteBackendClient(backendNode, url),
               [](RemoteBackendClient *client) { client->deleteLater(); });
}

// Returns at once with whether the callback can be called, not whether the connection succeeds.
// The outcome reaches the callback later: the values of the snapshot, or an empty map when the
// connection ends first.
bool RemoteBackendClient::initialize(const InitializationCallback &callback)
{
    bool callable = false;
    {
        QMutexLocker locker(&m_lock);
        m_callback = callback;
        m_initialising = true;
        callable = bool(m_callback);
    }
    Q_EMIT initializationRequested();
    return callable;
}

void RemoteBackendClient::withdrawInitialization()
{
    // Waits for a callback that is running, since callbacks are called with this lock held. The
    // drop flag is set just when a snapshot is still awaited: after one has arrived,
    // m_initialising is false and a later snapshot is merged as usual.
    QMutexLocker locker(&m_lock);
    m_dropSnapshot = m_initialising;
    m_callback = nullptr;
    m_initialising = false;
}

// Does not wait for the server. A path missing from the cache yields an invalid value now and
// sends a read request; the answer arrives through applyValue(), which fills the cache and writes
// the repository.
QVariant RemoteBackendClient::readValue(const QString &relativePath)
{
    {
        QMutexLocker locker(&m_lock);
        if (m_cache.contains(relativePath))
            return m_cache.value(relativePath);
    }
    Q_EMIT messageRequest(CreateRemoteBackendMessage(RemoteBackendRead, relativePath, QVariant()));
    return QVariant();
}

bool RemoteBackendClient::writeValue(const QString &relativePath, const QVariant &value)
{
    QMutexLocker locker(&m_lock);
    // The mirror taking a value of the server: sending it back would revert a newer one.
    if (const auto it = m_serverWrites.find(relativePath); it != m_serverWrites.end()) {
        // Takes the first mark with an equal value and removes just that one, so two server writes
        // of the same value absorb two writes of the mirror.
        for (int i = 0; i < it->size(); ++i) {
            if (it->at(i).second == value) {
                it->removeAt(i);
                if (it->isEmpty())
                    m_serverWrites.erase(it);
                return true;
            }
        }
    }
    // The cache already holds this value, so no data is sent, just a rewrite request for the path.
    if (m_cache.value(relativePath) == value) {
        Q_EMIT messageRequest(
            CreateRemoteBackendMessage(RemoteBackendRewrite, relativePath, QVariant()));
        return true;
    }
    // A value the server would refuse fails here, where the writer sees it.
    const QString message =
        IsPlainRemoteValue(value)
            ? CreateRemoteBackendMessage(RemoteBackendWrite, relativePath, value)
            : QString();
    if (message.isEmpty() || quint64(message.size()) > RemoteLimits::maxMessageSize()) {
        MODULE_LOG().warning() << "RemoteBackendClient::writeValue() refused a value the server "
                                  "does not take path="
                               << relativePath << " type=" << value.typeName();
        return false;
    }
    // The cache takes the value before the server has answered. If the server refuses it, the
    // answer without data removes the entry again in onTextMessageReceived().
    m_cache.insert(relativePath, value);
    Q_EMIT messageRequest(message);
    return true;
}

QUrl RemoteBackendClient::getUrl() const
{
    return m_url;
}

void RemoteBackendClient::onInitializationRequested()
{
    MODULE_LOG().debug() << "RemoteBackendClient::onInitializationRequested() id="
                         << m_url.toString();
    {
        QMutexLocker locker(&m_lock);
        // Socket and connections are made once; a later connect reuses them, as connecting again
        // would deliver each message twice. Until this has run, messageRequest has no receiver
        // here and its messages are lost.
        if (!m_socket) {
            connect(this, &RemoteBackendClient::messageRequest, this,
                    &RemoteBackendClient::onMessageRequestReceived);
            m_socket = new QWebSocket(QString(), QWebSocketProtocol::Version13, this);
            // The limit is read when the socket is made. A later change of it affects the checks
            // on writing and decoding, but not this socket.
            m_socket->setMaxAllowedIncomingMessageSize(RemoteLimits::maxMessageSize());
            connect(m_socket, &QWebSocket::textMessageReceived, this,
                    &RemoteBackendClient::onTextMessageReceived);
            connect(m_socket, &QWebSocket::connected, this, &RemoteBackendClient::onConnected);
            connect(m_socket, &QWebSocket::disconnected, this,
                    &RemoteBackendClient::onDisconnected);
            connect(m_socket, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), this,
                    &RemoteBackendClient::onDisconnected);
            QWebSocket *socket = m_socket;
            // The socket is the context object, so the lambda runs in the socket's thread and is
            // disconnected when the socket is destroyed.
            connect(this, &RemoteBackendClient::requestedClose, socket,
                    [socket] { socket->close(QWebSocketProtocol::CloseCodeNormal, QString()); });
        }
    }
    m_socket->open(m_url);
}

void RemoteBackendClient::onConnected()
{
    MODULE_LOG().debug() << "RemoteBackendClient::onConnected() id=" << m_url.toString();
    QString root;
    QString id;
    {
        QMutexLocker locker(&m_lock);
        // The URL's path item names the subtree asked of the server and its id item names this
        // client. With "path=a.b&id=c1" the init message has the path a.b and the data c1, and the
        // status is written below c1.
        const QUrlQuery query(m_url);
        if (!query.isEmpty()) {
            root = query.queryItemValue(QStringLiteral("path"));
            if (query.hasQueryItem(QStringLiteral("id")))
                m_id = query.queryItemValue(QStringLiteral("id"));
        }
        id = m_id;
    }
    WriteRemoteStatus(clientPath(QStringLiteral("status")), QStringLiteral("established"));
    Q_EMIT messageRequest(CreateRemoteBackendMessage(RemoteBackendInit, root, QVariant(id)));
}

void RemoteBackendClient::onDisconnected()
{
    MODULE_LOG().debug() << "RemoteBackendClient::onDisconnected() id=" << m_url.toString();
    {
        // The callback runs under the lock, so that a withdrawn one is never called; the
        // repository is written after it is released (see DESIGN.md).
        QMutexLocker locker(&m_lock);
        // Reached when the connection ends before the snapshot has come: the callback gets an
        // empty map. A failed connection can report both an error and a disconnect, and both lead
        // here, so the flag is cleared first and the second pass does not call the callback again.
        if (m_initialising) {
            m_initialising = false;
            if (m_callback)
                m_callback(ValueMap());
        }
    }
    if (m_socket && m_socket->error() != QAbstractSocket::UnknownSocketError)
        MODULE_LOG().debug() << "RemoteBackendClient::onDisconnected() error: "
                             << m_socket->errorString();
    WriteRemoteStatus(clientPath(QStringLiteral("status")), QStringLiteral("disconnected"));
}

void RemoteBackendClient::onTextMessageReceived(QString text)
{
    const RemoteBackendMessage message = RemoteBackendMessage::fromText(text);
    if (!message.isValid())
        return;
    // Data that was sent but could not be decoded is not the same as an answer without data, which
    // the switch below treats as the server's refusal. The cache stays as it was.
    if (message.dataRefused) {
        MODULE_LOG().warning() << "RemoteBackendClient::onTextMessageReceived() refused a value "
                                  "that does not decode command="
                               << message.command << " path=" << message.path;
        return;
    }
    const auto manipulation = RemoteBackendClientRepository()->getAttributesManipulationInterface();
    if (!manipulation)
        return;
    switch (message.commandNumber()) {
    case RemoteBackendInit:
        applySnapshot(message.data.toString());
        break;
    case RemoteBackendRead:
    case RemoteBackendWrite:
        // An answer without data: the server holds no value there and refused the request.
        if (!message.data.isValid()) {
            MODULE_LOG().warning() << "RemoteBackendClient::onTextMessageReceived() the server "
                                      "refused command="
                                   << message.command << " path=" << message.path;
            // Forgetting the entry makes the next readValue() ask the server instead of returning
            // a value it did not accept.
            QMutexLocker locker(&m_lock);
            m_cache.remove(message.path);
            break;
        }
        applyValue(message.path, message.data);
        break;
    case RemoteBackendUpdate:
        applyValue(message.path, message.data);
        break;
    case RemoteBackendCreate: {
        // The braces end the lock before the repository call below, whose examiners may call back
        // into this client.
        QMutexLocker locker(&m_lock);
        m_cache.insert(message.path, message.data);
    }
        if (const QString path = localPath(message.path); !path.isEmpty())
            manipulation->createAttribute(path, message.data, Notification::AnyCreatePoint,
                                          ReadWriteAccess);
        break;
    case RemoteBackendDelete: {
        QMutexLocker locker(&m_lock);
        m_cache.remove(message.path);
    }
        if (const QString path = localPath(message.path); !path.isEmpty())
            manipulation->deleteAttribute(path, Notification::AnyDeletePoint);
        break;
    case RemoteBackendRewrite: {
        QVariant value;
        {
            QMutexLocker locker(&m_lock);
            // The cached value is written out again directly. applyValue() would compare it with
            // the cache, find it equal and write nothing.
            value = m_cache.value(message.path);
        }
        writeServerValue(message.path, value);
    } break;
    default:
        break;
    }
}

// Ends in one of three ways: the snapshot is dropped after a withdrawal, handed to the stored
// callback, or merged into the cache and the repository. Only the merge goes on to create and
// delete attributes.
void RemoteBackendClient::applySnapshot(const QString &snapshotText)
{
    const QJsonObject snapshot =
        Shared::ParseJsonRefusingRepeatedNames(snapshotText.toUtf8()).object();
    // Decoded outside the lock; a value that does not decode is left out of the mirror. A node
    // (null) is made with the attributes below it.
    ValueMap values;
    for (auto it = snapshot.begin(); it != snapshot.end(); ++it) {
        if (it.value().isNull())
            continue;
        const QVariant value = DecodeRemoteValue(it.value().toString());
        if (value.isValid())
            values.insert(it.key(), value);
        else
            MODULE_LOG().warning() << "RemoteBackendClient::onTextMessageReceived() refused a "
                                      "value that does not decode command=init path="
                                   << it.key();
    }
    QStringList added;
    QStringList removed;
    {
        QMutexLocker locker(&m_lock);
        // The flag is used up by one snapshot, so that the next one is processed normally.
        if (m_dropSnapshot) {
            m_dropSnapshot = false;
            return;
        }
        if (m_callback) {
            // With a callback stored, the snapshot replaces the cache whole. The callback is
            // called for the awaited snapshot alone, under the lock, so that
            // withdrawInitialization() cannot return while it runs.
            m_cache = values;
            if (m_initialising) {
                m_initialising = false;
                m_callback(m_cache);
            }
            return;
        }
        // Just the keys that the cache lacks are taken; cached keys keep their values. With a
        // cache of a and b and a snapshot of b and c, c is added, a is removed and b is left
        // alone.
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            if (!m_cache.contains(it.key())) {
                m_cache.insert(it.key(), it.value());
                added << it.key();
            }
        }
        // keys() returns a separate list, so removing entries does not disturb the loop. The test
        // uses the raw snapshot, not the decoded values: a key whose value did not decode still
        // exists on the server and keeps its cached entry.
        for (const QString &key : m_cache.keys()) {
            if (!snapshot.contains(key)) {
                m_cache.remove(key);
                removed << key;
            }
        }
    }
    const auto manipulation = RemoteBackendClientRepository()->getAttributesManipulationInterface();
    if (!manipulation)
        return;
    // The new attributes' details get a shared pointer to this client, by way of which their
    // mapper reaches the server.
    const Ptr self = getSharedFromThis();
    for (const QString &key : added) {
        QVariant value;
        {
            // The lock was released after the merge, so the entry is read anew: a message or a
            // local write may have changed it since.
            QMutexLocker locker(&m_lock);
            value = m_cache.value(key);
        }
        const QString path = localPath(key);
        // An empty path means that the backend's node is gone, so the remaining keys have no place
        // either.
        if (path.isEmpty())
            return;
        const auto details = CreateRemoteAttributeDetails(value, key, self);
        manipulation->createCustomAttribute(path, details.value,
                                            std::make_shared<ClientAttributeMapper>(details),
                                            Notification::AnyCreatePoint, ReadWriteAccess);
    }
    for (const QString &key : removed) {
        if (const QString path = localPath(key); !path.isEmpty())
            manipulation->deleteAttribute(path, Notification::AnyDeletePoint);
    }
}

// Stops when the cache already holds the value, which ends the echo of a local write: writeValue()
// caches 5 and sends it, the server answers with 5, and nothing is written again.
void RemoteBackendClient::applyValue(const QString &relativePath, const QVariant &value)
{
    {
        QMutexLocker locker(&m_lock);
        if (m_cache.value(relativePath) == value)
            return;
        m_cache.insert(relativePath, value);
    }
    QString debugText;
    QDebug(&debugText).nospace() << value;
    MODULE_LOG().log() << "RemoteBackendClient::onTextMessageReceived() path="
                       << localPath(relativePath) << " data=" << debugText;
    writeServerValue(relativePath, value);
}

// Marks the value, writes it to the repository and then removes the mark. If the write comes back
// through writeValue() in between, the mark makes it return true without sending anything.
void RemoteBackendClient::writeServerValue(const QString &relativePath, const QVariant &value)
{
    const QString path = localPath(relativePath);
    const auto manipulation = RemoteBackendClientRepository()->getAttributesManipulationInterface();
    if (path.isEmpty() || !manipulation)
        return;
    quint64 number = 0;
    {
        QMutexLocker locker(&m_lock);
        // The number tells equal values apart. Of two writes of 5 numbered 7 and 8, writeValue()
        // may use up either mark by its value, but the cleanup below removes just its own.
        number = ++m_serverWriteCount;
        m_serverWrites[relativePath].append({number, value});
    }
    // Waits until the mirror has taken the value, so that its mark is used or dropped here.
    manipulation->writeAttributeValue(path, value, Notification::PostUpdate);
    // The lock is not held during the write, so the marks must be looked up again: writeValue()
    // may have removed this one, or the whole entry. A mark left behind would swallow a later
    // local write of the same value.
    QMutexLocker locker(&m_lock);
    const auto it = m_serverWrites.find(relativePath);
    if (it == m_serverWrites.end())
        return;
    for (int i = 0; i < it->size(); ++i) {
        if (it->at(i).first == number) {
            it->removeAt(i);
            break;
        }
    }
    if (it->isEmpty())
        m_serverWrites.erase(it);
}

void RemoteBackendClient::onMessageRequestReceived(QString message)
{
    // CreateRemoteBackendMessage() returns an empty text for an unknown command number; such a
    // text is not sent.
    if (m_socket && !message.isEmpty())
        m_socket->sendTextMessage(message);
}

QString RemoteBackendClient::localPath(const QString &relativePath) const
{
    // Once the backend is gone, no path: nothing is mirrored any more.
    const auto backend = m_backendNode.lock();
    return backend ? Attributes::AppendToPath(backend->getNodePath(), relativePath) : QString();
}

QString RemoteBackendClient::clientPath(const QString &leaf) const
{
    QString id;
    {
        // The id is copied under the lock because onConnected() may replace it.
        QMutexLocker locker(&m_lock);
        id = m_id;
    }
    return RemoteBackendClientRepository()->getPathFromPathElements(
        {QStringLiteral("appconfig"), QStringLiteral("backends"), QStringLiteral("remote_clients"),
         id, leaf});
}

} // namespace Bramlet::AppConfig::Backends::utils
