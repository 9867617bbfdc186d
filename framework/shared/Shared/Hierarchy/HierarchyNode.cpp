/*
 * Implements the parts of a tree node that do not depend on how children are stored: wildcard
 * search, the climb to the root and deletion in the right thread. A search splits its path once
 * and then recurses one level per element, reaching children through the virtual look-ups of the
 * derived class. A process-wide counter records structure changes in all trees.
 */
#include "HierarchyNode.h"

#include <QRegExp>
#include <QThread>

#include <atomic>
#include <optional>

namespace Shared::Hierarchy {

namespace {

// One counter serves every tree, so a changed value says that some tree changed, not which one.
std::atomic<quint64> HierarchyNodeStructureVersion{0};

// An element without wildcard characters matches one child id exactly: it is looked up, not
// compared with every child.
bool IsLiteralHierarchyPattern(const QString &pattern)
{
    for (const QChar character : pattern) {
        switch (character.unicode()) {
        case '*':
        case '?':
        // Brackets form character sets in QRegExp's wildcard syntax, so "[ab]" has to go through
        // the matcher.
        case '[':
        case ']':
        case '\\':
            return false;
        default:
            break;
        }
    }
    return true;
}

// queryChildren() for the search path's elements from the index on: the path is split once.
HierarchyNode::ConstList HierarchyNodeQueryElements(const HierarchyNode &node,
                                                    const QStringList &elements, int from)
{
    // The lock stays held during the recursion, so locks are taken from parent to child down the
    // matched branch. The index must lie inside the list.
    Synchronization::ScopedLock lock(&node);
    HierarchyNode::ConstList matches;
    const QString &pattern = elements.at(from);
    if (pattern.isEmpty())
        return matches;
    const bool last = elements.size() == from + 1;

    if (IsLiteralHierarchyPattern(pattern)) {
        const HierarchyNode::ConstPtr child = node.findChildByRelativePath(pattern);
        if (!child)
            return matches;
        // An empty next element ends the search here, and elements after it are not looked at.
        if (last || elements.at(from + 1).isEmpty())
            matches.append(child);
        else
            matches.append(HierarchyNodeQueryElements(*child, elements, from + 1));
        return matches;
    }

    // A lone "*" takes every child: no expression is compiled for it.
    std::optional<QRegExp> matcher;
    if (pattern != QLatin1String("*"))
        matcher.emplace(pattern, Qt::CaseSensitive, QRegExp::Wildcard);
    const auto matching = [&matcher](const HierarchyNode::ConstPtr &child) {
        return !matcher || matcher->exactMatch(child->getId());
    };
    if (last) {
        // As a last element, "dev*" or "de?" also brings in everything below each match, while
        // "d*v" or "[de]" yields the matching children alone.
        const bool withSubtrees =
            pattern.contains(QLatin1Char('?')) || pattern.endsWith(QLatin1Char('*'));
        for (const HierarchyNode::ConstPtr &child : node.getChildren(false)) {
            if (!matching(child))
                continue;
            matches.append(child);
            if (withSubtrees)
                matches.append(child->getChildren(true));
        }
        return matches;
    }

    const bool matchItself = elements.at(from + 1).isEmpty();
    for (const HierarchyNode::ConstPtr &child : node.getChildren(false)) {
        if (!matching(child))
            continue;
        if (matchItself)
            matches.append(child);
        else
            matches.append(HierarchyNodeQueryElements(*child, elements, from + 1));
    }
    return matches;
}

} // namespace

// The mutex is recursive because locked methods call others that lock the same node again, as the
// search does with findChildByRelativePath().
HierarchyNode::HierarchyNode(QObject *parent) : SharedLockable(parent, QMutex::Recursive)
{}

HierarchyNode::HierarchyNode(QObject *parent, QThread *thread)
    : SharedLockable(parent, QMutex::Recursive, thread)
{}

HierarchyNode::~HierarchyNode() = default;

QString HierarchyNode::GetHierarchyNodePathSeparator()
{
    return QStringLiteral(".");
}

quint64 GetHierarchyStructureVersion()
{
    return HierarchyNodeStructureVersion.load(std::memory_order_acquire);
}

void CountHierarchyStructureChange()
{
    HierarchyNodeStructureVersion.fetch_add(1, std::memory_order_acq_rel);
}

void HierarchyNode::Release(HierarchyNode *node)
{
    if (!node)
        return;
    // A QObject must not be deleted while its own thread may be delivering events to it. The
    // deferred branch relies on that thread's event loop to carry out the deletion.
    if (node->thread() == QThread::currentThread())
        delete node;
    else
        node->deleteLater();
}

HierarchyNode::Ptr HierarchyNode::getRootNode()
{
    // The pointer held here keeps the parent alive during the climb; a node without a parent is
    // its own root.
    if (const Ptr parent = getParent())
        return parent->getRootNode();
    return self();
}

HierarchyNode::ConstPtr HierarchyNode::getRootNode() const
{
    if (const ConstPtr parent = getParent())
        return parent->getRootNode();
    return self();
}

HierarchyNode::Ptr HierarchyNode::self()
{
    return getSharedFromThis();
}

HierarchyNode::ConstPtr HierarchyNode::self() const
{
    // The cast only reaches the non-const getSharedFromThis(); the returned pointer is const
    // again.
    return const_cast<HierarchyNode *>(this)->getSharedFromThis();
}

// The general template calls this specialization and filters its result by type. Without it,
// queryChildren<HierarchyNode>() would call itself without end.
template<>
QList<HierarchyNode::ConstPtr>
HierarchyNode::queryChildren<HierarchyNode>(const QString &searchPath) const
{
    return HierarchyNodeQueryElements(
        *this, HierarchyStringPath::SplitPath(searchPath, GetHierarchyNodePathSeparator()), 0);
}

} // namespace Shared::Hierarchy
