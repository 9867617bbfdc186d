#include "HierarchyNodeInstance.h"

#include <Shared/Logging/Log.h>

#include <QMutexLocker>

namespace Shared::Hierarchy {

HierarchyNodeInstance::HierarchyNodeInstance(const QString &id)
    : HierarchyNode(nullptr)
    , m_path(HierarchyStringPath(nullptr, GetHierarchyNodePathSeparator(), id))
{}

HierarchyNodeInstance::HierarchyNodeInstance() : HierarchyNodeInstance(QString())
{}

HierarchyNodeInstance::~HierarchyNodeInstance()
{
    if (const auto parent = parentInstance())
        disconnect(parent.get(), &HierarchyNode::pathChanged, this,
                   &HierarchyNodeInstance::onParentPathChanged);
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
    return static_cast<quint64>(m_childOrder.size());
}

HierarchyNode::List HierarchyNodeInstance::getChildren(const bool &recursive)
{
    List direct;
    {
        Synchronization::ScopedLock lock(this);
        for (const QString &id : qAsConst(m_childOrder))
            direct.append(m_children.value(id));
    }
    if (!recursive)
        return direct;
    List all = direct;
    for (const Ptr &child : qAsConst(direct))
        all.append(child->getChildren(true));
    return all;
}

HierarchyNode::ConstList HierarchyNodeInstance::getChildren(const bool &recursive) const
{
    Synchronization::ScopedLock lock(this);
    ConstList all;
    for (const QString &id : m_childOrder) {
        const ConstPtr child = m_children.value(id);
        all.append(child);
        if (recursive)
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
    QStringList elements = HierarchyStringPath::SplitPath(relativePath, separator);
    const Result child = node.getChildById(elements.takeFirst());
    if (!child || elements.isEmpty())
        return child;
    return child->findChildByRelativePath(HierarchyStringPath::JoinPath(elements, separator));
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
        m_children.insert(id, child);
        m_childOrder.append(id);
        Q_EMIT notifyChildAdded(id);
    }
    if (index)
        *index = static_cast<quint64>(m_childOrder.indexOf(id));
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
    Q_EMIT pathChanged();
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
        *index = static_cast<quint64>(m_childOrder.indexOf(id));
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
        {
            Synchronization::ScopedLock lock(oldParent.get());
            if (oldParent->isValidId(id)) {
                oldParent->m_childOrder.removeOne(id);
                oldParent->m_children.remove(id);
            }
        }
        disconnect(oldParent.get(), &HierarchyNode::pathChanged, this,
                   &HierarchyNodeInstance::onParentPathChanged);
    }

    bool attached = false;
    if (newParent) {
        {
            Synchronization::ScopedLock lock(this);
            storeParent(newParent);
        }
        {
            Synchronization::ScopedLock lock(newParent.get());
            attached = newParent->addChild(keepAlive, nullptr);
        }
        if (attached)
            connect(newParent.get(), &HierarchyNode::pathChanged, this,
                    &HierarchyNodeInstance::onParentPathChanged);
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
        Q_EMIT pathChanged();
    return attached || !newParent;
}

HierarchyNode::Ptr HierarchyNodeInstance::getChildById(const QString &id)
{
    Synchronization::ScopedLock lock(this);
    return m_children.value(id);
}

HierarchyNode::ConstPtr HierarchyNodeInstance::getChildById(const QString &id) const
{
    Synchronization::ScopedLock lock(this);
    return m_children.value(id);
}

HierarchyNode::Ptr HierarchyNodeInstance::getChildByIndex(const quint64 &index)
{
    Synchronization::ScopedLock lock(this);
    if (index >= static_cast<quint64>(m_childOrder.size()))
        return nullptr;
    return m_children.value(m_childOrder.at(static_cast<int>(index)));
}

HierarchyNode::ConstPtr HierarchyNodeInstance::getChildByIndex(const quint64 &index) const
{
    return const_cast<HierarchyNodeInstance *>(this)->getChildByIndex(index);
}

HierarchyNode::List HierarchyNodeInstance::children() const
{
    Synchronization::ScopedLock lock(this);
    return m_children.values();
}

bool HierarchyNodeInstance::isValidId(const QString &id) const
{
    return m_children.contains(id);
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
