/*
 * Mirrors one storage of a remote server over a web socket, in both directions. A local write is
 * sent to the server, waits there for its answer and enters the cache only once it is accepted. A
 * message from the server is decoded, applied to the repository and, for new items, answered with
 * an id map that pairs the local uuids with the server's. Changes applied for the server are
 * bracketed by beginPeerChange() and endPeerChange(), so that the write they cause is not sent
 * back. The socket is used in this object's thread, which writers in other threads reach through
 * signals. m_requestMutex guards the waiting requests and the connection state, m_mutex the socket
 * and the message form.
 */
#include "RemoteStorageClient.h"

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Backends/utils/RemoteBackendMessage.h>
#include <Bramlet/AppConfig/utils/RepositoryProvider.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryDataEntryInterface.h>
#include <Bramlet/AppData/ManagedRepository.h>
#include <Bramlet/AppData/Storages/utils/RemoteBinaryJson.h>
#include <Bramlet/Core/LibraryState.h>
#include <Bramlet/Notification/Interfaces/NotificationHandleInterface.h>
#include <Bramlet/Notification/utils/NotificationProvider.h>

#include <Shared/Helpers/Helpers.h>
#include <Shared/Logging/Log.h>

#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSet>
#include <QThread>
#include <QUrlQuery>
#include <QWebSocket>

