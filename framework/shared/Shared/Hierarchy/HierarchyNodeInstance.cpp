#include "HierarchyNodeInstance.h"

#include <Shared/Logging/Log.h>

#include <QMetaObject>
#include <QMutexLocker>
#include <QThread>

namespace Shared::Hierarchy {

HierarchyNodeInstance::HierarchyNodeInstance(const QString &id) : HierarchyNodeInstance(id, nullptr)
{}

HierarchyNodeInstance::HierarchyNodeInstance(const QString &id, QThread *thread)
    : HierarchyNode(nullptr, thread)
    , m_path(HierarchyStringPath(nullptr, GetHierarchyNodePathSeparator(), id))
{}

HierarchyNodeInstance::HierarchyNodeInstance() : HierarchyNodeInstance(QString())
{}

HierarchyNodeInstance::~HierarchyNodeInstance()
{
    // Its children are no longer below anything (a tree's root, a link's target held alone): a
    // path that led to them leads nowhere now.
    if (!m_childSlotById.isEmpty())
        CountHierarchyStructureChange();
}

QString HierarchyNodeInstance::getId() const
{
    return m_path->getPathId();
}

bool HierarchyNodeInstance::isDeleteFlagSet() const
{
    if (m_deleteFlagCell.isChanged()) {
        Synchronization::ScopedLock lock(this);
        if (m_deleteFlagCell.exchange()) {
            m_deleteFlag = m_deleteFlagCell.value();
            m_deleteFlagCell.release();
        }
    }
    return m_deleteFlag;
}

bool HierarchyNodeInstance::setDeleteFlag()
{
    if (isDeleteFlagSet())
        return true;
    // The node's own lock is not held while it leaves its parent: that takes the parent's lock,
    // and a parent's lock always comes before its children's.
    const bool detached = setParent(WeakPtr(), true);
    {
        Synchronization::ScopedLock lock(this);
        m_deleteFlagCell.setValue(detached);
    }
    return isDeleteFlagSet();
}

quint64 HierarchyNodeInstance::getNumberOfChildren() const
{
    Synchronization::ScopedLock lock(this);
    return static_cast<quint64>(m_childSlotById.size());
}

HierarchyNode::List HierarchyNodeInstance::getChildren(const bool &recursive)
{
    const List direct = children();
    if (!recursive)
        return direct;
    List all = direct;
    for (const Ptr &child : qAsConst(direct))
        all.append(child->getChildren(true));
    return all;
}

HierarchyNode::ConstList HierarchyNodeInstance::getChildren(const bool &recursive) const
{
    ConstList direct;
    {
        Synchronization::ScopedLock lock(this);
        for (const ChildSlot &slot : m_childSlots) {
            if (slot.node)
                direct.append(slot.node);
        }
    }
    if (!recursive)
        return direct;
    // Each subtree is read after this node's lock is released, as by the other overload: a deep
    // tree would otherwise hold the locks of a whole branch at once.
    ConstList all;
    for (const ConstPtr &child : qAsConst(direct)) {
        all.append(child);
        all.append(child->getChildren(true));
    }
    return all;
}

template<typename Result, typename Node>
Result HierarchyNodeInstance::FindByRelativePath(Node &node, const QString &relativePath)
{
    if (relativePath.isEmpty())
        return node.self();
    const QString separator = GetHierarchyNodePathSeparator();
    // One walk down, one id per level: the rest of the path is never split or joined again.
    Node *current = &node;
    Result keepAlive;
    int start = 0;
    for (;;) {
        const int end = relativePath.indexOf(separator, start);
        // The id refers into the path without a copy: getChildById() only looks it up.
        Result child = current->getChildById(QString::fromRawData(
            relativePath.constData() + start, (end < 0 ? relativePath.size() : end) - start));
        if (!child || end < 0)
            return child;
        start = end + separator.size();
        // Every child is an instance: addChild() takes nothing else.
        Node *const instance = static_cast<Node *>(child.get());
        if (instance->m_forwardsRelativeLookups)
            return child->findChildByRelativePath(relativePath.mid(start));
        // A path that ends with the separator names the node before it.
        if (start == relativePath.size())
            return child;
        keepAlive = std::move(child);
        current = instance;
    }
}

HierarchyNode::Ptr HierarchyNodeInstance::findChildByRelativePath(const QString &relativePath)
{
    return FindByRelativePath<Ptr>(*this, relativePath);
}

HierarchyNode::ConstPtr
HierarchyNodeInstance::findChildByRelativePath(const QString &relativePath) const
{
    return FindByRelativePath<ConstPtr>(*this, relativePath);
}

bool HierarchyNodeInstance::addChild(const Ptr &child, quint64 *index)
{
    Synchronization::ScopedLock lock(this);
    const auto instance = std::dynamic_pointer_cast<HierarchyNodeInstance>(child);
    if (!instance) {
        MODULE_LOG().critical() << "HierarchyNodeInstance::addChild() called with incompatible "
                                   "hierarchy node implementation";
        return false;
    }
    const QString id = instance->getId();
    if (hasChild(child, nullptr)) {
        MODULE_LOG().warning()
            << "HierarchyNodeInstance::addChild() Trying to add existing child: '" << id << "' to '"
            << getId() << "'";
        return false;
    }
    // Re-enters this function through the child's setParent(), which fills the map.
    const bool attached = instance->setParent(weak_from_this(), false);
    if (attached && !isValidId(id)) {
        insertChild(id, instance);
        Q_EMIT notifyChildAdded(id);
    }
    if (index)
        *index = static_cast<quint64>(childPosition(id));
    return attached;
}

HierarchyStringPath::ConstPtr HierarchyNodeInstance::getNodePath() const
{
    return m_path.get();
}

HierarchyNode::Ptr HierarchyNodeInstance::getParent()
{
    return parentInstance();
}

HierarchyNode::ConstPtr HierarchyNodeInstance::getParent() const
{
    return parentInstance();
}

void HierarchyNodeInstance::onParentPathChanged()
{
    if (isDeleteFlagSet())
        return;
    // The signal may arrive while another thread drops the node's last owner.
    const Ptr keepAlive = weak_from_this().lock();
    if (!keepAlive)
        return;
    {
        Synchronization::ScopedLock lock(this);
        const auto parent = parentInstance();
        m_path->setPathParent(parent ? parent->m_path.get() : HierarchyStringPath::Ptr());
    }
    announcePathChange();
}

bool HierarchyNodeInstance::hasChild(const ConstPtr &child, quint64 *index) const
{
    if (!child)
        return false;
    Synchronization::ScopedLock lock(this);
    const QString id = child->getId();
    if (!isValidId(id))
        return false;
    if (index)
        *index = static_cast<quint64>(childPosition(id));
    return true;
}

bool HierarchyNodeInstance::hasChild(const QString &relativePath) const
{
    return static_cast<bool>(findChildByRelativePath(relativePath));
}

bool HierarchyNodeInstance::setParent(const WeakPtr &parent, const bool &silent)
{
    // Keeps this node alive while it leaves a parent that may hold its last owner.
    const Ptr keepAlive = weak_from_this().lock();
    std::shared_ptr<HierarchyNodeInstance> oldParent;
    QString id;
    {
        Synchronization::ScopedLock lock(this);
        // The node's own id: a reference answers getId() with its target's.
        id = m_path->getPathId();
        if (id.isEmpty())
            return false;
        oldParent = parentInstance();
    }
    const auto newParent = std::dynamic_pointer_cast<HierarchyNodeInstance>(parent.lock());
    if (oldParent == newParent)
        return true;

    if (oldParent) {
        Synchronization::ScopedLock lock(oldParent.get());
        oldParent->removeChild(id);
    }

    bool attached = false;
    if (newParent) {
        {
            Synchronization::ScopedLock lock(this);
            storeParent(newParent);
        }
        Synchronization::ScopedLock lock(newParent.get());
        attached = newParent->addChild(keepAlive, nullptr);
    }

    HierarchyStringPath::Ptr pathParent;
    if (attached) {
        Synchronization::ScopedLock lock(newParent.get());
        pathParent = newParent->m_path.get();
    }
    {
        Synchronization::ScopedLock lock(this);
        m_path->setPathParent(pathParent);
        storeParent(attached ? newParent : nullptr);
    }
    if (!silent)
        announcePathChange();
    return attached || !newParent;
}

HierarchyNode::Ptr HierarchyNodeInstance::getChildById(const QString &id)
{
    Synchronization::ScopedLock lock(this);
    const auto slot = m_childSlotById.constFind(id);
    return slot == m_childSlotById.constEnd() ? nullptr : m_childSlots.at(slot.value()).node;
}

HierarchyNode::ConstPtr HierarchyNodeInstance::getChildById(const QString &id) const
{
    return const_cast<HierarchyNodeInstance *>(this)->getChildById(id);
}

HierarchyNode::Ptr HierarchyNodeInstance::getChildByIndex(const quint64 &index)
{
    Synchronization::ScopedLock lock(this);
    if (index >= static_cast<quint64>(m_childSlotById.size()))
        return nullptr;
    return childAt(static_cast<int>(index));
}

HierarchyNode::ConstPtr HierarchyNodeInstance::getChildByIndex(const quint64 &index) const
{
    return const_cast<HierarchyNodeInstance *>(this)->getChildByIndex(index);
}

HierarchyNode::List HierarchyNodeInstance::children() const
{
    Synchronization::ScopedLock lock(this);
    List all;
    all.reserve(m_childSlotById.size());
    for (const ChildSlot &slot : m_childSlots) {
        if (slot.node)
            all.append(slot.node);
    }
    return all;
}

void HierarchyNodeInstance::forwardRelativeLookups()
{
    m_forwardsRelativeLookups = true;
}

bool HierarchyNodeInstance::isValidId(const QString &id) const
{
    return m_childSlotById.contains(id);
}

void HierarchyNodeInstance::insertChild(const QString &id, const InstancePtr &child)
{
    m_childSlotById.insert(id, m_childSlots.size());
    m_childSlots.append({id, child});
    CountHierarchyStructureChange();
}

void HierarchyNodeInstance::removeChild(const QString &id)
{
    const auto found = m_childSlotById.find(id);
    if (found == m_childSlotById.end())
        return;
    m_childSlots[found.value()] = ChildSlot();
    m_childSlotById.erase(found);
    CountHierarchyStructureChange();
    ++m_emptyChildSlots;
    while (!m_childSlots.isEmpty() && !m_childSlots.constLast().node) {
        m_childSlots.removeLast();
        --m_emptyChildSlots;
    }
    // Closing the gaps once they are half of the places keeps removal amortised constant.
    if (m_emptyChildSlots < 16 || m_emptyChildSlots * 2 < m_childSlots.size())
        return;
    int kept = 0;
    for (int position = 0; position < m_childSlots.size(); ++position) {
        if (!m_childSlots.at(position).node)
            continue;
        if (kept != position)
            m_childSlots[kept] = std::move(m_childSlots[position]);
        m_childSlotById[m_childSlots.at(kept).id] = kept;
        ++kept;
    }
    m_childSlots.resize(kept);
    m_emptyChildSlots = 0;
}

int HierarchyNodeInstance::childPosition(const QString &id) const
{
    const int slot = m_childSlotById.value(id, -1);
    if (slot < 0 || m_emptyChildSlots == 0)
        return slot;
    int position = 0;
    for (int before = 0; before < slot; ++before)
        position += m_childSlots.at(before).node ? 1 : 0;
    return position;
}

HierarchyNodeInstance::InstancePtr HierarchyNodeInstance::childAt(const int &position) const
{
    if (m_emptyChildSlots == 0)
        return m_childSlots.at(position).node;
    int left = position;
    for (const ChildSlot &slot : m_childSlots) {
        if (slot.node && left-- == 0)
            return slot.node;
    }
    return nullptr;
}

void HierarchyNodeInstance::announcePathChange()
{
    // The children present now; one attached by a handler of the signal got its path then.
    QVector<InstancePtr> below;
    {
        Synchronization::ScopedLock lock(this);
        below.reserve(m_childSlotById.size());
        for (const ChildSlot &slot : qAsConst(m_childSlots)) {
            if (slot.node)
                below.append(slot.node);
        }
    }
    Q_EMIT pathChanged();
    QThread *const current = QThread::currentThread();
    for (const InstancePtr &child : qAsConst(below)) {
        // A child that left while the signal ran no longer follows this node.
        if (child->parentInstance().get() != this)
            continue;
        // As a connection would: at once in the child's own thread, queued to it otherwise.
        if (child->thread() == current) {
            child->onParentPathChanged();
        } else {
            HierarchyNodeInstance *const target = child.get();
            QMetaObject::invokeMethod(
                target, [target] { target->onParentPathChanged(); }, Qt::QueuedConnection);
        }
    }
}

std::shared_ptr<HierarchyNodeInstance> HierarchyNodeInstance::parentInstance() const
{
    QMutexLocker locker(&m_parentMutex);
    return m_parent.lock();
}

void HierarchyNodeInstance::storeParent(const std::shared_ptr<HierarchyNodeInstance> &parent)
{
    QMutexLocker locker(&m_parentMutex);
    m_parent = parent;
}

} // namespace Shared::Hierarchy
