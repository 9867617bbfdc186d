/*
 * Creates a backend from the create data in the task's value and puts it into the tree.
 * runCreate() checks the data, the node and the path, reports PreCreate, has
 * createBackendForHierarchy() build the object, adds it to its parent, loads its attributes and
 * finally reports PostCreate. A false PreCreate ends the run, so PostCreate follows only a
 * successful one.
 */
#include "BackendCreateTask.h"

#include <Bramlet/AppConfig/utils/RepositoryProvider.h>
#include <Bramlet/Core/HierarchyHelpers.h>
#include <Bramlet/Core/HierarchyListPattern.h>

#include <Shared/Hierarchy/HierarchyStringPathLink.h>
#include <Shared/Logging/Log.h>

namespace Bramlet::AppConfig::Backends {

namespace {

// Tells only whether a conversion between the types exists. The conversion itself can still fail,
// which BackendCreateTaskCreateData() answers with empty data.
bool BackendCreateTaskHoldsCreateData(const QVariant &data)
{
    const int id = BackendCreateData::GetMetaTypeId();
    return data.userType() == id || data.canConvert(id);
}

BackendCreateData BackendCreateTaskCreateData(const QVariant &data)
{
    const int id = BackendCreateData::GetMetaTypeId();
    if (data.userType() == id)
        return data.value<BackendCreateData>();
    // convert() changes the variant in place, hence the copy of the const argument.
    QVariant copy = data;
    return copy.convert(id) ? copy.value<BackendCreateData>() : BackendCreateData();
}

} // namespace

BackendCreateTask::BackendCreateTask(
    const Notification::CreateExaminerRegistration::Ptr &registration,
    const std::weak_ptr<Core::HierarchyListPattern> &backendNamesList, const NodeWeakPtr &node,
    const QString &path, const QVariant &data, const Notification::CreatePoint &waitPoint)
    : CreateTask(node, path, data)
    , m_waitPoint(waitPoint)
    , m_observer(Notification::MakeTaskObserver<Notification::CreateObserver>(
          this,
          [this, registration](const Notification::CreateObserver::ResultType &pair) {
              handleCreateNotification(pair, registration);
          }))
    , m_backendNamesList(backendNamesList)
{}

BackendCreateTask::~BackendCreateTask() = default;

Notification::CreateObserver::Ptr BackendCreateTask::getObserver()
{
    return m_observer;
}

Notification::CreateObserver::ResultType BackendCreateTask::runCreate()
{
    if (!BackendCreateTaskHoldsCreateData(getValue())) {
        MODULE_LOG().warning() << "BackendCreateTask::runCreate() failed to convert the create "
                                  "data into BackendCreateData, no backend created";
        m_observer->notify({Notification::PreCreate, false});
        return m_observer->getLastValue();
    }
    // The strong pointer keeps the parent alive for the whole run, as the task itself holds it
    // weakly.
    Shared::Hierarchy::HierarchyNode::Ptr node = getNode().lock();
    if (!node || getPath().isEmpty()) {
        m_observer->notify({Notification::PreCreate, false});
        return m_observer->getLastValue();
    }
    // The whole relative path is looked up, so an occupied path is refused before any parent node
    // is made for it.
    const bool exists = node->findChildByRelativePath(getPath()) != nullptr;
    m_observer->notify({Notification::PreCreate, !exists});
    if (exists)
        return m_observer->getLastValue();

    // The call may replace node by the parent it made for the leading path elements; addChild()
    // must therefore come after it and use the changed pointer.
    const Backend::Ptr backend = createBackendForHierarchy(node);
    // Added before loading, because the attributes are created as descendants of the backend and
    // it should have its place in the tree by then.
    const bool added = backend && node && node->addChild(backend, nullptr);
    bool loaded = false;
    if (added) {
        loaded = backend->loadAttributes(
            *AppConfig::utils::RepositoryProvider::getInstance()->getThreadPool(),
            Notification::CreatePoint(m_waitPoint));
        if (!loaded) {
            // Taken out again without a delete notification.
            backend->setDeleteFlag();
        } else if (const auto list = m_backendNamesList.lock()) {
            // Listed only after a successful load, so that the list names no backend that was
            // taken out again. If the list is gone, the backend stays in the tree unlisted.
            list->addElementToList(backend->getId(),
                                   QVariant::fromValue(Shared::Hierarchy::HierarchyStringPathLink(
                                       backend->getNodePath())),
                                   true);
        }
    }
    // Also reported when no backend could be made, so that each successful PreCreate gets its
    // closing result.
    m_observer->notify({Notification::PostCreate, added && loaded});
    return m_observer->getLastValue();
}

Backend::Ptr
BackendCreateTask::createBackendForHierarchy(Shared::Hierarchy::HierarchyNode::Ptr &node)
{
    // Data that failed to convert arrives here with an empty type and name and is refused by the
    // next check.
    BackendCreateData data = BackendCreateTaskCreateData(getValue());
    if (data.type.isEmpty() || data.name.isEmpty()) {
        MODULE_LOG().warning() << "BackendCreateTask::createBackendForHierarchy() supplied "
                                  "creation data is empty, no backend"
                               << " created";
        return {};
    }
    const BackendCreator creator =
        AppConfig::utils::RepositoryProvider::getInstance()->getBackendCreator(data.type);
    if (!creator || getPath().isEmpty()) {
        MODULE_LOG().warning() << "BackendCreateTask::createBackendForHierarchy() cannot create "
                                  "backend with unknown type: '"
                               << data.type << "' or empty name: '" << getPath() << "'";
        return {};
    }
    const Shared::Hierarchy::HierarchyStringPath path(
        nullptr, Shared::Hierarchy::HierarchyNode::GetHierarchyNodePathSeparator(), getPath());
    QString last;
    QString leading;
    path.getPathElementsFromPath(last, leading);
    // For a path such as "Settings.Network.Main", with the dot as separator, leading is
    // "Settings.Network" and last is "Main". The leading nodes are found or created, and node then
    // points to the last of them.
    if (!leading.isEmpty() && node)
        node = Core::GetOrCreateNodeByRelativePath(node, leading);
    // The path decides the final name: the name in the data must not be empty, yet it is replaced
    // by the last path element.
    data.name = last;
    const Backend::Ptr backend = creator(data);
    if (!backend) {
        MODULE_LOG().warning()
            << "BackendCreateTask::createBackendForHierarchy() failed to create backend '"
            << data.name << "'";
        return {};
    }
    // Without a parent node there is nowhere to add the backend, so it is dropped.
    return node ? backend : Backend::Ptr();
}

} // namespace Bramlet::AppConfig::Backends
