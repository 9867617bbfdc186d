#pragma once

#include <atomic>

#include <Bramlet/AppConfig/Attributes/Attribute.h>
#include <Bramlet/AppConfig/Backends/BackendFactory.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/Notification/ThreadPool.h>

#include <Shared/Singleton.h>

#include <QMutex>
#include <QPair>
#include <QThreadPool>

namespace Shared::SettingsWrapper {
class SettingsWrapper;
}

namespace Bramlet::Notification::utils {
class NotificationProvider;
}

namespace Bramlet::Core {
class HierarchyListPattern;
}

namespace Bramlet::AppConfig::utils {

class AttributesQueryProvider;
class AttributesManipulationProvider;
class NodePathCache;
class RepositoryAttributeValidationProvider;

using BackendCreator = Backends::BackendCreator;

// The one process-wide object behind the configuration repository: the root of the attribute
// tree, the backend creators, the internal settings and lists, the task pool on which every
// create, update and delete of an attribute runs, and the sub-providers that do the work.
class RepositoryProvider : public Interfaces::RepositoryInterface,
                           public Shared::Singleton<RepositoryProvider>,
                           public Backends::BackendFactory
{
public:
    using NodePtr = Shared::Hierarchy::HierarchyNode::Ptr;
    using ConstNodePtr = Shared::Hierarchy::HierarchyNode::ConstPtr;
    using InternalList = QPair<QString, std::shared_ptr<Core::HierarchyListPattern>>;

    // Reads an internal setting as T (text for the internal settings).
    template<typename T> class AttributeNodeReadVisitor
    {
    public:
        bool operator()(const ConstNodePtr &node, QVariant &value) const
        {
            const auto attribute = std::dynamic_pointer_cast<const Attributes::Attribute>(node);
            return attribute && attribute->readValue(value, qMetaTypeId<T>());
        }
    };
    // Writes an internal setting as T, bypassing tasks, validations and notifications.
    template<typename T> class AttributeNodeWriteVisitor
    {
    public:
        bool operator()(const NodePtr &node, const QVariant &value) const
        {
            QVariant copy = value;
            if (!copy.convert(qMetaTypeId<T>()))
                return false;
            const auto attribute = std::dynamic_pointer_cast<Attributes::Attribute>(node);
            return attribute && attribute->writeValue(copy);
        }
    };

    // Defined in the library, so that every caller reaches the library's one instance.
    static RepositoryProvider *getInstance();

    // Builds the sub-providers and internal lists (reset false), or stops the task pool, moves
    // the tree into the holder and drops them (reset true). The caller holds the repository
    // lock for writing.
    void initialize(NodePtr &holder, const bool &reset);

    std::shared_ptr<Shared::SettingsWrapper::SettingsWrapper> getInternalSettings();
    std::shared_ptr<Core::HierarchyListPattern> getInternalList(const QString &group,
                                                                const QString &name) const;
    QList<InternalList> getInternalLists() const;
    // Makes the node reachable at the path below the root through a link.
    bool addNodeLink(const QString &path, NodePtr node, const bool &linkFlag);

    // The creator registered for the type name, empty when there is none.
    BackendCreator getBackendCreator(const QString &type) const;

    NodePtr getRootNode() const;
    Notification::ThreadPool *getThreadPool() const;
    // Runs the jobs that start the delete tasks of a deleted node's children and wait for them
    // (on the task pool they could take every thread); ended before this provider goes.
    QThreadPool *getSubtreeDeletePool();

    std::shared_ptr<Interfaces::RepositoryBackendInterface> getRepositoryBackendProvider() const;
    std::shared_ptr<AttributesQueryProvider> getAttributesQueryProvider() const;
    std::shared_ptr<Notification::utils::NotificationProvider> getNotificationProvider() const;
    std::shared_ptr<RepositoryAttributeValidationProvider>
    getRepositoryAttributeValidationProvider() const;
    std::shared_ptr<AttributesManipulationProvider> getAttributesManipulationProvider() const;

    QStringList getBackendTypes() override;
    QString getPathFromPathElements(const QStringList &elements) override;
    QStringList getPathElementsFromPath(const QString &path) override;
    std::shared_ptr<Interfaces::RepositoryBackendInterface> getBackendInterface() override;
    std::shared_ptr<const Interfaces::RepositoryBackendInterface>
    getBackendInterface() const override;
    Interfaces::AttributesQueryInterface::Ptr getAttributesQueryInterface() override;
    Interfaces::AttributesManipulationInterface::Ptr getAttributesManipulationInterface() override;
    std::shared_ptr<const Interfaces::AttributesManipulationInterface>
    getAttributesManipulationInterface() const override;
    // Always empty: only the managed repository hands out the notification interface.
    std::shared_ptr<Notification::Interfaces::NotificationInterface>
    getNotificationInterface() override;
    std::shared_ptr<const Notification::Interfaces::NotificationInterface>
    getNotificationInterface() const override;
    Interfaces::RepositoryAttributeValidationInterface::Ptr
    getAttributeValidationInterface() override;
    std::shared_ptr<const Interfaces::RepositoryAttributeValidationInterface>
    getAttributeValidationInterface() const override;

    // Ends the tasks and the repository thread, which use this object (at exit, before it goes).
    void stopBeforeDestruction();

protected:
    RepositoryProvider();
    ~RepositoryProvider() override;

private:
    std::unique_ptr<Notification::CreateTask>
    createCreateTask(const Notification::ThreadPool::NodeWeakPtr &node, const QString &path,
                     const QVariant &value, const Notification::CreatePoint &point);
    std::unique_ptr<Notification::UpdateTask>
    createUpdateTask(const Notification::ThreadPool::NodeWeakPtr &node, const QVariant &value,
                     const Notification::UpdatePoint &point);
    std::unique_ptr<Notification::DeleteTask>
    createDeleteTask(const Notification::ThreadPool::NodeWeakPtr &node, const QString &path,
                     const Notification::DeletePoint &point);

    const NodePtr m_root;
    // The attributes found by path below the root, shared by reads, writes and creates.
    const std::shared_ptr<NodePathCache> m_nodes;
    // Guards the lazy creation of the internal settings and the list table.
    mutable QMutex m_mutex{QMutex::Recursive};
    std::shared_ptr<Shared::SettingsWrapper::SettingsWrapper> m_internalSettings;
    const std::unique_ptr<Notification::ThreadPool> m_threadPool;
    QThreadPool m_subtreeDeletePool;
    QList<InternalList> m_internalLists;
    // Replaced by initialize while tasks may read them: accessed atomically.
    std::shared_ptr<Interfaces::RepositoryBackendInterface> m_backendProvider;
    std::shared_ptr<AttributesQueryProvider> m_queryProvider;
    std::shared_ptr<Notification::utils::NotificationProvider> m_notificationProvider;
    // Moved after every store of the notification provider (it starts above a kept path's 0).
    std::atomic<quint64> m_notificationGeneration{1};
    std::shared_ptr<RepositoryAttributeValidationProvider> m_validationProvider;
    std::shared_ptr<AttributesManipulationProvider> m_manipulationProvider;
};

} // namespace Bramlet::AppConfig::utils
