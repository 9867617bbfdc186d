#pragma once

#include <Shared/Hierarchy/HierarchyNode.h>

#include <memory>

namespace Bramlet::AppData::Data::Entries {
class Entry;
}

namespace Bramlet::AppData::utils {

// The node a path link leads to: an attribute holding a path link is replaced by the node at
// the link's path below the root of its tree, repeatedly; any other node is its own answer.
Shared::Hierarchy::HierarchyNode::Ptr
ResolvePathLink(const Shared::Hierarchy::HierarchyNode::Ptr &node);

// The entry that the path below the data repository's root leads to, resolving path links:
// at the path joined from a classification and a name, the classification-name entry.
std::shared_ptr<Data::Entries::Entry> FindEntryByLinkPath(const QString &path);

// The path of a classification and a name below the data repository's root.
QString ClassificationNamePath(const QString &classification, const QString &name);

} // namespace Bramlet::AppData::utils
