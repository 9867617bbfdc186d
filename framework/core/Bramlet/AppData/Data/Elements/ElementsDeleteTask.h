#pragma once

#include <Bramlet/Notification/DeleteTask.h>
#include <Shared/Hierarchy/HierarchyNode.h>

namespace Bramlet::AppData::Interfaces {
class DataElementInterface;
}

namespace Bramlet::AppData::Data::Elements {

class ElementData;

// Removes one element from the tree: the element at the task's path and its reference below
// the classification-name entry. The storage keeps what it holds.
class ElementsDeleteTask : public Notification::DeleteTask
{
public:
    ElementsDeleteTask(const Notification::DeleteExaminerRegistration::Ptr &registration,
                       const NodeWeakPtr &node, const QString &path,
                       const Notification::DeletePoint &waitPoint, const QVariant &value);
    ~ElementsDeleteTask() override;

    Notification::DeleteObserver::ResultType runDelete() override;
    Notification::DeleteObserver::Ptr getObserver() override;
    // Whether a reported pair ends the writer's wait for the task's wait point.
    bool hasReachedWaitPoint(const Notification::DeleteObserver::ResultType &pair) const
    {
        return Notification::HasReachedWaitPoint(m_waitPoint, pair);
    }

    // Flags the reference with the uuid below the classification-name entry deleted when it
    // refers to that element (or to none, once the element is gone). Returns the flagged
    // reference, which the caller may hold to choose where its last owner lets go of it.
    static Shared::Hierarchy::HierarchyNode::Ptr
    FlagReferenceDeleted(const Shared::Hierarchy::HierarchyNode::Ptr &classificationNameEntry,
                         const QString &uuid,
                         const std::shared_ptr<Interfaces::DataElementInterface> &element);

private:
    ElementData elementData() const;

    const Notification::DeletePoint m_waitPoint;
    const Notification::DeleteObserver::Ptr m_observer;
};

} // namespace Bramlet::AppData::Data::Elements
