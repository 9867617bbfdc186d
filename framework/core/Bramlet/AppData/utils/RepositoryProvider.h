#pragma once

#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Storages/StorageImplementation.h>
#include <Bramlet/Notification/ThreadPool.h>
#include <Shared/Hierarchy/HierarchyNode.h>
#include <Shared/Singleton.h>

#include <QMutex>

#include <memory>

namespace Bramlet::Notification::utils {
class NotificationProvider;
}

namespace Bramlet::AppData::Data::utils {
class ElementRegistrationProvider;
}

namespace Bramlet::AppData::utils {

class RepositoryStorageProvider;
class RepositoryMemoryStrategyProvider;
class RepositoryDataEntryProvider;

// The data repository: the root below which storages, entries and their elements hang, the
// task pool on which every change of them runs, the storage types and the sub-providers that
// implement the repository's interfaces. Callers outside the repository get it through the
// managed repository, which takes the repository lock.
class RepositoryProvider : public Interfaces::RepositoryInterface,
                           public Shared::Singleton<RepositoryProvider>,
                           public Storages::StorageFactory
{
public:
    // Defined in the library, so that every caller reaches the library's one instance.
    static RepositoryProvider *getInstance();

    // Builds a new root, notification provider and sub-providers and enables the task pool
    // (reset false), or first stops the pool, drops its queue, waits for the running tasks and
    // the entries' element jobs and leaves it stopped (reset true).
    void initialize(const bool &reset);

    Shared::Hierarchy::HierarchyNode::Ptr getRootNode() const;
    Notification::ThreadPool *getThreadPool() const;
    std::shared_ptr<Notification::utils::NotificationProvider> getNotificationProvider() const;
    // The creator registered for the storage type; empty for an unknown type.
    Storages::StorageCreator getStorageCreator(const QString &type) const;

    QStringList getStorageTypes() const override;
    std::shared_ptr<const Interfaces::RepositoryStorageInterface>
    getStorageInterface() const override;
    std::shared_ptr<Interfaces::RepositoryStorageInterface> getStorageInterface() override;
    std::shared_ptr<const Interfaces::RepositoryMemoryStrategyInterface>
    getMemoryStrategyInterface() const override;
    std::shared_ptr<Interfaces::RepositoryMemoryStrategyInterface>
    getMemoryStrategyInterface() override;
    std::shared_ptr<const Interfaces::RepositoryDataEntryInterface>
    getDataEntryInterface() const override;
    std::shared_ptr<Interfaces::RepositoryDataEntryInterface> getDataEntryInterface() override;
    // Always empty: only the managed repository hands out the notification interface.
    std::shared_ptr<const Notification::Interfaces::NotificationInterface>
    getNotificationInterface() const override;
    std::shared_ptr<Notification::Interfaces::NotificationInterface>
    getNotificationInterface() override;
    std::shared_ptr<const Interfaces::DataElementRegistrationInterface>
    getElementRegistrationInterface() const override;
    std::shared_ptr<Interfaces::DataElementRegistrationInterface>
    getElementRegistrationInterface() override;

    std::shared_ptr<RepositoryStorageProvider> getRepositoryStorageProvider() const;
    std::shared_ptr<RepositoryMemoryStrategyProvider> getRepositoryMemoryStrategyProvider() const;
    std::shared_ptr<RepositoryDataEntryProvider> getRepositoryDataEntryProvider() const;
    std::shared_ptr<Data::utils::ElementRegistrationProvider>
    getElementRegistrationProvider() const;

    // The delete task that the pool would run for the node; null when there is none for it.
    std::unique_ptr<Notification::DeleteTask>
    createDeleteTask(const Notification::ThreadPool::NodeWeakPtr &node, const QString &path,
                     const Notification::DeletePoint &point) const;

    // Ends the tasks and the repository thread, which use this object (at exit, before it goes).
    void stopBeforeDestruction();

protected:
    RepositoryProvider();
    ~RepositoryProvider() override;

private:
    std::unique_ptr<Notification::CreateTask>
    createCreateTask(const Notification::ThreadPool::NodeWeakPtr &node, const QString &path,
                     const QVariant &value, const Notification::CreatePoint &point) const;
    std::unique_ptr<Notification::UpdateTask>
    createUpdateTask(const Notification::ThreadPool::NodeWeakPtr &node, const QVariant &value,
                     const Notification::UpdatePoint &point) const;

    // Guards the members that initialize() replaces while tasks and callers read them.
    mutable QMutex m_mutex;
    Shared::Hierarchy::HierarchyNode::Ptr m_root;
    std::shared_ptr<Notification::utils::NotificationProvider> m_notificationProvider;
    const std::unique_ptr<Notification::ThreadPool> m_threadPool;
    std::shared_ptr<RepositoryStorageProvider> m_storageProvider;
    std::shared_ptr<RepositoryMemoryStrategyProvider> m_memoryStrategyProvider;
    std::shared_ptr<RepositoryDataEntryProvider> m_dataEntryProvider;
    std::shared_ptr<Data::utils::ElementRegistrationProvider> m_elementRegistrationProvider;
};

} // namespace Bramlet::AppData::utils
