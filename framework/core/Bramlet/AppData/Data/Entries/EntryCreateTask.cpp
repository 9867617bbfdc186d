#include "EntryCreateTask.h"

#include "Bramlet/AppData/Data/Elements/ElementDeserializeInformation.h"
#include "Bramlet/AppData/Data/Elements/ElementUpdateData.h"
#include "Bramlet/AppData/Data/Entries/ClassificationNameEntry.h"
#include "Bramlet/AppData/Data/Entries/Entry.h"
#include "Bramlet/AppData/Data/Entries/EntryDeleteTask.h"
#include "Bramlet/AppData/MemoryStrategy/MemoryStrategyRepository.h"
#include "Bramlet/AppData/Storages/Storage.h"
#include "Bramlet/AppData/Storages/StorageImplementation.h"
#include "Bramlet/AppData/utils/PathLinkResolution.h"
#include "Bramlet/AppData/utils/RepositoryProvider.h"

#include <Bramlet/AppConfig/Attributes/Attribute.h>
#include <Bramlet/AppConfig/Attributes/AttributeCreateTask.h>
#include <Bramlet/Core/HierarchyHelpers.h>
#include <Bramlet/Notification/ExaminerDispatch.h>
#include <Shared/Hierarchy/HierarchyStringPathLink.h>
#include <Shared/Logging/Log.h>

#include <QDeadlineTimer>
#include <QThreadPool>
#include <QUuid>
#include <QWaitCondition>

