#pragma once

#include <Bramlet/Notification/ExaminerRegistration.h>
#include <Bramlet/Notification/Observer.h>
#include <Bramlet/Notification/utils/TaskInfoInterface.h>

#include <Shared/Synchronization/Shareable.h>

#include <QRunnable>

namespace Shared::Hierarchy {
class HierarchyNode;
}

namespace Bramlet::Notification {

// Base of every task that creates nodes below a node of a repository.
class CreateTask : public QRunnable,
                   public utils::TaskInfoInterface,
                   public Shared::Synchronization::Shareable<CreateTask>
{
public:
    using NodeWeakPtr = std::weak_ptr<Shared::Hierarchy::HierarchyNode>;

    CreateTask(const NodeWeakPtr &node, const QString &path, const QVariant &value);

    // Runs the creation; an exception is logged and ends the task.
    void run() override;
    ~CreateTask() override;
    // Performs the creation, reporting each point to the observer; returns the last pair.
    virtual CreateObserver::ResultType runCreate() = 0;
    virtual CreateObserver::Ptr getObserver() = 0;

    QString getTaskInformation() const override;

    NodeWeakPtr getNode() const;
    QString getPath() const;
    QVariant getValue() const;

protected:
    // Dispatches a reported pair for the created path (the task's path below its node).
    void handleCreateNotification(const CreateObserver::ResultType &pair,
                                  const CreateExaminerRegistration::Ptr &registration) const;

private:
    const NodeWeakPtr m_node;
    const QString m_path;
    const QVariant m_value;
};

} // namespace Bramlet::Notification
