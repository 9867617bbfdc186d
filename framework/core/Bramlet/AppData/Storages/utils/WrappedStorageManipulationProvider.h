/*
 * Declares a manipulation interface that adds locking and a liveness check around another one. It
 * owns neither the provider nor the lock.
 */
#pragma once

#include <Bramlet/AppData/Interfaces/StorageManipulationInterface.h>

#include <memory>

class QReadWriteLock;

namespace Bramlet::AppData::Storages::utils {

// A storage's manipulation interface behind the repository's lock, held for writing.
class WrappedStorageManipulationProvider : public Interfaces::StorageManipulationInterface
{
public:
    WrappedStorageManipulationProvider(
        const std::weak_ptr<Interfaces::StorageManipulationInterface> &provider,
        QReadWriteLock *lock);
    ~WrappedStorageManipulationProvider() override;

    bool loadDataEntry(const QString &entryUuid, const LoadDataHint &hint) override;
    bool unloadDataEntry(const QString &entryUuid) override;
    bool beginElementGroup(const QStringList &entryUuids) override;
    bool endElementGroup() override;
    int loadDataElements(const QString &entryUuid, const QStringList &elementUuids) override;

private:
    // Weak, so this wrapper does not prolong the provider's life; each call promotes it anew and
    // holds it until the call returns.
    const std::weak_ptr<Interfaces::StorageManipulationInterface> m_provider;
    // Not owned: the lock must outlive this object.
    QReadWriteLock *const m_lock;
};

} // namespace Bramlet::AppData::Storages::utils
