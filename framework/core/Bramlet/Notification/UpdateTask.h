#pragma once

#include <Bramlet/Notification/ExaminerDispatch.h>
#include <Bramlet/Notification/ExaminerRegistration.h>
#include <Bramlet/Notification/Observer.h>
#include <Bramlet/Notification/utils/TaskInfoInterface.h>

#include <Shared/Synchronization/Shareable.h>

#include <QRunnable>

namespace Shared::Hierarchy {
class HierarchyNode;
}

namespace Bramlet::Notification {

// Base of every task that updates the value of a node of a repository.
class UpdateTask : public QRunnable,
                   public utils::TaskInfoInterface,
                   public Shared::Synchronization::Shareable<UpdateTask>
{
public:
    using NodeWeakPtr = std::weak_ptr<Shared::Hierarchy::HierarchyNode>;

    UpdateTask(const NodeWeakPtr &node, const QVariant &value);

    // Runs the update; an exception is logged and ends the task.
    void run() override;
    ~UpdateTask() override;
    // Performs the update, reporting each point to the observer; returns the last pair.
    virtual UpdateObserver::ResultType runUpdate() = 0;
    virtual UpdateObserver::Ptr getObserver() = 0;

    QString getTaskInformation() const override;

    NodeWeakPtr getNode() const;
    QVariant getValue() const;

protected:
    // The task may adjust its new value while it runs (a validation, a read-back).
    void setValue(const QVariant &value);
    QVariant &value() { return m_value; }
    // Dispatches a reported pair for the node's current path, with the value before the
    // update, the task's new value and the serial of the stored value (0: none).
    void handleUpdateNotification(const UpdateObserver::ResultType &pair,
                                  const UpdateExaminerRegistration::Ptr &registration,
                                  const QVariant &oldValue, const quint64 &serial = 0) const;

private:
    const NodeWeakPtr m_node;
    QVariant m_value;
    mutable DispatchMemo<UpdatePoint> m_dispatchMemo;
};

} // namespace Bramlet::Notification
