#pragma once

#include <Shared/Export.h>
#include <Shared/Hierarchy/HierarchyStringPath.h>

#include <QList>
#include <QMetaType>

namespace Shared::Hierarchy {

// Weak references to path objects, read as the full path of the first one. Two entries are
// equal when both paths still exist and have the same full path; an expired entry equals
// nothing. A plain value: whoever holds it serialises its use.
class QUENBY_EXPORT HierarchyStringPathLink
{
public:
    HierarchyStringPathLink();
    HierarchyStringPathLink(const HierarchyStringPath::ConstWeakPtr &path);
    HierarchyStringPathLink(const HierarchyStringPathLink &other) = default;
    HierarchyStringPathLink &operator=(const HierarchyStringPathLink &other) = default;

    bool add(const HierarchyStringPath::ConstWeakPtr &path);
    bool contains(const HierarchyStringPath::ConstWeakPtr &path) const;
    bool remove(const HierarchyStringPath::ConstWeakPtr &path);
    HierarchyStringPath::ConstWeakPtr pop();
    // Removes the expired entries; returns how many there were.
    int cleanup();
    void clear();
    bool isEmpty() const;

    // Full path of the first entry; the null text when there is none or it has expired.
    operator QString() const;

private:
    static bool IsSamePath(const HierarchyStringPath::ConstWeakPtr &first,
                           const HierarchyStringPath::ConstWeakPtr &second);

    QList<HierarchyStringPath::ConstWeakPtr> m_paths;
};

} // namespace Shared::Hierarchy

Q_DECLARE_TYPEINFO(Shared::Hierarchy::HierarchyStringPathLink, Q_MOVABLE_TYPE);
Q_DECLARE_METATYPE(Shared::Hierarchy::HierarchyStringPathLink)
