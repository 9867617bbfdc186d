#pragma once

#include <Bramlet/Export.h>
#include <Bramlet/Notification/ThreadPool.h>
#include <Shared/Hierarchy/HierarchyNode.h>
#include <Shared/Singleton.h>

#include <QMutex>

#include <memory>

namespace Bramlet::Notification::utils {
class NotificationProvider;
}

namespace Bramlet::AppData::utils {

// The data repository: the root below which storages, entries and their elements hang, and
// the task pool on which every change of them runs.
class BRAMLET_EXPORT RepositoryProvider : public Shared::Singleton<RepositoryProvider>
{
public:
    // Defined in the library, so that every caller reaches the library's one instance.
    static RepositoryProvider *getInstance();

    // Builds a new root and notification provider and enables the task pool (reset false), or
    // first stops the pool, drops its queue and waits for the running tasks (reset true).
    void initialize(const bool &reset);

    Shared::Hierarchy::HierarchyNode::Ptr getRootNode() const;
    Notification::ThreadPool *getThreadPool() const;
    std::shared_ptr<Notification::utils::NotificationProvider> getNotificationProvider() const;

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
    std::unique_ptr<Notification::DeleteTask>
    createDeleteTask(const Notification::ThreadPool::NodeWeakPtr &node, const QString &path,
                     const Notification::DeletePoint &point) const;

    mutable QMutex m_mutex;
    Shared::Hierarchy::HierarchyNode::Ptr m_root;
    std::shared_ptr<Notification::utils::NotificationProvider> m_notificationProvider;
    const std::unique_ptr<Notification::ThreadPool> m_threadPool;
};

} // namespace Bramlet::AppData::utils
