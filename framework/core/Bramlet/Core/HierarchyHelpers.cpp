#include "HierarchyHelpers.h"

#include <Bramlet/AppConfig/Attributes/Attribute.h>
#include <Bramlet/AppConfig/Attributes/AttributeCreateTask.h>

#include <Shared/Hierarchy/HierarchyNodeInstance.h>
#include <Shared/Hierarchy/HierarchyNodeLink.h>
#include <Shared/Hierarchy/HierarchyNodeReference.h>
#include <Shared/Synchronization/ScopedLock.h>

namespace Bramlet::Core {

template<typename T>
std::shared_ptr<AppConfig::Attributes::Attribute>
CreateAttributePath(const Shared::Hierarchy::HierarchyNode::Ptr &node, const QString &relativePath,
                    const T &value)
{
    AppConfig::Attributes::Attribute::Details details;
    details.value = QVariant::fromValue(value);
    details.accessMode = AppConfig::ReadWriteAccess;
    return AppConfig::Attributes::CreateAttributeNodesAlongPath(node, relativePath, details);
}

template std::shared_ptr<AppConfig::Attributes::Attribute>
CreateAttributePath<QVariant>(const Shared::Hierarchy::HierarchyNode::Ptr &, const QString &,
                              const QVariant &);
template std::shared_ptr<AppConfig::Attributes::Attribute>
CreateAttributePath<unsigned int>(const Shared::Hierarchy::HierarchyNode::Ptr &, const QString &,
                                  const unsigned int &);
template std::shared_ptr<AppConfig::Attributes::Attribute>
CreateAttributePath<QString>(const Shared::Hierarchy::HierarchyNode::Ptr &, const QString &,
                             const QString &);
template std::shared_ptr<AppConfig::Attributes::Attribute>
CreateAttributePath<bool>(const Shared::Hierarchy::HierarchyNode::Ptr &, const QString &,
                          const bool &);

Shared::Hierarchy::HierarchyNode::Ptr
AddAttributeByRelativePath(const Shared::Hierarchy::HierarchyNode::Ptr &node,
                           const QString &relativePath, const QVariant &value)
{
    return CreateAttributePath(node, relativePath, value);
}

Shared::Hierarchy::HierarchyNode::Ptr
GetOrCreateNodeByRelativePath(const Shared::Hierarchy::HierarchyNode::Ptr &node,
                              const QString &relativePath)
{
    if (!node)
        return {};
    Shared::Synchronization::ScopedLock lock(node.get());
    Shared::Hierarchy::HierarchyNode::Ptr current = node;
    for (const QString &id : node->getNodePath()->getPathElementsFromPath(relativePath)) {
        if (id.isEmpty())
            return {};
        Shared::Hierarchy::HierarchyNode::Ptr child = current->findChildByRelativePath(id);
        if (!child) {
            const Shared::Hierarchy::HierarchyNode::Ptr created(
                new Shared::Hierarchy::HierarchyNodeInstance(id),
                [](Shared::Hierarchy::HierarchyNodeInstance *instance) {
                    Shared::Hierarchy::HierarchyNode::Release(instance);
                });
            child = current->addChild(created, nullptr) ? created
                                                        : current->findChildByRelativePath(id);
            if (!child)
                return {};
        }
        current = child;
    }
    return current;
}

namespace {

// The node and its subtree, parents before children. Links and references answer with their
// targets' children, which belong to another tree: the walk stops at them.
void HierarchyHelpersCollect(const Shared::Hierarchy::HierarchyNode::Ptr &node,
                             Shared::Hierarchy::HierarchyNode::List &nodes)
{
    nodes.append(node);
    if (dynamic_cast<const Shared::Hierarchy::HierarchyNodeLink *>(node.get()) ||
        dynamic_cast<const Shared::Hierarchy::HierarchyNodeReference *>(node.get()))
        return;
    for (const auto &child : node->getChildren(false))
        HierarchyHelpersCollect(child, nodes);
}

} // namespace

void DismantleSubtree(const Shared::Hierarchy::HierarchyNode::Ptr &node)
{
    if (!node)
        return;
    Shared::Hierarchy::HierarchyNode::List nodes;
    HierarchyHelpersCollect(node, nodes);
    // The walk backwards takes leaves first.
    for (auto it = nodes.crbegin(); it != nodes.crend(); ++it) {
        if (const auto attribute =
                std::dynamic_pointer_cast<AppConfig::Attributes::Attribute>(*it)) {
            attribute->setDetails(AppConfig::Attributes::Attribute::Details());
            for (const QString &name : attribute->getValidationNames())
                attribute->removeValidation(name);
        }
        (*it)->setDeleteFlag();
    }
}

} // namespace Bramlet::Core
