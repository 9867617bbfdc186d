/*
 * Owns the root of the settings tree, the path cache over it, the task pool and the providers that
 * work on them. A plain initialize() builds the lists and providers; one with reset takes them
 * down and hands the tree's children to a holder. The pool turns its requests into tasks through
 * the three factory methods here. Provider pointers are stored and loaded atomically, while the
 * internal lists and settings are guarded by the mutex, so getters can run beside an initialize().
 */
#include "RepositoryProvider.h"

#include <Bramlet/AppConfig/Attributes/AttributeCreateTask.h>
#include <Bramlet/AppConfig/Attributes/AttributeDeleteTask.h>
#include <Bramlet/AppConfig/Attributes/AttributeUpdateTask.h>
#include <Bramlet/AppConfig/Backends/BackendCreateTask.h>
#include <Bramlet/AppConfig/utils/AttributesManipulationProvider.h>
#include <Bramlet/AppConfig/utils/AttributesQueryProvider.h>
#include <Bramlet/AppConfig/utils/RepositoryAttributeValidationProvider.h>
#include <Bramlet/AppConfig/utils/RepositoryBackendProvider.h>
#include <Bramlet/Core/HierarchyHelpers.h>
#include <Bramlet/Core/HierarchyListPattern.h>
#include <Bramlet/Core/RepositoryHierarchyThreadProvider.h>
#include <Bramlet/Notification/utils/NotificationProvider.h>

#include <Shared/Hierarchy/HierarchyNodeLink.h>
#include <Shared/SettingsWrapper/SettingsWrapper.h>

