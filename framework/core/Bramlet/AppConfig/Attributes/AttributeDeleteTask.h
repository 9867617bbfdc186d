#pragma once

#include <Bramlet/Notification/DeleteTask.h>

namespace Bramlet::AppConfig::Attributes {

// Deletes an attribute node: starts a delete task for each of its children (so the whole
// subtree goes, top-down and concurrently), flags and detaches the node, and reports
// PreDelete and PostDelete for the task's path.
class AttributeDeleteTask : public Notification::DeleteTask
{
public:
    AttributeDeleteTask(const Notification::DeleteExaminerRegistration::Ptr &registration,
                        const NodeWeakPtr &node, const QString &path,
                        const Notification::DeletePoint &waitPoint);
    ~AttributeDeleteTask() override;

    Notification::DeleteObserver::ResultType runDelete() override;
    Notification::DeleteObserver::Ptr getObserver() override;
    // Whether a reported pair ends the writer's wait for the task's wait point.
    bool hasReachedWaitPoint(const Notification::DeleteObserver::ResultType &pair) const
    {
        return Notification::HasReachedWaitPoint(m_waitPoint, pair);
    }

    void
    handleDeleteNotification(const Notification::DeleteObserver::ResultType &pair,
                             const Notification::DeleteExaminerRegistration::Ptr &registration);

private:
    const Notification::DeletePoint m_waitPoint;
    const Notification::DeleteObserver::Ptr m_observer;
};

} // namespace Bramlet::AppConfig::Attributes
