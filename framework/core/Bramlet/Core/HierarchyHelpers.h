#pragma once

#include <Shared/Hierarchy/HierarchyNode.h>

#include <QVariant>

namespace Bramlet::Core {

// Creates configuration attributes along the relative path below the node; the last one holds
// the value, the others none. Returns the last node, empty when nothing could be made.
Shared::Hierarchy::HierarchyNode::Ptr
AddAttributeByRelativePath(const Shared::Hierarchy::HierarchyNode::Ptr &node,
                           const QString &relativePath, const QVariant &value);

// Walks the relative path below the node and creates the missing elements as plain nodes.
Shared::Hierarchy::HierarchyNode::Ptr
GetOrCreateNodeByRelativePath(const Shared::Hierarchy::HierarchyNode::Ptr &node,
                              const QString &relativePath);

} // namespace Bramlet::Core
