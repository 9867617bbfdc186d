#pragma once

#include <Shared/Hierarchy/HierarchyNode.h>

#include <QHash>
#include <QList>
#include <QReadWriteLock>

#include <functional>

namespace Bramlet::AppConfig::utils {

// The nodes found below one root by their relative paths and by the patterns of queries, kept
// while no tree changes its shape: a path or pattern used again and again is walked once, and
// again after any child was attached, removed or a node destroyed anywhere. Safe from any
// thread.
class NodePathCache
{
public:
    explicit NodePathCache(const Shared::Hierarchy::HierarchyNode::Ptr &root);

    // As the root's findChildByRelativePath().
    Shared::Hierarchy::HierarchyNode::Ptr find(const QString &path);
    // What the query run found for the pattern, run again when the tree changed its shape since
    // or a node it found is gone.
    using Query = std::function<QList<Shared::Hierarchy::HierarchyNode::Ptr>()>;
    QList<Shared::Hierarchy::HierarchyNode::Ptr> query(const QString &pattern, const Query &run);
    const Shared::Hierarchy::HierarchyNode::Ptr &getRoot() const { return m_root; }

private:
    const Shared::Hierarchy::HierarchyNode::Ptr m_root;
    QReadWriteLock m_lock;
    // The structure version the kept nodes were found at.
    quint64 m_version = 0;
    QHash<QString, Shared::Hierarchy::HierarchyNode::WeakPtr> m_nodes;
    QHash<QString, QList<Shared::Hierarchy::HierarchyNode::WeakPtr>> m_queries;

    // Drops what was kept when the version moved on; true while it is the kept one. Under the
    // write lock.
    bool keepsVersion(const quint64 &version);
};

} // namespace Bramlet::AppConfig::utils
