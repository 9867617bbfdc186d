/*
 * Implements a storage back end on top of a network node, which connect() creates as a server or a
 * client depending on the storage's type name. Reads are answered from the node's cache under this
 * object's lock. Writes fetch the node through getNode() and call it with the lock released.
 * Before connect() has created a node, reads yield nothing and writes return false.
 */
#include "RemoteStorage.h"

#include <Bramlet/AppData/Storages/StorageSelfRegistration.h>
#include <Bramlet/AppData/Storages/utils/RemoteStorageClient.h>
#include <Bramlet/AppData/Storages/utils/RemoteStorageServer.h>
#include <Bramlet/AppData/utils/RepositoryProvider.h>

#include <Shared/Synchronization/ScopedLock.h>

#include <QUrl>

namespace Bramlet::AppData::Storages {

namespace {

// The name list is a function-local static, so it is ready here whatever the order of static
// initialisation.
const StorageSelfRegistration<RemoteStorage>
    RemoteStorageRegistration(RemoteStorage::GetTypeNameList());

// Initialising this variable carries out the registration. It must stay below the object it uses,
// as statics in one source file are initialised in order of definition.
[[maybe_unused]] const int RemoteStorageRegistered =
    RemoteStorageRegistration.registerTypes(AppData::utils::RepositoryProvider::getInstance());

} // namespace

RemoteStorage::RemoteStorage(const StorageCreateData &createData)
    : StorageImplementation(createData)
{}

RemoteStorage::~RemoteStorage()
{
    Shared::Synchronization::ScopedLock lock(this);
    // Drops only this object's reference; a node handed out by getNode() lives until that copy is
    // gone too.
    m_node.reset();
}

const QStringList &RemoteStorage::GetTypeNameList()
{
    // connect() picks the role by the ending "server" or "client", so a new name must keep one of
    // them.
    static const QStringList names = {QStringLiteral("remote-storage-server"),
                                      QStringLiteral("remote-storage-client")};
    return names;
}

std::shared_ptr<utils::RemoteStorageNode> RemoteStorage::getNode() const
{
    Shared::Synchronization::ScopedLock lock(this);
    // The returned copy keeps the node alive for the caller even if connect() replaces m_node in
    // the meantime.
    return m_node;
}

QStringList RemoteStorage::getTypeNames() const
{
    return GetTypeNameList();
}

bool RemoteStorage::connect()
{
    Shared::Synchronization::ScopedLock lock(this);
    // A connected node is kept, so repeated calls are harmless; one that has lost its connection
    // is replaced by a new node.
    if (m_node && m_node->isConnected())
        return true;
    const StorageCreateData data = getCreateData();
    const QVariant &connection = data.options.connectionData;
    // Takes a QUrl or whatever QVariant can convert to one, such as a string.
    if (connection.userType() != QMetaType::QUrl && !connection.canConvert<QUrl>())
        return false;
    const QUrl url = connection.toUrl();
    const QString type = data.type.toLower();
    std::shared_ptr<utils::RemoteStorageNode> node;
    // The type was lower-cased above, so "Remote-Storage-Server" also selects the server.
    if (type.endsWith(QLatin1String("server"))) {
        if (!url.isValid())
            return false;
        node =
            utils::RemoteStorageNode::Own(new utils::RemoteStorageServer(getId(), url, data.name));
    } else if (type.endsWith(QLatin1String("client"))) {
        if (!url.isValid())
            return false;
        node = utils::RemoteStorageNode::Own(new utils::RemoteStorageClient(url));
    } else {
        return false;
    }
    // The node is stored before it is initialized, so it stays in place when initialize() returns
    // false. The next connect() then builds a new one unless this one reports a connection by that
    // time.
    m_node = node;
    return m_node->initialize();
}

bool RemoteStorage::disconnect()
{
    return true;
}

bool RemoteStorage::isConnected() const
{
    Shared::Synchronization::ScopedLock lock(this);
    return m_node && m_node->isConnected();
}

bool RemoteStorage::serializeEntry(const QString &entryUuid,
                                   const Data::Entries::EntrySerializeInformation &entry)
{
    // Writes may wait for the server's answer: the node is called without the back end's lock,
    // so that reads and the client's mirroring meanwhile do not wait as well.
    const auto node = getNode();
    return node && node->onEntrySerialized(getCreateData().name, entryUuid, entry);
}

bool RemoteStorage::serializeElementForEntry(const QString &entryUuid, const QString &elementUuid,
                                             const Data::Elements::ElementUpdateData &data)
{
    const auto node = getNode();
    return node && node->onElementSerialized(entryUuid, elementUuid, data);
}

int RemoteStorage::deserializeEntriesInformation(QHash<QString, QPair<QString, QString>> &entries)
{
    Shared::Synchronization::ScopedLock lock(this);
    if (!m_node)
        return 0;
    const auto cached = m_node->getCachedEntries();
    // Cached entries are added to what the caller's hash already holds, replacing equal uuids, and
    // the result counts the whole hash.
    for (auto it = cached.cbegin(); it != cached.cend(); ++it)
        entries.insert(it.key(), {it->classification, it->name});
    return entries.size();
}

bool RemoteStorage::deserializeEntryByUuid(const QString &entryUuid,
                                           Data::Entries::EntrySerializeInformation &entry)
{
    Shared::Synchronization::ScopedLock lock(this);
    if (!m_node)
        return false;
    entry = m_node->getCachedEntry(entryUuid);
    // True means that a node exists; it does not tell whether the uuid was in its cache.
    return true;
}

int RemoteStorage::deserializeElementsInformationForEntry(const QString &entryUuid,
                                                          QStringList &elementUuids)
{
    Shared::Synchronization::ScopedLock lock(this);
    if (!m_node)
        return 0;
    // Replaces the caller's list, unlike deserializeEntriesInformation(), which adds to its hash.
    elementUuids = m_node->getCachedElements(entryUuid).keys();
    return elementUuids.size();
}

bool RemoteStorage::deserializeElementsForEntryInternal(const QString &entryUuid,
                                                        const QString &elementUuid,
                                                        Data::Elements::ElementUpdateData &data,
                                                        const LoadDataHint &)
{
    Shared::Synchronization::ScopedLock lock(this);
    if (!m_node)
        return false;
    data = m_node->getCachedElement(entryUuid, elementUuid);
    return true;
}

QByteArray RemoteStorage::deserializeElementData(const QString &entryUuid,
                                                 const QString &elementUuid)
{
    Shared::Synchronization::ScopedLock lock(this);
    if (!m_node)
        return QByteArray();
    // Stays empty if the cached element supplies no raw data, so the caller gets the same result
    // as without a node.
    QByteArray raw;
    m_node->getCachedElement(entryUuid, elementUuid).getRawData(raw);
    return raw;
}

bool RemoteStorage::removeDataEntry(const QString &entryUuid)
{
    // Like the other writes, this works on a copied node pointer so that readers are not held up
    // while the node handles the removal.
    const auto node = getNode();
    return node && node->onEntryRemoved(entryUuid);
}

bool RemoteStorage::updateElementForEntry(const QString &entryUuid, const QString &elementUuid,
                                          const Data::Elements::ElementUpdateData &changes)
{
    const auto node = getNode();
    return node && node->onElementUpdated(entryUuid, elementUuid, changes);
}

bool RemoteStorage::updateElementFieldForEntry(const QString &entryUuid, const QString &elementUuid,
                                               const int &key, const QVariant &value)
{
    // A change to one field is sent as an update with just that field set, so it takes the same
    // path as updateElementForEntry().
    Data::Elements::ElementUpdateData changes;
    switch (key) {
    case Data::Elements::ElementUpdateData::ActivationKey:
        changes.setActive(value.toBool());
        break;
    case Data::Elements::ElementUpdateData::TimestampKey:
        // A value that cannot be converted to a number becomes time stamp 0.
        changes.setTimestamp(value.toULongLong());
        break;
    case Data::Elements::ElementUpdateData::RawDataKey:
        // Going through toByteArray() makes the stored variant a byte array whatever came in; a
        // string turns into its UTF-8 bytes.
        changes.setRawData(QVariant(value.toByteArray()));
        break;
    // An unknown key sets no field, and the node still receives the empty update and decides the
    // result.
    default:
        break;
    }
    return updateElementForEntry(entryUuid, elementUuid, changes);
}

} // namespace Bramlet::AppData::Storages
