#include "RepositoryStorageProvider.h"

#include "Bramlet/AppData/Storages/Storage.h"
#include "Bramlet/AppData/utils/StorageNameList.h"

#include <Bramlet/Notification/ThreadPool.h>
#include <Shared/Logging/Log.h>

namespace Bramlet::AppData::utils {

RepositoryStorageProvider::RepositoryStorageProvider(
    const Shared::Hierarchy::HierarchyNode::Ptr &root, Notification::ThreadPool *pool)
    : AppConfig::InternalSettingsProvider(nullptr), m_root(root), m_pool(pool)
{}

RepositoryStorageProvider::~RepositoryStorageProvider() = default;

bool RepositoryStorageProvider::createStorage(const QString &type, const QString &name,
                                              const Storages::StorageConnectionOptions &options,
                                              const Notification::CreatePoint &point,
                                              const QString &description)
{
    Storages::StorageCreateData data;
    data.name = name;
    data.type = type;
    data.description = description;
    data.options = options;
    const auto observer = m_pool->startCreateTask(m_root, name, QVariant::fromValue(data), point);
    return observer && observer->wait(-1) && observer->getLastValue().second;
}

bool RepositoryStorageProvider::removeStorage(const QString &name,
                                              const Notification::DeletePoint &point)
{
    const auto observer = startStorageRemoval(name, point);
    return observer && observer->wait(-1) && observer->getLastValue().second;
}

Notification::DeleteObserver::Ptr
RepositoryStorageProvider::startStorageRemoval(const QString &name,
                                               const Notification::DeletePoint &point)
{
    const auto storage = findStorage(name);
    if (!storage) {
        MODULE_LOG().warning() << "RepositoryStorageProvider::removeStorage() storage with name="
                               << name << " does not exist";
        return nullptr;
    }
    const auto observer = m_pool->startDeleteTask(storage, name, point);
    // The task takes the name out of the list too; here it happens before the caller lets
    // other writers in.
    if (observer)
        StorageNameList().remove(name);
    return observer;
}

int RepositoryStorageProvider::removeAllStorages()
{
    int removed = 0;
    for (const QString &name : getStorageNames())
        removed += removeStorage(name, Notification::PostDelete) ? 1 : 0;
    return removed;
}

QString RepositoryStorageProvider::getStorageDescription(const QString &name) const
{
    const auto storage = findStorage(name);
    return storage ? storage->getDescription() : QString();
}

QStringList RepositoryStorageProvider::getStorageNames() const
{
    return StorageNameList().getNames();
}

std::shared_ptr<const Interfaces::StorageInterface>
RepositoryStorageProvider::getStorage(const QString &name) const
{
    return findStorage(name);
}

std::shared_ptr<Interfaces::StorageInterface>
RepositoryStorageProvider::getStorage(const QString &name)
{
    return findStorage(name);
}

std::shared_ptr<Storages::Storage> RepositoryStorageProvider::findStorage(const QString &name) const
{
    return StorageNameList().findStorage(m_root, name);
}

} // namespace Bramlet::AppData::utils
