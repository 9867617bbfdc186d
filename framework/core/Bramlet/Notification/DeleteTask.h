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

// Base of every task that deletes a node of a repository.
class DeleteTask : public QRunnable,
                   public utils::TaskInfoInterface,
                   public Shared::Synchronization::Shareable<DeleteTask>
{
public:
    using NodeWeakPtr = std::weak_ptr<Shared::Hierarchy::HierarchyNode>;

    DeleteTask(const NodeWeakPtr &node, const QString &path, const QVariant &value);

    // Runs the deletion; an exception is logged and ends the task.
    void run() override;
    ~DeleteTask() override;
    // Performs the deletion, reporting each point to the observer; returns the last pair.
    virtual DeleteObserver::ResultType runDelete() = 0;
    virtual DeleteObserver::Ptr getObserver() = 0;

    QString getTaskInformation() const override;

    NodeWeakPtr getNode() const;
    QString getPath() const;
    QVariant getValue() const;

protected:
    // Dispatches a reported pair for the task's path.
    void handleDeleteNotification(const DeleteObserver::ResultType &pair,
                                  const DeleteExaminerRegistration::Ptr &registration) const;

private:
    const NodeWeakPtr m_node;
    const QString m_path;
    const QVariant m_value;
};

} // namespace Bramlet::Notification
