/*
 * Puts the repository's lock around the storage provider and hands out storages inside
 * WrappedStorage objects, which receive the same lock. Most calls hold the lock from start to end.
 * Removal is split in two: it is started under the lock, and its end is awaited after the lock has
 * been released.
 */
#include "WrappedRepositoryStorageProvider.h"

#include "Bramlet/AppData/Storages/Storage.h"
#include "Bramlet/AppData/Storages/WrappedStorage.h"
#include "Bramlet/AppData/utils/RepositoryStorageProvider.h"

#include <QReadWriteLock>

namespace Bramlet::AppData::utils {

WrappedRepositoryStorageProvider::WrappedRepositoryStorageProvider(
    const std::shared_ptr<RepositoryStorageProvider> &provider, QReadWriteLock *lock)
    : m_provider(provider), m_lock(lock)
{}

WrappedRepositoryStorageProvider::~WrappedRepositoryStorageProvider() = default;

bool WrappedRepositoryStorageProvider::createStorage(
    const QString &type, const QString &name, const Storages::StorageConnectionOptions &options,
    const Notification::CreatePoint &point, const QString &description)
{
    QWriteLocker locker(m_lock);
    return m_provider->createStorage(type, name, options, point, description);
}

bool WrappedRepositoryStorageProvider::removeStorage(const QString &name,
                                                     const Notification::DeletePoint &point)
{
    // Declared outside the block so that it outlives the lock. It stays null when no removal was
    // started, and the result is then false without a wait.
    Notification::DeleteObserver::Ptr observer;
    {
        // The closing brace frees the lock only if the calling thread did not already hold it; a
        // caller that did would keep it through the whole wait.
        QWriteLocker locker(m_lock);
        observer = m_provider->startStorageRemoval(name, point);
    }
    // Waited for without the lock: taking out the entries and closing the medium may take long,
    // and no other writer waits for that. Unlisted, the storage is reached by nobody new.
    return observer && observer->wait(-1) && observer->getLastValue().second;
}

QString WrappedRepositoryStorageProvider::getStorageDescription(const QString &name) const
{
    QReadLocker locker(m_lock);
    return m_provider->getStorageDescription(name);
}

QStringList WrappedRepositoryStorageProvider::getStorageNames() const
{
    QReadLocker locker(m_lock);
    return m_provider->getStorageNames();
}

std::shared_ptr<const Interfaces::StorageInterface>
WrappedRepositoryStorageProvider::getStorage(const QString &name) const
{
    QReadLocker locker(m_lock);
    const std::shared_ptr<Interfaces::StorageInterface> storage = m_provider->findStorage(name);
    if (!storage)
        return nullptr;
    // The empty weak pointer is what sets this wrapper apart from the one of the non-const
    // overload. The storage itself is held as non-const, and callers see it as const only through
    // the return type.
    return std::make_shared<Storages::WrappedStorage>(
        storage, Storages::WrappedStorage::StorageWeakPtr(), m_lock);
}

std::shared_ptr<Interfaces::StorageInterface>
WrappedRepositoryStorageProvider::getStorage(const QString &name)
{
    QWriteLocker locker(m_lock);
    const std::shared_ptr<Interfaces::StorageInterface> storage = m_provider->findStorage(name);
    if (!storage)
        return nullptr;
    // The storage is passed twice, as the shared reference and as the second argument that the
    // const overload leaves empty.
    return std::make_shared<Storages::WrappedStorage>(storage, storage, m_lock);
}

} // namespace Bramlet::AppData::utils
