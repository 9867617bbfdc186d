#pragma once

#include <Bramlet/AppConfig/Backends/Backend.h>
#include <Bramlet/Notification/CreateTask.h>

namespace Bramlet::Core {
class HierarchyListPattern;
}

namespace Bramlet::AppConfig::Backends {

// Creates a backend at the task's path below the task's node, loads its attributes and lists
// it under its name. An existing node at the path is never replaced.
class BackendCreateTask : public Notification::CreateTask
{
public:
    BackendCreateTask(const Notification::CreateExaminerRegistration::Ptr &registration,
                      const std::weak_ptr<Core::HierarchyListPattern> &backendNamesList,
                      const NodeWeakPtr &node, const QString &path, const QVariant &data,
                      const Notification::CreatePoint &waitPoint);
    ~BackendCreateTask() override;

    Notification::CreateObserver::ResultType runCreate() override;
    Notification::CreateObserver::Ptr getObserver() override;
    // Whether a reported pair ends the writer's wait for the task's wait point.
    bool hasReachedWaitPoint(const Notification::CreateObserver::ResultType &pair) const
    {
        return Notification::HasReachedWaitPoint(Notification::CreatePoint(m_waitPoint), pair);
    }

    // The backend for the task's data; node becomes the parent made for a dotted path.
    Backend::Ptr createBackendForHierarchy(Shared::Hierarchy::HierarchyNode::Ptr &node);

private:
    const qint32 m_waitPoint;
    const Notification::CreateObserver::Ptr m_observer;
    const std::weak_ptr<Core::HierarchyListPattern> m_backendNamesList;
};

} // namespace Bramlet::AppConfig::Backends
