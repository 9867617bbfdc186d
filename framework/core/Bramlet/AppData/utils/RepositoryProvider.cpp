#include "RepositoryProvider.h"

#include "Bramlet/AppData/Data/Elements/Element.h"
#include "Bramlet/AppData/Data/Elements/ElementUpdateData.h"
#include "Bramlet/AppData/Data/Elements/ElementUpdateTask.h"
#include "Bramlet/AppData/Data/Elements/ElementsCreateTask.h"
#include "Bramlet/AppData/Data/Elements/ElementsDeleteTask.h"
#include "Bramlet/AppData/Data/Entries/Entry.h"
#include "Bramlet/AppData/Data/Entries/EntryCreateTask.h"
#include "Bramlet/AppData/Data/Entries/EntryDeleteTask.h"
#include "Bramlet/AppData/Data/utils/ElementRegistrationProvider.h"
#include "Bramlet/AppData/Storages/Storage.h"
#include "Bramlet/AppData/Storages/StorageCreateTask.h"
#include "Bramlet/AppData/Storages/StorageDeleteTask.h"
#include "Bramlet/AppData/utils/RepositoryDataEntryProvider.h"
#include "Bramlet/AppData/utils/RepositoryMemoryStrategyProvider.h"
#include "Bramlet/AppData/utils/RepositoryStorageProvider.h"

#include <Bramlet/AppConfig/Attributes/AttributeCreateData.h>
#include <Bramlet/AppConfig/Attributes/AttributeCreateTask.h>
#include <Bramlet/AppConfig/Attributes/AttributeUpdateTask.h>
#include <Bramlet/AppConfig/utils/AppConfigRepositoryEventThreadUser.h>
#include <Bramlet/Core/RepositoryHierarchyThreadProvider.h>
#include <Bramlet/Notification/utils/NotificationProvider.h>
#include <Shared/Hierarchy/HierarchyNodeInstance.h>

