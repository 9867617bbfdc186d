#include "NodePathCache.h"

namespace Bramlet::AppConfig::utils {
namespace {

// Paths and patterns a repository uses over and over are a few hundred; past this many the kept
// ones are dropped, so that those used once do not pile up.
constexpr int NodePathCacheLimit = 4096;

} // namespace

NodePathCache::NodePathCache(const Shared::Hierarchy::HierarchyNode::Ptr &root) : m_root(root)
{}

bool NodePathCache::keepsVersion(const quint64 &version)
{
    if (version > m_version) {
        m_nodes.clear();
        m_queries.clear();
        m_version = version;
    }
    return version == m_version;
}

Shared::Hierarchy::HierarchyNode::Ptr NodePathCache::find(const QString &path)
{
    // Read before the walk: a change made during it counts after it and drops what it found.
    const quint64 version = Shared::Hierarchy::GetHierarchyStructureVersion();
    {
        // Finders of kept nodes share the lock; only a new version or a new node takes it alone.
        QReadLocker locker(&m_lock);
        if (version == m_version) {
            const auto kept = std::as_const(m_nodes).constFind(path);
            if (kept != m_nodes.constEnd()) {
                if (auto node = kept->lock())
                    return node;
            }
        }
    }
    auto node = m_root->findChildByRelativePath(path);
    if (!node)
        return node;
    QWriteLocker locker(&m_lock);
    if (keepsVersion(version)) {
        if (m_nodes.size() >= NodePathCacheLimit)
            m_nodes.clear();
        m_nodes.insert(path, node);
    }
    return node;
}

QList<Shared::Hierarchy::HierarchyNode::Ptr> NodePathCache::query(const QString &pattern,
                                                                  const Query &run)
{
    using Shared::Hierarchy::HierarchyNode;
    const quint64 version = Shared::Hierarchy::GetHierarchyStructureVersion();
    {
        QWriteLocker locker(&m_lock);
        const bool current = keepsVersion(version);
        const auto kept = m_queries.constFind(pattern);
        if (current && kept != m_queries.constEnd()) {
            QList<HierarchyNode::Ptr> nodes;
            nodes.reserve(kept->size());
            for (const HierarchyNode::WeakPtr &each : *kept) {
                auto node = each.lock();
                if (!node)
                    break;
                nodes.append(std::move(node));
            }
            if (nodes.size() == kept->size())
                return nodes;
        }
    }
    const QList<HierarchyNode::Ptr> nodes = run();
    QWriteLocker locker(&m_lock);
    if (keepsVersion(version)) {
        if (m_queries.size() >= NodePathCacheLimit)
            m_queries.clear();
        QList<HierarchyNode::WeakPtr> kept;
        kept.reserve(nodes.size());
        for (const HierarchyNode::Ptr &node : nodes)
            kept.append(node);
        m_queries.insert(pattern, kept);
    }
    return nodes;
}

} // namespace Bramlet::AppConfig::utils
