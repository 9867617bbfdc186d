/*
 * Turns the data of a create request into attributes in the configuration tree and reports the
 * outcome to the registered examiners. runCreate checks the data and the node, notifies PreCreate,
 * creates, then notifies PostCreate; the observer's callback brings each pair to
 * handleCreateNotification. Every entry goes through CreateAttributeBelow, which either walks the
 * path and adds the missing nodes or hands an existing attribute to RecreateAttribute. A walk is
 * guarded by the start node's lock, a replacement of details by the attribute's own lock.
 */
#include "AttributeCreateTask.h"

#include <Bramlet/AppConfig/Attributes/CustomAttributeFunctions.h>
#include <Bramlet/Notification/ExaminerDispatch.h>

#include <Shared/Logging/Log.h>
#include <Shared/Synchronization/ScopedLock.h>

namespace Bramlet::AppConfig::Attributes {

namespace {

using AttributeCreateTaskNodePtr = Shared::Hierarchy::HierarchyNode::Ptr;

// Judges by the types alone, so true does not promise that the value itself converts;
// AttributeCreateTaskConvert covers that case.
bool AttributeCreateTaskCanConvert(const QVariant &data, const int &typeId)
{
    return data.userType() == typeId || data.canConvert(typeId);
}

template<typename T> T AttributeCreateTaskConvert(const QVariant &data, const int &typeId)
{
    if (data.userType() == typeId)
        return data.value<T>();
    // convert changes the variant in place, so it works on a copy. A failure gives a default T,
    // such as a list without entries, which createAttributesInHierarchy turns into a failed
    // create.
    QVariant copy = data;
    return copy.convert(typeId) ? copy.value<T>() : T();
}

// Refuses a re-create that would widen a read-only attribute to writing, or put other
// functions in place of those of a custom attribute.
QString AttributeCreateTaskRefusal(const Attribute::Details &existing,
                                   const Attribute::Details &requested)
{
    // Widening is refused, narrowing passes: going from read-only to read and write is refused,
    // going from read and write to read-only is not.
    if (!(existing.accessMode & WriteAccess) && (requested.accessMode & WriteAccess))
        return QStringLiteral("it would make a read-only attribute writable");
    // Functions count even without the isCustom flag, so an attribute that has just a read
    // function is protected too.
    const bool hasFunctions = existing.isCustom || existing.readFunction || existing.writeFunction;
    if (hasFunctions && !HaveSameAttributeFunctions(existing, requested))
        return QStringLiteral("it would replace the functions of a custom attribute");
    return QString();
}

// Splits every element at the path separator, so that an element holding it is walked too.
QStringList AttributeCreateTaskFlatten(const QStringList &elements)
{
    QStringList flat;
    for (const QString &element : elements) {
        flat += Shared::Hierarchy::HierarchyStringPath::SplitPath(
            element, Shared::Hierarchy::HierarchyNode::GetHierarchyNodePathSeparator());
    }
    return flat;
}

// Follows the elements from the start node and reuses the nodes it finds. lastDetails goes to the
// last element, and only when that node is missing: for a, b, c with a present, b is made without
// value and c takes the details. An existing last node is returned with its details unchanged.
Attribute::Ptr AttributeCreateTaskWalk(const AttributeCreateTaskNodePtr &start,
                                       const QStringList &elements,
                                       const Attribute::Details *lastDetails)
{
    if (!start)
        return {};
    // Held for the whole walk, so that another walk from the same start node cannot add nodes in
    // between.
    Shared::Synchronization::ScopedLock lock(start.get());
    AttributeCreateTaskNodePtr current = start;
    for (int i = 0; i < elements.size(); ++i) {
        const QString &id = elements.at(i);
        // An empty element names no node and can never be attached.
        if (id.isEmpty())
            return {};
        AttributeCreateTaskNodePtr child = current->findChildByRelativePath(id);
        if (!child) {
            Attribute *created = (lastDetails && i == elements.size() - 1)
                                     ? new Attribute(id, *lastDetails)
                                     : new Attribute(id);
            // Attribute's destructor is protected, so a plain shared pointer could not delete the
            // object; the node ends through Release instead. This also covers a node that addChild
            // turned down.
            const AttributeCreateTaskNodePtr node(created, [](Attribute *attribute) {
                Shared::Hierarchy::HierarchyNode::Release(attribute);
            });
            // Another creator may have won the race for the id: go on with its node.
            child = current->addChild(node, nullptr) ? node : current->findChildByRelativePath(id);
            if (!child)
                return {};
        }
        current = child;
    }
    return std::dynamic_pointer_cast<Attribute>(current);
}

} // namespace

// Decides once whether the data is a single create; data that converts to the single form is not
// tried as a list. The observer's callback captures this, so it may run only while the task lives.
AttributeCreateTask::AttributeCreateTask(
    const Notification::CreateExaminerRegistration::Ptr &registration, const NodeWeakPtr &node,
    const QString &path, const QVariant &data, const Notification::CreatePoint &waitPoint,
    const std::shared_ptr<utils::NodePathCache> &nodes)
    : CreateTask(node, path, data)
    , m_registration(registration)
    , m_waitPoint(waitPoint)
    , m_observer(Notification::MakeTaskObserver<Notification::CreateObserver>(
          this,
          [this](const Notification::CreateObserver::ResultType &pair) {
              handleCreateNotification(pair, m_registration);
          }))
    , m_isSingleCreate(AttributeCreateTaskCanConvert(data, AttributeCreateData::GetMetaTypeId()))
    , m_nodes(nodes)
{
    AttributeCreateData::GetListMetaTypeId();
}

AttributeCreateTask::~AttributeCreateTask() = default;

Notification::CreateObserver::Ptr AttributeCreateTask::getObserver()
{
    return m_observer;
}

AttributeCreateData AttributeCreateTask::singleData() const
{
    return AttributeCreateTaskConvert<AttributeCreateData>(getValue(),
                                                           AttributeCreateData::GetMetaTypeId());
}

AttributesCreateData AttributeCreateTask::groupData() const
{
    return AttributeCreateTaskConvert<AttributesCreateData>(
        getValue(), AttributeCreateData::GetListMetaTypeId());
}

// Unusable data or a vanished node ends the run with a failed PreCreate, and no PostCreate
// follows.
Notification::CreateObserver::ResultType AttributeCreateTask::runCreate()
{
    const QVariant data = getValue();
    if (!m_isSingleCreate &&
        !AttributeCreateTaskCanConvert(data, AttributeCreateData::GetListMetaTypeId())) {
        MODULE_LOG().warning()
            << "AttributeCreateTask::runCreate() failed to convert the data into "
               "AttributeCreateData or AttributesCreateData, no attribute(s) created";
        m_observer->notify({Notification::PreCreate, false});
        return m_observer->getLastValue();
    }
    // The task holds its node weakly; this strong pointer keeps it alive through both reports and
    // the creation between them.
    const AttributeCreateTaskNodePtr node = getNode().lock();
    if (!node) {
        m_observer->notify({Notification::PreCreate, false});
        return m_observer->getLastValue();
    }
    m_observer->notify({Notification::PreCreate, true});
    const bool created = m_isSingleCreate ? createAttributeInHierarchy(node, singleData())
                                          : createAttributesInHierarchy(node);
    m_observer->notify({Notification::PostCreate, created});
    return m_observer->getLastValue();
}

bool AttributeCreateTask::createAttributeInHierarchy(const AttributeCreateTaskNodePtr &node,
                                                     const AttributeCreateData &data)
{
    return CreateAttributeBelow(node, m_nodes, data.path, data.details);
}

bool CreateAttributeBelow(const Shared::Hierarchy::HierarchyNode::Ptr &node,
                          const std::shared_ptr<utils::NodePathCache> &nodes, const QString &path,
                          const Attribute::Details &details)
{
    if (!node)
        return false;
    AttributeCreateTaskNodePtr found =
        nodes && node == nodes->getRoot() ? nodes->find(path) : node->findChildByRelativePath(path);
    if (!found) {
        // Looked up again under the node's lock, which the walk holds too, so that two creates
        // of one path cannot both walk. It is released before an existing attribute is locked.
        Shared::Synchronization::ScopedLock lock(node.get());
        found = node->findChildByRelativePath(path);
        // The walk locks this node again in the same thread, so the lock has to allow nested
        // holds.
        if (!found)
            return CreateAttributeNodesAlongPath(node, path, details) != nullptr;
    }
    // A node that is no attribute casts to null here, and the create fails.
    return RecreateAttribute(std::dynamic_pointer_cast<Attribute>(found), details);
}

bool RecreateAttribute(const Attribute::Ptr &existing, const Attribute::Details &details)
{
    if (!existing)
        return false;
    // One hold spans the check and the replacement, so the details that were judged are the ones
    // replaced. getDetails and setDetails take the same lock inside it.
    Shared::Synchronization::ScopedLock attributeLock(existing.get());
    const QString refusal = AttributeCreateTaskRefusal(existing->getDetails(), details);
    if (!refusal.isEmpty()) {
        MODULE_LOG().warning() << "AttributeCreateTask::createAttributeInHierarchy() refused to "
                                  "re-create the attribute "
                               << existing->getPath() << ": " << refusal;
        return false;
    }
    existing->setDetails(details);
    return true;
}

CreatedValueReaderFactory::CreatedValueReaderFactory(
    const Shared::Hierarchy::HierarchyNode::Ptr &node)
    : m_node(node)
{}

Notification::CreatedValueReader
CreatedValueReaderFactory::operator()(const Notification::CreateObserver::ResultType &pair,
                                      const QString &path) const
{
    if (pair.first != Notification::PostCreate || !pair.second)
        return {};
    // The reader shares ownership of the node and copies the path, so it can run after the task
    // and this factory are gone.
    return [node = m_node, path](QVariant &value, quint64 &serial) {
        const auto attribute =
            std::dynamic_pointer_cast<Attribute>(node->findChildByRelativePath(path));
        // An unreadable attribute gives an invalid variant. When no attribute is found, value and
        // serial stay as the caller passed them.
        if (attribute && !attribute->readStampedValue(value, serial))
            value = QVariant();
    };
}

bool AttributeCreateTask::createAttributesInHierarchy(const AttributeCreateTaskNodePtr &node)
{
    const AttributesCreateData list = groupData();
    if (list.isEmpty()) {
        MODULE_LOG().warning() << "AttributesCreateTask::createAttributesInHierarchy() supplied "
                                  "creation data is empty, no data entries created";
        return false;
    }
    int created = 0;
    // Entries are independent: with three entries of which one is refused, the other two are still
    // made, created is 2 and the result is true.
    for (const AttributeCreateData &data : list) {
        if (createAttributeInHierarchy(node, data))
            ++created;
    }
    return created > 0;
}

void AttributeCreateTask::handleCreateNotification(
    const Notification::CreateObserver::ResultType &pair,
    const Notification::CreateExaminerRegistration::Ptr &registration)
{
    const AttributeCreateTaskNodePtr node = getNode().lock();
    if (!node || !registration)
        return;
    const auto nodePath = node->getNodePath();
    const CreatedValueReaderFactory readerFor(node);
    // Captures by reference, which holds because it is called just within this function; the
    // reader it returns has its own copies.
    const auto reader = [&](const QString &path) { return readerFor(pair, path); };
    if (m_isSingleCreate) {
        const QString path = AppendToPath(nodePath, getPath());
        // A single create reports one path for both PreCreate and PostCreate, so one memo serves
        // them and can spare a dispatch that nobody would hear. The group below has a path per
        // entry and dispatches without it.
        if (m_dispatchMemo.mayHear(registration, path)) {
            Notification::DispatchCreateNotification(registration, path, pair.first, pair.second,
                                                     reader(getPath()));
        }
        return;
    }
    const AttributesCreateData list = groupData();
    if (list.isEmpty()) {
        MODULE_LOG().warning() << "AttributeCreateTask::handleCreateNotification() supplied "
                                  "creation data is empty, no notifications send";
        return;
    }
    for (const AttributeCreateData &data : list) {
        Notification::DispatchCreateNotification(registration, AppendToPath(nodePath, data.path),
                                                 pair.first, pair.second, reader(data.path));
    }
}

Attribute::Ptr CreateAttributeNodesAlongPath(const AttributeCreateTaskNodePtr &start,
                                             const QStringList &elements)
{
    return AttributeCreateTaskWalk(start, AttributeCreateTaskFlatten(elements), nullptr);
}

Attribute::Ptr CreateAttributeNodesAlongPath(const AttributeCreateTaskNodePtr &start,
                                             const QString &path, const Attribute::Details &details)
{
    if (path.isEmpty() || !start)
        return {};
    return AttributeCreateTaskWalk(start, start->getNodePath()->getPathElementsFromPath(path),
                                   &details);
}

// Joins through the path object, so its separator is used: with a slash as separator, a/b and c/d
// give a/b/c/d. A null path leaves the child path as it is, and when one side is empty the other
// is returned unchanged.
QString AppendToPath(const Shared::Hierarchy::HierarchyStringPath::ConstPtr &path,
                     const QString &childPath)
{
    if (!path)
        return childPath;
    Shared::Synchronization::ScopedLock lock(path.get());
    const QString own = path->getFullPath();
    // Splitting both and joining the elements again gives the same text.
    if (own.isEmpty() || childPath.isEmpty())
        return own.isEmpty() ? childPath : own;
    return path->getPathFromPathElements({own, childPath});
}

} // namespace Bramlet::AppConfig::Attributes
