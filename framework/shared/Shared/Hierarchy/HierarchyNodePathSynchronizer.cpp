/*
 * Gives a newly built holder its own copy of the passed path, under the same parent.
 */
#include "HierarchyNodePathSynchronizer.h"

namespace Shared::Hierarchy {

HierarchyNodePathSynchronizer::HierarchyNodePathSynchronizer(const HierarchyStringPath &path)
    : m_path(std::make_shared<HierarchyStringPath>(path))
{}

HierarchyNodePathSynchronizer::~HierarchyNodePathSynchronizer() = default;

} // namespace Shared::Hierarchy
