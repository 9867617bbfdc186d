/*
 * Puts a RemoteStorageNode behind the back end interface, with entries and elements addressed by
 * their uuids. connect() has to come first, since the node it provides is what getNode() hands
 * out. The calls for several elements at once are not overridden here, so the loops of
 * StorageImplementation break them up and they arrive one element at a time.
 */
#pragma once

#include <Bramlet/AppData/Storages/StorageImplementation.h>

namespace Bramlet::AppData::Storages {

namespace utils {
// A forward declaration is enough for the shared pointer below; code that calls into the node has
// to include its full definition.
class RemoteStorageNode;
}

// The back end of the storage types "remote-storage-server" and "remote-storage-client": keeps
// no medium of its own; its node caches what the storage stores, and the server kind also
// publishes it. The connection data is the URL.
class RemoteStorage : public StorageImplementation
{
    Q_OBJECT

public:
    explicit RemoteStorage(const StorageCreateData &createData);

    static const QStringList &GetTypeNameList();

    // The node, empty until connect() succeeds.
    std::shared_ptr<utils::RemoteStorageNode> getNode() const;

    QStringList getTypeNames() const override;
    bool connect() override;
    bool disconnect() override;
    bool isConnected() const override;
    bool serializeEntry(const QString &entryUuid,
                        const Data::Entries::EntrySerializeInformation &entry) override;
    bool serializeElementForEntry(const QString &entryUuid, const QString &elementUuid,
                                  const Data::Elements::ElementUpdateData &data) override;
    int deserializeEntriesInformation(QHash<QString, QPair<QString, QString>> &entries) override;
    bool deserializeEntryByUuid(const QString &entryUuid,
                                Data::Entries::EntrySerializeInformation &entry) override;
    int deserializeElementsInformationForEntry(const QString &entryUuid,
                                               QStringList &elementUuids) override;
    bool deserializeElementsForEntryInternal(const QString &entryUuid, const QString &elementUuid,
                                             Data::Elements::ElementUpdateData &data,
                                             const LoadDataHint &hint) override;
    QByteArray deserializeElementData(const QString &entryUuid,
                                      const QString &elementUuid) override;
    bool removeDataEntry(const QString &entryUuid) override;
    // Overridden so that a set of changes arrives as one call; the inherited version would split
    // it into one updateElementFieldForEntry() per key.
    bool updateElementForEntry(const QString &entryUuid, const QString &elementUuid,
                               const Data::Elements::ElementUpdateData &changes) override;
    bool updateElementFieldForEntry(const QString &entryUuid, const QString &elementUuid,
                                    const int &key, const QVariant &value) override;

protected:
    // Protected, so a plain delete from outside does not compile and a shared pointer made from a
    // new object needs its own deleter.
    ~RemoteStorage() override;

private:
    std::shared_ptr<utils::RemoteStorageNode> m_node;
};

} // namespace Bramlet::AppData::Storages
