/*
 * Passes constness on from the holder to the path: a const holder hands out const access only,
 * which a bare shared pointer would not do.
 */
#pragma once

#include <Shared/Export.h>
#include <Shared/Hierarchy/HierarchyStringPath.h>

namespace Shared::Hierarchy {

// The holder through which a node owns its path object; copies share one path object.
class QUENBY_EXPORT HierarchyNodePathSynchronizer
{
public:
    explicit HierarchyNodePathSynchronizer(const HierarchyStringPath &path);
    HierarchyNodePathSynchronizer(const HierarchyNodePathSynchronizer &other) = default;
    HierarchyNodePathSynchronizer &operator=(const HierarchyNodePathSynchronizer &other) = default;
    virtual ~HierarchyNodePathSynchronizer();

    HierarchyStringPath::Ptr get() { return m_path; }
    HierarchyStringPath::ConstPtr get() const { return m_path; }

    HierarchyStringPath &operator*() { return *m_path; }
    const HierarchyStringPath &operator*() const { return *m_path; }
    HierarchyStringPath *operator->() { return m_path.get(); }
    const HierarchyStringPath *operator->() const { return m_path.get(); }

private:
    // Never null: the constructor fills it, and with the copy operations declared there is no
    // implicit move, so moving from a holder copies the pointer. The operators therefore
    // dereference it unchecked.
    HierarchyStringPath::Ptr m_path;
};

} // namespace Shared::Hierarchy