namespace Bramlet::AppData::Storages::utils {

namespace {

// How long a write of the storage waits for the connection's initialisation and the answer.
const int RemoteStorageClientAnswerTimeoutMs = 10000;

std::shared_ptr<AppData::ManagedRepository> RemoteStorageClientRepository()
{
    // Each call makes a new repository object, all of them working on the one application data
    // lock.
    return std::make_shared<AppData::ManagedRepository>(Core::GetAppDataRepositoryLock());
}

AppConfig::utils::RepositoryProvider *RemoteStorageClientConfiguration()
{
    return AppConfig::utils::RepositoryProvider::getInstance();
}

QJsonObject RemoteStorageClientInitData(const QByteArray &bytes, bool binary)
{
    // Binary data that do not decode give an empty object, so the initialisation then adds no
    // entries but still completes.
    return binary ? DecodeRemoteBinaryJson(bytes)
                  : Shared::ParseJsonRefusingRepeatedNames(bytes).object();
}

} // namespace

RemoteStorageClient::RemoteStorageClient(const QUrl &url)
    : RemoteStorageNode(QUrlQuery(url).queryItemValue(QStringLiteral("id")), url)
    , AppDataRepositoryEventThreadUser(this)
{
    auto *configuration = RemoteStorageClientConfiguration();
    const QString control = clientPath(QStringLiteral("control"));
    configuration->getAttributesManipulationInterface()->createAttribute(
        control, QVariant(), Notification::AnyCreatePoint, AppConfig::ReadWriteAccess);
    // The examiner belongs to the configuration and may be called when this client is already
    // gone, hence the guarded pointer instead of a plain this.
    const QPointer<RemoteStorageClient> guarded(this);
    m_controlHandle = configuration->getNotificationProvider()->registerUpdateExaminer(
        control,
        [guarded](const QString &, const Notification::UpdatePoint &,
                  const Notification::UpdateResult &, const QVariant &, const QVariant &value) {
            if (!guarded)
                return;
            const QString command = value.toString();
            if (command == QLatin1String("close"))
                Q_EMIT guarded->requestedClose();
            else if (command == QLatin1String("connect"))
                Q_EMIT guarded->requestInitialization();
        },
        Notification::PostUpdate);
    // With this client as the receiver, a request raised in another thread is queued and the
    // socket is created and opened in the client's own thread.
    connect(this, &RemoteStorageClient::requestInitialization, this,
            &RemoteStorageClient::onInitializationRequested);
}

RemoteStorageClient::~RemoteStorageClient()
{
    if (m_socket)
        m_socket->close(QWebSocketProtocol::CloseCodeNormal, QString());
    // Ends the examiner registered in the constructor, so that control commands no longer reach
    // this client.
    if (m_controlHandle)
        m_controlHandle->invalidate();
}

bool RemoteStorageClient::initialize()
{
    MODULE_LOG().debug() << "RemoteStorageClient::initialize() id=" << getId();
    // Only raises the request: true does not mean that a connection exists. The server's answer to
    // the init message, handled later, is what lets writes through.
    Q_EMIT requestInitialization();
    return true;
}

bool RemoteStorageClient::isConnected() const
{
    const auto query = RemoteStorageClientConfiguration()->getAttributesQueryInterface();
    return query && query->getAttribute(clientPath(QStringLiteral("status"))) != nullptr;
}

bool RemoteStorageClient::onEntrySerialized(const QString &, const QString &entryUuid,
                                            const RemoteEntryData &entry)
{
    // A change that came from the server matches the key announced by beginPeerChange() and is
    // only cached. The entry's content serves as the key, since the local uuid is not known before
    // the repository has made the entry.
    if (!takePeerChange(RemoteStorageCreateEntry, EntryChangeKey(entry)) &&
        !request(RemoteStorageCreateEntry,
                 RemoteStorageClientConfiguration()->getPathFromPathElements(
                     {mirroredStorage(), entryUuid}),
                 QVariant(EncodeEntryDataBinary(entry)), QVariant(EncodeEntryDataText(entry)),
                 entryUuid))
        return false;
    // Reached only after the change was accepted, or sent without waiting from the client's own
    // thread; a refused write leaves the cache as it was.
    setCachedEntry(entryUuid, entry);
    return true;
}

bool RemoteStorageClient::onElementSerialized(const QString &entryUuid, const QString &elementUuid,
                                              const Data::Elements::ElementUpdateData &element)
{
    // The uuid is passed as the last argument because the server confirms a new element by an id
    // map, not by its path.
    if (!takePeerChange(RemoteStorageCreateElement, ElementChangeKey(entryUuid, element)) &&
        !request(
            RemoteStorageCreateElement,
            RemoteStorageClientConfiguration()->getPathFromPathElements({entryUuid, elementUuid}),
            QVariant(EncodeElementBinary(element)), QVariant(EncodeElementText(element)),
            elementUuid))
        return false;
    storeCachedElement(entryUuid, elementUuid, element);
    return true;
}

bool RemoteStorageClient::onElementUpdated(const QString &entryUuid, const QString &elementUuid,
                                           const Data::Elements::ElementUpdateData &changes)
{
    // An update passes no local uuid: its answer is an "applied" or a refusal carrying the same
    // path.
    if (!takePeerChange(RemoteStorageUpdateElement, ElementUpdateKey(entryUuid, elementUuid)) &&
        !request(
            RemoteStorageUpdateElement,
            RemoteStorageClientConfiguration()->getPathFromPathElements({entryUuid, elementUuid}),
            QVariant(EncodeElementBinary(changes)), QVariant(EncodeElementText(changes))))
        return false;
    storeCachedElement(entryUuid, elementUuid, changes);
    return true;
}

bool RemoteStorageClient::onEntryRemoved(const QString &entryUuid)
{
    // Every storage is asked to remove an entry; only one this storage holds goes to the server.
    if (!hasCachedEntry(entryUuid))
        return true;
    if (!takePeerChange(RemoteStorageDeleteEntry, entryUuid) &&
        !request(RemoteStorageDeleteEntry, entryUuid, QVariant(), QVariant()))
        return false;
    removeCachedEntry(entryUuid);
    return true;
}

bool RemoteStorageClient::request(int command, const QString &path, const QVariant &binaryData,
                                  const QVariant &textData, const QString &localUuid)
{
    // Answers arrive in this thread: a write made in it cannot wait for one.
    if (QThread::currentThread() == thread()) {
        // Here true means sent, not accepted. Waiting would block the thread that has to deliver
        // the answer until the time ran out.
        send(command, path, binaryData, textData);
        return true;
    }
    const auto waiting = std::make_shared<Request>();
    waiting->command = command;
    waiting->path = path;
    waiting->localUuid = localUuid;
    // One deadline covers both waits. If the initialisation takes 4000 ms, 6000 ms are left for
    // the server's answer.
    const QDeadlineTimer deadline(RemoteStorageClientAnswerTimeoutMs);
    {
        QMutexLocker locker(&m_requestMutex);
        // Without a connection the loop ends at once and the write fails without delay. With one,
        // it sleeps until handleInit() has finished, the connection drops or the deadline passes;
        // the conditions are tested again after each wake-up, as every answer wakes all waiters.
        while (m_socketConnected && !m_initialised &&
               m_requestAnswered.wait(&m_requestMutex, deadline)) {
        }
        if (!m_socketConnected || !m_initialised) {
            locker.unlock();
            MODULE_LOG().warning() << "RemoteStorageClient::request() id=" << getId()
                                   << " not connected to the server, the write fails path=" << path;
            return false;
        }
        // Queued before it is sent: an answer may arrive before this thread takes the mutex again,
        // and answerRequests() would find nothing to mark.
        m_requests.append(waiting);
    }
    // Sent with m_requestMutex released, because send() takes m_mutex and
    // onInitializationRequested() takes the two in the order m_mutex, then m_requestMutex.
    send(command, path, binaryData, textData);
    QMutexLocker locker(&m_requestMutex);
    while (!waiting->answered && m_requestAnswered.wait(&m_requestMutex, deadline)) {
    }
    // Taken out on every outcome, also after a timeout, so that a late answer is not spent on a
    // write that has already failed instead of on the next request of the same path.
    m_requests.removeOne(waiting);
    const Request settled = *waiting;
    locker.unlock();
    if (!settled.answered)
        MODULE_LOG().warning() << "RemoteStorageClient::request() id=" << getId()
                               << " no answer from the server, the write fails path=" << path;
    else if (settled.dropped)
        MODULE_LOG().warning() << "RemoteStorageClient::request() id=" << getId()
                               << " the connection ended, the write fails path=" << path;
    return settled.accepted;
}

void RemoteStorageClient::answerRequests(int command, const QString &path, const RemoteIdMap &idMap)
{
    const QList<QString> created = idMap.values();
    // The values of a received id map are uuids of this side, the keys those of the server. A
    // creation is therefore recognised by its local uuid among the values.
    const QSet<QString> createdUuids(created.cbegin(), created.cend());
    QMutexLocker locker(&m_requestMutex);
    for (const auto &waiting : qAsConst(m_requests)) {
        if (waiting->answered)
            continue;
        const bool creation = waiting->command == RemoteStorageCreateEntry ||
                              waiting->command == RemoteStorageCreateElement;
        // One id map may settle several creations at once, so the loop runs on to the end. An
        // "applied" passes over creations: a waiting creation and a waiting update of the same
        // element share one path, and only the update is meant. A refusal may answer either kind.
        if (command == RemoteStorageIdMap) {
            if (!creation || !createdUuids.contains(waiting->localUuid))
                continue;
        } else if (waiting->path != path || (command == RemoteStorageApplied && creation)) {
            continue;
        }
        waiting->answered = true;
        waiting->accepted = command != RemoteStorageRefused;
        // A refusal or an "applied" answers the oldest request of its path.
        if (command != RemoteStorageIdMap)
            break;
    }
    m_requestAnswered.wakeAll();
}

void RemoteStorageClient::dropRequests(bool connected)
{
    QMutexLocker locker(&m_requestMutex);
    m_socketConnected = connected;
    // Cleared for a new connection too: it has to pass its own init exchange before writes may go
    // out.
    m_initialised = false;
    for (const auto &waiting : qAsConst(m_requests)) {
        // A request already answered keeps its result even if its writer has not woken yet. The
        // others are marked as both answered and dropped, which ends their wait and lets request()
        // log the lost connection rather than a timeout.
        if (!waiting->answered)
            waiting->answered = waiting->dropped = true;
    }
    m_requestAnswered.wakeAll();
}

void RemoteStorageClient::onInitializationRequested()
{
    QMutexLocker locker(&m_mutex);
    // The server sends its entries anew after connecting, and handleInit() fills the cache from
    // them.
    clearCache();
    dropRequests(false);
    // The socket and its connections are made once and reused when connecting again. Connecting
    // the signals a second time would handle each message twice.
    if (!m_socket) {
        connect(this, &RemoteStorageClient::messageRequest, this,
                &RemoteStorageClient::onMessageRequestReceived);
        connect(this, &RemoteStorageClient::messageRequestBinary, this,
                &RemoteStorageClient::onBinaryMessageRequestReceived);
        m_socket = new QWebSocket(QString(), QWebSocketProtocol::Version13, this);
        m_socket->setMaxAllowedIncomingMessageSize(
            AppConfig::Backends::utils::RemoteLimits::maxMessageSize());
        connect(m_socket, &QWebSocket::textMessageReceived, this,
                &RemoteStorageClient::onTextMessageReceived);
        connect(m_socket, &QWebSocket::binaryMessageReceived, this,
                &RemoteStorageClient::onBinaryMessageReceived);
        connect(m_socket, &QWebSocket::connected, this, &RemoteStorageClient::onConnected);
        connect(m_socket, &QWebSocket::disconnected, this, &RemoteStorageClient::onDisconnected);
        // A failed attempt to open reports an error without ever having been connected, so errors
        // take the same path as a disconnection and release waiting writes.
        connect(m_socket, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), this,
                &RemoteStorageClient::onDisconnected);
        QWebSocket *socket = m_socket;
        connect(this, &RemoteStorageClient::requestedClose, socket,
                [socket] { socket->close(QWebSocketProtocol::CloseCodeNormal, QString()); });
    }
    m_socket->open(getUrl());
}

