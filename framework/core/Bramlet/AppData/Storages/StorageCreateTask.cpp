/*
 * Turns a create request into a connected storage node that can be found by its name. runCreate()
 * checks the request and reports PreCreate, then createStorageInHierarchy() does the work and its
 * result goes out as PostCreate. The back end is connected before the node enters the tree, and
 * the name list, load status and name link follow, because they need the node's path. If the link
 * fails, these steps are taken back. Reports go through the observer to
 * handleCreateNotification(), which picks the paths from what has been reached so far.
 */
#include "StorageCreateTask.h"

#include "Bramlet/AppData/Data/Entries/EntryDeserializeInformation.h"
#include "Bramlet/AppData/Storages/Storage.h"
#include "Bramlet/AppData/Storages/StorageImplementation.h"
#include "Bramlet/AppData/utils/LoadStatusAttribute.h"
#include "Bramlet/AppData/utils/RepositoryProvider.h"
#include "Bramlet/AppData/utils/StorageNameList.h"

#include <Bramlet/Core/HierarchyHelpers.h>
#include <Bramlet/Notification/ExaminerDispatch.h>
#include <Shared/Hierarchy/HierarchyNodeInstance.h>
#include <Shared/Hierarchy/HierarchyStringPathLink.h>
#include <Shared/Logging/Log.h>

