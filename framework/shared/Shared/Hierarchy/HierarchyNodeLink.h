#pragma once

#include <Shared/Export.h>
#include <Shared/Hierarchy/HierarchyNodeInstance.h>

namespace Shared::Hierarchy {

// A node with its own id and place in the tree that forwards lookups into its children, and
// (unless read-only) additions of children, to a target it does not keep alive.
class QUENBY_EXPORT HierarchyNodeLink : public HierarchyNodeInstance
{
    Q_OBJECT

public:
    HierarchyNodeLink(const WeakPtr &target, const QString &id, const bool &readOnly);
    ~HierarchyNodeLink() override;

    bool isLinked() const;
    bool isReadOnly() const;

    using HierarchyNodeInstance::getChildren;
    ConstList getChildren(const bool &recursive) const override;
    Ptr findChildByRelativePath(const QString &relativePath) override;
    ConstPtr findChildByRelativePath(const QString &relativePath) const override;
    bool addChild(const Ptr &child, quint64 *index) override;

private:
    // Empty for a read-only link.
    Ptr getLink();
    ConstPtr getLink() const;

    WeakPtr m_target;
    bool m_readOnly;
};

} // namespace Shared::Hierarchy
