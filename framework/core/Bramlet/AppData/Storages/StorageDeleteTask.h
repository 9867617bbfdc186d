#pragma once

#include <Bramlet/Notification/DeleteTask.h>

namespace Bramlet::AppData::Storages {

// Takes one storage out of the repository: its loaded entries are deleted by their own tasks,
// its name leaves the storage list, its name link and load status go. The back end is
// released with the node.
class StorageDeleteTask : public Notification::DeleteTask
{
public:
    // The path is the storage name under which deletions are reported.
    StorageDeleteTask(const Notification::DeleteExaminerRegistration::Ptr &registration,
                      const NodeWeakPtr &node, const QString &path,
                      const Notification::DeletePoint &waitPoint);
    ~StorageDeleteTask() override;

    Notification::DeleteObserver::ResultType runDelete() override;
    Notification::DeleteObserver::Ptr getObserver() override;
    // Whether a reported pair ends the writer's wait for the task's wait point.
    bool hasReachedWaitPoint(const Notification::DeleteObserver::ResultType &pair) const
    {
        return Notification::HasReachedWaitPoint(m_waitPoint, pair);
    }

private:
    const Notification::DeletePoint m_waitPoint;
    const Notification::DeleteObserver::Ptr m_observer;
};

} // namespace Bramlet::AppData::Storages
