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
    const auto provider = m_provider.lock();
    return provider && provider->loadDataEntry(entryUuid, hint);
}

bool WrappedStorageManipulationProvider::unloadDataEntry(const QString &entryUuid)
{
    QWriteLocker locker(m_lock);
    const auto provider = m_provider.lock();
    return provider && provider->unloadDataEntry(entryUuid);
}

} // namespace Bramlet::AppData::Storages::utils
