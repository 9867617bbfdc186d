#pragma once

#include <Bramlet/AppData/Interfaces/StorageManipulationInterface.h>

namespace Bramlet::AppData::Storages {
class Storage;
}

namespace Bramlet::AppData::Storages::utils {

// Loads a storage's entries through entry create tasks and unloads them through entry delete
// tasks; the storage keeps their records.
class StorageManipulationProvider : public Interfaces::StorageManipulationInterface
{
public:
    explicit StorageManipulationProvider(Storage *storage);
    ~StorageManipulationProvider() override;

    bool loadDataEntry(const QString &entryUuid, const LoadDataHint &hint) override;
    bool unloadDataEntry(const QString &entryUuid) override;
    bool beginElementGroup(const QStringList &entryUuids) override;
    bool endElementGroup() override;
    int loadDataElements(const QString &entryUuid, const QStringList &elementUuids) override;

private:
    Storage *const m_storage;
};

} // namespace Bramlet::AppData::Storages::utils