namespace Bramlet::AppData::Storages {

// The observer's callback reads m_storagePath and m_requestedName, which are declared after
// m_observer and so are initialised later. Nothing may notify the observer before the constructor
// is done.
StorageCreateTask::StorageCreateTask(
    const Notification::CreateExaminerRegistration::Ptr &registration, const NodeWeakPtr &parent,
    const QString &path, const QVariant &value, const Notification::CreatePoint &waitPoint)
    : Notification::CreateTask(parent, path, value)
    , m_waitPoint(waitPoint)
    , m_observer(Notification::MakeTaskObserver<Notification::CreateObserver>(
          this,
          [this, registration](const Notification::CreateObserver::ResultType &pair) {
              handleCreateNotification(pair, registration);
          }))
    , m_requestedName(path)
{}

StorageCreateTask::~StorageCreateTask() = default;

Notification::CreateObserver::Ptr StorageCreateTask::getObserver()
{
    return m_observer;
}

// PreCreate goes out under the requested name alone, as the storage path is still empty then.
// PostCreate is reported under both paths if they differ, also when the storage was added and then
// removed because its link failed.
void StorageCreateTask::handleCreateNotification(
    const Notification::CreateObserver::ResultType &pair,
    const Notification::CreateExaminerRegistration::Ptr &registration) const
{
    if (!m_storagePath.isEmpty())
        Notification::DispatchCreateNotification(registration, m_storagePath, pair.first,
                                                 pair.second);
    if (!m_requestedName.isEmpty() && m_requestedName != m_storagePath)
        Notification::DispatchCreateNotification(registration, m_requestedName, pair.first,
                                                 pair.second);
}

Notification::CreateObserver::ResultType StorageCreateTask::runCreate()
{
    const QVariant value = getValue();
    if (!value.canConvert<StorageCreateData>()) {
        MODULE_LOG().warning() << "StorageCreateTask::runCreate() failed to convert the create "
                                  "data into StorageCreateData, no storage created";
        // A refused request ends with PreCreate and false; no PostCreate follows, so the last
        // value tells the caller that nothing was started.
        m_observer->notify({Notification::PreCreate, false});
        return m_observer->getLastValue();
    }
    const auto parent = getNode().lock();
    if (!parent || m_requestedName.isEmpty() || parent->findChildByRelativePath(m_requestedName)) {
        m_observer->notify({Notification::PreCreate, false});
        return m_observer->getLastValue();
    }
    m_observer->notify({Notification::PreCreate, true});
    // The storage is created while the argument is being built, so observers hear of PostCreate
    // only after the work is finished.
    m_observer->notify(
        {Notification::PostCreate, createStorageInHierarchy(value.value<StorageCreateData>())});
    return m_observer->getLastValue();
}

// The data is taken by value because the back end and the final name are filled in on the way.
bool StorageCreateTask::createStorageInHierarchy(StorageCreateData createData)
{
    if (createData.name.isEmpty() || createData.type.isEmpty()) {
        MODULE_LOG().warning() << "StorageCreateTask::createStorageInHierarchy() supplied creation "
                                  "data is empty, no storagecreated";
        return false;
    }
    auto *repository = AppData::utils::RepositoryProvider::getInstance();
    // A caller may bring a finished back end; the creator registered for the type is asked only if
    // there is none. It sees the name as supplied, before it is replaced below.
    if (!createData.implementation) {
        const StorageCreator creator = repository->getStorageCreator(createData.type);
        if (!creator) {
            MODULE_LOG().warning() << "StorageCreateTask::createStorageInHierarchy() cannot create "
                                      "storage implementation with"
                                   << " unknown type=" << createData.type;
            return false;
        }
        createData.implementation = creator(createData);
        if (!createData.implementation) {
            MODULE_LOG().warning() << "StorageCreateTask::createStorageInHierarchy() failed to "
                                      "create storage implementation for"
                                   << " storage type=" << createData.type;
            return false;
        }
    }
    const auto parent = getNode().lock();
    if (!parent)
        return false;

    QStringList elements = Shared::Hierarchy::HierarchyStringPath::SplitPath(
        m_requestedName, Shared::Hierarchy::HierarchyNode::GetHierarchyNodePathSeparator());
    // The last part is the storage name and what stays in the list is the sub path: the parts a,
    // b, store leave a and b. takeLast() needs a non-empty list; runCreate() has already turned
    // away an empty name.
    const QString storageName = elements.takeLast();
    const AppData::utils::StorageNameList names;
    // runCreate() compared the whole requested path, but here the last part alone counts: the same
    // storage name under two different sub paths is refused.
    if (names.getNames().contains(storageName))
        return false;

    // Has to happen before the node is built from this data, or the storage would carry the
    // supplied name instead of the one it is listed under.
    createData.name = storageName;
    const std::shared_ptr<Storage> storage(new Storage(createData),
                                           &Shared::Hierarchy::HierarchyNode::Release);
    // Connecting before addChild() means that a storage whose medium cannot be opened never
    // appears in the tree.
    if (!createData.implementation->connect()) {
        MODULE_LOG().warning()
            << "StorageCreateTask::createStorageInHierarchy() failed to connect storage '"
            << storage->getId() << " - " << storageName;
        return false;
    }
    if (!parent->addChild(storage, nullptr))
        return false;
    m_storagePath = storage->getNodePath()->getFullPath();
    // What the back end finds damaged, now or later, is published for those who show the file.
    const AppData::utils::LoadStatusAttribute status(m_storagePath);
    // Queued: the back end reports from its own threads, which must not wait for the write.
    QObject::connect(
        createData.implementation.get(), &StorageImplementation::notificationReceived,
        createData.implementation.get(),
        [status, implementation = createData.implementation.get()](
            StorageImplementation::StorageNotification notification, const QVariant &) {
            // The full list is read when the queued call runs, so what is written also holds
            // earlier findings. The back end is captured as a plain pointer because a shared one,
            // stored in its own connection, would keep it alive. It is also the context object, so
            // its destruction cancels pending calls.
            if (notification == StorageImplementation::StorageDamaged)
                status.writeDamage(implementation->getDamageFindings());
        },
        Qt::QueuedConnection);
    // Findings from connect() were reported before the signal was connected and are picked up
    // here. Reading after connecting leaves no gap; at worst the same findings are written twice.
    if (!createData.implementation->getDamageFindings().isEmpty())
        status.writeDamage(createData.implementation->getDamageFindings());

    const QVariant link =
        QVariant::fromValue(Shared::Hierarchy::HierarchyStringPathLink(storage->getNodePath()));
    names.add(storageName, link);
    bool result = storage->setLoadStatus(CurrentlyLoading);

    bool exists = true;
    // No link is needed if the node's own id is the requested name directly below the parent.
    // Otherwise the link goes below the parent, or below the sub path, whose nodes are created if
    // needed.
    if (storageName != storage->getId() || !elements.isEmpty()) {
        const auto linkParent =
            elements.isEmpty()
                ? parent
                : Core::GetOrCreateNodeByRelativePath(
                      parent, parent->getNodePath()->getPathFromPathElements(elements));
        result = linkParent && Core::AddAttributeByRelativePath(linkParent, storageName, link);
        if (!result) {
            MODULE_LOG().warning()
                << "StorageCreateTask::createStorageInHierarchy() failed to link storage name to "
                << "storage path, removing the storage from the hierarchy, uuid="
                << storage->getId();
            const std::shared_ptr<Shared::Hierarchy::HierarchyNodeInstance> holder(
                new Shared::Hierarchy::HierarchyNodeInstance(),
                &Shared::Hierarchy::HierarchyNode::Release);
            holder->addChild(storage, nullptr);
            // Without its list element and load status the name can be used again.
            names.remove(storageName);
            AppData::utils::LoadStatusAttribute(m_storagePath).remove();
            // Keeps the steps below from running: setting a load status now would create the
            // attribute again that was just removed.
            exists = false;
        }
    }

    // With any other hint, the default one included, the entries are left unloaded.
    if (exists && createData.options.loadDataHint == LoadData) {
        QHash<QString, QPair<QString, QString>> entries;
        storage->getQueryInterface()->getDataEntriesInformation(entries);
        for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
            Data::Entries::EntryDeserializeInformation information;
            information.uuid = it.key();
            information.loadDataHint = LoadNoData;
            information.storage = std::static_pointer_cast<Interfaces::StorageInterface>(storage);
            // Nobody waits here, but a removal of the storage waits for the end of each load.
            storage->startEntryLoad([&] {
                // Capturing by reference works because startEntryLoad() calls the function before
                // it returns, within this pass of the loop.
                return repository->getThreadPool()->startCreateTask(
                    storage, QString(), QVariant::fromValue(information), Notification::PostCreate);
            });
        }
    }
    // This does not wait for the entry loads started above, so Loaded can be set while they are
    // still running.
    if (exists)
        storage->setLoadStatus(result ? Loaded : NotLoaded);
    return result;
}

} // namespace Bramlet::AppData::Storages
