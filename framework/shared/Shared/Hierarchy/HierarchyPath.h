#pragma once

#include <Shared/Export.h>
#include <Shared/Synchronization/Lockable.h>
#include <Shared/Synchronization/ScopedLock.h>

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace Shared::Hierarchy {

// Counts the changes of shape of every tree and path (a child attached or removed, a node with
// children destroyed, a path given another parent), each counted after it is made: while the
// count stays the same, a look-up finds the node it found before and a full path reads as
// before.
QUENBY_EXPORT quint64 GetHierarchyStructureVersion();
QUENBY_EXPORT void CountHierarchyStructureChange();

// A path element that hangs below its parent path and caches its full text. The text is rebuilt
// lazily: a path compares the version sum of its parent chain with the one it recorded when it
// last built its text, so a move costs one counter increment and no walk over the subtree.
// A path holds at most its own lock while it takes an ancestor's, one ancestor at a time.
template<typename ElementType, typename ElementListType, typename SeparatorType,
         typename Extension = void>
class HierarchyPath : public Synchronization::Lockable
{
public:
    using Ptr = std::shared_ptr<HierarchyPath>;
    using ConstPtr = std::shared_ptr<const HierarchyPath>;

    class PathAccessWrapper
    {
    public:
        using JoinFunction = std::function<ElementType(const ElementType &, const ElementType &)>;

        PathAccessWrapper(const ElementType &parentFullPath, const ElementType &id,
                          const JoinFunction &join)
            : m_join(join), m_id(id), m_fullPath(m_join(parentFullPath, m_id))
        {}
        PathAccessWrapper(const PathAccessWrapper &) = default;
        PathAccessWrapper(PathAccessWrapper &&) = default;

        const ElementType &getId() const { return m_id; }
        void setParentPath(const ElementType &parentFullPath)
        {
            m_fullPath = m_join(parentFullPath, m_id);
        }
        operator ElementType() const { return m_fullPath; }

    private:
        JoinFunction m_join;
        ElementType m_id;
        ElementType m_fullPath;
    };

    HierarchyPath(const Ptr &parent, const SeparatorType &separator, const ElementType &id)
        : Lockable(nullptr, QMutex::Recursive)
        , m_separator(separator)
        , m_accessWrapper(parent ? parent->getFullPath() : ElementType(), id, MakeJoin(separator))
    {
        setPathParent(parent);
    }

    // Does not lock the source.
    HierarchyPath(const HierarchyPath &other)
        : HierarchyPath(other.m_parentPath, other.m_separator, other.m_accessWrapper.getId())
    {}

    ElementType getFullPath() const
    {
        // Read before the chain: a change made meanwhile counts after it.
        const quint64 structure = GetHierarchyStructureVersion();
        {
            Synchronization::ScopedLock lock(this);
            // No path of any tree changed since the text was checked: no walk up the chain.
            if (!m_parentPath || m_checkedAtStructure == structure)
                return m_accessWrapper;
        }
        return checkedFullPath(structure);
    }

    ElementType getPathId() const
    {
        Synchronization::ScopedLock lock(this);
        return m_accessWrapper.getId();
    }

    Ptr getParent()
    {
        Synchronization::ScopedLock lock(this);
        return m_parentPath;
    }
    ConstPtr getParent() const { return const_cast<HierarchyPath *>(this)->getParent(); }

    // Own version plus the version sum of the parent chain. Each path's lock is held only while
    // its own part is read, so a deep chain never holds all its locks at once; versions only
    // grow, so a change made before the call shows in the sum.
    quint64 getPathVersion() const
    {
        quint64 sum = 0;
        ConstPtr next;
        {
            Synchronization::ScopedLock lock(this);
            sum = m_version;
            next = m_parentPath;
        }
        while (next) {
            const ConstPtr path = std::move(next);
            Synchronization::ScopedLock lock(path.get());
            sum += path->m_version;
            next = path->m_parentPath;
        }
        return sum;
    }

    void setPathParent(const Ptr &parent)
    {
        // The new parent's sum before its text, as getFullPath reads them, and neither under this
        // path's lock.
        const quint64 parentSum = parent ? parent->getPathVersion() : 0;
        const ElementType parentText =
            parent ? parent->checkedFullPath(NoStructureVersion) : ElementType();
        Synchronization::ScopedLock lock(this);
        const quint64 previousSum = getPathVersion();
        // A new path with no parent changes nothing anyone read.
        const bool moved = m_parentPath != parent;
        m_parentPath = parent;
        ++m_version;
        m_accessWrapper.setParentPath(parentText);
        // The sum must grow even when the new chain sums lower than the old one; otherwise a
        // descendant could find its recorded sum again and keep its old text.
        if (m_version + parentSum <= previousSum)
            m_version = previousSum - parentSum + 1;
        m_parentVersion = parentSum;
        if (moved)
            CountHierarchyStructureChange();
    }

    virtual ElementType at(const int &index) const = 0;
    virtual int size() const = 0;
    virtual ElementListType split() const = 0;
    virtual bool isValid() const = 0;
    virtual bool isEmpty() const = 0;

protected:
    const SeparatorType &getSeparator() const
    {
        Synchronization::ScopedLock lock(this);
        return m_separator;
    }

private:
    static constexpr quint64 NoStructureVersion = ~quint64(0);

    QString getId() const override { return getPathId(); }

    struct ParentSync
    {
        ConstPtr parent;
        quint64 sum = 0;
    };

    // Rebuilds the text when the version sum of the parent chain differs from the recorded one;
    // the parents are checked the same way, none taken on the strength of an earlier check, so
    // the text is never older than the sum recorded with it. Gives the parent and the sum it
    // was checked against (no parent: none).
    ParentSync syncToParentPath() const
    {
        ParentSync synced;
        quint64 recorded = 0;
        {
            Synchronization::ScopedLock lock(this);
            if (!m_parentPath)
                return synced;
            synced.parent = m_parentPath;
            recorded = m_parentVersion;
        }
        // The sum before the text: a text newer than its sum is built once more, never kept
        // stale.
        synced.sum = synced.parent->getPathVersion();
        if (synced.sum != recorded) {
            const ElementType parentText = synced.parent->checkedFullPath(NoStructureVersion);
            Synchronization::ScopedLock lock(this);
            // Unless the parent was changed or a newer text was built meanwhile.
            if (m_parentPath == synced.parent && m_parentVersion == recorded) {
                m_accessWrapper.setParentPath(parentText);
                m_parentVersion = synced.sum;
            }
        }
        return synced;
    }

    // The synchronised text, marked checked at the structure version read before, if any.
    ElementType checkedFullPath(const quint64 structure) const
    {
        const ParentSync synced = syncToParentPath();
        Synchronization::ScopedLock lock(this);
        if (structure != NoStructureVersion && synced.parent && m_parentPath == synced.parent &&
            m_parentVersion == synced.sum)
            m_checkedAtStructure = structure;
        return m_accessWrapper;
    }

    static typename PathAccessWrapper::JoinFunction MakeJoin(const SeparatorType &separator)
    {
        return [separator](const ElementType &parentFullPath, const ElementType &id) {
            return parentFullPath.isEmpty() ? id : parentFullPath + separator + id;
        };
    }

    Ptr m_parentPath;
    SeparatorType m_separator;
    quint64 m_version = 1;
    mutable quint64 m_parentVersion = 0;
    // The structure version at which the text was last found current; none before.
    mutable quint64 m_checkedAtStructure = NoStructureVersion;
    mutable PathAccessWrapper m_accessWrapper;
};

extern template class QUENBY_EXPORT HierarchyPath<QString, QStringList, QString>;

} // namespace Shared::Hierarchy
