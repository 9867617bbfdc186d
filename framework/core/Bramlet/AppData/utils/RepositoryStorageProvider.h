#pragma once

#include <Bramlet/AppConfig/InternalSettingsProvider.h>
#include <Bramlet/AppData/Interfaces/RepositoryStorageInterface.h>
#include <Bramlet/Notification/Observer.h>
#include <Shared/Hierarchy/HierarchyNode.h>

namespace Bramlet::Notification {
class ThreadPool;
}

namespace Bramlet::AppData::Storages {
class Storage;
}

namespace Bramlet::AppData::utils {

// Creates and removes storages through tasks on the repository's pool and finds them by the
// names listed in the configuration repository.
class RepositoryStorageProvider : public AppConfig::InternalSettingsProvider,
                                  public Interfaces::RepositoryStorageInterface
{
public:
    RepositoryStorageProvider(const Shared::Hierarchy::HierarchyNode::Ptr &root,
                              Notification::ThreadPool *pool);
    ~RepositoryStorageProvider() override;

    bool createStorage(const QString &type, const QString &name,
                       const Storages::StorageConnectionOptions &options,
                       const Notification::CreatePoint &point, const QString &description) override;
    bool removeStorage(const QString &name, const Notification::DeletePoint &point) override;
    // Starts the removal of the storage and returns what to wait on; null when there is no such
    // storage or no task could start. The name has left the storage list when this returns, so
    // that no new entry and no look-up reaches the storage while the task takes it out.
    Notification::DeleteObserver::Ptr startStorageRemoval(const QString &name,
                                                          const Notification::DeletePoint &point);
    QString getStorageDescription(const QString &name) const override;
    QStringList getStorageNames() const override;
    std::shared_ptr<const Interfaces::StorageInterface>
    getStorage(const QString &name) const override;
    std::shared_ptr<Interfaces::StorageInterface> getStorage(const QString &name) override;

    // Removes every storage listed, each closed as removeStorage closes it; the number removed.
    int removeAllStorages();

    // The storage node listed under the name; empty when there is none.
    std::shared_ptr<Storages::Storage> findStorage(const QString &name) const;

private:
    const Shared::Hierarchy::HierarchyNode::Ptr m_root;
    Notification::ThreadPool *const m_pool;
};

} // namespace Bramlet::AppData::utils
