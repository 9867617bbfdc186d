#include "NodePathCache.h"

namespace Bramlet::AppConfig::utils {
namespace {

// Paths a repository uses over and over are a few hundred; past this many the kept ones are
// dropped, so that paths used once do not pile up.
constexpr int NodePathCacheLimit = 4096;

} // namespace

NodePathCache::NodePathCache(const Shared::Hierarchy::HierarchyNode::Ptr &root) : m_root(root)
{}

Shared::Hierarchy::HierarchyNode::Ptr NodePathCache::find(const QString &path)
{
    // Read before the walk: a change made during it counts after it and drops what it found.
    const quint64 version = Shared::Hierarchy::GetHierarchyStructureVersion();
    {
        QMutexLocker locker(&m_mutex);
        if (version > m_version) {
            m_nodes.clear();
            m_version = version;
        } else if (version == m_version) {
            if (auto node = m_nodes.value(path).lock())
                return node;
        }
    }
    auto node = m_root->findChildByRelativePath(path);
    if (!node)
        return node;
    QMutexLocker locker(&m_mutex);
    if (version == m_version) {
        if (m_nodes.size() >= NodePathCacheLimit)
            m_nodes.clear();
        m_nodes.insert(path, node);
    }
    return node;
}

} // namespace Bramlet::AppConfig::utils
