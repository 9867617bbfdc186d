#include "StorageManipulationProvider.h"

#include "Bramlet/AppData/Data/Elements/Element.h"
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
    Notification::CreateObserver::Ptr observer;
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
        // A storage that is being removed loads nothing more.
        storage->startEntryLoad([&] {
            observer =
                AppData::utils::RepositoryProvider::getInstance()->getThreadPool()->startCreateTask(
                    storage, QString(), QVariant::fromValue(information), Notification::PostCreate);
            return observer;
        });
    }
    // Waited for without the storage's lock: the task hangs the entry below the storage. Only
    // the end of the load tells whether the storage had the entry.
    return observer && observer->wait(-1) && observer->getLastValue().second;
}

bool StorageManipulationProvider::unloadDataEntry(const QString &entryUuid)
{
    Shared::Hierarchy::HierarchyNode::Ptr entry;
    QString entryPath;
    {
        Shared::Synchronization::ScopedLock lock(m_storage);
        entry = entryUuid.isEmpty() ? nullptr : m_storage->findChildByRelativePath(entryUuid);
        if (!entry)
            return false;
        const auto storagePath = m_storage->getNodePath();
        entryPath = storagePath->getPathFromPathElements({storagePath->getFullPath(), entryUuid});
    }
    // The entry delete task also takes the entry's element references, index link and load
    // status out of the repository, so that the entry can be loaded again; the storage keeps
    // its records. It runs without the storage's lock: the entry leaves the storage node.
    const auto observer =
        AppData::utils::RepositoryProvider::getInstance()->getThreadPool()->startDeleteTask(
            entry, entryPath, Notification::PostDelete);
    if (observer && observer->wait(-1) && observer->getLastValue().second)
        return true;
    // Without a task (the repository is stopping) the entry only leaves the tree.
    const std::shared_ptr<Shared::Hierarchy::HierarchyNodeInstance> holder(
        new Shared::Hierarchy::HierarchyNodeInstance(), &Shared::Hierarchy::HierarchyNode::Release);
    holder->addChild(entry, nullptr);
    return true;
}

bool StorageManipulationProvider::beginElementGroup(const QStringList &entryUuids)
{
    return m_storage->beginElementGroup(entryUuids);
}

bool StorageManipulationProvider::endElementGroup()
{
    return m_storage->endElementGroup();
}

int StorageManipulationProvider::loadDataElements(const QString &entryUuid,
                                                  const QStringList &elementUuids)
{
    Shared::Hierarchy::HierarchyNode::Ptr entry;
    {
        Shared::Synchronization::ScopedLock lock(m_storage);
        entry = entryUuid.isEmpty() ? nullptr : m_storage->findChildByRelativePath(entryUuid);
    }
    const auto implementation = m_storage->getImplementation();
    if (!entry || !implementation)
        return 0;
    QVector<std::shared_ptr<Data::Elements::Element>> elements;
    QVector<StorageImplementation::ElementRead> reads;
    elements.reserve(elementUuids.size());
    reads.reserve(elementUuids.size());
    for (const QString &uuid : elementUuids) {
        const auto element = std::dynamic_pointer_cast<Data::Elements::Element>(
            entry->findChildByRelativePath(uuid));
        if (!element)
            continue;
        {
            QReadLocker locker(element->getElementData().getDataLock());
            if (element->getElementData().getLoadStatus() != NotLoaded)
                continue;
        }
        elements.append(element);
        reads.append({uuid, Data::Elements::ElementUpdateData(), false});
    }
    // Read before any element is locked: the storage's lock comes after the elements' locks.
    if (reads.isEmpty() ||
        implementation->deserializeElementsForEntry(entryUuid, reads, LoadData) == 0)
        return 0;
    int loaded = 0;
    for (int position = 0; position < reads.size(); ++position) {
        QByteArray raw;
        const auto &read = reads.at(position);
        if (read.read && read.data.getRawData(raw) && elements.at(position)->loadFromRawData(raw))
            ++loaded;
    }
    return loaded;
}

} // namespace Bramlet::AppData::Storages::utils
