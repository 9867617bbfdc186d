#pragma once

#include <Bramlet/Notification/DeleteTask.h>
#include <Shared/Hierarchy/HierarchyNode.h>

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

private:
    ElementData elementData() const;
    QString classificationNameEntryPath() const;
    Shared::Hierarchy::HierarchyNode::Ptr findReference() const;

    const Notification::DeleteObserver::Ptr m_observer;
};

} // namespace Bramlet::AppData::Data::Elements
