/*
 * Declares a locking layer over RepositoryStorageProvider, with the inner provider and the lock as
 * its only state.
 */
#pragma once

#include <Bramlet/AppData/Interfaces/RepositoryStorageInterface.h>

class QReadWriteLock;

namespace Bramlet::AppData::utils {

class RepositoryStorageProvider;

// The storage interface that modules get: every call holds the repository's lock, and
// storages are handed out as wrapped storages.
class WrappedRepositoryStorageProvider : public Interfaces::RepositoryStorageInterface
{
public:
    WrappedRepositoryStorageProvider(const std::shared_ptr<RepositoryStorageProvider> &provider,
                                     QReadWriteLock *lock);
    ~WrappedRepositoryStorageProvider() override;

    bool createStorage(const QString &type, const QString &name,
                       const Storages::StorageConnectionOptions &options,
                       const Notification::CreatePoint &point, const QString &description) override;
    // Blocks without a time limit until the removal has ended, and returns true only if it
    // succeeded.
    bool removeStorage(const QString &name, const Notification::DeletePoint &point) override;
    QString getStorageDescription(const QString &name) const override;
    QStringList getStorageNames() const override;
    // Null when no storage has this name; the same holds for the non-const overload.
    std::shared_ptr<const Interfaces::StorageInterface>
    getStorage(const QString &name) const override;
    std::shared_ptr<Interfaces::StorageInterface> getStorage(const QString &name) override;

private:
    const std::shared_ptr<RepositoryStorageProvider> m_provider;
    // Not owned. It is also passed to the wrapped storages, so it has to stay valid beyond a
    // single call.
    QReadWriteLock *const m_lock;
};

} // namespace Bramlet::AppData::utils