void RemoteStorageClient::onConnected()
{
    const QUrlQuery query(getUrl());
    const QString path = query.queryItemValue(QStringLiteral("path"));
    // The id is set before anything else here, because clientPath() and the init message both
    // contain it.
    if (query.hasQueryItem(QStringLiteral("id")))
        setId(query.queryItemValue(QStringLiteral("id")));
    dropRequests(true);
    AppConfig::Backends::utils::WriteRemoteStatus(clientPath(QStringLiteral("status")),
                                                  QStringLiteral("established"));
    // Always a text message, whatever form the last connection used: the form is settled only by
    // the server's answer, and the option merely tells which one this client has now.
    const QString message = CreateRemoteStorageTextMessage(
        RemoteStorageInit, path, QVariant(getId()), {{RemoteStorageBinaryOption(), isBinary()}});
    if (!message.isEmpty())
        Q_EMIT messageRequest(message);
}

void RemoteStorageClient::onDisconnected()
{
    // Waiting writes are released first, before m_mutex is taken and the status written, so that
    // they fail now instead of running into their deadline.
    dropRequests(false);
    QMutexLocker locker(&m_mutex);
    AppConfig::Backends::utils::WriteRemoteStatus(clientPath(QStringLiteral("status")),
                                                  QStringLiteral("disconnected"));
}

