#include "HierarchyNode.h"

#include <QRegExp>
#include <QThread>

namespace Shared::Hierarchy {
namespace {

// An element without wildcard characters matches one child id exactly: it is looked up, not
// compared with every child.
bool IsLiteralHierarchyPattern(const QString &pattern)
{
    for (const QChar character : pattern) {
        switch (character.unicode()) {
        case '*':
        case '?':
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

} // namespace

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

void HierarchyNode::Release(HierarchyNode *node)
{
    if (!node)
        return;
    if (node->thread() == QThread::currentThread())
        delete node;
    else
        node->deleteLater();
}

HierarchyNode::Ptr HierarchyNode::getRootNode()
{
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
    return const_cast<HierarchyNode *>(this)->getSharedFromThis();
}

template<>
QList<HierarchyNode::ConstPtr>
HierarchyNode::queryChildren<HierarchyNode>(const QString &searchPath) const
{
    Synchronization::ScopedLock lock(this);
    const QString separator = GetHierarchyNodePathSeparator();
    const QStringList elements = HierarchyStringPath::SplitPath(searchPath, separator);
    ConstList matches;
    const QString &pattern = elements.first();
    if (pattern.isEmpty())
        return matches;

    if (IsLiteralHierarchyPattern(pattern)) {
        const ConstPtr child = findChildByRelativePath(pattern);
        if (!child)
            return matches;
        if (elements.size() == 1 || elements.at(1).isEmpty())
            matches.append(child);
        else
            matches.append(child->queryChildren<HierarchyNode>(
                HierarchyStringPath::JoinPath(elements.mid(1), separator)));
        return matches;
    }

    const QRegExp matcher(pattern, Qt::CaseSensitive, QRegExp::Wildcard);
    if (elements.size() == 1) {
        const bool withSubtrees =
            pattern.contains(QLatin1Char('?')) || pattern.endsWith(QLatin1Char('*'));
        for (const ConstPtr &child : getChildren(false)) {
            if (!matcher.exactMatch(child->getId()))
                continue;
            matches.append(child);
            if (withSubtrees)
                matches.append(child->getChildren(true));
        }
        return matches;
    }

    const bool matchItself = elements.at(1).isEmpty();
    const QString rest = HierarchyStringPath::JoinPath(elements.mid(1), separator);
    for (const ConstPtr &child : getChildren(false)) {
        if (!matcher.exactMatch(child->getId()))
            continue;
        if (matchItself)
            matches.append(child);
        else
            matches.append(child->queryChildren<HierarchyNode>(rest));
    }
    return matches;
}

} // namespace Shared::Hierarchy
