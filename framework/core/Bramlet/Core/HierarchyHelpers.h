#pragma once

#include <Shared/Hierarchy/HierarchyNode.h>

#include <QVariant>

#include <memory>

namespace Bramlet::AppConfig::Attributes {
class Attribute;
}

namespace Bramlet::Core {

// Walks the relative path below the node, under the node's lock, and creates the missing
// elements as configuration attributes: the last one holding the value, the others none. An
// existing last node keeps its value. Returns the last node as an attribute, empty when nothing
// could be made or it is none. Made for QVariant, unsigned int, QString and bool.
template<typename T>
std::shared_ptr<AppConfig::Attributes::Attribute>
CreateAttributePath(const Shared::Hierarchy::HierarchyNode::Ptr &node, const QString &relativePath,
                    const T &value);

// CreateAttributePath with a value of any type, as a plain node.
Shared::Hierarchy::HierarchyNode::Ptr
AddAttributeByRelativePath(const Shared::Hierarchy::HierarchyNode::Ptr &node,
                           const QString &relativePath, const QVariant &value);

// Walks the relative path below the node and creates the missing elements as plain nodes.
Shared::Hierarchy::HierarchyNode::Ptr
GetOrCreateNodeByRelativePath(const Shared::Hierarchy::HierarchyNode::Ptr &node,
                              const QString &relativePath);

// Takes a subtree that nothing will use again apart, leaves first: every node leaves its parent
// for good, and every attribute drops its value, its functions and its validations. Values and
// functions may hold nodes of the same tree, so without this the tree can keep itself alive.
void DismantleSubtree(const Shared::Hierarchy::HierarchyNode::Ptr &node);

} // namespace Bramlet::Core
