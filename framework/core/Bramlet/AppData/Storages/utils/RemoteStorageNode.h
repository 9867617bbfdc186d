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
    bool hasCachedEntry(const QString &entryUuid) const;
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

    // The keys by which a change of the node's own storage is recognised as the one the node is
    // making on a peer's behalf.
    static QString EntryChangeKey(const RemoteEntryData &entry);
    static QString ElementChangeKey(const QString &entryUuid,
                                    const Data::Elements::ElementUpdateData &element);
    static QString ElementUpdateKey(const QString &entryUuid, const QString &elementUuid);

    // Brackets a repository call that the node makes because of a message of the peer (origin:
    // its connection). The change that call causes in the node's own storage is the peer's, so
    // it is not sent back to that peer. Calls are made one at a time from the node's thread.
    void beginPeerChange(int command, const QString &key, const QString &origin);
    void endPeerChange();
    // True (once) when the change is the one under way on a peer's behalf; origin then holds the
    // peer's connection.
    bool takePeerChange(int command, const QString &key, QString *origin = nullptr);

    mutable QMutex m_cacheMutex{QMutex::Recursive};

private:
    struct CachedEntry
    {
        RemoteEntryData entry;
        RemoteElementRecords elements;
    };

    struct PeerChange
    {
        int command = 0;
        QString key;
        QString origin;
    };

    QString m_id;
    const QUrl m_url;
    PeerChange m_peerChange;
    RemoteIdMap m_idMap;
    QHash<QString, CachedEntry> m_cache;
};

} // namespace Bramlet::AppData::Storages::utils