namespace Bramlet::AppData::Data::Entries {

namespace {

Entry::Ptr EntryCreateTaskMakeEntry(const EntrySerializeInformation &description,
                                    const EntryDeserializeInformation &information)
{
    return Entry::Ptr(new Entry(description, information),
                      &Shared::Hierarchy::HierarchyNode::Release);
}

// The loaded entry with the uuid, as the repository finds it.
Entry::Ptr EntryCreateTaskFindEntry(const QString &uuid)
{
    const auto entries = AppData::utils::RepositoryProvider::getInstance()->getDataEntryInterface();
    return entries ? std::dynamic_pointer_cast<Entry>(entries->getDataEntryByUuid(uuid)) : nullptr;
}

std::shared_ptr<Storages::Storage> EntryCreateTaskFindStorage(const QString &name)
{
    const auto storages = AppData::utils::RepositoryProvider::getInstance()->getStorageInterface();
    return storages ? std::dynamic_pointer_cast<Storages::Storage>(storages->getStorage(name))
                    : nullptr;
}

// The element jobs under way, counted so that the repository can wait for them when it stops.
struct EntryCreateTaskJobs
{
    QMutex mutex;
    QWaitCondition ended;
    int running = 0;
};

EntryCreateTaskJobs &EntryCreateTaskRunningJobs()
{
    static EntryCreateTaskJobs jobs;
    return jobs;
}

// Runs an elements create task for the entry on a thread of Qt's global pool and sets the
// entry's load status from its outcome.
void EntryCreateTaskStartElementsJob(const Entry::Ptr &entry, const QVariant &elements)
{
    EntryCreateTaskJobs &jobs = EntryCreateTaskRunningJobs();
    {
        QMutexLocker locker(&jobs.mutex);
        ++jobs.running;
    }
    QThreadPool::globalInstance()->start([entry, elements, &jobs] {
        const auto observer =
            AppData::utils::RepositoryProvider::getInstance()->getThreadPool()->startCreateTask(
                entry, QString(), elements, Notification::PostCreate);
        const bool loaded = observer && observer->wait(-1) && observer->getLastValue().second;
        entry->setLoadStatus(loaded ? Loaded : NotLoaded);
        QMutexLocker locker(&jobs.mutex);
        if (--jobs.running == 0)
            jobs.ended.wakeAll();
    });
}

} // namespace

EntryCreateTask::EntryCreateTask(const Notification::CreateExaminerRegistration::Ptr &registration,
                                 const NodeWeakPtr &node, const QString &path, const QVariant &data,
                                 const Notification::CreatePoint &waitPoint)
    : Notification::CreateTask(node, path, data)
    , m_waitPoint(waitPoint)
    , m_observer(Notification::MakeTaskObserver<Notification::CreateObserver>(
          this, [this, registration](const Notification::CreateObserver::ResultType &pair) {
              handleCreateNotification(pair, registration);
          }))
{}

EntryCreateTask::~EntryCreateTask() = default;

Notification::CreateObserver::Ptr EntryCreateTask::getObserver()
{
    return m_observer;
}

QMutex *EntryCreateTask::GetClassificationNameLinkMutex()
{
    static QMutex mutex;
    return &mutex;
}

bool EntryCreateTask::WaitForElementJobs(const int &timeoutMs)
{
    EntryCreateTaskJobs &jobs = EntryCreateTaskRunningJobs();
    const QDeadlineTimer deadline(timeoutMs);
    QMutexLocker locker(&jobs.mutex);
    while (jobs.running > 0) {
        if (!jobs.ended.wait(&jobs.mutex, deadline))
            return false;
    }
    return true;
}

void EntryCreateTask::notify(const Notification::CreatePoint &point, const bool &result)
{
    m_observer->notify({point, result});
}

void EntryCreateTask::handleCreateNotification(
    const Notification::CreateObserver::ResultType &pair,
    const Notification::CreateExaminerRegistration::Ptr &registration) const
{
    if (!registration)
        return;
    for (const QString &path : m_createdPaths) {
        if (!path.isEmpty())
            Notification::DispatchCreateNotification(registration, path, pair.first, pair.second);
    }
}

Notification::CreateObserver::ResultType EntryCreateTask::runCreate()
{
    const QVariant data = getValue();
    if (!data.canConvert<EntryDeserializeInformation>() &&
        !data.canConvert<QList<EntryDeserializeInformation>>() &&
        !data.canConvert<EntrySerializeInformation>() && !data.canConvert<EntryInfoContainer>()) {
        MODULE_LOG().warning()
            << "EntryCreateTask::runCreate() invalid create data found, no data entry created";
        notify(Notification::PreCreate, false);
        return m_observer->getLastValue();
    }
    const Shared::Hierarchy::HierarchyNode::Ptr root = getNode().lock();
    if (!root) {
        notify(Notification::PreCreate, false);
        return m_observer->getLastValue();
    }
    notify(Notification::PreCreate, true);
    notify(Notification::PostCreate, createEntriesInHierarchy(root));
    return m_observer->getLastValue();
}

bool EntryCreateTask::createEntriesInHierarchy(const Shared::Hierarchy::HierarchyNode::Ptr &root)
{
    if (!root) {
        MODULE_LOG().fatal() << "EntryCreateTask::createEntriesInHierarchy() found incompatible "
                                "hierarchy root node!";
        return false;
    }
    const QVariant data = getValue();
    if (data.canConvert<EntryInfoContainer>()) {
        const std::shared_ptr<EntryInfo> info = data.value<EntryInfoContainer>().entryInfo;
        if (!info)
            return false;
        const bool created =
            createAndSerializeEntryInHierarchy(root, info->serializeInformation, info->uuid);
        if (created && info->copyElements && !info->elementUuids.isEmpty())
            return copySourceElements(info);
        return created;
    }
    if (data.canConvert<EntrySerializeInformation>()) {
        QString uuid;
        return createAndSerializeEntryInHierarchy(root, data.value<EntrySerializeInformation>(),
                                                  uuid);
    }
    if (data.canConvert<EntryDeserializeInformation>())
        return createAndDeserializeEntryInHierarchy(data.value<EntryDeserializeInformation>());
    bool anyCreated = false;
    for (const EntryDeserializeInformation &information :
         data.value<QList<EntryDeserializeInformation>>()) {
        anyCreated = createAndDeserializeEntryInHierarchy(information) || anyCreated;
    }
    return anyCreated;
}

bool EntryCreateTask::createAndSerializeEntryInHierarchy(
    const Shared::Hierarchy::HierarchyNode::Ptr &root, const EntrySerializeInformation &description,
    QString &uuid)
{
    if (description.name.isEmpty() || description.classification.isEmpty()) {
        MODULE_LOG().warning()
            << "EntryCreateTask::createAndSerializeEntryInHierarchy empty serialize information "
            << "cannot add entry";
        return false;
    }
    Entry::Ptr existing;
    if (!uuid.isEmpty())
        existing = EntryCreateTaskFindEntry(uuid);
    else
        uuid = QUuid::createUuid().toString();

    Shared::Hierarchy::HierarchyNode::Ptr parent = root;
    std::shared_ptr<Storages::StorageImplementation> storedIn;
    Entry::Ptr entry;
    if (description.persistence == Volatile && !description.storageName.isEmpty()) {
        MODULE_LOG().warning() << "EntryCreateTask::createAndSerializeEntryInHierarchy() creating "
                                  "a volatile data entry with "
                               << "given storage name";
    }
    if (description.persistence == Persistent) {
        const auto storage = EntryCreateTaskFindStorage(description.storageName);
        if (!storage) {
            MODULE_LOG().warning()
                << "EntryCreateTask::createAndSerializeEntryInHierarchy unknown storage name="
                << description.storageName << " cannot add entry";
            return false;
        }
        if (existing && storage->findChildByRelativePath(existing->getUuid())) {
            MODULE_LOG().warning()
                << "EntryCreateTask::createAndSerializeEntryInHierarchy() entry "
                   "with uuid="
                << uuid << " is already contained inside storage with name=" << storage->getName();
            return true;
        }
        EntryDeserializeInformation information;
        information.uuid = uuid;
        information.loadDataHint = storage->getConnectionOptions().loadDataHint;
        information.storage = std::static_pointer_cast<Interfaces::StorageInterface>(storage);
        entry = EntryCreateTaskMakeEntry(description, information);
        const auto implementation = storage->getImplementation();
        if (!implementation || !implementation->serializeEntry(uuid, description)) {
            MODULE_LOG().warning()
                << "EntryCreateTask::createAndSerializeEntryInHierarchy failed to serialize data "
                   "entry="
                << uuid << " to storage=" << storage->getName();
            return false;
        }
        storedIn = implementation;
        parent = storage;
    } else if (description.persistence == Volatile) {
        EntryDeserializeInformation information;
        information.uuid = uuid;
        information.loadDataHint = LoadData;
        entry = EntryCreateTaskMakeEntry(description, information);
    } else {
        MODULE_LOG().log() << "EntryCreateTask::createAndSerializeEntryInHierarchy non persistent "
                              "entry requested, "
                           << "no storage assigned to entry";
    }
    if (!entry) {
        MODULE_LOG().warning()
            << "EntryCreateTask::createAndSerializeEntryInHierarchy failed to create data entry="
            << uuid;
        return false;
    }

    installMemoryStrategy(entry);
    std::shared_ptr<Entry> classificationName;
    const bool inHierarchy = createEntryInHierarchy(parent, entry);
    if (inHierarchy && entry->setLoadStatus(CurrentlyLoading))
        classificationName = createEntryForClassificationAndName(entry);
    const bool created =
        static_cast<bool>(std::dynamic_pointer_cast<ClassificationNameEntry>(classificationName));
    if (classificationName)
        classificationName->setLoadStatus(CurrentlyLoading);
    // An entry the tree refused (its uuid is taken) mirrors nothing: its path is the other's.
    if (inHierarchy)
        entry->setLoadStatus(created ? Loaded : NotLoaded);
    if (classificationName)
        classificationName->setLoadStatus(Loaded);
    if (!created) {
        // A failed creation leaves nothing behind: neither the node nor the stored record.
        if (inHierarchy)
            discardEntry(entry);
        if (storedIn)
            storedIn->removeDataEntry(uuid);
    }
    return created;
}

void EntryCreateTask::discardEntry(const std::shared_ptr<Entry> &entry)
{
    const QString path = entry->getNodePath()->getFullPath();
    m_createdPaths.removeAll(path);
    entry->setDeleteFlag();
    EntryDeleteTask::StartLoadStatusRemoval(path);
}

bool EntryCreateTask::createAndDeserializeEntryInHierarchy(
    const EntryDeserializeInformation &information)
{
    const auto storage = std::dynamic_pointer_cast<Storages::Storage>(information.storage.lock());
    const auto implementation = storage ? storage->getImplementation() : nullptr;
    if (!implementation) {
        MODULE_LOG().warning()
            << "EntryCreateTask::createAndDeserializeEntryInHierarchy expired storage instance "
               "provided, "
            << "cannot add entry";
        return false;
    }
    EntrySerializeInformation description;
    description.persistence = Persistent;
    if (!implementation->deserializeEntryByUuid(information.uuid, description)) {
        MODULE_LOG().warning() << "EntryCreateTask::createAndDeserializeEntryInHierarchy failed "
                                  "to deserialize the entry uuid="
                               << information.uuid << " from storage=" << storage->getName();
        return false;
    }
    description.storageName = storage->getName();
    const Entry::Ptr entry = EntryCreateTaskMakeEntry(description, information);
    if (!entry) {
        MODULE_LOG().warning()
            << "EntryCreateTask::createAndDeserializeEntryInHierarchy failed to create data entry="
            << information.uuid;
        return false;
    }
    installMemoryStrategy(entry);
    std::shared_ptr<Entry> classificationName;
    const bool inHierarchy = createEntryInHierarchy(storage, entry);
    if (inHierarchy && entry->setLoadStatus(CurrentlyLoading))
        classificationName = createEntryForClassificationAndName(entry);
    const bool linked =
        static_cast<bool>(std::dynamic_pointer_cast<ClassificationNameEntry>(classificationName));
    if (classificationName)
        classificationName->setLoadStatus(CurrentlyLoading);
    const bool result = linked && deserializeEntry(entry, information);
    if (classificationName)
        classificationName->setLoadStatus(Loaded);
    // An entry that cannot be found by its classification and name leaves the tree again; the
    // storage keeps its record.
    if (inHierarchy && !linked)
        discardEntry(entry);
    return result;
}

bool EntryCreateTask::createEntryInHierarchy(const Shared::Hierarchy::HierarchyNode::Ptr &parent,
                                             const std::shared_ptr<Entry> &entry)
{
    if (!entry) {
        MODULE_LOG().warning()
            << "EntryCreateTask::createEntryInHierarchy failed to add invalid data entry instance "
            << "to the hierarchy";
        return false;
    }
    if (parent && parent->addChild(entry, nullptr)) {
        m_createdPaths.append(
            AppConfig::Attributes::AppendToPath(parent->getNodePath(), entry->getId()));
        return true;
    }
    MODULE_LOG().warning() << "EntryCreateTask::createEntryInHierarchy failed to add data entry="
                           << entry->getUuid() << " to the hierarchy";
    return false;
}

std::shared_ptr<Entry>
EntryCreateTask::createEntryForClassificationAndName(const std::shared_ptr<Entry> &entry)
{
    const auto root = AppData::utils::RepositoryProvider::getInstance()->getRootNode();
    if (!root || !entry)
        return nullptr;
    const QString linkPath = root->getNodePath()->getPathFromPathElements(
        {entry->getClassification(), entry->getName()});
    // Two entries of one classification and name created at once must find one link.
    QMutexLocker locker(GetClassificationNameLinkMutex());
    const auto attribute = std::dynamic_pointer_cast<AppConfig::Attributes::Attribute>(
        root->findChildByRelativePath(linkPath));
    if (attribute) {
        QVariant value;
        Shared::Hierarchy::HierarchyStringPathLink link;
        if (attribute->readValue(value, qMetaTypeId<Shared::Hierarchy::HierarchyStringPathLink>()))
            link = value.value<Shared::Hierarchy::HierarchyStringPathLink>();
        link.add(entry->getNodePath());
        attribute->writeValue(QVariant::fromValue(link));
    } else {
        EntrySerializeInformation description;
        {
            Shared::Synchronization::ScopedLock lock(entry.get());
            description = entry->getEntryData().serializeInformation;
        }
        description.storageName.clear();
        description.persistence = Volatile;
        description.capacity = 0;
        EntryDeserializeInformation information;
        information.uuid = QUuid::createUuid().toString();
        information.loadDataHint = LoadNoData;
        const Entry::Ptr classificationName(
            new ClassificationNameEntry(linkPath, description, information),
            &Shared::Hierarchy::HierarchyNode::Release);
        bool linked = root->addChild(classificationName, nullptr);
        if (linked) {
            Shared::Hierarchy::HierarchyStringPathLink link(classificationName->getNodePath());
            link.add(entry->getNodePath());
            linked = static_cast<bool>(
                Core::AddAttributeByRelativePath(root, linkPath, QVariant::fromValue(link)));
            // Without its link the classification-name entry stands for nothing.
            if (!linked)
                classificationName->setDeleteFlag();
        }
        if (!linked) {
            MODULE_LOG().critical()
                << "EntryCreateTask::createEntryForClassificationAndName() failed to link uuid to "
                   "entry path, removing the entry from the hierarchy and storage, uuid="
                << entry->getUuid();
            return nullptr;
        }
        m_createdPaths.append(linkPath);
    }
    return AppData::utils::FindEntryByLinkPath(linkPath);
}

bool EntryCreateTask::deserializeEntry(const std::shared_ptr<Entry> &entry,
                                       const EntryDeserializeInformation &information)
{
    if (!entry) {
        MODULE_LOG().warning() << "EntryCreateTask::deserializeEntry() invalid entry instance "
                                  "provided, "
                               << "no entry data deserialized!";
        return false;
    }
    Elements::ElementsDeserializeInformation elements;
    const auto storage = std::dynamic_pointer_cast<Storages::Storage>(information.storage.lock());
    const auto implementation = storage ? storage->getImplementation() : nullptr;
    if (implementation) {
        QStringList uuids;
        const int count =
            implementation->deserializeElementsInformationForEntry(information.uuid, uuids);
        if (count != 0 && count == uuids.size()) {
            for (const QString &uuid : uuids) {
                if (!uuid.isEmpty())
                    elements.append(Elements::ElementDeserializeInformation{uuid, information});
            }
        }
    }
    if (elements.isEmpty()) {
        entry->setLoadStatus(Loaded);
        return true;
    }
    EntryCreateTaskStartElementsJob(entry, QVariant::fromValue(elements));
    return true;
}

bool EntryCreateTask::installMemoryStrategy(const std::shared_ptr<Entry> &entry)
{
    if (!entry) {
        MODULE_LOG().warning() << "EntryCreateTask::installMemoryStrategy() failed to install "
                                  "memory strategy, invalid entry "
                               << "provided.";
        return false;
    }
    const QString type = MemoryStrategy::MemoryStrategyRepository::getInstance()->getStrategyType(
        entry->getClassification(), entry->getName());
    if (type.isEmpty())
        return false;
    return entry->getMemoryStrategyInterface()->installMemoryStrategy(type, QString());
}

bool EntryCreateTask::copySourceElements(const std::shared_ptr<EntryInfo> &info)
{
    if (!info || !info->copyElements || info->elementUuids.isEmpty())
        return false;
    const Entry::Ptr source = EntryCreateTaskFindEntry(info->sourceUuid);
    const Entry::Ptr target = EntryCreateTaskFindEntry(info->uuid);
    if (!source || !target)
        return false;
    Elements::ElementsCreateData copies;
    const auto elements = source->getQueryInterface()->getDataElements(
        ActiveElements, Interfaces::DataEntryQueryInterface::PassThroughFilter());
    for (const auto &element : elements) {
        const QString uuid = element->getUuid();
        if (!info->elementUuids.contains(uuid))
            continue;
        info->elementUuids.removeAll(uuid);
        if (!target->getChildById(uuid)) {
            const auto elementInfo = std::make_shared<Elements::ElementInfo>();
            elementInfo->uuid = uuid;
            Elements::ElementCreateData copy(elementInfo);
            const auto query = element->getQueryInterface();
            copy.setActive(query->isActive());
            copy.setTimestamp(query->getTimestamp());
            copy.setData(parsed, *query->getParsedData());
            copies.append(copy);
        }
        if (info->elementUuids.isEmpty())
            break;
    }
    if (copies.isEmpty()) {
        target->setLoadStatus(Loaded);
        return true;
    }
    target->setLoadStatus(CurrentlyLoading);
    EntryCreateTaskStartElementsJob(target, QVariant::fromValue(copies));
    return true;
}

} // namespace Bramlet::AppData::Data::Entries