void RemoteStorageClient::onTextMessageReceived(QString message)
{
    handleMessage(RemoteStorageMessage::fromText(message));
}

void RemoteStorageClient::onBinaryMessageReceived(QByteArray message)
{
    handleMessage(RemoteStorageMessage::fromBinary(message));
}

void RemoteStorageClient::onMessageRequestReceived(QString message)
{
    // Runs in the client's thread, though the message may have been built in a writer's thread;
    // this is why send() emits a signal and does not touch the socket itself.
    QMutexLocker locker(&m_mutex);
    if (m_socket && !message.isEmpty())
        m_socket->sendTextMessage(message);
}

void RemoteStorageClient::onBinaryMessageRequestReceived(QByteArray message)
{
    QMutexLocker locker(&m_mutex);
    if (m_socket && !message.isEmpty())
        m_socket->sendBinaryMessage(message);
}

void RemoteStorageClient::handleMessage(const RemoteStorageMessage &message)
{
    if (!message.isValid())
        return;
    const QStringList path =
        RemoteStorageClientConfiguration()->getPathElementsFromPath(message.path);
    // The handlers below rely on this check: they use the first and last path element without
    // testing for an empty list.
    if (path.isEmpty())
        return;
    if (message.dataRefused) {
        refuse(message);
        return;
    }
    switch (message.commandNumber()) {
    case RemoteStorageInit:
        handleInit(path, message);
        break;
    case RemoteStorageCreateElement:
        handleCreateElement(path, message);
        break;
    case RemoteStorageUpdateElement:
        handleUpdateElement(path, message);
        break;
    case RemoteStorageCreateEntry:
        handleCreateEntry(path, message);
        break;
    case RemoteStorageDeleteEntry:
        handleDeleteEntry(path);
        break;
    case RemoteStorageIdMap: {
        const RemoteIdMap map = isBinary() ? DecodeIdMapBinary(message.data.toByteArray())
                                           : DecodeIdMapText(message.data.toString());
        // Merged before the waiting writes are released, so that the server's uuids can already be
        // mapped when a writer goes on.
        mergeIdMap(map);
        answerRequests(RemoteStorageIdMap, message.path, map);
        break;
    }
    case RemoteStorageRefused:
        MODULE_LOG().warning() << "RemoteStorageClient::onTextMessageReceived() id=" << getId()
                               << " server refused path=" << message.path
                               << " reason=" << message.data.toString();
        answerRequests(RemoteStorageRefused, message.path, RemoteIdMap());
        break;
    case RemoteStorageApplied:
        answerRequests(RemoteStorageApplied, message.path, RemoteIdMap());
        break;
    default:
        break;
    }
}

