/*
 * Serves one storage to WebSocket peers: it applies their requests to the data repository and
 * sends them the storage's changes. A frame passes through receive(), the inbox, decode() and
 * handleMessage() to a handler; answers and broadcasts leave as signals that writeMessage() turns
 * into outbox writes. The storage callbacks update the inherited cache and then broadcast, passing
 * over the peer whose request caused the change. m_mutex guards the connection table and is taken
 * before the inherited m_cacheMutex, not after it. A peer has to send an init before it can change
 * entries or receive broadcasts.
 */
#include "RemoteStorageServer.h"

#include <Bramlet/AppConfig/Backends/utils/RemoteBackendMessage.h>
#include <Bramlet/AppConfig/Backends/utils/RemoteInbox.h>
#include <Bramlet/AppConfig/Backends/utils/RemoteOutbox.h>
#include <Bramlet/AppConfig/utils/RepositoryProvider.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryDataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryStorageInterface.h>
#include <Bramlet/AppData/ManagedRepository.h>
#include <Bramlet/AppData/Storages/utils/RemoteBinaryJson.h>
#include <Bramlet/Core/LibraryState.h>

#include <Shared/Logging/Log.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>
#include <QUuid>
#include <QWebSocket>
#include <QWebSocketServer>

namespace Bramlet::AppData::Storages::utils {

namespace {

using AppConfig::Backends::utils::DeleteRemoteStatus;
using AppConfig::Backends::utils::IsPlainRemoteClientId;
using AppConfig::Backends::utils::RemoteLimits;
using AppConfig::Backends::utils::RemoteListenAddress;
using AppConfig::Backends::utils::WriteRemoteStatus;

// Written bytes must be reported within this time once a write waits, or the connection ends.
const qint64 RemoteStorageServerWriteTimeoutMs = 2000;

// Reasons of a refused request.
const QString RemoteStorageServerNotServed =
    QStringLiteral("the storage is not the one this connection initialised");
// Also the answer when the entry exists but belongs to another storage than the one the connection
// initialised, or when the connection has initialised none; see requestedEntry().
const QString RemoteStorageServerUnknownEntry = QStringLiteral("unknown entry");
const QString RemoteStorageServerUnknownElement = QStringLiteral("unknown element");
const QString RemoteStorageServerNotApplied = QStringLiteral("the repository did not apply it");

// The data repository as modules reach it, under the repository lock.
std::shared_ptr<AppData::ManagedRepository> RemoteStorageServerRepository()
{
    // In a chained call such as the one in handleDeleteEntry() the returned temporary lives until
    // the end of the full expression, so the repository object outlasts the call made through it.
    return std::make_shared<AppData::ManagedRepository>(Core::GetAppDataRepositoryLock());
}

AppConfig::utils::RepositoryProvider *RemoteStorageServerConfiguration()
{
    return AppConfig::utils::RepositoryProvider::getInstance();
}

QByteArray RemoteStorageServerSerialize(const QJsonObject &object, bool binary)
{
    // Both branches give a QByteArray, so the caller can wrap the result in a QVariant without
    // regard to the mode.
    return binary ? EncodeRemoteBinaryJson(object)
                  : QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// The element and the fields the update lacks, taken from the element as it is.
void RemoteStorageServerCompleteUpdate(const Interfaces::DataElementInterface &element,
                                       Data::Elements::ElementUpdateData &update, bool &active,
                                       quint64 &timestamp, QByteArray &raw)
{
    // Each getter returns false when the update lacks its field, and the element's present value
    // is used instead. An update that holds only activation true, for an element with timestamp 7,
    // gives active true, timestamp 7 and the element's own raw data. The repository call that
    // follows takes all three values, so none may be left at its default.
    const auto query = element.getQueryInterface();
    if (!update.getActive(active))
        active = query->isActive();
    if (!update.getTimestamp(timestamp))
        timestamp = query->getTimestamp();
    if (!update.getRawData(raw))
        raw = query->getRawData();
}

} // namespace

RemoteStorageServer::RemoteStorageServer(const QString &id, const QUrl &url,
                                         const QString &storageName)
    : RemoteStorageNode(id, url)
    , AppDataRepositoryEventThreadUser(this)
    , m_storageName(storageName)
    , m_port(url.port(-1))
    , m_token(QUrlQuery(url).queryItemValue(QStringLiteral("token")))
    , m_outbox(std::make_unique<AppConfig::Backends::utils::RemoteOutbox>(
          this,
          [this](QWebSocket *socket) {
              // The outbox knows sockets and not connection uuids, so the table is searched for
              // the socket. The walk ends with the return right after the signal, because the
              // signal's slot removes the connection from the table being walked.
              QMutexLocker locker(&m_mutex);
              for (auto it = m_connections.cbegin(); it != m_connections.cend(); ++it) {
                  if (it->socket != socket)
                      continue;
                  MODULE_LOG().warning() << "RemoteStorageServer::writeMessage() id=" << getId()
                                         << " closing a connection that does not read";
                  socket->close(QWebSocketProtocol::CloseCodeTooMuchData, QString());
                  Q_EMIT socketCloseRequested(it.key());
                  return;
              }
          }))
    , m_inbox(std::make_unique<AppConfig::Backends::utils::RemoteInbox>(this))
{
    // These signals may be emitted from any thread. With Qt's automatic connection type the slot
    // runs in this object's thread, where the sockets are used: at once when the emitter is
    // already in that thread, otherwise later from the event loop.
    connect(this, &RemoteStorageServer::requestInitialization, this,
            &RemoteStorageServer::onInitializationRequested);
    connect(this, &RemoteStorageServer::notificationMessageReady, this,
            &RemoteStorageServer::onNotificationMessageReady);
    connect(this, &RemoteStorageServer::notificationBinaryMessageReady, this,
            &RemoteStorageServer::onNotificationBinaryMessageReady);
    connect(this, &RemoteStorageServer::socketCloseRequested, this,
            &RemoteStorageServer::onSocketDisconnected);
}

RemoteStorageServer::~RemoteStorageServer()
{
    // Runs while the inbox still exists, since dropping each connection calls m_inbox->remove().
    // The inbox goes next, ahead of the other members, because its jobs capture this and read the
    // connection table.
    onServerClosed();
    m_inbox.reset();
}

bool RemoteStorageServer::initialize()
{
    // True means that the start was requested, not that the server listens: called from another
    // thread, the slot runs later. isConnected() tells whether listening succeeded.
    Q_EMIT requestInitialization();
    return true;
}

bool RemoteStorageServer::isConnected() const
{
    QMutexLocker locker(&m_mutex);
    return m_server && m_server->isListening();
}

int RemoteStorageServer::listeningPort() const
{
    // Atomic, so it is read without m_mutex. It is written only after a successful listen().
    return m_listeningPort.loadAcquire();
}

bool RemoteStorageServer::onEntrySerialized(const QString &storageName, const QString &entryUuid,
                                            const RemoteEntryData &entry)
{
    // Held over the cache change, the origin lookup and the broadcast, so that changes reported by
    // several threads reach the cache and the signals in the same order.
    QMutexLocker locker(&m_mutex);
    setCachedEntry(entryUuid, entry);
    QString origin;
    // The result is not needed: for a change that no peer asked for, origin stays empty, and an
    // empty string equals no connection uuid, so broadcast() passes over nobody.
    takePeerChange(RemoteStorageCreateEntry, EntryChangeKey(entry), &origin);
    broadcast(RemoteStorageCreateEntry,
              RemoteStorageServerConfiguration()->getPathFromPathElements({storageName, entryUuid}),
              QVariant(EncodeEntryDataBinary(entry)), QVariant(EncodeEntryDataText(entry)), origin);
    return true;
}

bool RemoteStorageServer::onElementSerialized(const QString &entryUuid, const QString &elementUuid,
                                              const Data::Elements::ElementUpdateData &element)
{
    QMutexLocker locker(&m_mutex);
    storeCachedElement(entryUuid, elementUuid, element);
    QString origin;
    takePeerChange(RemoteStorageCreateElement, ElementChangeKey(entryUuid, element), &origin);
    broadcast(RemoteStorageCreateElement,
              RemoteStorageServerConfiguration()->getPathFromPathElements({entryUuid, elementUuid}),
              QVariant(EncodeElementBinary(element)), QVariant(EncodeElementText(element)), origin);
    return true;
}

bool RemoteStorageServer::onElementUpdated(const QString &entryUuid, const QString &elementUuid,
                                           const Data::Elements::ElementUpdateData &changes)
{
    QMutexLocker locker(&m_mutex);
    storeCachedElement(entryUuid, elementUuid, changes);
    QString origin;
    // An update concerns an element that already has a local uuid, so the key is made from uuids
    // here and not from the content as for a new element.
    takePeerChange(RemoteStorageUpdateElement, ElementUpdateKey(entryUuid, elementUuid), &origin);
    broadcast(RemoteStorageUpdateElement,
              RemoteStorageServerConfiguration()->getPathFromPathElements({entryUuid, elementUuid}),
              QVariant(EncodeElementBinary(changes)), QVariant(EncodeElementText(changes)), origin);
    return true;
}

bool RemoteStorageServer::onEntryRemoved(const QString &entryUuid)
{
    QMutexLocker locker(&m_mutex);
    // Every storage is asked to remove an entry; only one of the served storage is sent.
    if (!removeCachedEntry(entryUuid))
        return true;
    QString origin;
    // Not reached when the cache did not hold the entry. The slot is then still filled, and
    // endPeerChange() in handleDeleteEntry() empties it.
    takePeerChange(RemoteStorageDeleteEntry, entryUuid, &origin);
    broadcast(RemoteStorageDeleteEntry, entryUuid, QVariant(), QVariant(), origin);
    return true;
}

void RemoteStorageServer::onInitializationRequested()
{
    // A repeated request finds m_server set and returns, so there is one server object and its
    // signals are connected once.
    QMutexLocker locker(&m_mutex);
    if (m_server)
        return;
    m_server = new QWebSocketServer(QStringLiteral("drelm"), QWebSocketServer::NonSecureMode, this);
    connect(m_server, &QWebSocketServer::newConnection, this,
            &RemoteStorageServer::onNewConnection);
    connect(m_server, &QWebSocketServer::closed, this, &RemoteStorageServer::onServerClosed);
    // A URL without a valid port is refused rather than truncated to some other port.
    if (m_port < 0 || m_port > 65535) {
        MODULE_LOG().warning() << "RemoteStorageServer::onInitializationRequested() id=" << getId()
                               << " invalid port=" << m_port;
        return;
    }
    // The check above leaves 0 to 65535, so the cast keeps the value; 70000 would have become
    // 4464. Port 0 lets the system choose a free port, which is why the stored port is read back
    // from the server instead of taken from m_port.
    if (m_server->listen(RemoteListenAddress(getUrl()), quint16(m_port)))
        m_listeningPort.storeRelease(m_server->serverPort());
}

void RemoteStorageServer::onNewConnection()
{
    QMutexLocker locker(&m_mutex);
    QWebSocket *socket = m_server ? m_server->nextPendingConnection() : nullptr;
    if (!socket)
        return;
    // Set before the message signals are connected, so the limit applies to every message the
    // server handles.
    socket->setMaxAllowedIncomingMessageSize(RemoteLimits::maxMessageSize());
    // The peer passes its token in the query of the URL it connects to. When the server's own URL
    // carries no token, the comparison is skipped.
    if (!m_token.isEmpty() &&
        QUrlQuery(socket->requestUrl()).queryItemValue(QStringLiteral("token")) != m_token) {
        MODULE_LOG().warning() << "RemoteStorageServer::onNewConnection() id=" << getId()
                               << " refused a connection without the shared token";
        socket->close(QWebSocketProtocol::CloseCodePolicyViolated);
        socket->deleteLater();
        return;
    }
    // Both refusals come before the socket's signals are connected and before it enters the table,
    // so closing and deleting it is all the cleanup needed. From a successful add() on, the
    // matching m_outbox->remove() is made in onSocketDisconnected().
    if (!m_outbox->add(socket)) {
        MODULE_LOG().warning() << "RemoteStorageServer::onNewConnection() id=" << getId()
                               << " refused a connection: the servers serve "
                               << AppConfig::Backends::utils::RemoteOutbox::connections()
                               << " peers already";
        socket->close(QWebSocketProtocol::CloseCodePolicyViolated);
        socket->deleteLater();
        return;
    }
    // The lambdas capture this uuid and not the socket. A signal that arrives after the connection
    // was removed looks the uuid up, finds nothing and has no effect.
    const QString uuid = QUuid::createUuid().toString();
    connect(socket, &QWebSocket::textMessageReceived, this,
            [this, uuid](const QString &message) { onTextMessageReceived(uuid, message); });
    connect(socket, &QWebSocket::binaryMessageReceived, this,
            [this, uuid](const QByteArray &message) { onBinaryMessageReceived(uuid, message); });
    connect(socket, &QWebSocket::disconnected, this, [this, uuid] { onSocketDisconnected(uuid); });
    connect(socket, &QWebSocket::bytesWritten, this,
            [this, uuid](qint64 bytes) { onBytesWritten(uuid, bytes); });
    // The new connection has no storage name and no client id yet. handleInit() fills them in;
    // until then requests to create or change entries are refused.
    Connection connection;
    connection.socket = socket;
    m_connections.insert(uuid, connection);
}

void RemoteStorageServer::onTextMessageReceived(QString connectionUuid, QString message)
{
    receive(connectionUuid, &message, nullptr);
}

void RemoteStorageServer::onBinaryMessageReceived(QString connectionUuid, QByteArray message)
{
    receive(connectionUuid, nullptr, &message);
}

void RemoteStorageServer::receive(const QString &connectionUuid, const QString *text,
                                  const QByteArray *bytes)
{
    // Exactly one of text and bytes is set. The lock covers only the lookup, since the queued job
    // takes m_mutex again by itself; the QPointer notices if the socket is deleted in the
    // meantime. Binary frames are dropped until an init has switched the connection to binary.
    QPointer<QWebSocket> socket;
    {
        QMutexLocker locker(&m_mutex);
        const auto it = m_connections.constFind(connectionUuid);
        if (it == m_connections.cend() || !it->socket || (bytes && !it->binary))
            return;
        socket = it->socket;
    }
    // The pointers refer to the caller's parameters, which are gone when the job runs, so the job
    // captures copies. For Qt's implicitly shared types that costs no deep copy.
    const QString frameText = text ? *text : QString();
    const QByteArray frameBytes = bytes ? *bytes : QByteArray();
    const bool binary = bytes != nullptr;
    const qint64 size = binary ? frameBytes.size() : frameText.size();
    const bool queued =
        m_inbox->push(connectionUuid, size, [this, connectionUuid, frameText, frameBytes, binary] {
            const Request request = decode(connectionUuid, binary ? nullptr : &frameText,
                                           binary ? &frameBytes : nullptr);
            return std::function<void()>(
                [this, connectionUuid, request] { handleMessage(connectionUuid, request); });
        });
    if (!queued && socket) {
        MODULE_LOG().warning() << "RemoteStorageServer::onTextMessageReceived() id=" << getId()
                               << " closing a connection above the pending-bytes limit";
        socket->close(QWebSocketProtocol::CloseCodeTooMuchData, QString());
        // Removes the connection from the table without waiting for the socket's own disconnected
        // signal. If that one has already been handled, the second removal finds nothing.
        Q_EMIT socketCloseRequested(connectionUuid);
    }
}

RemoteStorageServer::Request RemoteStorageServer::decode(const QString &connectionUuid,
                                                         const QString *text,
                                                         const QByteArray *bytes) const
{
    Request request;
    request.message =
        text ? RemoteStorageMessage::fromText(*text) : RemoteStorageMessage::fromBinary(*bytes);
    // A binary "init" is not taken.
    if (bytes && request.message.commandNumber() == RemoteStorageInit)
        request.message = RemoteStorageMessage();
    QString storageName;
    bool binary = false;
    // For an invalid message, refused data or a connection that is gone, no payload decoder runs.
    // handleMessage() drops the first and the last and answers refused data.
    if (!request.message.isValid() || request.message.dataRefused ||
        !connectionState(connectionUuid, storageName, binary))
        return request;
    const QVariant &data = request.message.data;
    switch (request.message.commandNumber()) {
    case RemoteStorageCreateEntry:
        // The format of the payload follows the mode of the connection, not the kind of frame it
        // came in.
        request.payloadDecoded = binary ? DecodeEntryDataBinary(data.toByteArray(), request.entry)
                                        : DecodeEntryDataText(data.toString(), request.entry);
        break;
    case RemoteStorageCreateElement:
    case RemoteStorageUpdateElement:
        request.element = binary ? DecodeElementBinary(data.toByteArray(), &request.payloadDecoded)
                                 : DecodeElementText(data.toString(), &request.payloadDecoded);
        break;
    case RemoteStorageIdMap:
        request.idMap =
            binary ? DecodeIdMapBinary(data.toByteArray()) : DecodeIdMapText(data.toString());
        // The id map decoders report no failure here, so the payload always counts as decoded.
        request.payloadDecoded = true;
        break;
    default:
        // The other commands have no payload that is decoded at this point. The flag must still be
        // set, or handleMessage() would refuse them.
        request.payloadDecoded = true;
        break;
    }
    return request;
}

void RemoteStorageServer::handleMessage(const QString &connectionUuid, const Request &request)
{
    const RemoteStorageMessage &message = request.message;
    if (!message.isValid())
        return;
    QString storageName;
    bool binary = false;
    // The connection can end between the decoding and this call; its request is then dropped
    // without an answer.
    if (!connectionState(connectionUuid, storageName, binary))
        return;
    const QStringList path =
        RemoteStorageServerConfiguration()->getPathElementsFromPath(message.path);
    if (path.isEmpty())
        return;
    const int command = message.commandNumber();
    if (command == RemoteStorageUnknownCommand)
        return;
    if (message.dataRefused || !request.payloadDecoded) {
        // An init with refused data still goes to handleInit(), because its client id decides
        // whether the connection may stay. Other commands are answered with a refusal and change
        // nothing.
        if (command == RemoteStorageInit)
            handleInit(connectionUuid, message);
        else
            refuse(connectionUuid, message);
        return;
    }
    switch (command) {
    case RemoteStorageInit:
        handleInit(connectionUuid, message);
        break;
    case RemoteStorageCreateElement:
        handleCreateElement(connectionUuid, message.path, path, request.element);
        break;
    case RemoteStorageUpdateElement:
        handleUpdateElement(connectionUuid, message.path, path, request.element);
        break;
    case RemoteStorageCreateEntry:
        handleCreateEntry(connectionUuid, message.path, path, request.entry);
        break;
    case RemoteStorageDeleteEntry:
        handleDeleteEntry(connectionUuid, message.path, path);
        break;
    case RemoteStorageIdMap:
        // Adds the peer's own uuid pairs to the map, so that later requests can name entries and
        // elements this server created. A pair for a known peer uuid replaces the earlier one.
        mergeIdMap(request.idMap);
        break;
    case RemoteStorageRefused:
        MODULE_LOG().warning() << "RemoteStorageServer::onTextMessageReceived() id=" << getId()
                               << " peer refused path=" << message.path
                               << " reason=" << message.data.toString();
        break;
    default:
        break;
    }
}

void RemoteStorageServer::refuse(const QString &connectionUuid, const RemoteStorageMessage &message)
{
    MODULE_LOG().warning() << "RemoteStorageServer::onTextMessageReceived() id=" << getId()
                           << " refused a payload that does not decode command=" << message.command
                           << " path=" << message.path;
    const QVariant reason = RemoteStorageRefusalReason(message);
    // The refusal is always logged, but answered only when there is a reason to send.
    if (reason.isValid())
        send(connectionUuid, RemoteStorageRefused, message.path, reason, reason);
}

void RemoteStorageServer::handleInit(const QString &connectionUuid,
                                     const RemoteStorageMessage &message)
{
    const auto repository = RemoteStorageServerRepository();
    const auto storage = repository->getStorageInterface()->getStorage(message.path);
    if (!storage)
        return;
    // The id becomes an element of a status path: only a plain name is taken. A client that
    // sends none is known by its connection's uuid.
    QString clientId = message.data.toString();
    // Refused data does not count as "no id sent": the uuid is not filled in, so the id has to
    // pass the check for a plain name below.
    if (!message.dataRefused && clientId.isEmpty())
        clientId = connectionUuid;
    QPointer<QWebSocket> socket;
    bool binary = false;
    QVariantHash options;
    {
        QMutexLocker locker(&m_mutex);
        const auto it = m_connections.find(connectionUuid);
        if (it == m_connections.end())
            return;
        socket = it->socket;
        if (clientId != connectionUuid && !IsPlainRemoteClientId(clientId)) {
            MODULE_LOG().warning() << "RemoteStorageServer::onTextMessageReceived() id=" << getId()
                                   << " refused client id=" << clientId;
            closeConnection(connectionUuid, socket);
            return;
        }
        // From here on broadcast() includes this connection if the path is the served storage.
        // Setting it before the entries are read means that a change made in between is sent to
        // the peer instead of being missed.
        it->storageName = message.path;
        if (message.options.contains(RemoteStorageBinaryOption())) {
            // The mode changes before the answer is sent, so the answer to the init is already in
            // the new mode and repeats the option as confirmation. Without the option the
            // connection keeps the mode it had.
            it->binary = message.options.value(RemoteStorageBinaryOption()).toBool();
            options.insert(RemoteStorageBinaryOption(), it->binary);
        }
        binary = it->binary;
    }

    QHash<QString, QPair<QString, QString>> information;
    storage->getQueryInterface()->getDataEntriesInformation(information);
    const auto entries = repository->getDataEntryInterface();
    QJsonObject content;
    for (auto it = information.cbegin(); it != information.cend(); ++it) {
        // An entry that the repository cannot hand out is left out of the answer.
        const auto entry = entries->getDataEntryByUuid(it.key());
        if (!entry)
            continue;
        // A JSON string cannot carry arbitrary bytes, so binary documents are written as hex: the
        // bytes 0A FF become "0aff".
        content.insert(it.key(),
                       binary ? QString::fromLatin1(EncodeEntryDocumentBinary(*entry).toHex())
                              : EncodeEntryDocumentText(*entry));
    }
    const QVariant payload(RemoteStorageServerSerialize(content, binary));
    // The payload was already serialised for the connection's mode, so the same value is given for
    // both and send() picks either.
    send(connectionUuid, RemoteStorageInit, message.path, payload, payload, options);

    QString earlierId;
    {
        // A new lookup is needed: the lock was free while the entries were encoded, and sending
        // the answer can itself close the connection. The id is recorded before the status is
        // written, because onSocketDisconnected() deletes the status of the recorded id.
        QMutexLocker locker(&m_mutex);
        const auto it = m_connections.find(connectionUuid);
        if (it == m_connections.end())
            return;
        earlierId = it->clientId;
        it->clientId = clientId;
    }
    // A connection that initialises again under another id keeps one status attribute.
    if (!earlierId.isEmpty() && earlierId != clientId)
        DeleteRemoteStatus(statusPath(earlierId));
    WriteRemoteStatus(statusPath(clientId), socket ? socket->peerAddress().toString() : QString());
}

bool RemoteStorageServer::connectionState(const QString &connectionUuid, QString &storageName,
                                          bool &binary) const
{
    QMutexLocker locker(&m_mutex);
    const auto it = m_connections.constFind(connectionUuid);
    if (it == m_connections.cend())
        return false;
    // Copied out under the lock, so callers work with values and not with a table entry that may
    // be erased. When the connection is unknown the outputs stay untouched.
    storageName = it->storageName;
    binary = it->binary;
    return true;
}

void RemoteStorageServer::handleCreateEntry(const QString &connectionUuid,
                                            const QString &messagePath, const QStringList &path,
                                            const RemoteEntryData &entryData)
{
    QString storageName;
    bool binary = false;
    if (!connectionState(connectionUuid, storageName, binary))
        return;
    // A peer creates entries only in the storage it initialised.
    if (storageName.isEmpty() || path.value(0) != storageName) {
        answerRefused(connectionUuid, messagePath, RemoteStorageServerNotServed);
        return;
    }
    // Must come before the repository call, as the storage reports the new entry through
    // onEntrySerialized() while the call runs. That handler finds the matching key and leaves this
    // connection out of the broadcast.
    beginPeerChange(RemoteStorageCreateEntry, EntryChangeKey(entryData), connectionUuid);
    const auto entry =
        RemoteStorageServerRepository()->getDataEntryInterface()->addDataEntryExtended(
            storageName, RemoteEntrySpecification(entryData));
    // Needed even when the call fails or the storage reports nothing. A slot left filled would
    // make a later local entry with the same classification and name look like this peer's, and
    // the peer would not be told of it.
    endPeerChange();
    if (!entry) {
        answerRefused(connectionUuid, messagePath, RemoteStorageServerNotApplied);
        return;
    }
    // The two maps mirror each other. If the peer's entry "p1" became the local "s1", this side
    // records p1 to s1, while the peer is sent s1 to p1, as "s1" is the foreign uuid from its
    // point of view.
    addIdMapping(path.last(), entry->getUuid());
    sendIdMap(connectionUuid, {{entry->getUuid(), path.last()}});
}

std::shared_ptr<Interfaces::DataEntryInterface>
RemoteStorageServer::requestedEntry(const QString &connectionUuid, const QString &messagePath,
                                    const QString &peerUuid)
{
    QString storageName;
    bool binary = false;
    // A null result has two meanings, a connection that is gone or a refusal already sent. In both
    // cases the handler only has to return.
    if (!connectionState(connectionUuid, storageName, binary))
        return nullptr;
    // The peer names entries by its own uuids, so the lookup goes through the id map filled by
    // earlier creations and by the peer's id map messages.
    const auto entry =
        storageName.isEmpty()
            ? nullptr
            : RemoteStorageServerRepository()->getDataEntryInterface()->getDataEntryByUuid(
                  mapId(peerUuid));
    // Only an entry of the served storage is changed.
    if (!entry || entry->getStorageName() != storageName) {
        answerRefused(connectionUuid, messagePath, RemoteStorageServerUnknownEntry);
        return nullptr;
    }
    return entry;
}

void RemoteStorageServer::handleCreateElement(const QString &connectionUuid,
                                              const QString &messagePath, const QStringList &path,
                                              const Data::Elements::ElementUpdateData &update)
{
    const auto entry = requestedEntry(connectionUuid, messagePath, path.value(0));
    if (!entry)
        return;
    quint64 timestamp = 0;
    QByteArray raw;
    QString uuid;
    // A new element needs both a timestamp and raw data. If one is missing, uuid stays empty and
    // the request ends in the same refusal as a failed append.
    if (update.getTimestamp(timestamp) && update.getRawData(raw)) {
        // The key comes from the same timestamp and raw data that are appended below, so
        // onElementSerialized() arrives at the same key for the stored element.
        beginPeerChange(RemoteStorageCreateElement, ElementChangeKey(entry->getUuid(), update),
                        connectionUuid);
        uuid = entry->getManipulationInterface()->appendDataElement(
            timestamp, AppData::raw, QVariant(raw), Notification::PostCreate);
        endPeerChange();
    }
    if (uuid.isEmpty()) {
        answerRefused(connectionUuid, messagePath, RemoteStorageServerNotApplied);
        return;
    }
    addIdMapping(path.last(), uuid);
    sendIdMap(connectionUuid, {{uuid, path.last()}});
}

void RemoteStorageServer::handleUpdateElement(const QString &connectionUuid,
                                              const QString &messagePath, const QStringList &path,
                                              Data::Elements::ElementUpdateData update)
{
    const auto entry = requestedEntry(connectionUuid, messagePath, path.value(0));
    if (!entry)
        return;
    // The path holds the peer's entry uuid first and its element uuid last; both are translated
    // before anything is looked up.
    const QString elementUuid = mapId(path.last());
    const auto element = entry->getQueryInterface()->getDataElementByUuid(elementUuid);
    if (!element) {
        answerRefused(connectionUuid, messagePath, RemoteStorageServerUnknownElement);
        return;
    }
    bool active = false;
    quint64 timestamp = 0;
    QByteArray raw;
    RemoteStorageServerCompleteUpdate(*element, update, active, timestamp, raw);
    beginPeerChange(RemoteStorageUpdateElement, ElementUpdateKey(entry->getUuid(), elementUuid),
                    connectionUuid);
    // Waits for the whole update: its answer says it is applied, and the change it makes in
    // the storage is recognised as the peer's.
    const bool updated = element->getManipulationInterface()->updateElement(
        AppData::raw, QVariant(raw), timestamp, active, Notification::PostUpdate);
    endPeerChange();
    // The broadcast passes over this peer, so this answer is how it learns that the update took
    // effect. It carries the peer's own path, which lets the peer match it to its request.
    if (updated)
        send(connectionUuid, RemoteStorageApplied, messagePath, QVariant(), QVariant());
    else
        answerRefused(connectionUuid, messagePath, RemoteStorageServerNotApplied);
}

void RemoteStorageServer::handleDeleteEntry(const QString &connectionUuid,
                                            const QString &messagePath, const QStringList &path)
{
    const auto entry = requestedEntry(connectionUuid, messagePath, path.value(0));
    if (!entry)
        return;
    // Copied before the removal, because the same uuid is both the key of the change and the
    // argument of the call.
    const QString uuid = entry->getUuid();
    beginPeerChange(RemoteStorageDeleteEntry, uuid, connectionUuid);
    const bool removed =
        RemoteStorageServerRepository()->getDataEntryInterface()->removeDataEntry(uuid);
    endPeerChange();
    if (removed)
        send(connectionUuid, RemoteStorageApplied, messagePath, QVariant(), QVariant());
    else
        answerRefused(connectionUuid, messagePath, RemoteStorageServerNotApplied);
}

void RemoteStorageServer::answerRefused(const QString &connectionUuid, const QString &messagePath,
                                        const QString &reason)
{
    MODULE_LOG().warning() << "RemoteStorageServer::onTextMessageReceived() id=" << getId()
                           << " refused a request path=" << messagePath << " reason=" << reason;
    // A reason is plain text and is the same in both modes.
    send(connectionUuid, RemoteStorageRefused, messagePath, reason, reason);
}

void RemoteStorageServer::send(const QString &connectionUuid, int command, const QString &path,
                               const QVariant &binaryData, const QVariant &textData,
                               const QVariantHash &options)
{
    // The signals are emitted with m_mutex held. In the server's own thread the slot runs inside
    // the emit and locks the mutex again in writeMessage(), so the mutex has to be recursive.
    QMutexLocker locker(&m_mutex);
    const auto it = m_connections.constFind(connectionUuid);
    if (it == m_connections.cend())
        return;
    if (it->binary)
        Q_EMIT notificationBinaryMessageReady(
            connectionUuid, CreateRemoteStorageBinaryMessage(command, path, binaryData, options));
    else
        Q_EMIT notificationMessageReady(
            connectionUuid, CreateRemoteStorageTextMessage(command, path, textData, options));
}

void RemoteStorageServer::sendIdMap(const QString &connectionUuid, const RemoteIdMap &map)
{
    // An id map belongs to no single entry, so the node's id stands in the path.
    send(connectionUuid, RemoteStorageIdMap, getId(), EncodeIdMapBinary(map), EncodeIdMapText(map));
}

void RemoteStorageServer::broadcast(int command, const QString &path, const QVariant &binaryData,
                                    const QVariant &textData, const QString &skipped)
{
    QMutexLocker locker(&m_mutex);
    // Each form of the message is built when the first connection needs it and then reused: with
    // three text peers and no binary one, the text message is built once and the binary one not at
    // all.
    QByteArray binaryMessage;
    QString textMessage;
    // Sent from the server's own thread the writes run at once and may close a connection,
    // which removes it from the table: walk a copy.
    const QHash<QString, Connection> connections = m_connections;
    for (auto it = connections.cbegin(); it != connections.cend(); ++it) {
        // Passes over connections that have not initialised the served storage, and the peer that
        // caused the change, which gets an id map or an "applied" answer instead.
        if (it->storageName != m_storageName || it.key() == skipped)
            continue;
        if (it->binary) {
            if (binaryMessage.isEmpty())
                binaryMessage = CreateRemoteStorageBinaryMessage(command, path, binaryData);
            Q_EMIT notificationBinaryMessageReady(it.key(), binaryMessage);
        } else {
            if (textMessage.isEmpty())
                textMessage = CreateRemoteStorageTextMessage(command, path, textData);
            Q_EMIT notificationMessageReady(it.key(), textMessage);
        }
    }
}

void RemoteStorageServer::onNotificationMessageReady(QString connectionUuid, QString message)
{
    // The parameters are values because a signal from another thread is delivered later, when the
    // sender's variables are gone.
    if (!message.isEmpty())
        writeMessage(connectionUuid, &message, nullptr);
}

void RemoteStorageServer::onNotificationBinaryMessageReady(QString connectionUuid,
                                                           QByteArray message)
{
    if (!message.isEmpty())
        writeMessage(connectionUuid, nullptr, &message);
}

void RemoteStorageServer::writeMessage(const QString &connectionUuid, const QString *text,
                                       const QByteArray *bytes)
{
    // The connection is looked up again here, as it may have been removed after the message was
    // queued for this thread.
    QMutexLocker locker(&m_mutex);
    const auto it = m_connections.find(connectionUuid);
    if (it == m_connections.end() || !it->socket)
        return;
    QWebSocket *socket = it->socket;
    // A peer that does not read is cut off instead of losing messages; it initialises again.
    const bool stalled =
        it->writeTimer.isValid() && it->writeTimer.elapsed() > RemoteStorageServerWriteTimeoutMs;
    // Checked only when there is something to send, so a silent connection is not closed for being
    // slow. The limit is compared with the bytes already waiting, before this message is added.
    if (stalled || quint64(it->pendingBytes) > RemoteLimits::maxPendingBytes()) {
        MODULE_LOG().warning() << "RemoteStorageServer::writeMessage() id=" << getId()
                               << " closing a connection that does not read";
        socket->close(QWebSocketProtocol::CloseCodeTooMuchData, QString());
        Q_EMIT socketCloseRequested(connectionUuid);
        return;
    }
    // Started only when not running, so it measures the time since the first message after the
    // last progress report. With writes at 0 and 1500 ms and no bytes reported, a write at 2100 ms
    // finds 2100 above the limit of 2000 and closes the connection.
    if (!it->writeTimer.isValid())
        it->writeTimer.start();
    // The outbox hands the message to the socket when all peers' sockets have room for it.
    it->pendingBytes += text ? text->size() : bytes->size();
    // The table entry is not used after this call: a failing send can run the outbox's callback,
    // which may already have removed the connection.
    const bool queued = text ? m_outbox->send(socket, *text) : m_outbox->send(socket, *bytes);
    if (!queued) {
        MODULE_LOG().warning() << "RemoteStorageServer::writeMessage() id=" << getId()
                               << " closing a connection above the pending-bytes limit";
        socket->close(QWebSocketProtocol::CloseCodeTooMuchData, QString());
        Q_EMIT socketCloseRequested(connectionUuid);
    }
}

void RemoteStorageServer::onBytesWritten(QString connectionUuid, qint64 bytes)
{
    QMutexLocker locker(&m_mutex);
    const auto it = m_connections.find(connectionUuid);
    if (it == m_connections.end())
        return;
    // The count can fall below zero without the clamp, because text is added in UTF-16 units but
    // reported in bytes: ten letters "é" add 10 and are written as 20 bytes, which gives 0 and not
    // -10.
    it->pendingBytes = qMax<qint64>(it->pendingBytes - bytes, 0);
    // Any progress ends the waiting time, even if bytes are still pending; the next message starts
    // it again.
    it->writeTimer.invalidate();
}

void RemoteStorageServer::closeConnection(const QString &connectionUuid, QWebSocket *socket)
{
    if (socket)
        socket->close(QWebSocketProtocol::CloseCodePolicyViolated);
    Q_EMIT socketCloseRequested(connectionUuid);
}

// The uuid is taken by value because some callers pass the key of the table entry that is erased
// here. The socket's signal, a requested close and the server's shutdown all lead here; whichever
// comes first does the work and the others find no entry.
void RemoteStorageServer::onSocketDisconnected(QString connectionUuid)
{
    QMutexLocker locker(&m_mutex);
    const auto it = m_connections.find(connectionUuid);
    if (it == m_connections.end())
        return;
    const Connection connection = it.value();
    // Erased before the rest of the cleanup, so a nested call for the same connection returns
    // early. The copy above keeps the socket and client id available.
    m_connections.erase(it);
    m_inbox->remove(connectionUuid);
    m_outbox->remove(connection.socket);
    if (connection.socket) {
        // Stops further signals from the socket to this object. Deletion is deferred because this
        // method may be running inside one of the socket's own signals.
        connection.socket->disconnect(this);
        connection.socket->deleteLater();
    }
    if (!connection.clientId.isEmpty())
        DeleteRemoteStatus(statusPath(connection.clientId));
}

void RemoteStorageServer::onServerClosed()
{
    QMutexLocker locker(&m_mutex);
    // This path is the parent of the ones statusPath() builds for the single clients.
    DeleteRemoteStatus(RemoteStorageServerConfiguration()->getPathFromPathElements(
        {QStringLiteral("appdata"), QStringLiteral("storages"), QStringLiteral("remote_server")}));
    // keys() returns a separate list, so the loop is not disturbed when onSocketDisconnected()
    // erases entries from the table.
    for (const QString &uuid : m_connections.keys()) {
        // Fetched first, since the table entry is gone after the next call. The socket itself is
        // still there, as deleteLater() acts only later, and closing it now no longer calls back
        // into this object.
        const QPointer<QWebSocket> socket = m_connections.value(uuid).socket;
        onSocketDisconnected(uuid);
        if (socket)
            socket->close(QWebSocketProtocol::CloseCodeNormal, QString());
    }
    m_connections.clear();
}

QString RemoteStorageServer::statusPath(const QString &clientId)
{
    // The client id becomes the last path element: "c1" gives the path of appdata, storages,
    // remote_server and c1. That is why handleInit() accepts only plain names from peers.
    return RemoteStorageServerConfiguration()->getPathFromPathElements(
        {QStringLiteral("appdata"), QStringLiteral("storages"), QStringLiteral("remote_server"),
         clientId});
}

} // namespace Bramlet::AppData::Storages::utils
