#pragma once

#include <Bramlet/AppData/Storages/StorageCreateData.h>
#include <Bramlet/Notification/CreateTask.h>

namespace Bramlet::AppData::Storages {

// Adds one storage below the repository's root: creates and connects its back end, hangs the
// storage node in, lists its name, links the name to the node and, when the storage asks for
// it, starts loading its entries.
class StorageCreateTask : public Notification::CreateTask
{
public:
    // The path is the requested name: the storage name, optionally after a sub path below the
    // parent where the name link goes.
    StorageCreateTask(const Notification::CreateExaminerRegistration::Ptr &registration,
                      const NodeWeakPtr &parent, const QString &path, const QVariant &value,
                      const Notification::CreatePoint &waitPoint);
    ~StorageCreateTask() override;

    Notification::CreateObserver::ResultType runCreate() override;
    Notification::CreateObserver::Ptr getObserver() override;
    // Whether a reported pair ends the writer's wait for the task's wait point.
    bool hasReachedWaitPoint(const Notification::CreateObserver::ResultType &pair) const
    {
        return Notification::HasReachedWaitPoint(m_waitPoint, pair);
    }

    bool createStorageInHierarchy(StorageCreateData createData);

private:
    void handleCreateNotification(
        const Notification::CreateObserver::ResultType &pair,
        const Notification::CreateExaminerRegistration::Ptr &registration) const;

    const Notification::CreatePoint m_waitPoint;
    const Notification::CreateObserver::Ptr m_observer;
    // The full path of the storage node once it exists.
    QString m_storagePath;
    const QString m_requestedName;
};

} // namespace Bramlet::AppData::Storages
