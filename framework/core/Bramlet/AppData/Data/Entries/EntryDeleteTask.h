#pragma once

#include <Bramlet/Notification/DeleteTask.h>
#include <Bramlet/Notification/ThreadPool.h>
#include <Shared/Hierarchy/HierarchyNode.h>

namespace Bramlet::AppData::Data::Entries {

// Removes one entry from the tree: its elements in one pass (each flagged deleted with its
// reference and reported as its own delete task would), its place in the classification-name index,
// its load-status attributes in the configuration repository and finally the entry node. The
// storage keeps its record; the repository removes that first.
class EntryDeleteTask : public Notification::DeleteTask
{
public:
    EntryDeleteTask(const Notification::DeleteExaminerRegistration::Ptr &registration,
                    const NodeWeakPtr &node, const QString &path,
                    const Notification::DeletePoint &waitPoint);
    ~EntryDeleteTask() override;

    Notification::DeleteObserver::ResultType runDelete() override;
    Notification::DeleteObserver::Ptr getObserver() override;
    // Whether a reported pair ends the writer's wait for the task's wait point.
    bool hasReachedWaitPoint(const Notification::DeleteObserver::ResultType &pair) const
    {
        return Notification::HasReachedWaitPoint(m_waitPoint, pair);
    }

    // Deletes the load-status attributes that the configuration repository keeps for the entry
    // node at that path: those below first, then the entry's own; returns when they are gone.
    static void StartLoadStatusRemoval(const QString &entryNodePath);

private:
    // The pool whose task-processing state the deletion of the elements follows: the data
    // repository's.
    static const Notification::ThreadPool *taskPool();
    void deleteElements(const Shared::Hierarchy::HierarchyNode::Ptr &node);
    void unlinkFromClassificationName(const Shared::Hierarchy::HierarchyNode::Ptr &node);
    // Under the link mutex; names the classification-name entry it removed, if any.
    void removeFromClassificationNameLink(const Shared::Hierarchy::HierarchyNode::Ptr &node,
                                          QString &classificationNameEntryPath);

    const Notification::DeleteExaminerRegistration::Ptr m_registration;
    const Notification::DeletePoint m_waitPoint;
    const Notification::DeleteObserver::Ptr m_observer;
};

} // namespace Bramlet::AppData::Data::Entries
