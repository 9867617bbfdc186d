#pragma once

#include <Bramlet/AppData/Storages/utils/RemoteStorageMessage.h>
#include <Bramlet/Export.h>

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QUrl>

#include <memory>

namespace Bramlet::AppData::Storages::utils {

// The common part of a remote storage's server and client: an in-memory cache of every entry
// and element the storage stored, and the map from the peer's uuids to local ones. The cache
// operations may run in any thread.
class RemoteStorageNode : public QObject
{
    Q_OBJECT

public:
    using Ptr = std::shared_ptr<RemoteStorageNode>;

    RemoteStorageNode(const QString &id, const QUrl &url);
    ~RemoteStorageNode() override;

    virtual bool initialize() = 0;
    virtual bool isConnected() const = 0;
    virtual bool onEntrySerialized(const QString &storageName, const QString &entryUuid,
                                   const RemoteEntryData &entry) = 0;
    virtual bool onElementSerialized(const QString &entryUuid, const QString &elementUuid,
                                     const Data::Elements::ElementUpdateData &element) = 0;
    virtual bool onElementUpdated(const QString &entryUuid, const QString &elementUuid,
                                  const Data::Elements::ElementUpdateData &changes) = 0;
    virtual bool onEntryRemoved(const QString &entryUuid) = 0;

    QString getId() const;
    QUrl getUrl() const;

    QHash<QString, RemoteEntryData> getCachedEntries() const;
    RemoteEntryData getCachedEntry(const QString &entryUuid) const;
    RemoteElementRecords getCachedElements(const QString &entryUuid) const;
    Data::Elements::ElementUpdateData getCachedElement(const QString &entryUuid,
                                                       const QString &elementUuid) const;
    void setCachedEntry(const QString &entryUuid, const RemoteEntryData &entry);
    void setCachedElements(const QString &entryUuid, const RemoteElementRecords &elements);
    // Fields of the update replace those of a cached element; the others stay.
    void storeCachedElement(const QString &entryUuid, const QString &elementUuid,
                            const Data::Elements::ElementUpdateData &element);
    bool removeCachedEntry(const QString &entryUuid);
    void clearCache();

    // The local uuid of a peer uuid, empty when unknown.
    QString mapId(const QString &peerUuid) const;
    void addIdMapping(const QString &peerUuid, const QString &localUuid);
    void mergeIdMap(const RemoteIdMap &map);

    // A one-shot owner that destroys the node in its own thread.
    template<typename T> static std::shared_ptr<T> Own(T *node)
    {
        return std::shared_ptr<T>(node, [](T *owned) { owned->deleteLater(); });
    }

protected:
    void setId(const QString &id);

    mutable QMutex m_cacheMutex{QMutex::Recursive};

private:
    struct CachedEntry
    {
        RemoteEntryData entry;
        RemoteElementRecords elements;
    };

    QString m_id;
    const QUrl m_url;
    RemoteIdMap m_idMap;
    QHash<QString, CachedEntry> m_cache;
};

} // namespace Bramlet::AppData::Storages::utils
