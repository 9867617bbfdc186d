/*
 * Forwards storage queries to a weakly held provider under the shared lock, taken for reading so
 * that several queries can run at once while a writer is kept out. Each call takes the lock first
 * and then promotes the provider for its own duration.
 */
#include "WrappedStorageQueryProvider.h"

#include <QReadWriteLock>

namespace Bramlet::AppData::Storages::utils {

WrappedStorageQueryProvider::WrappedStorageQueryProvider(
    const std::weak_ptr<Interfaces::StorageQueryInterface> &provider, QReadWriteLock *lock)
    : m_provider(provider), m_lock(lock)
{}

WrappedStorageQueryProvider::~WrappedStorageQueryProvider() = default;

int WrappedStorageQueryProvider::getDataEntriesInformation(
    QHash<QString, QPair<QString, QString>> &entries)
{
    QReadLocker locker(m_lock);
    const auto provider = m_provider.lock();
    // With an expired provider the caller's hash is left as it was and the result is 0.
    return provider ? provider->getDataEntriesInformation(entries) : 0;
}

LoadStatus WrappedStorageQueryProvider::getDataEntryLoadStatus(const QString &entryUuid) const
{
    QReadLocker locker(m_lock);
    const auto provider = m_provider.lock();
    // UnknownLoadStatus stands for a provider that no longer exists.
    return provider ? provider->getDataEntryLoadStatus(entryUuid) : UnknownLoadStatus;
}

bool WrappedStorageQueryProvider::hasDataEntry(const QString &entryUuid) const
{
    QReadLocker locker(m_lock);
    const auto provider = m_provider.lock();
    return provider && provider->hasDataEntry(entryUuid);
}

bool WrappedStorageQueryProvider::findElementsWithoutData(const QString &entryUuid,
                                                          const QStringList &elementUuids,
                                                          QStringList &empty)
{
    QReadLocker locker(m_lock);
    const auto provider = m_provider.lock();
    // False also covers an expired provider; the output list is then untouched.
    return provider && provider->findElementsWithoutData(entryUuid, elementUuids, empty);
}

} // namespace Bramlet::AppData::Storages::utils
