#pragma once

#include <Shared/Hierarchy/HierarchyNode.h>

#include <QHash>
#include <QMutex>

namespace Bramlet::AppConfig::utils {

// The nodes found below one root by their relative paths, kept while no tree changes its shape:
// a path written or read again and again is walked once, and again after any child was
// attached, removed or a node destroyed anywhere. Safe from any thread.
class NodePathCache
{
public:
    explicit NodePathCache(const Shared::Hierarchy::HierarchyNode::Ptr &root);

    // As the root's findChildByRelativePath().
    Shared::Hierarchy::HierarchyNode::Ptr find(const QString &path);
    const Shared::Hierarchy::HierarchyNode::Ptr &getRoot() const { return m_root; }

private:
    const Shared::Hierarchy::HierarchyNode::Ptr m_root;
    QMutex m_mutex;
    // The structure version the kept nodes were found at.
    quint64 m_version = 0;
    QHash<QString, Shared::Hierarchy::HierarchyNode::WeakPtr> m_nodes;
};

} // namespace Bramlet::AppConfig::utils