void RemoteStorageClient::handleInit(const QStringList &path, const RemoteStorageMessage &message)
{
    {
        QMutexLocker locker(&m_mutex);
        // Settles the form of all later messages. A server that does not send the option gets
        // text.
        m_binary = message.options.value(RemoteStorageBinaryOption(), false).toBool();
    }
    const bool binary = isBinary();
    // Entries go only into the storage this client asked for.
    const QString storageName = path.first();
    if (storageName != mirroredStorage())
        return;
    const QJsonObject content = RemoteStorageClientInitData(message.data.toByteArray(), binary);
    const auto entries = RemoteStorageClientRepository()->getDataEntryInterface();
    RemoteIdMap answer;
    for (auto it = content.begin(); it != content.end(); ++it) {
        const QString serverUuid = it.key();
        const QString text = it.value().toString();
        RemoteEntryData entryData;
        RemoteElementRecords elements;
        // In the binary form each entry is a hex string inside the binary JSON, so "0a1f" stands
        // for two bytes. In the text form the string is the entry document itself.
        const bool decoded = binary ? DecodeEntryDocumentBinary(
                                          QByteArray::fromHex(text.toLatin1()), entryData, elements)
                                    : DecodeEntryDocumentText(text, entryData, elements);
        if (!decoded) {
            MODULE_LOG().warning() << "RemoteStorageClient::onTextMessageReceived() id=" << getId()
                                   << " refused an entry that does not decode uuid=" << serverUuid;
            // One bad entry is left out and the others are still mirrored; it does not appear in
            // the id map that answers the server.
            continue;
        }
        auto entry = entries->getDataEntryByUuid(mapId(serverUuid));
        if (!entry) {
            // The announcement has to match the write it causes. Otherwise a write in another
            // thread would enter request() and wait for m_initialised, which is set only at the
            // end of this method.
            beginPeerChange(RemoteStorageCreateEntry, EntryChangeKey(entryData), QString());
            entry = entries->addDataEntryExtended(storageName, RemoteEntrySpecification(entryData));
            endPeerChange();
        }
        if (!entry || entry->getStorageName() != storageName)
            continue;
        const QString entryUuid = entry->getUuid();
        addIdMapping(serverUuid, entryUuid);
        // Runs opposite to the mapping above it: the answer leads from the local uuid to the
        // server's, as the receiver looks for its own uuids among the values.
        answer.insert(entryUuid, serverUuid);
        setCachedEntry(entryUuid, entryData);
        setCachedElements(entryUuid, elements);
        const auto manipulation = entry->getManipulationInterface();
        for (auto element = elements.cbegin(); element != elements.cend(); ++element) {
            // Defaults for what a record does not carry: active, time stamp 0 and empty data.
            bool active = true;
            quint64 timestamp = 0;
            QByteArray raw;
            element->getActive(active);
            element->getTimestamp(timestamp);
            element->getRawData(raw);
            if (const auto existing =
                    entry->getQueryInterface()->getDataElementByUuid(element.key())) {
                beginPeerChange(RemoteStorageUpdateElement,
                                ElementUpdateKey(entryUuid, element.key()), QString());
                // Each mirror write waits for its end, so that the storage sees it as the
                // server's, not as one to send back.
                existing->getManipulationInterface()->updateElement(
                    AppData::raw, QVariant(raw), timestamp, active, Notification::PostUpdate);
                endPeerChange();
                answer.insert(element.key(), element.key());
                continue;
            }
            // Each append waits for its element: the mirror keeps the served order.
            beginPeerChange(RemoteStorageCreateElement, ElementChangeKey(entryUuid, *element),
                            QString());
            const QString created = manipulation->appendDataElement(
                timestamp, AppData::raw, QVariant(raw), Notification::PostCreate);
            endPeerChange();
            if (created.isEmpty())
                continue;
            // The append takes no activation, so an inactive element needs a second change. It is
            // announced as an update under the new local uuid, since the announcement of the
            // creation has ended.
            if (!active) {
                beginPeerChange(RemoteStorageUpdateElement, ElementUpdateKey(entryUuid, created),
                                QString());
                if (const auto appended = entry->getQueryInterface()->getDataElementByUuid(created))
                    appended->getManipulationInterface()->setActive(false,
                                                                    Notification::PostUpdate);
                endPeerChange();
            }
            addIdMapping(element.key(), created);
            answer.insert(created, element.key());
        }
    }
    sendIdMap(answer);
    QMutexLocker locker(&m_requestMutex);
    // Set last, after the whole content is mirrored and the id map sent, so that held-back writes
    // follow it. An answer for another storage returns earlier and leaves them waiting.
    m_initialised = true;
    m_requestAnswered.wakeAll();
}

