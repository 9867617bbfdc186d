#include "HierarchyHelpers.h"

#include <Bramlet/AppConfig/Attributes/AttributeCreateTask.h>

#include <Shared/Hierarchy/HierarchyNodeInstance.h>
#include <Shared/Synchronization/ScopedLock.h>

namespace Bramlet::Core {

Shared::Hierarchy::HierarchyNode::Ptr
AddAttributeByRelativePath(const Shared::Hierarchy::HierarchyNode::Ptr &node,
                           const QString &relativePath, const QVariant &value)
{
    AppConfig::Attributes::Attribute::Details details;
    details.value = value;
    details.accessMode = AppConfig::ReadWriteAccess;
    return AppConfig::Attributes::CreateAttributeNodesAlongPath(node, relativePath, details);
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

} // namespace Bramlet::Core
