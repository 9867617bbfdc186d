#include "StorageDeleteTask.h"

#include "Bramlet/AppData/Storages/Storage.h"
#include "Bramlet/AppData/Storages/StorageImplementation.h"
#include "Bramlet/AppData/utils/LoadStatusAttribute.h"
#include "Bramlet/AppData/utils/PathLinkResolution.h"
#include "Bramlet/AppData/utils/RepositoryProvider.h"
#include "Bramlet/AppData/utils/StorageNameList.h"

namespace Bramlet::AppData::Storages {

StorageDeleteTask::StorageDeleteTask(
    const Notification::DeleteExaminerRegistration::Ptr &registration, const NodeWeakPtr &node,
    const QString &path, const Notification::DeletePoint &waitPoint)
    : Notification::DeleteTask(node, path, QVariant())
    , m_waitPoint(waitPoint)
    , m_observer(Notification::MakeTaskObserver<Notification::DeleteObserver>(
          this, [this, registration](const Notification::DeleteObserver::ResultType &pair) {
              handleDeleteNotification(pair, registration);
          }))
{}

StorageDeleteTask::~StorageDeleteTask() = default;

Notification::DeleteObserver::Ptr StorageDeleteTask::getObserver()
{
    return m_observer;
}

Notification::DeleteObserver::ResultType StorageDeleteTask::runDelete()
{
    const auto node = getNode().lock();
    if (const auto storage = std::dynamic_pointer_cast<Storage>(node)) {
        QString name;
        QString storagePath;
        {
            Shared::Synchronization::ScopedLock lock(storage.get());
            name = storage->getName();
            storagePath = storage->getNodePath()->getFullPath();
        }
        // Entries still being loaded would hang into the storage after it is gone.
        storage->finishEntryLoads();
        // The loaded entries go first, each by its own task, so that nothing of them (element
        // references, index links, load status) is left behind when the removal is reported:
        // a storage created again on the same medium loads the same entries.
        Notification::ThreadPool *pool =
            AppData::utils::RepositoryProvider::getInstance()->getThreadPool();
        QList<Notification::DeleteObserver::Ptr> entryDeletions;
        for (const auto &child : storage->getChildren(false)) {
            const auto observer = pool->startDeleteTask(
                child,
                storage->getNodePath()->getPathFromPathElements({storage->getId(), child->getId()}),
                Notification::PostDelete);
            if (observer)
                entryDeletions << observer;
        }
        for (const auto &observer : entryDeletions)
            observer->wait(-1);
        // The medium is let go of before the removal is reported: a file is then complete in
        // itself for whoever takes it next.
        if (const auto implementation = storage->getImplementation())
            implementation->disconnect();
        AppData::utils::StorageNameList().remove(name);
        // Only the storage's own name link goes, never another node that bears its name.
        const auto root = AppData::utils::RepositoryProvider::getInstance()->getRootNode();
        const auto nameLink = root ? root->findChildByRelativePath(name) : nullptr;
        if (nameLink && nameLink != storage && AppData::utils::ResolvePathLink(nameLink) == storage)
            nameLink->setDeleteFlag();
        AppData::utils::LoadStatusAttribute(storagePath).remove();
    }
    // Locks are taken parent before child, so the node is not held while it leaves its parent.
    if (node)
        node->setDeleteFlag();
    m_observer->notify({Notification::PostDelete, true});
    return m_observer->getLastValue();
}

} // namespace Bramlet::AppData::Storages
