#include "Bramlet/AppData/Storages/utils/StorageManipulationProvider.h"

#include "Bramlet/AppData/Data/Entries/EntryDeserializeInformation.h"
#include "Bramlet/AppData/Storages/Storage.h"
#include "Bramlet/AppData/utils/RepositoryProvider.h"

#include <Shared/Logging/Log.h>
#include <Shared/Synchronization/ScopedLock.h>

namespace Bramlet::AppData::Storages::utils {

StorageManipulationProvider::StorageManipulationProvider(Storage *storage) : m_storage(storage)
{}

StorageManipulationProvider::~StorageManipulationProvider() = default;

bool StorageManipulationProvider::loadDataEntry(const QString &entryUuid, const LoadDataHint &hint)
{
    Shared::Synchronization::ScopedLock lock(m_storage);
    if (!entryUuid.isEmpty() && m_storage->findChildByRelativePath(entryUuid))
        return true;
    const auto storage = std::dynamic_pointer_cast<Storage>(m_storage->self());
    if (!storage) {
        MODULE_LOG().warning()
            << "StorageManipulationProvider::loadDataEntry() failed to cast contained storage!";
        return false;
    }
    Data::Entries::EntryDeserializeInformation information;
    information.uuid = entryUuid;
    information.loadDataHint = hint;
    information.storage = std::static_pointer_cast<Interfaces::StorageInterface>(storage);
    const auto observer =
        AppData::utils::RepositoryProvider::getInstance()->getThreadPool()->startCreateTask(
            storage, QString(), QVariant::fromValue(information), Notification::PreCreate);
    return observer && observer->wait(-1) && observer->getLastValue().second;
}

bool StorageManipulationProvider::unloadDataEntry(const QString &entryUuid)
{
    Shared::Synchronization::ScopedLock lock(m_storage);
    const auto entry =
        entryUuid.isEmpty() ? nullptr : m_storage->findChildByRelativePath(entryUuid);
    if (!entry)
        return false;
    // Adding the entry to a throwaway node takes it out of the storage and the repository.
    const std::shared_ptr<Shared::Hierarchy::HierarchyNodeInstance> holder(
        new Shared::Hierarchy::HierarchyNodeInstance(), &Shared::Hierarchy::HierarchyNode::Release);
    return holder->addChild(entry, nullptr);
}

} // namespace Bramlet::AppData::Storages::utils
