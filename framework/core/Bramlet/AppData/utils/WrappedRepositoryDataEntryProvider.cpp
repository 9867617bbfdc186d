/*
 * Gives modules locked access to a RepositoryDataEntryProvider and wraps each entry it returns.
 * Calls take the shared lock, for reading in the const methods and for writing in the others, then
 * forward to the inner provider, and an entry is wrapped before the lock is released. Creating an
 * entry is the longest path: the specification is checked, the provider starts an asynchronous
 * task, the caller waits for it, and the new entry is fetched by its uuid. That last step locks
 * again on the same thread, so the lock must be a recursive one.
 */
#include "WrappedRepositoryDataEntryProvider.h"

#include "Bramlet/AppData/Data/Entries/Entry.h"
#include "Bramlet/AppData/Data/Entries/EntryInfo.h"
#include "Bramlet/AppData/Data/Entries/WrappedEntry.h"
#include "Bramlet/AppData/utils/RepositoryDataEntryProvider.h"

#include <Shared/Logging/Log.h>

#include <QReadWriteLock>

namespace Bramlet::AppData::utils {

namespace {

// The full wrapped form of an entry, holding the entry's own lock.
std::shared_ptr<Interfaces::DataEntryInterface>
WrappedRepositoryDataEntryProviderWrap(const std::shared_ptr<Interfaces::DataEntryInterface> &entry)
{
    // The cast is needed to reach getEntryLock(). A null entry also fails it, so a lookup that
    // found nothing comes out as nullptr without a separate check, as does an entry that is not an
    // Entry.
    const auto node = std::dynamic_pointer_cast<Data::Entries::Entry>(entry);
    if (!node)
        return nullptr;
    return std::make_shared<Data::Entries::WrappedEntry>(entry, node->getEntryLock());
}

// The read-only wrapped form of an entry.
std::shared_ptr<Interfaces::DataEntryInterface> WrappedRepositoryDataEntryProviderWrapReadOnly(
    const std::shared_ptr<const Interfaces::DataEntryInterface> &entry)
{
    // Casting to a const Entry keeps the entry const all the way into the wrapper. Null and
    // foreign entries end as nullptr here too.
    const auto node = std::dynamic_pointer_cast<const Data::Entries::Entry>(entry);
    if (!node)
        return nullptr;
    return std::make_shared<Data::Entries::WrappedEntry>(entry, node->getEntryLock(),
                                                         Data::utils::ReadOnlyForm());
}

} // namespace

WrappedRepositoryDataEntryProvider::WrappedRepositoryDataEntryProvider(
    const std::shared_ptr<RepositoryDataEntryProvider> &provider, QReadWriteLock *lock)
    : m_provider(provider), m_lock(lock)
{}

WrappedRepositoryDataEntryProvider::~WrappedRepositoryDataEntryProvider() = default;

std::shared_ptr<const Interfaces::DataEntryInterface>
WrappedRepositoryDataEntryProvider::getDataEntryByName(const QString &classification,
                                                       const QString &name) const
{
    QReadLocker locker(m_lock);
    // A const shared_ptr still points to a mutable provider, so calling through m_provider would
    // pick the provider's non-const overload. The pointer-to-const copy selects the const one.
    const std::shared_ptr<const RepositoryDataEntryProvider> provider = m_provider;
    return WrappedRepositoryDataEntryProviderWrapReadOnly(
        provider->getDataEntryByName(classification, name));
}

std::shared_ptr<Interfaces::DataEntryInterface>
WrappedRepositoryDataEntryProvider::getDataEntryByName(const QString &classification,
                                                       const QString &name)
{
    // This overload takes the write lock although it only looks up: the entry it returns can be
    // changed by the caller.
    QWriteLocker locker(m_lock);
    return WrappedRepositoryDataEntryProviderWrap(
        m_provider->getDataEntryByName(classification, name));
}

std::shared_ptr<const Interfaces::DataEntryInterface>
WrappedRepositoryDataEntryProvider::getDataEntryByUuid(const QString &uuid) const
{
    QReadLocker locker(m_lock);
    // As in the lookup by name, the copy forces the provider's const overload.
    const std::shared_ptr<const RepositoryDataEntryProvider> provider = m_provider;
    return WrappedRepositoryDataEntryProviderWrapReadOnly(provider->getDataEntryByUuid(uuid));
}

std::shared_ptr<Interfaces::DataEntryInterface>
WrappedRepositoryDataEntryProvider::getDataEntryByUuid(const QString &uuid)
{
    // addDataEntryExtended() calls this while it already holds the write lock. QReadWriteLock
    // cannot change its lock type when locked recursively, so a read lock here would block that
    // thread for good.
    QWriteLocker locker(m_lock);
    return WrappedRepositoryDataEntryProviderWrap(m_provider->getDataEntryByUuid(uuid));
}

WrappedRepositoryDataEntryProvider::EntryList
WrappedRepositoryDataEntryProvider::queryDataEntries(const QString &pattern) const
{
    QReadLocker locker(m_lock);
    EntryList wrapped;
    for (const auto &entry : m_provider->queryDataEntries(pattern)) {
        // An entry that cannot be wrapped is left out, so the list holds no null pointers but may
        // be shorter than the provider's result.
        if (const auto readOnly = WrappedRepositoryDataEntryProviderWrapReadOnly(entry))
            wrapped << readOnly;
    }
    return wrapped;
}

std::shared_ptr<Interfaces::DataEntryInterface> WrappedRepositoryDataEntryProvider::addDataEntry(
    const QString &storageName, const QString &classification, const QString &name,
    const CategoryType &categoryType, const QString &categoryDetail,
    const PersistenceType &persistence)
{
    // No lock is taken here, since building the specification does not touch m_provider;
    // addDataEntryExtended() locks for the actual work.
    return addDataEntryExtended(
        storageName, RepositoryDataEntryProvider::MakeEntrySpecification(
                         classification, name, categoryType, categoryDetail, persistence));
}

std::shared_ptr<Interfaces::DataEntryInterface>
WrappedRepositoryDataEntryProvider::addDataEntryExtended(
    const QString &storageName, const QHash<QString, QVariant> &specification)
{
    QWriteLocker locker(m_lock);
    // Checked before anything is queued, because the wait below has no time limit.
    if (!m_provider->isTaskProcessingEnabled())
        return nullptr;
    if (specification.isEmpty()) {
        MODULE_LOG().warning() << "WrappedRepositoryDataEntryProvider::addDataEntryExtended() "
                               << "failed to parse empty entry specification";
        return nullptr;
    }
    // Shared with the asynchronous creation, which reports the new entry's uuid through it. The
    // uuid is read only after the wait has succeeded.
    const auto info = std::make_shared<Data::Entries::EntryInfo>();
    const auto observer = m_provider->addDataEntryAsynchronous(storageName, specification, info);
    // The order matters: a null observer must not be waited on, and the last value counts only
    // once the wait is over. The write lock stays held meanwhile, so the creating task must not
    // need it from another thread.
    if (!observer || !observer->wait(-1) || !observer->getLastValue().second)
        return nullptr;
    return getDataEntryByUuid(info->uuid);
}

int WrappedRepositoryDataEntryProvider::removeDataEntries(const QString &pattern)
{
    QWriteLocker locker(m_lock);
    return m_provider->removeDataEntries(pattern);
}

bool WrappedRepositoryDataEntryProvider::removeDataEntry(const QString &uuid)
{
    QWriteLocker locker(m_lock);
    return m_provider->removeDataEntry(uuid);
}

bool WrappedRepositoryDataEntryProvider::removeDataEntryFromStorage(const QString &storageName,
                                                                    const QString &uuid)
{
    QWriteLocker locker(m_lock);
    return m_provider->removeDataEntryFromStorage(storageName, uuid);
}

} // namespace Bramlet::AppData::utils
