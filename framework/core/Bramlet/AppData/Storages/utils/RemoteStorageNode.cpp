/*
 * Keeps, under one mutex, the entries and elements of a remote storage, the map from peer uuids to
 * local ones, and a single slot naming the change being made for a peer. Lookups return copies, so
 * no caller holds a reference into the cache once the lock is gone. A derived node fills the slot
 * with beginPeerChange(), calls the repository and empties it with endPeerChange(). In between,
 * the handler of the resulting change asks takePeerChange() whether the change is the peer's, so
 * both sides must build the same key.
 */
#include "RemoteStorageNode.h"

#include <QMutexLocker>

namespace Bramlet::AppData::Storages::utils {

namespace {

using RemoteStorageNodeElement = Data::Elements::ElementUpdateData;

// Copies just the keys present in from, so target keeps its other fields. A target with timestamp
// 10 and some raw data, merged with an update that holds only activation false, ends inactive with
// timestamp 10 and the same raw data.
void RemoteStorageNodeMerge(RemoteStorageNodeElement &target, const RemoteStorageNodeElement &from)
{
    for (const int key : from.keys()) {
        const QVariant value = from.value(key);
        switch (key) {
        case RemoteStorageNodeElement::ActivationKey:
            target.setActive(value.toBool());
            break;
        case RemoteStorageNodeElement::TimestampKey:
            target.setTimestamp(value.toULongLong());
            break;
        case RemoteStorageNodeElement::RawDataKey:
            target.setRawData(value);
            break;
        case RemoteStorageNodeElement::ParsedValueKey:
            target.setData(parsed, value);
            break;
        default:
            break;
        }
    }
}

} // namespace

RemoteStorageNode::RemoteStorageNode(const QString &id, const QUrl &url)
    : QObject(nullptr), m_id(id), m_url(url)
{}

RemoteStorageNode::~RemoteStorageNode() = default;

QString RemoteStorageNode::getId() const
{
    QMutexLocker locker(&m_cacheMutex);
    return m_id;
}

void RemoteStorageNode::setId(const QString &id)
{
    QMutexLocker locker(&m_cacheMutex);
    m_id = id;
}

QUrl RemoteStorageNode::getUrl() const
{
    // Needs no lock because m_url is const, unlike m_id, which setId() can replace.
    return m_url;
}

QHash<QString, RemoteEntryData> RemoteStorageNode::getCachedEntries() const
{
    QMutexLocker locker(&m_cacheMutex);
    QHash<QString, RemoteEntryData> entries;
    for (auto it = m_cache.cbegin(); it != m_cache.cend(); ++it)
        entries.insert(it.key(), it->entry);
    return entries;
}

bool RemoteStorageNode::hasCachedEntry(const QString &entryUuid) const
{
    QMutexLocker locker(&m_cacheMutex);
    return m_cache.contains(entryUuid);
}

RemoteEntryData RemoteStorageNode::getCachedEntry(const QString &entryUuid) const
{
    QMutexLocker locker(&m_cacheMutex);
    const auto it = m_cache.constFind(entryUuid);
    return it == m_cache.cend() ? RemoteEntryData() : it->entry;
}

RemoteElementRecords RemoteStorageNode::getCachedElements(const QString &entryUuid) const
{
    QMutexLocker locker(&m_cacheMutex);
    const auto it = m_cache.constFind(entryUuid);
    return it == m_cache.cend() ? RemoteElementRecords() : it->elements;
}

Data::Elements::ElementUpdateData
RemoteStorageNode::getCachedElement(const QString &entryUuid, const QString &elementUuid) const
{
    QMutexLocker locker(&m_cacheMutex);
    const auto it = m_cache.constFind(entryUuid);
    return it == m_cache.cend() ? Data::Elements::ElementUpdateData()
                                : it->elements.value(elementUuid);
}

void RemoteStorageNode::setCachedEntry(const QString &entryUuid, const RemoteEntryData &entry)
{
    QMutexLocker locker(&m_cacheMutex);
    // operator[] adds an empty record for an unknown uuid; for a known one the cached elements
    // stay as they are.
    m_cache[entryUuid].entry = entry;
}

void RemoteStorageNode::setCachedElements(const QString &entryUuid,
                                          const RemoteElementRecords &elements)
{
    QMutexLocker locker(&m_cacheMutex);
    m_cache[entryUuid].elements = elements;
}

void RemoteStorageNode::storeCachedElement(const QString &entryUuid, const QString &elementUuid,
                                           const Data::Elements::ElementUpdateData &element)
{
    QMutexLocker locker(&m_cacheMutex);
    // Both operator[] calls create what is missing, so the first update of an element merges into
    // a default one, and hasCachedEntry() is true for the entry from then on.
    RemoteStorageNodeMerge(m_cache[entryUuid].elements[elementUuid], element);
}

bool RemoteStorageNode::removeCachedEntry(const QString &entryUuid)
{
    QMutexLocker locker(&m_cacheMutex);
    return m_cache.remove(entryUuid) > 0;
}

void RemoteStorageNode::clearCache()
{
    QMutexLocker locker(&m_cacheMutex);
    m_idMap.clear();
    m_cache.clear();
}

QString RemoteStorageNode::mapId(const QString &peerUuid) const
{
    QMutexLocker locker(&m_cacheMutex);
    return m_idMap.value(peerUuid);
}

void RemoteStorageNode::addIdMapping(const QString &peerUuid, const QString &localUuid)
{
    QMutexLocker locker(&m_cacheMutex);
    m_idMap.insert(peerUuid, localUuid);
}

QString RemoteStorageNode::EntryChangeKey(const RemoteEntryData &entry)
{
    // The uuid cannot be part of this key: the node builds it before the repository has created
    // the entry. Classification "a" and name "b" give "a/b".
    return entry.classification + QLatin1Char('/') + entry.name;
}

QString RemoteStorageNode::ElementChangeKey(const QString &entryUuid,
                                            const Data::Elements::ElementUpdateData &element)
{
    // A new element has no local uuid yet either, so its content identifies it: timestamp 5 in
    // entry "e1" gives "e1/5/" and the hash of the raw data. A missing timestamp counts as 0.
    quint64 timestamp = 0;
    QByteArray raw;
    element.getTimestamp(timestamp);
    element.getRawData(raw);
    return entryUuid + QLatin1Char('/') + QString::number(timestamp) + QLatin1Char('/') +
           QString::number(qHash(raw));
}

QString RemoteStorageNode::ElementUpdateKey(const QString &entryUuid, const QString &elementUuid)
{
    return entryUuid + QLatin1Char('/') + elementUuid;
}

void RemoteStorageNode::beginPeerChange(int command, const QString &key, const QString &origin)
{
    QMutexLocker locker(&m_cacheMutex);
    m_peerChange = {command, key, origin};
}

void RemoteStorageNode::endPeerChange()
{
    QMutexLocker locker(&m_cacheMutex);
    m_peerChange = PeerChange();
}

bool RemoteStorageNode::takePeerChange(int command, const QString &key, QString *origin)
{
    QMutexLocker locker(&m_cacheMutex);
    // Command 0 marks the empty slot, so it matches nothing.
    if (m_peerChange.command == 0 || m_peerChange.command != command || m_peerChange.key != key)
        return false;
    if (origin)
        *origin = m_peerChange.origin;
    // Emptied on the first match, so a second change with the same key counts as a local one.
    m_peerChange = PeerChange();
    return true;
}

void RemoteStorageNode::mergeIdMap(const RemoteIdMap &map)
{
    QMutexLocker locker(&m_cacheMutex);
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        m_idMap.insert(it.key(), it.value());
}

} // namespace Bramlet::AppData::Storages::utils
