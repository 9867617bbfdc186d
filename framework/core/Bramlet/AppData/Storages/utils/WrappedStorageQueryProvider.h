/*
 * Declares a query interface that puts a read lock and a liveness check around another one,
 * without owning either the provider or the lock.
 */
#pragma once

#include <Bramlet/AppData/Interfaces/StorageQueryInterface.h>

#include <memory>

class QReadWriteLock;

namespace Bramlet::AppData::Storages::utils {

// A storage's query interface behind the repository's lock, held for reading.
class WrappedStorageQueryProvider : public Interfaces::StorageQueryInterface
{
public:
    WrappedStorageQueryProvider(const std::weak_ptr<Interfaces::StorageQueryInterface> &provider,
                                QReadWriteLock *lock);
    ~WrappedStorageQueryProvider() override;

    int getDataEntriesInformation(QHash<QString, QPair<QString, QString>> &entries) override;
    LoadStatus getDataEntryLoadStatus(const QString &entryUuid) const override;
    bool hasDataEntry(const QString &entryUuid) const override;
    bool findElementsWithoutData(const QString &entryUuid, const QStringList &elementUuids,
                                 QStringList &empty) override;

private:
    // Promoted per call, so the provider may disappear between two calls, and later queries then
    // give their fallback answers.
    const std::weak_ptr<Interfaces::StorageQueryInterface> m_provider;
    // Not owned: the lock must outlive this object.
    QReadWriteLock *const m_lock;
};

} // namespace Bramlet::AppData::Storages::utils
