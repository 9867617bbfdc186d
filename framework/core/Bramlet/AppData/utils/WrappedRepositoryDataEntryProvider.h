/*
 * Declares a locking layer between modules and RepositoryDataEntryProvider that has the same
 * interface as the repository's data-entry part. It keeps no entries of its own: its state is the
 * inner provider and a lock shared with the rest of the repository.
 */
#pragma once

#include <Bramlet/AppData/Interfaces/RepositoryDataEntryInterface.h>

class QReadWriteLock;

namespace Bramlet::AppData::utils {

class RepositoryDataEntryProvider;

// The data-entry interface that modules get: every call holds the repository's lock, and
// entries are handed out as wrapped entries (read-only from the const accessors and queries).
class WrappedRepositoryDataEntryProvider : public Interfaces::RepositoryDataEntryInterface
{
public:
    // The lock is stored as a plain pointer and not owned, so it must outlive this object. It has
    // to be recursive, because adding an entry locks it twice.
    WrappedRepositoryDataEntryProvider(const std::shared_ptr<RepositoryDataEntryProvider> &provider,
                                       QReadWriteLock *lock);
    ~WrappedRepositoryDataEntryProvider() override;

    std::shared_ptr<const Interfaces::DataEntryInterface>
    getDataEntryByName(const QString &classification, const QString &name) const override;
    std::shared_ptr<Interfaces::DataEntryInterface>
    getDataEntryByName(const QString &classification, const QString &name) override;
    std::shared_ptr<const Interfaces::DataEntryInterface>
    getDataEntryByUuid(const QString &uuid) const override;
    std::shared_ptr<Interfaces::DataEntryInterface>
    getDataEntryByUuid(const QString &uuid) override;
    EntryList queryDataEntries(const QString &pattern) const override;
    std::shared_ptr<Interfaces::DataEntryInterface>
    addDataEntry(const QString &storageName, const QString &classification, const QString &name,
                 const CategoryType &categoryType, const QString &categoryDetail,
                 const PersistenceType &persistence) override;
    // Blocks until the entry exists or its creation has failed; null on failure, on an empty
    // specification and while task processing is off.
    std::shared_ptr<Interfaces::DataEntryInterface>
    addDataEntryExtended(const QString &storageName,
                         const QHash<QString, QVariant> &specification) override;
    int removeDataEntries(const QString &pattern) override;
    bool removeDataEntry(const QString &uuid) override;
    bool removeDataEntryFromStorage(const QString &storageName, const QString &uuid) override;

private:
    // The const fixes the pointer, not the provider, so const methods can reach its non-const
    // overloads too.
    const std::shared_ptr<RepositoryDataEntryProvider> m_provider;
    QReadWriteLock *const m_lock;
};

} // namespace Bramlet::AppData::utils
