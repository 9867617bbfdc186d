#pragma once

#include <Shared/Export.h>
#include <Shared/Hierarchy/HierarchyStringPath.h>
#include <Shared/Synchronization/ScopedLock.h>
#include <Shared/Synchronization/SharedLockable.h>

#include <QList>

#include <memory>

namespace Shared::Hierarchy {

// Base of every node of the configuration and data trees. Nodes are held through shared
// pointers whose deleter is Release().
class QUENBY_EXPORT HierarchyNode : public Synchronization::SharedLockable<HierarchyNode>
{
    Q_OBJECT

public:
    using Ptr = std::shared_ptr<HierarchyNode>;
    using ConstPtr = std::shared_ptr<const HierarchyNode>;
    using WeakPtr = std::weak_ptr<HierarchyNode>;
    using ConstWeakPtr = std::weak_ptr<const HierarchyNode>;
    using List = QList<Ptr>;
    using ConstList = QList<ConstPtr>;

    explicit HierarchyNode(QObject *parent = nullptr);
    // A node that lives in the thread given from the start (null: the GUI thread). Nodes that
    // worker threads make in great numbers for another thread go there without the GUI thread.
    HierarchyNode(QObject *parent, QThread *thread);
    ~HierarchyNode() override;

    static QString GetHierarchyNodePathSeparator();
    // Deletes the node at once in its own thread, otherwise defers the deletion to that thread.
    static void Release(HierarchyNode *node);

    Ptr getRootNode();
    ConstPtr getRootNode() const;
    Ptr self();
    ConstPtr self() const;

    // The nodes below this one that the search path matches, narrowed to T. Each element is a
    // case-sensitive wildcard pattern for whole child ids; a last element that contains "?" or
    // ends with "*" also yields the whole subtree of every match, and an empty element after
    // a match yields the match itself.
    template<typename T>
    QList<std::shared_ptr<const T>> queryChildren(const QString &searchPath) const;

    virtual bool isDeleteFlagSet() const = 0;
    virtual bool setDeleteFlag() = 0;
    virtual quint64 getNumberOfChildren() const = 0;
    virtual ConstList getChildren(const bool &recursive) const = 0;
    virtual List getChildren(const bool &recursive) = 0;
    virtual bool hasChild(const ConstPtr &child, quint64 *index) const = 0;
    virtual bool hasChild(const QString &relativePath) const = 0;
    virtual Ptr findChildByRelativePath(const QString &relativePath) = 0;
    virtual ConstPtr findChildByRelativePath(const QString &relativePath) const = 0;
    virtual bool addChild(const Ptr &child, quint64 *index) = 0;
    virtual HierarchyStringPath::ConstPtr getNodePath() const = 0;
    virtual Ptr getParent() = 0;
    virtual ConstPtr getParent() const = 0;

Q_SIGNALS:
    // The node's own full path may have changed.
    void pathChanged();

protected Q_SLOTS:
    virtual void onParentPathChanged() = 0;

protected:
    virtual bool setParent(const WeakPtr &parent, const bool &silent) = 0;
    virtual Ptr getChildById(const QString &id) = 0;
    virtual ConstPtr getChildById(const QString &id) const = 0;
};

template<>
QList<HierarchyNode::ConstPtr>
HierarchyNode::queryChildren<HierarchyNode>(const QString &searchPath) const;

template<typename T>
QList<std::shared_ptr<const T>> HierarchyNode::queryChildren(const QString &searchPath) const
{
    Synchronization::ScopedLock lock(this);
    QList<std::shared_ptr<const T>> matches;
    for (const ConstPtr &node : queryChildren<HierarchyNode>(searchPath)) {
        if (auto match = std::dynamic_pointer_cast<const T>(node))
            matches.append(match);
    }
    return matches;
}

} // namespace Shared::Hierarchy