void RemoteStorageClient::handleCreateEntry(const QStringList &path,
                                            const RemoteStorageMessage &message)
{
    const QVariant &data = message.data;
    const QString storageName = path.first();
    if (storageName != mirroredStorage())
        return;
    RemoteEntryData entryData;
    const bool decoded = isBinary() ? DecodeEntryDataBinary(data.toByteArray(), entryData)
                                    : DecodeEntryDataText(data.toString(), entryData);
    if (!decoded) {
        refuse(message);
        return;
    }
    beginPeerChange(RemoteStorageCreateEntry, EntryChangeKey(entryData), QString());
    const auto entry =
        RemoteStorageClientRepository()->getDataEntryInterface()->addDataEntryExtended(
            storageName, RemoteEntrySpecification(entryData));
    endPeerChange();
    if (!entry)
        return;
    addIdMapping(path.last(), entry->getUuid());
    // Tells the server which local uuid its entry received. If the entry could not be added,
    // nothing is sent.
    sendIdMap({{entry->getUuid(), path.last()}});
}

void RemoteStorageClient::handleCreateElement(const QStringList &path,
                                              const RemoteStorageMessage &message)
{
    const QVariant &data = message.data;
    // An entry this client does not mirror is not looked for: a write waiting for its answer
    // may hold the repository.
    const QString entryUuid = mapId(path.first());
    if (entryUuid.isEmpty())
        return;
    const auto entry =
        RemoteStorageClientRepository()->getDataEntryInterface()->getDataEntryByUuid(entryUuid);
    if (!entry || entry->getStorageName() != mirroredStorage())
        return;
    bool decoded = false;
    const Data::Elements::ElementUpdateData update =
        isBinary() ? DecodeElementBinary(data.toByteArray(), &decoded)
                   : DecodeElementText(data.toString(), &decoded);
    if (!decoded) {
        refuse(message);
        return;
    }
    quint64 timestamp = 0;
    QByteArray raw;
    // A new element needs both a time stamp and raw data; a payload without either is ignored
    // without an answer, unlike one that does not decode.
    if (!update.getTimestamp(timestamp) || !update.getRawData(raw))
        return;
    // Waits for the element, so that the next one is appended after it.
    beginPeerChange(RemoteStorageCreateElement, ElementChangeKey(entry->getUuid(), update),
                    QString());
    const QString uuid = entry->getManipulationInterface()->appendDataElement(
        timestamp, AppData::raw, QVariant(raw), Notification::PostCreate);
    endPeerChange();
    if (uuid.isEmpty())
        return;
    addIdMapping(path.last(), uuid);
    sendIdMap({{uuid, path.last()}});
}

