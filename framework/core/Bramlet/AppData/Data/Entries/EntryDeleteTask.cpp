#include "EntryDeleteTask.h"

#include "Bramlet/AppData/Data/Elements/Element.h"
#include "Bramlet/AppData/Data/Elements/ElementsDeleteTask.h"
#include "Bramlet/AppData/Data/Entries/Entry.h"
#include "Bramlet/AppData/Data/Entries/EntryCreateTask.h"
#include "Bramlet/AppData/utils/PathLinkResolution.h"
#include "Bramlet/AppData/utils/ReleaseInOwnThread.h"
#include "Bramlet/AppData/utils/RepositoryProvider.h"

#include <Bramlet/AppConfig/Attributes/Attribute.h>
#include <Bramlet/AppConfig/Interfaces/AttributesQueryInterface.h>
#include <Bramlet/AppConfig/utils/RepositoryProvider.h>
#include <Bramlet/Core/RepositoryHierarchyThreadProvider.h>
#include <Bramlet/Notification/ExaminerDispatch.h>
#include <Shared/Hierarchy/HierarchyStringPathLink.h>

#include <QAbstractEventDispatcher>
#include <QMetaObject>
#include <QThread>

#include <algorithm>
#include <vector>

namespace Bramlet::AppData::Data::Entries {

namespace {

// Drops the last owners of the deleted nodes (elements and their references) in the
// repository thread, where they live, in one queued call: each is then deleted at once, instead
// of by a deferred deletion of its own that wakes that thread once per node. A node that does
// not live there still defers its deletion to its own thread.
void EntryDeleteTaskReleaseInRepositoryThread(
    std::vector<Shared::Hierarchy::HierarchyNode::Ptr> &nodes)
{
    QThread *const thread = Core::RepositoryHierarchyThreadProvider::getInstance()->getThread();
    QAbstractEventDispatcher *const dispatcher = QAbstractEventDispatcher::instance(thread);
    if (nodes.empty() || !dispatcher || thread == QThread::currentThread())
        return;
    const auto held =
        std::make_shared<std::vector<Shared::Hierarchy::HierarchyNode::Ptr>>(std::move(nodes));
    nodes.clear();
    QMetaObject::invokeMethod(
        dispatcher,
        [held] {
            // The providers of the elements, which live in the main thread, go there together.
            const AppData::utils::ReleaseBatch batch;
            held->clear();
        },
        Qt::QueuedConnection);
}

} // namespace

EntryDeleteTask::EntryDeleteTask(const Notification::DeleteExaminerRegistration::Ptr &registration,
                                 const NodeWeakPtr &node, const QString &path,
                                 const Notification::DeletePoint &waitPoint)
    : Notification::DeleteTask(node, path, QVariant())
    , m_registration(registration)
    , m_waitPoint(waitPoint)
    , m_observer(Notification::MakeTaskObserver<Notification::DeleteObserver>(
          this, [this, registration](const Notification::DeleteObserver::ResultType &pair) {
              handleDeleteNotification(pair, registration);
          }))
{}

EntryDeleteTask::~EntryDeleteTask() = default;

Notification::DeleteObserver::Ptr EntryDeleteTask::getObserver()
{
    return m_observer;
}

Notification::DeleteObserver::ResultType EntryDeleteTask::runDelete()
{
    Shared::Hierarchy::HierarchyNode::Ptr node = getNode().lock();
    if (!node) {
        m_observer->notify({Notification::PreDelete, false});
        return m_observer->getLastValue();
    }
    deleteElements(node);
    if (std::dynamic_pointer_cast<Entry>(node)) {
        unlinkFromClassificationName(node);
        StartLoadStatusRemoval(node->getNodePath()->getFullPath());
    }
    node->setDeleteFlag();
    node.reset();
    m_observer->notify({Notification::PostDelete, true});
    return m_observer->getLastValue();
}

const Notification::ThreadPool *EntryDeleteTask::taskPool()
{
    return AppData::utils::RepositoryProvider::getInstance()->getThreadPool();
}

void EntryDeleteTask::deleteElements(const Shared::Hierarchy::HierarchyNode::Ptr &node)
{
    AppConfig::utils::RepositoryProvider *const configuration =
        AppConfig::utils::RepositoryProvider::getInstance();
    AppData::utils::RepositoryProvider *const repository =
        AppData::utils::RepositoryProvider::getInstance();
    const Notification::ThreadPool *const pool = taskPool();
    // The elements go in one pass, each as its own delete task would do it: its reference below
    // the classification-name entry and the element flagged deleted, then its notification.
    // The classification-name entry is looked up once for all of them.
    const auto entry = std::dynamic_pointer_cast<Entry>(node);
    const Shared::Hierarchy::HierarchyNode::Ptr classificationName =
        entry ? AppData::utils::FindEntryByLinkPath(AppData::utils::ClassificationNamePath(
                    entry->getClassification(), entry->getName()))
              : nullptr;
    QList<Shared::Hierarchy::HierarchyNode::Ptr> children = node->getChildren(false);
    std::vector<Shared::Hierarchy::HierarchyNode::Ptr> released(children.cbegin(), children.cend());
    released.reserve(2 * released.size());
    for (const auto &child : qAsConst(children)) {
        if (!pool->isTaskProcessingEnabled())
            break;
        const QString path = configuration->getPathFromPathElements({getPath(), child->getId()});
        if (const auto element = std::dynamic_pointer_cast<Elements::Element>(child)) {
            if (auto reference = Elements::ElementsDeleteTask::FlagReferenceDeleted(
                    classificationName, child->getId(), element))
                released.push_back(std::move(reference));
            element->setDeleteFlag();
            Notification::DispatchDeleteNotification(m_registration, path, Notification::PostDelete,
                                                     true);
            continue;
        }
        const std::unique_ptr<Notification::DeleteTask> task =
            repository->createDeleteTask(child, path, Notification::PostDelete);
        if (task)
            task->run();
    }
    children.clear();
    EntryDeleteTaskReleaseInRepositoryThread(released);
}

void EntryDeleteTask::unlinkFromClassificationName(
    const Shared::Hierarchy::HierarchyNode::Ptr &node)
{
    QString classificationNameEntryPath;
    removeFromClassificationNameLink(node, classificationNameEntryPath);
    // The classification-name entry that went with its last entry mirrors a load status too.
    if (!classificationNameEntryPath.isEmpty())
        StartLoadStatusRemoval(classificationNameEntryPath);
}

void EntryDeleteTask::removeFromClassificationNameLink(
    const Shared::Hierarchy::HierarchyNode::Ptr &node, QString &classificationNameEntryPath)
{
    const auto entry = std::dynamic_pointer_cast<Entry>(node);
    const auto root = AppData::utils::RepositoryProvider::getInstance()->getRootNode();
    if (!root)
        return;
    QMutexLocker locker(EntryCreateTask::GetClassificationNameLinkMutex());
    const auto attribute = std::dynamic_pointer_cast<AppConfig::Attributes::Attribute>(
        root->findChildByRelativePath(root->getNodePath()->getPathFromPathElements(
            {entry->getClassification(), entry->getName()})));
    if (!attribute)
        return;
    QVariant value;
    Shared::Hierarchy::HierarchyStringPathLink link;
    if (attribute->readValue(value, qMetaTypeId<Shared::Hierarchy::HierarchyStringPathLink>()))
        link = value.value<Shared::Hierarchy::HierarchyStringPathLink>();
    const auto classificationNamePath = link.pop();
    const auto firstPath = classificationNamePath.lock();
    // The classification-name entry itself takes its link along: a link left naming it would
    // make every later entry of the classification and name fail to link.
    const bool isClassificationName =
        firstPath && firstPath->getFullPath() == entry->getNodePath()->getFullPath();
    link.remove(entry->getNodePath());
    if (link.isEmpty() || isClassificationName) {
        attribute->setDeleteFlag();
        if (firstPath && !isClassificationName) {
            classificationNameEntryPath = firstPath->getFullPath();
            if (const auto classificationName =
                    root->findChildByRelativePath(classificationNameEntryPath))
                classificationName->setDeleteFlag();
        }
        return;
    }
    Shared::Hierarchy::HierarchyStringPathLink remaining(classificationNamePath);
    while (!link.isEmpty())
        remaining.add(link.pop());
    attribute->writeValue(QVariant::fromValue(remaining));
}

void EntryDeleteTask::StartLoadStatusRemoval(const QString &entryNodePath)
{
    AppConfig::utils::RepositoryProvider *const configuration =
        AppConfig::utils::RepositoryProvider::getInstance();
    const QString path =
        configuration->getPathFromPathElements({QStringLiteral("appdata"), entryNodePath});
    const auto query = configuration->getAttributesQueryInterface();
    const auto attribute = std::dynamic_pointer_cast<Shared::Hierarchy::HierarchyNode>(
        query ? query->getAttribute(path) : nullptr);
    Notification::ThreadPool *const pool = configuration->getThreadPool();
    if (attribute) {
        // The attributes below go first: a node taken out of the tree with children still
        // below it leaves them path updates that must not outlive it.
        auto below = attribute->getChildren(true);
        std::reverse(below.begin(), below.end());
        for (const auto &child : below) {
            const auto observer = pool->startDeleteTask(child, child->getNodePath()->getFullPath(),
                                                        Notification::PostDelete);
            if (observer)
                observer->wait(-1);
        }
    }
    // Waited for, so that the entry can be loaded again at once: a new load status must not
    // land below an attribute that is still being deleted.
    const auto observer = pool->startDeleteTask(attribute, path, Notification::PostDelete);
    if (observer)
        observer->wait(-1);
}

} // namespace Bramlet::AppData::Data::Entries
