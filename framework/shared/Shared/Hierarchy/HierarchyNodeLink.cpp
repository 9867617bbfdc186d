/*
 * Resolves a weakly held target anew on each forwarded call, and answers with an empty list, null
 * or false when it is gone. The strong pointer taken for the call keeps the target alive until the
 * call returns. Const methods reach the target through the const getLink(), the others through the
 * non-const one, which is where the read-only flag takes effect.
 */
#include "HierarchyNodeLink.h"

namespace Shared::Hierarchy {

HierarchyNodeLink::HierarchyNodeLink(const WeakPtr &target, const QString &id, const bool &readOnly)
    : HierarchyNodeInstance(id), m_target(target), m_readOnly(readOnly)
{
    forwardRelativeLookups();
}

HierarchyNodeLink::~HierarchyNodeLink() = default;

bool HierarchyNodeLink::isLinked() const
{
    return !m_target.expired();
}

bool HierarchyNodeLink::isReadOnly() const
{
    return m_readOnly;
}

HierarchyNode::ConstList HierarchyNodeLink::getChildren(const bool &recursive) const
{
    const ConstPtr target = getLink();
    return target ? target->getChildren(recursive) : ConstList();
}

HierarchyNode::Ptr HierarchyNodeLink::findChildByRelativePath(const QString &relativePath)
{
    const Ptr target = getLink();
    return target ? target->findChildByRelativePath(relativePath) : nullptr;
}

HierarchyNode::ConstPtr
HierarchyNodeLink::findChildByRelativePath(const QString &relativePath) const
{
    const ConstPtr target = getLink();
    return target ? target->findChildByRelativePath(relativePath) : nullptr;
}

bool HierarchyNodeLink::addChild(const Ptr &child, quint64 *index)
{
    const Ptr target = getLink();
    return target ? target->addChild(child, index) : false;
}

// Null for a read-only link makes addChild() and the non-const look-up fail without a check of
// their own; const look-ups still reach the target, and isLinked() stays true while it lives.
HierarchyNode::Ptr HierarchyNodeLink::getLink()
{
    return m_readOnly ? nullptr : m_target.lock();
}

HierarchyNode::ConstPtr HierarchyNodeLink::getLink() const
{
    return m_target.lock();
}

} // namespace Shared::Hierarchy
