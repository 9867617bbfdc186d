/*
 * Forwards each manipulation call to a weakly held provider while the shared lock is held. Loading
 * and unloading an entry take the lock for writing, so they exclude every other holder; element
 * groups and element values take it for reading and can run beside other readers. Once the
 * provider is gone, the calls report false or 0 instead of failing.
 */
#include "WrappedStorageManipulationProvider.h"

#include <QReadWriteLock>

namespace Bramlet::AppData::Storages::utils {

WrappedStorageManipulationProvider::WrappedStorageManipulationProvider(
    const std::weak_ptr<Interfaces::StorageManipulationInterface> &provider, QReadWriteLock *lock)
    : m_provider(provider), m_lock(lock)
{}

WrappedStorageManipulationProvider::~WrappedStorageManipulationProvider() = default;

bool WrappedStorageManipulationProvider::loadDataEntry(const QString &entryUuid,
                                                       const LoadDataHint &hint)
{
    QWriteLocker locker(m_lock);
    // Promoted after the lock is taken: locals are destroyed in reverse order, so this reference
    // is dropped while the lock is still held.
    const auto provider = m_provider.lock();
    return provider && provider->loadDataEntry(entryUuid, hint);
}

bool WrappedStorageManipulationProvider::unloadDataEntry(const QString &entryUuid)
{
    QWriteLocker locker(m_lock);
    const auto provider = m_provider.lock();
    return provider && provider->unloadDataEntry(entryUuid);
}

// A group changes no entry of the repository, and its end waits for the medium: read lock.
bool WrappedStorageManipulationProvider::beginElementGroup(const QStringList &entryUuids)
{
    QReadLocker locker(m_lock);
    const auto provider = m_provider.lock();
    return provider && provider->beginElementGroup(entryUuids);
}

bool WrappedStorageManipulationProvider::endElementGroup()
{
    QReadLocker locker(m_lock);
    const auto provider = m_provider.lock();
    return provider && provider->endElementGroup();
}

// Loading values changes no entry of the repository: read lock.
int WrappedStorageManipulationProvider::loadDataElements(const QString &entryUuid,
                                                         const QStringList &elementUuids)
{
    QReadLocker locker(m_lock);
    const auto provider = m_provider.lock();
    // With an expired provider the count is 0, the same answer as when nothing was loaded.
    return provider ? provider->loadDataElements(entryUuid, elementUuids) : 0;
}

} // namespace Bramlet::AppData::Storages::utils
