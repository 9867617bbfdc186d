/*
 * Answers each query by locking a weak pointer to the referenced node and passing the call on, or
 * with a fixed fallback when the lock gives null. Const methods go through the readable pointer;
 * methods that change the target or hand out non-const nodes go through the writable one. A
 * reference built from a pointer to a const node has only the readable one, so it reads a living
 * target but cannot change it.
 */
#include "HierarchyNodeReference.h"

namespace Shared::Hierarchy {

// The targets are used through the node interface, where every operation is public.
namespace {

// The strong pointer returned keeps the target alive while the caller holds it, so the null test
// and the forwarded call that follows see the same node.
HierarchyNode::Ptr
HierarchyNodeReferenceWritable(const std::weak_ptr<HierarchyNodeInstance> &target)
{
    return target.lock();
}

HierarchyNode::ConstPtr
HierarchyNodeReferenceReadable(const std::weak_ptr<const HierarchyNodeInstance> &target)
{
    return target.lock();
}

} // namespace

HierarchyNodeReference::HierarchyNodeReference(const ConstInstanceWeakPtr &target)
    : m_readableTarget(target)
{
    forwardRelativeLookups();
}

// A target that has already expired locks to null and leaves the readable pointer empty as well,
// so isEmpty() is true from the start.
HierarchyNodeReference::HierarchyNodeReference(const InstanceWeakPtr &target)
    : m_writableTarget(target), m_readableTarget(ConstInstanceWeakPtr(target.lock()))
{
    forwardRelativeLookups();
}

HierarchyNodeReference::~HierarchyNodeReference() = default;

QString HierarchyNodeReference::getId() const
{
    const auto target = HierarchyNodeReferenceReadable(m_readableTarget);
    return target ? target->getId() : QString();
}

quint64 HierarchyNodeReference::getNumberOfChildren() const
{
    const auto target = HierarchyNodeReferenceReadable(m_readableTarget);
    return target ? target->getNumberOfChildren() : 0;
}

HierarchyNode::ConstList HierarchyNodeReference::getChildren(const bool &recursive) const
{
    const auto target = HierarchyNodeReferenceReadable(m_readableTarget);
    return target ? target->getChildren(recursive) : ConstList();
}

HierarchyNode::List HierarchyNodeReference::getChildren(const bool &recursive)
{
    const auto target = HierarchyNodeReferenceWritable(m_writableTarget);
    return target ? target->getChildren(recursive) : List();
}

bool HierarchyNodeReference::hasChild(const QString &relativePath) const
{
    const auto target = HierarchyNodeReferenceReadable(m_readableTarget);
    return target && target->hasChild(relativePath);
}

// Chosen by overload resolution on a non-const reference. One that knows its target only as const
// gives null here even where hasChild() is true for the same path; the const overload can find
// that child.
HierarchyNode::Ptr HierarchyNodeReference::findChildByRelativePath(const QString &relativePath)
{
    const auto target = HierarchyNodeReferenceWritable(m_writableTarget);
    return target ? target->findChildByRelativePath(relativePath) : nullptr;
}

HierarchyNode::ConstPtr
HierarchyNodeReference::findChildByRelativePath(const QString &relativePath) const
{
    const auto target = HierarchyNodeReferenceReadable(m_readableTarget);
    return target ? target->findChildByRelativePath(relativePath) : nullptr;
}

// Without a writable target the result is false and index is left untouched.
bool HierarchyNodeReference::addChild(const Ptr &child, quint64 *index)
{
    const auto target = HierarchyNodeReferenceWritable(m_writableTarget);
    return target && target->addChild(child, index);
}

HierarchyStringPath::ConstPtr HierarchyNodeReference::getNodePath() const
{
    const auto target = HierarchyNodeReferenceReadable(m_readableTarget);
    return target ? target->getNodePath() : nullptr;
}

HierarchyNode::Ptr HierarchyNodeReference::getParent()
{
    const auto target = HierarchyNodeReferenceWritable(m_writableTarget);
    return target ? target->getParent() : nullptr;
}

HierarchyNode::ConstPtr HierarchyNodeReference::getParent() const
{
    const auto target = HierarchyNodeReferenceReadable(m_readableTarget);
    return target ? target->getParent() : nullptr;
}

// Tests the readable pointer because both constructors set it; the writable one is empty in a
// reference to a const node even while that node lives.
bool HierarchyNodeReference::isEmpty() const
{
    return m_readableTarget.expired();
}

bool HierarchyNodeReference::isReferenceDeleteFlagSet() const
{
    const auto target = HierarchyNodeReferenceReadable(m_readableTarget);
    return !target || target->isDeleteFlagSet();
}

// False also for a living target known only as const, although its flag can still be read;
// otherwise the target's own answer.
bool HierarchyNodeReference::setReferenceDeleteFlag()
{
    const auto target = HierarchyNodeReferenceWritable(m_writableTarget);
    return target && target->setDeleteFlag();
}

} // namespace Shared::Hierarchy