namespace Bramlet::AppData::utils {

// The pool orders writes per thread, as the configuration repository's: the element changes and
// appends one thread issues are stored in the order it issued them.
RepositoryProvider::RepositoryProvider()
    : m_threadPool(Notification::ThreadPool::CreateRepositoryPool(
          QStringLiteral("AppDataRepository"), this, &RepositoryProvider::createCreateTask,
          &RepositoryProvider::createUpdateTask, &RepositoryProvider::createDeleteTask, true))
{
    // Made before this provider, so that it is destroyed after it.
    Core::RepositoryHierarchyThreadProvider::getInstance();
}

RepositoryProvider::~RepositoryProvider() = default;

void RepositoryProvider::stopBeforeDestruction()
{
    // As the configuration provider's: tasks end, then the thread that serves this tree.
    m_threadPool->disableTaskProcessing();
    m_threadPool->clear();
    m_threadPool->waitForDone(-1);
    Core::RepositoryHierarchyThreadProvider::getInstance()->stop();
}

RepositoryProvider *RepositoryProvider::getInstance()
{
    return Shared::Singleton<RepositoryProvider>::getInstance();
}

void RepositoryProvider::initialize(const bool &reset)
{
    if (reset) {
        m_threadPool->disableTaskProcessing();
        m_threadPool->clear();
        m_threadPool->waitForDone(-1);
        // Element load and copy jobs still write load statuses; none may outlive the tree.
        Data::Entries::EntryCreateTask::WaitForElementJobs(-1);
    }
    const Shared::Hierarchy::HierarchyNode::Ptr root(new Shared::Hierarchy::HierarchyNodeInstance(),
                                                     &Shared::Hierarchy::HierarchyNode::Release);
    AppConfig::utils::AppConfigRepositoryEventThreadUser::MoveToRepositoryThread(root.get());
    const auto storageProvider =
        std::make_shared<RepositoryStorageProvider>(root, m_threadPool.get());
    const auto memoryStrategyProvider = std::make_shared<RepositoryMemoryStrategyProvider>(root);
    const auto dataEntryProvider =
        std::make_shared<RepositoryDataEntryProvider>(root, m_threadPool.get());
    const auto elementRegistrationProvider =
        std::make_shared<Data::utils::ElementRegistrationProvider>();
    {
        QMutexLocker locker(&m_mutex);
        m_root = root;
        m_notificationProvider = std::make_shared<Notification::utils::NotificationProvider>();
        m_storageProvider = storageProvider;
        m_memoryStrategyProvider = memoryStrategyProvider;
        m_dataEntryProvider = dataEntryProvider;
        m_elementRegistrationProvider = elementRegistrationProvider;
    }
    if (!reset)
        m_threadPool->enableTaskProcessing();
}

Shared::Hierarchy::HierarchyNode::Ptr RepositoryProvider::getRootNode() const
{
    QMutexLocker locker(&m_mutex);
    return m_root;
}

Notification::ThreadPool *RepositoryProvider::getThreadPool() const
{
    return m_threadPool.get();
}

std::shared_ptr<Notification::utils::NotificationProvider>
RepositoryProvider::getNotificationProvider() const
{
    QMutexLocker locker(&m_mutex);
    return m_notificationProvider;
}

Storages::StorageCreator RepositoryProvider::getStorageCreator(const QString &type) const
{
    return getRegisteredProducts().value(type);
}

QStringList RepositoryProvider::getStorageTypes() const
{
    return getRegisteredProductIdentifier();
}

std::shared_ptr<const Interfaces::RepositoryStorageInterface>
RepositoryProvider::getStorageInterface() const
{
    return getRepositoryStorageProvider();
}

std::shared_ptr<Interfaces::RepositoryStorageInterface> RepositoryProvider::getStorageInterface()
{
    return getRepositoryStorageProvider();
}

std::shared_ptr<const Interfaces::RepositoryMemoryStrategyInterface>
RepositoryProvider::getMemoryStrategyInterface() const
{
    return getRepositoryMemoryStrategyProvider();
}

std::shared_ptr<Interfaces::RepositoryMemoryStrategyInterface>
RepositoryProvider::getMemoryStrategyInterface()
{
    return getRepositoryMemoryStrategyProvider();
}

std::shared_ptr<const Interfaces::RepositoryDataEntryInterface>
RepositoryProvider::getDataEntryInterface() const
{
    return getRepositoryDataEntryProvider();
}

std::shared_ptr<Interfaces::RepositoryDataEntryInterface>
RepositoryProvider::getDataEntryInterface()
{
    return getRepositoryDataEntryProvider();
}

std::shared_ptr<const Notification::Interfaces::NotificationInterface>
RepositoryProvider::getNotificationInterface() const
{
    return nullptr;
}

std::shared_ptr<Notification::Interfaces::NotificationInterface>
RepositoryProvider::getNotificationInterface()
{
    return nullptr;
}

std::shared_ptr<const Interfaces::DataElementRegistrationInterface>
RepositoryProvider::getElementRegistrationInterface() const
{
    return getElementRegistrationProvider();
}

std::shared_ptr<Interfaces::DataElementRegistrationInterface>
RepositoryProvider::getElementRegistrationInterface()
{
    return getElementRegistrationProvider();
}

std::shared_ptr<RepositoryStorageProvider> RepositoryProvider::getRepositoryStorageProvider() const
{
    QMutexLocker locker(&m_mutex);
    return m_storageProvider;
}

std::shared_ptr<RepositoryMemoryStrategyProvider>
RepositoryProvider::getRepositoryMemoryStrategyProvider() const
{
    QMutexLocker locker(&m_mutex);
    return m_memoryStrategyProvider;
}

std::shared_ptr<RepositoryDataEntryProvider>
RepositoryProvider::getRepositoryDataEntryProvider() const
{
    QMutexLocker locker(&m_mutex);
    return m_dataEntryProvider;
}

std::shared_ptr<Data::utils::ElementRegistrationProvider>
RepositoryProvider::getElementRegistrationProvider() const
{
    QMutexLocker locker(&m_mutex);
    return m_elementRegistrationProvider;
}

std::unique_ptr<Notification::CreateTask>
RepositoryProvider::createCreateTask(const Notification::ThreadPool::NodeWeakPtr &node,
                                     const QString &path, const QVariant &value,
                                     const Notification::CreatePoint &point) const
{
    using namespace Data::Elements;
    using namespace Data::Entries;
    const auto notifications = getNotificationProvider();
    if (!notifications)
        return nullptr;
    const auto registration = notifications->getCreateRegistration();
    if (value.canConvert<Storages::StorageCreateData>()) {
        return std::make_unique<Storages::StorageCreateTask>(registration, node, path, value,
                                                             point);
    }
    if (value.canConvert<EntryDeserializeInformation>() ||
        value.canConvert<QList<EntryDeserializeInformation>>() ||
        value.canConvert<EntrySerializeInformation>() || value.canConvert<EntryInfoContainer>()) {
        return std::make_unique<EntryCreateTask>(registration, node, path, value, point);
    }
    if (value.canConvert<ElementDeserializeInformation>() ||
        value.canConvert<ElementsDeserializeInformation>() ||
        value.canConvert<ElementUpdateData>() || value.canConvert<ElementsCreateData>()) {
        return std::make_unique<ElementsCreateTask>(registration, node, path, value, point);
    }
    const int attributeType = AppConfig::Attributes::AttributeCreateData::GetMetaTypeId();
    const int attributeListType = AppConfig::Attributes::AttributeCreateData::GetListMetaTypeId();
    if (value.canConvert(attributeType) || value.canConvert(attributeListType)) {
        return std::make_unique<AppConfig::Attributes::AttributeCreateTask>(registration, node,
                                                                            path, value, point);
    }
    return nullptr;
}

std::unique_ptr<Notification::UpdateTask>
RepositoryProvider::createUpdateTask(const Notification::ThreadPool::NodeWeakPtr &node,
                                     const QVariant &value,
                                     const Notification::UpdatePoint &point) const
{
    const auto notifications = getNotificationProvider();
    if (!notifications)
        return nullptr;
    if (value.canConvert<Data::Elements::ElementUpdateData>()) {
        return std::make_unique<Data::Elements::ElementUpdateTask>(
            notifications->getUpdateRegistration(), node, value, point);
    }
    return std::make_unique<AppConfig::Attributes::AttributeUpdateTask>(
        notifications->getUpdateRegistration(), node, value, point);
}

std::unique_ptr<Notification::DeleteTask>
RepositoryProvider::createDeleteTask(const Notification::ThreadPool::NodeWeakPtr &node,
                                     const QString &path,
                                     const Notification::DeletePoint &point) const
{
    const auto notifications = getNotificationProvider();
    const auto target = node.lock();
    if (!notifications || !target)
        return nullptr;
    if (std::dynamic_pointer_cast<Storages::Storage>(target)) {
        return std::make_unique<Storages::StorageDeleteTask>(notifications->getDeleteRegistration(),
                                                             node, path, point);
    }
    if (std::dynamic_pointer_cast<Data::Entries::Entry>(target)) {
        return std::make_unique<Data::Entries::EntryDeleteTask>(
            notifications->getDeleteRegistration(), node, path, point);
    }
    const auto element = std::dynamic_pointer_cast<Data::Elements::Element>(target);
    if (!element)
        return nullptr;
    QVariant value;
    {
        QReadLocker locker(element->getElementData().getDataLock());
        value = QVariant::fromValue(element->getElementData());
    }
    return std::make_unique<Data::Elements::ElementsDeleteTask>(
        notifications->getDeleteRegistration(), node, path, point, value);
}

} // namespace Bramlet::AppData::utils
