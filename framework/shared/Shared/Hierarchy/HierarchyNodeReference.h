#pragma once

#include <Shared/Export.h>
#include <Shared/Hierarchy/HierarchyNodeInstance.h>

namespace Shared::Hierarchy {

// A node without a place of its own that answers with the id, path, parent and children of the
// node it references, without keeping that node alive. Built from a pointer to a const node it
// can never change its target.
class QUENBY_EXPORT HierarchyNodeReference : public HierarchyNodeInstance
{
    Q_OBJECT

public:
    using InstanceWeakPtr = std::weak_ptr<HierarchyNodeInstance>;
    using ConstInstanceWeakPtr = std::weak_ptr<const HierarchyNodeInstance>;

    explicit HierarchyNodeReference(const ConstInstanceWeakPtr &target);
    explicit HierarchyNodeReference(const InstanceWeakPtr &target);
    ~HierarchyNodeReference() override;

    QString getId() const override;
    quint64 getNumberOfChildren() const override;
    ConstList getChildren(const bool &recursive) const override;
    List getChildren(const bool &recursive) override;
    bool hasChild(const QString &relativePath) const override;
    Ptr findChildByRelativePath(const QString &relativePath) override;
    ConstPtr findChildByRelativePath(const QString &relativePath) const override;
    bool addChild(const Ptr &child, quint64 *index) override;
    HierarchyStringPath::ConstPtr getNodePath() const override;
    Ptr getParent() override;
    ConstPtr getParent() const override;

    // True when the target is gone or was never given.
    bool isEmpty() const;
    // The target's delete flag; true when the target is gone.
    bool isReferenceDeleteFlagSet() const;
    bool setReferenceDeleteFlag();

private:
    InstanceWeakPtr m_writableTarget;
    ConstInstanceWeakPtr m_readableTarget;
};

} // namespace Shared::Hierarchy
