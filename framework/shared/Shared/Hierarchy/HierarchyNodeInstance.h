#pragma once

#include <Shared/AtomicExchange.h>
#include <Shared/Export.h>
#include <Shared/Hierarchy/HierarchyNode.h>
#include <Shared/Hierarchy/HierarchyNodePathSynchronizer.h>

#include <QHash>
#include <QMutex>
#include <QStringList>
#include <QVector>

#include <atomic>

namespace Shared::Hierarchy {

// The concrete node of both repositories' trees: children by id in the order they were added,
// a delete flag and a path object that hangs below the parent's.
//
// Attaching, moving and detaching all run through setParent(); addChild() is the parent-side
// entry and re-enters itself through the child's setParent(). Lock order: a parent before its
// children, a node before its path and its delete-flag cell. addChild() holds the new parent
// while the moved node leaves its old parent, so two moves in opposite directions between the
// same two parents at the same time can wait on each other: callers keep such moves apart.
// A node tells its children of its own path changes itself, without a signal connection per
// child (see DESIGN.md beside this file).
class QUENBY_EXPORT HierarchyNodeInstance : public HierarchyNode
{
    Q_OBJECT

public:
    explicit HierarchyNodeInstance(const QString &id);
    // Living in the given thread from the start (see HierarchyNode).
    HierarchyNodeInstance(const QString &id, QThread *thread);
    // A node without an id: it can serve as a root but never be attached or flagged deleted.
    HierarchyNodeInstance();

    QString getId() const override;
    bool isDeleteFlagSet() const override;
    // Detaches the node without a signal and sets the delete flag for good.
    bool setDeleteFlag() override;
    quint64 getNumberOfChildren() const override;
    // Direct children first, then the descendants of each child in turn.
    List getChildren(const bool &recursive) override;
    // Depth-first pre-order: each child followed by its whole subtree.
    ConstList getChildren(const bool &recursive) const override;
    Ptr findChildByRelativePath(const QString &relativePath) override;
    ConstPtr findChildByRelativePath(const QString &relativePath) const override;
    bool addChild(const Ptr &child, quint64 *index) override;
    // The node's own path object: it follows later moves.
    HierarchyStringPath::ConstPtr getNodePath() const override;
    Ptr getParent() override;
    ConstPtr getParent() const override;

Q_SIGNALS:
    void notifyChildAdded(const QString &strId);

protected Q_SLOTS:
    void onParentPathChanged() override;

protected:
    ~HierarchyNodeInstance() override;

    // By id: another node with the same id counts as a child.
    bool hasChild(const ConstPtr &child, quint64 *index) const override;
    bool hasChild(const QString &relativePath) const override;
    bool setParent(const WeakPtr &parent, const bool &silent) override;
    Ptr getChildById(const QString &id) override;
    ConstPtr getChildById(const QString &id) const override;
    Ptr getChildByIndex(const quint64 &index);
    ConstPtr getChildByIndex(const quint64 &index) const;
    // In the child order.
    List children() const;

    // For nodes whose relative look-ups go to another node: a path walk hands its rest to them.
    void forwardRelativeLookups();

private:
    using InstancePtr = std::shared_ptr<HierarchyNodeInstance>;
    // One place in the child order; a removed child leaves an empty place until the next
    // compaction, so that removing one child costs no scan of its siblings.
    struct ChildSlot
    {
        QString id;
        InstancePtr node;
    };

    template<typename Result, typename Node>
    static Result FindByRelativePath(Node &node, const QString &relativePath);

    bool isValidId(const QString &id) const;
    std::shared_ptr<HierarchyNodeInstance> parentInstance() const;
    void storeParent(const std::shared_ptr<HierarchyNodeInstance> &parent);
    // These four run under the node's lock.
    void insertChild(const QString &id, const InstancePtr &child);
    void removeChild(const QString &id);
    int childPosition(const QString &id) const;
    InstancePtr childAt(const int &position) const;
    // Emits pathChanged() and passes the change on to the children.
    void announcePathChange();

    // Read without the node's lock; the small mutex only guards the pointer itself.
    std::weak_ptr<HierarchyNodeInstance> m_parent;
    mutable QMutex m_parentMutex;
    HierarchyNodePathSynchronizer m_path;
    QVector<ChildSlot> m_childSlots;
    QHash<QString, int> m_childSlotById;
    int m_emptyChildSlots = 0;
    bool m_forwardsRelativeLookups = false;
    mutable std::atomic<bool> m_deleteFlag{false};
    mutable AtomicExchange<bool> m_deleteFlagCell{false};
};

} // namespace Shared::Hierarchy
