#pragma once

#include <Shared/Export.h>
#include <Shared/Synchronization/Lockable.h>
#include <Shared/Synchronization/ScopedLock.h>

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace Shared::Hierarchy {

// A path element that hangs below its parent path and caches its full text. The text is rebuilt
// lazily: a path compares the version sum of its parent chain with the one it recorded when it
// last built its text, so a move costs one counter increment and no walk over the subtree.
// Locks are always taken from a path towards its ancestors.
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
        Synchronization::ScopedLock lock(this);
        syncToParentPath();
        return m_accessWrapper;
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

    // Own version plus the version sum of the parent chain.
    quint64 getPathVersion() const
    {
        Synchronization::ScopedLock lock(this);
        return m_version + (m_parentPath ? m_parentPath->getPathVersion() : 0);
    }

    void setPathParent(const Ptr &parent)
    {
        Synchronization::ScopedLock lock(this);
        const quint64 previousSum = getPathVersion();
        m_parentPath = parent;
        ++m_version;
        quint64 parentSum = 0;
        if (parent) {
            Synchronization::ScopedLock parentLock(parent.get());
            parentSum = parent->getPathVersion();
            m_accessWrapper.setParentPath(parent->getFullPath());
        } else {
            m_accessWrapper.setParentPath(ElementType());
        }
        // The sum must grow even when the new chain sums lower than the old one; otherwise a
        // descendant could find its recorded sum again and keep its old text.
        if (m_version + parentSum <= previousSum)
            m_version = previousSum - parentSum + 1;
        m_parentVersion = parentSum;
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
    QString getId() const override { return getPathId(); }

    static typename PathAccessWrapper::JoinFunction MakeJoin(const SeparatorType &separator)
    {
        return [separator](const ElementType &parentFullPath, const ElementType &id) {
            return parentFullPath.isEmpty() ? id : parentFullPath + separator + id;
        };
    }

    void syncToParentPath() const
    {
        if (!m_parentPath)
            return;
        Synchronization::ScopedLock parentLock(m_parentPath.get());
        const quint64 parentSum = m_parentPath->getPathVersion();
        if (parentSum == m_parentVersion)
            return;
        m_accessWrapper.setParentPath(m_parentPath->getFullPath());
        m_parentVersion = parentSum;
    }

    Ptr m_parentPath;
    SeparatorType m_separator;
    quint64 m_version = 1;
    mutable quint64 m_parentVersion = 0;
    mutable PathAccessWrapper m_accessWrapper;
};

extern template class QUENBY_EXPORT HierarchyPath<QString, QStringList, QString>;

} // namespace Shared::Hierarchy