namespace Bramlet::AppConfig::utils {

namespace {

// Takes ownership of a fresh node and ends it through Release() instead of delete. Pass each raw
// pointer just once: a second owner would release the node again.
template<typename T> std::shared_ptr<T> RepositoryProviderMakeNode(T *node)
{
    return std::shared_ptr<T>(
        node, [](T *created) { Shared::Hierarchy::HierarchyNode::Release(created); });
}

// The internal lists, in the order of the table: group, list name.
const QList<QPair<QString, QString>> &RepositoryProviderListNames()
{
    // Keep "backends" with "names" first, because initialize() gives the first list to the backend
    // provider by position. List names repeat between groups, so only the pair identifies a list.
    static const QList<QPair<QString, QString>> names = {
        {QStringLiteral("backends"), QStringLiteral("names")},
        {QStringLiteral("backends"), QStringLiteral("types")},
        {QStringLiteral("repository"), QStringLiteral("metatypes")},
        {QStringLiteral("modules"), QStringLiteral("names")},
        {QStringLiteral("validations"), QStringLiteral("names")},
        {QStringLiteral("validations"), QStringLiteral("types")},
        {QStringLiteral("memory_strategy"), QStringLiteral("names")},
        {QStringLiteral("memory_strategy"), QStringLiteral("types")},
        {QStringLiteral("storages"), QStringLiteral("names")},
        {QStringLiteral("storages"), QStringLiteral("types")},
        {QStringLiteral("custom_data_elements"), QStringLiteral("types")},
    };
    return names;
}

} // namespace

RepositoryProvider *RepositoryProvider::getInstance()
{
    return Shared::Singleton<RepositoryProvider>::getInstance();
}

// The cache is built from m_root, so m_root must stay declared before m_nodes in the class.
RepositoryProvider::RepositoryProvider()
    : m_root(RepositoryProviderMakeNode(new Shared::Hierarchy::HierarchyNodeInstance()))
    , m_nodes(std::make_shared<NodePathCache>(m_root))
    , m_threadPool(Notification::ThreadPool::CreateRepositoryPool(
          QStringLiteral("AppConfigRepository"), this, &RepositoryProvider::createCreateTask,
          &RepositoryProvider::createUpdateTask, &RepositoryProvider::createDeleteTask, true))
{
    Attributes::AttributeCreateData::GetListMetaTypeId();
    AppConfigRepositoryEventThreadUser::MoveToRepositoryThread(m_root.get());
}

RepositoryProvider::~RepositoryProvider() = default;

void RepositoryProvider::stopBeforeDestruction()
{
    // At exit the pool's tasks and the repository thread may still use this object: the tasks
    // end first, then the thread, whose last events (deferred deletions of nodes) may reach it.
    m_threadPool->disableTaskProcessing();
    // Processing is disabled before the queue is cleared, so that no queued task starts in
    // between; the wait then covers just the tasks already running.
    m_threadPool->clear();
    m_threadPool->waitForDone(-1);
    // The subtree jobs wait only for tasks, which have ended or been dropped by now.
    m_subtreeDeletePool.waitForDone();
    Core::RepositoryHierarchyThreadProvider::getInstance()->stop();
}

// Chooses the task by the type of the value: exact attribute data first, then backend data, then
// whatever converts to attribute data. Any other value gives an empty pointer instead of a task.
std::unique_ptr<Notification::CreateTask>
RepositoryProvider::createCreateTask(const Notification::ThreadPool::NodeWeakPtr &node,
                                     const QString &path, const QVariant &value,
                                     const Notification::CreatePoint &point)
{
    const auto notifications = getNotificationProvider();
    // There is no notification provider before the first initialize() or after a reset; the task
    // then gets a null registration.
    const auto registration = notifications ? notifications->getCreateRegistration() : nullptr;
    const int singleId = Attributes::AttributeCreateData::GetMetaTypeId();
    const int listId = Attributes::AttributeCreateData::GetListMetaTypeId();
    // No converter leads from attribute data to a backend's: that data skips the converter
    // look-ups.
    if (value.userType() == singleId || value.userType() == listId) {
        return std::make_unique<Attributes::AttributeCreateTask>(registration, node, path, value,
                                                                 point, m_nodes);
    }
    const int backendId = Backends::BackendCreateData::GetMetaTypeId();
    // Stands before the conversion test for attributes, so a value that converts to both kinds
    // creates a backend.
    if (value.userType() == backendId || value.canConvert(backendId)) {
        // The task gets the same list that the backend provider searches by name, which is how a
        // created backend can be found later. The pointer is empty while the lists are cleared.
        return std::make_unique<Backends::BackendCreateTask>(
            registration, getInternalList(QStringLiteral("backends"), QStringLiteral("names")),
            node, path, value, point);
    }
    const bool isAttributeData = value.canConvert(singleId) || value.canConvert(listId);
    if (!isAttributeData)
        return {};
    return std::make_unique<Attributes::AttributeCreateTask>(registration, node, path, value, point,
                                                             m_nodes);
}

// Unlike for creation, the value's type is not looked at here; each update becomes an attribute
// update task.
std::unique_ptr<Notification::UpdateTask>
RepositoryProvider::createUpdateTask(const Notification::ThreadPool::NodeWeakPtr &node,
                                     const QVariant &value, const Notification::UpdatePoint &point)
{
    const auto notifications = getNotificationProvider();
    return std::make_unique<Attributes::AttributeUpdateTask>(
        notifications ? notifications->getUpdateRegistration() : nullptr, node, value, point);
}

std::unique_ptr<Notification::DeleteTask>
RepositoryProvider::createDeleteTask(const Notification::ThreadPool::NodeWeakPtr &node,
                                     const QString &path, const Notification::DeletePoint &point)
{
    const auto notifications = getNotificationProvider();
    return std::make_unique<Attributes::AttributeDeleteTask>(
        notifications ? notifications->getDeleteRegistration() : nullptr, node, path, point);
}

// With reset, the pool is stopped, the tree emptied into the holder and the providers dropped; the
// pool then stays disabled until a call without reset enables it. Without reset, holder is not
// used.
void RepositoryProvider::initialize(NodePtr &holder, const bool &reset)
{
    if (reset) {
        m_threadPool->disableTaskProcessing();
        m_threadPool->clear();
        // Running tasks must end before the children move, as they may still work on the nodes.
        m_threadPool->waitForDone(-1);
        // The holder is passed by reference, so a caller that brings an empty pointer gets the new
        // node back and with it the ownership of the old children.
        if (!holder)
            holder = RepositoryProviderMakeNode(new Shared::Hierarchy::HierarchyNodeInstance());
        // The holder emits no signals while the children arrive. Its former state is kept and
        // restored, so a holder that was already blocked stays blocked.
        const bool blocked = holder->blockSignals(true);
        for (const NodePtr &child : m_root->getChildren(false))
            holder->addChild(child, nullptr);
        holder->blockSignals(blocked);
        std::atomic_store(&m_manipulationProvider, {});
        std::atomic_store(&m_validationProvider, {});
        std::atomic_store(&m_notificationProvider, {});
        // Counted after the pointer was replaced, with release order: a reader that acquires the
        // new number also sees the new pointer. Counted earlier, the new number could be paired
        // with the old provider.
        m_notificationGeneration.fetch_add(1, std::memory_order_release);
        std::atomic_store(&m_queryProvider, {});
        std::atomic_store(&m_backendProvider, {});
        QMutexLocker locker(&m_mutex);
        // Only the lists are cleared. Internal settings that were already made stay as they are
        // through a reset.
        m_internalLists.clear();
        return;
    }

    m_threadPool->enableTaskProcessing();
    // The lists are built in a local variable and put in place in one step under the lock, so
    // getInternalList() sees either the old set or the full new one.
    QList<InternalList> lists;
    for (const auto &name : RepositoryProviderListNames()) {
        lists.append({name.first, RepositoryProviderMakeNode(new Core::HierarchyListPattern(
                                      m_threadPool.get(), name.second))});
    }
    {
        QMutexLocker locker(&m_mutex);
        m_internalLists = lists;
    }
    // The first list of the table is "backends"/"names".
    std::atomic_store(&m_backendProvider,
                      std::shared_ptr<Interfaces::RepositoryBackendInterface>(
                          std::make_shared<RepositoryBackendProvider>(m_root, lists.first().second,
                                                                      m_threadPool.get())));
    // Gets the same cache as the create tasks and the manipulation provider, so a path found by
    // one of them need not be walked again by the others. The backend provider above needs its
    // explicit pointer type because atomic_store() takes one type for both arguments and that
    // field holds the interface.
    std::atomic_store(&m_queryProvider, std::make_shared<AttributesQueryProvider>(m_nodes));
    std::atomic_store(&m_notificationProvider,
                      std::make_shared<Notification::utils::NotificationProvider>());
    // Moves on here as in a reset, again after the store, so that registrations taken from an
    // earlier provider can be told from current ones.
    m_notificationGeneration.fetch_add(1, std::memory_order_release);
    std::atomic_store(&m_validationProvider,
                      std::make_shared<RepositoryAttributeValidationProvider>(m_root));
    // The registrations of the tasks' factories, as they take them.
    const auto registrations = [this] {
        // The provider is loaded on each call and not captured, so the source follows a later
        // initialize() or reset. After a reset it yields empty registrations.
        const auto notifications = getNotificationProvider();
        return notifications
                   ? AttributesManipulationProvider::Registrations{notifications
                                                                       ->getCreateRegistration(),
                                                                   notifications
                                                                       ->getUpdateRegistration()}
                   : AttributesManipulationProvider::Registrations{};
    };
    // Stored last, when the notification provider its source reads is in place. The source holds
    // this object and the address of its generation counter, so it must not be used after the
    // repository is gone.
    std::atomic_store(&m_manipulationProvider,
                      std::make_shared<AttributesManipulationProvider>(
                          m_nodes, m_threadPool.get(),
                          AttributesManipulationProvider::RegistrationsSource{
                              registrations, &m_notificationGeneration}));
}

std::shared_ptr<Shared::SettingsWrapper::SettingsWrapper> RepositoryProvider::getInternalSettings()
{
    QMutexLocker locker(&m_mutex);
    // Made on first use under the lock, so that callers arriving together share one object.
    if (!m_internalSettings) {
        // The node "internal" stands alone: it is not attached to the root here, and a path
        // look-up from the root reaches it only once something links it in.
        const NodePtr node = RepositoryProviderMakeNode(
            new Shared::Hierarchy::HierarchyNodeInstance(QStringLiteral("internal")));
        m_internalSettings = std::make_shared<Shared::SettingsWrapper::SettingsWrapper>(
            nullptr, node, AttributeNodeReadVisitor<QString>(),
            AttributeNodeWriteVisitor<QString>(), &Core::CreateAttributePath<QVariant>);
    }
    return m_internalSettings;
}

std::shared_ptr<Core::HierarchyListPattern>
RepositoryProvider::getInternalList(const QString &group, const QString &name) const
{
    QMutexLocker locker(&m_mutex);
    for (const InternalList &list : m_internalLists) {
        // Both parts must match, since "names" alone occurs in five groups. After a reset no list
        // is left and the result is empty.
        if (list.first == group && list.second->getId() == name)
            return list.second;
    }
    return {};
}

QList<RepositoryProvider::InternalList> RepositoryProvider::getInternalLists() const
{
    QMutexLocker locker(&m_mutex);
    // The caller gets a copy of the list, which a later reset does not empty, but the pointers in
    // it lead to the same list nodes.
    return m_internalLists;
}

// Puts a link to the node at the path and creates missing parents. For a path of the elements a, b
// and c, the link is named c and goes below b, which itself is below a.
bool RepositoryProvider::addNodeLink(const QString &path, NodePtr node, const bool &linkFlag)
{
    if (!node || path.isEmpty())
        return false;
    const Shared::Hierarchy::HierarchyStringPath linkPath(
        nullptr, Shared::Hierarchy::HierarchyNode::GetHierarchyNodePathSeparator(), path);
    QString name;
    QString parentPath;
    linkPath.getPathElementsFromPath(name, parentPath);
    // A path of a single element has no parent part, so its link goes directly below the root.
    const NodePtr parent =
        parentPath.isEmpty() ? m_root : Core::GetOrCreateNodeByRelativePath(m_root, parentPath);
    if (!parent)
        return false;
    // False when the parent does not accept the link. The link is then released with its pointer,
    // but parents created on the way stay in the tree.
    return parent->addChild(
        RepositoryProviderMakeNode(new Shared::Hierarchy::HierarchyNodeLink(node, name, linkFlag)),
        nullptr);
}

BackendCreator RepositoryProvider::getBackendCreator(const QString &type) const
{
    // A type that is not registered gives a default-constructed creator, so check it before
    // calling it.
    return getRegisteredProducts().value(type);
}

RepositoryProvider::NodePtr RepositoryProvider::getRootNode() const
{
    return m_root;
}

// The pool stays owned by this object; callers must not delete it or keep the pointer longer than
// the repository lives.
Notification::ThreadPool *RepositoryProvider::getThreadPool() const
{
    return m_threadPool.get();
}

QThreadPool *RepositoryProvider::getSubtreeDeletePool()
{
    // Jobs put here may wait for tasks of the other pool, which is why stopBeforeDestruction()
    // waits for this pool second.
    return &m_subtreeDeletePool;
}

std::shared_ptr<Interfaces::RepositoryBackendInterface>
RepositoryProvider::getRepositoryBackendProvider() const
{
    // The returned pointer keeps its provider alive even when a reset drops it meanwhile. It is
    // empty before the first initialize() and after a reset, so callers must test it; the same
    // holds for the provider getters below.
    return std::atomic_load(&m_backendProvider);
}

std::shared_ptr<AttributesQueryProvider> RepositoryProvider::getAttributesQueryProvider() const
{
    return std::atomic_load(&m_queryProvider);
}

std::shared_ptr<Notification::utils::NotificationProvider>
RepositoryProvider::getNotificationProvider() const
{
    return std::atomic_load(&m_notificationProvider);
}

std::shared_ptr<RepositoryAttributeValidationProvider>
RepositoryProvider::getRepositoryAttributeValidationProvider() const
{
    return std::atomic_load(&m_validationProvider);
}

std::shared_ptr<AttributesManipulationProvider>
RepositoryProvider::getAttributesManipulationProvider() const
{
    return std::atomic_load(&m_manipulationProvider);
}

QStringList RepositoryProvider::getBackendTypes()
{
    return getRegisteredProductIdentifier();
}

QString RepositoryProvider::getPathFromPathElements(const QStringList &elements)
{
    return m_root->getNodePath()->getPathFromPathElements(elements);
}

QStringList RepositoryProvider::getPathElementsFromPath(const QString &path)
{
    return m_root->getNodePath()->getPathElementsFromPath(path);
}

// The interface getters pass on what the provider getters load, so two calls around an
// initialize() can return different objects. Keep one pointer for steps that belong together.
std::shared_ptr<Interfaces::RepositoryBackendInterface> RepositoryProvider::getBackendInterface()
{
    return getRepositoryBackendProvider();
}

// The const overload hands out the same provider, but only as a pointer to const, so a const
// repository does not give access to changing methods.
std::shared_ptr<const Interfaces::RepositoryBackendInterface>
RepositoryProvider::getBackendInterface() const
{
    return getRepositoryBackendProvider();
}

Interfaces::AttributesQueryInterface::Ptr RepositoryProvider::getAttributesQueryInterface()
{
    return getAttributesQueryProvider();
}

Interfaces::AttributesManipulationInterface::Ptr
RepositoryProvider::getAttributesManipulationInterface()
{
    return getAttributesManipulationProvider();
}

std::shared_ptr<const Interfaces::AttributesManipulationInterface>
RepositoryProvider::getAttributesManipulationInterface() const
{
    return getAttributesManipulationProvider();
}

std::shared_ptr<Notification::Interfaces::NotificationInterface>
RepositoryProvider::getNotificationInterface()
{
    return {};
}

std::shared_ptr<const Notification::Interfaces::NotificationInterface>
RepositoryProvider::getNotificationInterface() const
{
    return {};
}

Interfaces::RepositoryAttributeValidationInterface::Ptr
RepositoryProvider::getAttributeValidationInterface()
{
    return getRepositoryAttributeValidationProvider();
}

std::shared_ptr<const Interfaces::RepositoryAttributeValidationInterface>
RepositoryProvider::getAttributeValidationInterface() const
{
    return getRepositoryAttributeValidationProvider();
}

} // namespace Bramlet::AppConfig::utils
