#pragma once

#include <Bramlet/AppConfig/Attributes/Attribute.h>
#include <Bramlet/AppConfig/utils/NodePathCache.h>
#include <Bramlet/Notification/CreateTask.h>
#include <Bramlet/Notification/ExaminerDispatch.h>

namespace Bramlet::AppConfig::Attributes {

// Creates one attribute, or a group of them, below the task's node and reports PreCreate and
// PostCreate. An existing attribute takes the new details, unless that would give a read-only
// attribute write access or replace the functions of a custom attribute.
class AttributeCreateTask : public Notification::CreateTask
{
public:
    AttributeCreateTask(const Notification::CreateExaminerRegistration::Ptr &registration,
                        const NodeWeakPtr &node, const QString &path, const QVariant &data,
                        const Notification::CreatePoint &waitPoint,
                        const std::shared_ptr<utils::NodePathCache> &nodes = nullptr);
    ~AttributeCreateTask() override;

    Notification::CreateObserver::ResultType runCreate() override;
    Notification::CreateObserver::Ptr getObserver() override;
    // Whether a reported pair ends the writer's wait for the task's wait point.
    bool hasReachedWaitPoint(const Notification::CreateObserver::ResultType &pair) const
    {
        return Notification::HasReachedWaitPoint(m_waitPoint, pair);
    }

    // Creates or refreshes the one attribute the data describes below the node.
    bool createAttributeInHierarchy(const Shared::Hierarchy::HierarchyNode::Ptr &node,
                                    const AttributeCreateData &data);
    // The group form over the task's list; true when at least one attribute was made.
    bool createAttributesInHierarchy(const Shared::Hierarchy::HierarchyNode::Ptr &node);
    // Sends one create notification for each created path.
    void
    handleCreateNotification(const Notification::CreateObserver::ResultType &pair,
                             const Notification::CreateExaminerRegistration::Ptr &registration);

private:
    AttributeCreateData singleData() const;
    AttributesCreateData groupData() const;

    // Held by the task, so that the observer's callback captures only the task: a callback
    // that fits in place takes no allocation.
    const Notification::CreateExaminerRegistration::Ptr m_registration;
    const Notification::CreatePoint m_waitPoint;
    const Notification::CreateObserver::Ptr m_observer;
    const bool m_isSingleCreate;
    // The single create's path, as its reports give it.
    Notification::DispatchMemo<Notification::CreatePoint> m_dispatchMemo;
    // Paths below the repository's root found before; null: every path is walked.
    const std::shared_ptr<utils::NodePathCache> m_nodes;
};

// Creates or refreshes the attribute at the path below the node (found through the cache when the
// node is its root), as a create task does.
bool CreateAttributeBelow(const Shared::Hierarchy::HierarchyNode::Ptr &node,
                          const std::shared_ptr<utils::NodePathCache> &nodes, const QString &path,
                          const Attribute::Details &details);
// Gives an existing attribute the details of a create, unless that would give a read-only
// attribute write access or replace the functions of a custom attribute (logged); false then,
// and without an attribute.
bool RecreateAttribute(const Attribute::Ptr &existing, const Attribute::Details &details);

// What a create's report hands the watchers that take the value stored: for a successful
// PostCreate, a reader of the value and serial of the attribute found at the path below the
// node when it is read (so that a watcher that hears of the creation after later writes can tell
// which of them the value already holds); none for every other report.
class CreatedValueReaderFactory
{
public:
    explicit CreatedValueReaderFactory(const Shared::Hierarchy::HierarchyNode::Ptr &node);
    Notification::CreatedValueReader
    operator()(const Notification::CreateObserver::ResultType &pair, const QString &path) const;

private:
    const Shared::Hierarchy::HierarchyNode::Ptr m_node;
};

// Walks the elements below the start node; every missing node becomes an attribute without
// value. Empty when the last node is no attribute or a node could not be added.
Attribute::Ptr CreateAttributeNodesAlongPath(const Shared::Hierarchy::HierarchyNode::Ptr &start,
                                             const QStringList &elements);
// The same for a path text; the last missing node takes the details. An empty path creates
// nothing.
Attribute::Ptr CreateAttributeNodesAlongPath(const Shared::Hierarchy::HierarchyNode::Ptr &start,
                                             const QString &path,
                                             const Attribute::Details &details);
// The full path of a child path below the node that owns the path object.
QString AppendToPath(const Shared::Hierarchy::HierarchyStringPath::ConstPtr &path,
                     const QString &childPath);

} // namespace Bramlet::AppConfig::Attributes