void RemoteStorageClient::handleUpdateElement(const QStringList &path,
                                              const RemoteStorageMessage &message)
{
    const QVariant &data = message.data;
    // An entry this client does not mirror is not looked for: a write waiting for its answer
    // may hold the repository.
    const QString entryUuid = mapId(path.first());
    if (entryUuid.isEmpty())
        return;
    const auto entry =
        RemoteStorageClientRepository()->getDataEntryInterface()->getDataEntryByUuid(entryUuid);
    if (!entry || entry->getStorageName() != mirroredStorage())
        return;
    const auto element = entry->getQueryInterface()->getDataElementByUuid(mapId(path.last()));
    if (!element)
        return;
    bool decoded = false;
    const Data::Elements::ElementUpdateData update =
        isBinary() ? DecodeElementBinary(data.toByteArray(), &decoded)
                   : DecodeElementText(data.toString(), &decoded);
    if (!decoded) {
        refuse(message);
        return;
    }
    const auto query = element->getQueryInterface();
    // The update may carry only some fields, while updateElement() takes them all. The current
    // values are loaded first and overwritten by those present: an update with only active = false
    // keeps the time stamp and the data. The stored raw data are read only when the update has
    // none.
    bool active = query->isActive();
    quint64 timestamp = query->getTimestamp();
    QByteArray raw;
    update.getActive(active);
    update.getTimestamp(timestamp);
    if (!update.getRawData(raw))
        raw = query->getRawData();
    // Announced under the local uuids, the ones onElementUpdated() receives from the storage, not
    // under those in the server's path.
    beginPeerChange(RemoteStorageUpdateElement,
                    ElementUpdateKey(entry->getUuid(), element->getUuid()), QString());
    element->getManipulationInterface()->updateElement(AppData::raw, QVariant(raw), timestamp,
                                                       active, Notification::PostUpdate);
    endPeerChange();
}

void RemoteStorageClient::handleDeleteEntry(const QStringList &path)
{
    const QString uuid = mapId(path.first());
    if (uuid.isEmpty())
        return;
    const auto entries = RemoteStorageClientRepository()->getDataEntryInterface();
    const auto entry = entries->getDataEntryByUuid(uuid);
    if (!entry || entry->getStorageName() != mirroredStorage())
        return;
    // The key is the plain entry uuid, as onEntryRemoved() builds it; on a match the removal only
    // clears the cache.
    beginPeerChange(RemoteStorageDeleteEntry, uuid, QString());
    entries->removeDataEntry(uuid);
    endPeerChange();
}

void RemoteStorageClient::sendIdMap(const RemoteIdMap &map)
{
    // Both forms are encoded here and send() uses the one that the connection has settled on.
    send(RemoteStorageIdMap, getId(), EncodeIdMapBinary(map), EncodeIdMapText(map));
}

void RemoteStorageClient::refuse(const RemoteStorageMessage &message)
{
    MODULE_LOG().warning() << "RemoteStorageClient::onTextMessageReceived() id=" << getId()
                           << " refused a payload that does not decode command=" << message.command
                           << " path=" << message.path;
    // Not every message yields a reason; without a valid one the refusal is logged and the server
    // gets no answer.
    const QVariant reason = RemoteStorageRefusalReason(message);
    if (reason.isValid())
        send(RemoteStorageRefused, message.path, reason, reason);
}

void RemoteStorageClient::send(int command, const QString &path, const QVariant &binaryData,
                               const QVariant &textData)
{
    // Empty messages are dropped in either form and never reach the socket.
    if (isBinary()) {
        const QByteArray message = CreateRemoteStorageBinaryMessage(command, path, binaryData);
        if (!message.isEmpty())
            Q_EMIT messageRequestBinary(message);
        return;
    }
    const QString message = CreateRemoteStorageTextMessage(command, path, textData);
    if (!message.isEmpty())
        Q_EMIT messageRequest(message);
}

bool RemoteStorageClient::isBinary() const
{
    // Locked because writers read the form in their own threads while handleInit() may set it in
    // the client's.
    QMutexLocker locker(&m_mutex);
    return m_binary;
}

QString RemoteStorageClient::mirroredStorage() const
{
    // With a query of id=c1&path=notes this gives "notes", the name that entries must have as
    // their storage before a message from the server may change them.
    return QUrlQuery(getUrl()).queryItemValue(QStringLiteral("path"));
}

QString RemoteStorageClient::clientPath(const QString &leaf) const
{
    // The id is part of the path, which keeps the control and status attributes of several clients
    // apart.
    return RemoteStorageClientConfiguration()->getPathFromPathElements(
        {QStringLiteral("appdata"), QStringLiteral("storages"), QStringLiteral("remote_clients"),
         getId(), leaf});
}

} // namespace Bramlet::AppData::Storages::utils
