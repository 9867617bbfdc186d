/*
 * Binds the storage query interface to one storage, which is fixed at construction and serves all
 * later queries.
 */
#pragma once

#include <Bramlet/AppData/Interfaces/StorageQueryInterface.h>

namespace Bramlet::AppData::Storages {
class Storage;
}

namespace Bramlet::AppData::Storages::utils {

// Asks a storage's back end about the entries it keeps.
class StorageQueryProvider : public Interfaces::StorageQueryInterface
{
public:
    explicit StorageQueryProvider(Storage *storage);
    ~StorageQueryProvider() override;

    int getDataEntriesInformation(QHash<QString, QPair<QString, QString>> &entries) override;
    LoadStatus getDataEntryLoadStatus(const QString &entryUuid) const override;
    bool hasDataEntry(const QString &entryUuid) const override;
    bool findElementsWithoutData(const QString &entryUuid, const QStringList &elementUuids,
                                 QStringList &empty) override;

private:
    // The pointer itself is const, so a provider cannot be moved to another storage. Being a raw
    // pointer, it does not keep the storage alive.
    Storage *const m_storage;
};

} // namespace Bramlet::AppData::Storages::utils
