/*
 * Runs the deletion of one node: runDelete starts the deletion of the children on a separate pool,
 * reports PreDelete, flags the node and reports PostDelete. It does not wait for the children,
 * whose own tasks repeat these steps one level down. The observer's callback passes each pair on
 * to the examiners through handleDeleteNotification.
 */
#include "AttributeDeleteTask.h"

#include <Bramlet/AppConfig/utils/RepositoryProvider.h>
#include <Bramlet/Notification/ThreadPool.h>

#include <Shared/Hierarchy/HierarchyNode.h>

namespace Bramlet::AppConfig::Attributes {

namespace {

// Starts a delete task for every direct child. The node, and with it its children, stays alive
// until each child task has taken hold of its child: a child destroyed with its detached
// parent before its task ran would leave its own subtree unnotified.
void AttributeDeleteTaskStartChildren(const Shared::Hierarchy::HierarchyNode::Ptr &node,
                                      const QString &path)
{
    utils::RepositoryProvider *const provider = utils::RepositoryProvider::getInstance();
    Notification::ThreadPool *const pool = provider->getThreadPool();
    QList<Notification::DeleteObserver::Ptr> observers;
    for (const auto &child : node->getChildren(false)) {
        if (const auto observer = pool->startDeleteTask(
                child, provider->getPathFromPathElements({path, child->getId()}),
                Notification::AnyDeletePoint)) {
            observers << observer;
        }
    }
    // Waits in a second loop, so that every child task is started before the first wait; waiting
    // inside the loop above would start the children one at a time.
    for (const auto &observer : observers)
        observer->wait(-1);
}

} // namespace

AttributeDeleteTask::AttributeDeleteTask(
    const Notification::DeleteExaminerRegistration::Ptr &registration, const NodeWeakPtr &node,
    const QString &path, const Notification::DeletePoint &waitPoint)
    : DeleteTask(node, path, QVariant())
    , m_waitPoint(waitPoint)
    , m_observer(Notification::MakeTaskObserver<Notification::DeleteObserver>(
          this, [this, registration](const Notification::DeleteObserver::ResultType &pair) {
              handleDeleteNotification(pair, registration);
          }))
{}

AttributeDeleteTask::~AttributeDeleteTask() = default;

Notification::DeleteObserver::Ptr AttributeDeleteTask::getObserver()
{
    return m_observer;
}

Notification::DeleteObserver::ResultType AttributeDeleteTask::runDelete()
{
    Shared::Hierarchy::HierarchyNode::Ptr node = getNode().lock();
    if (!node) {
        m_observer->notify({Notification::PreDelete, false});
        return m_observer->getLastValue();
    }
    const QString path = getPath();
    // The job owns copies of the node and the path, so the node lives until the job is done even
    // though this task lets go of it below. The blocking waits stay off the thread that runs this
    // task.
    utils::RepositoryProvider::getInstance()->getSubtreeDeletePool()->start(
        [node, path] { AttributeDeleteTaskStartChildren(node, path); });
    m_observer->notify({Notification::PreDelete, true});
    node->setDeleteFlag();
    // Drops this task's hold before PostDelete goes out, so that the task itself does not keep the
    // node alive while that report is handled.
    node.reset();
    m_observer->notify({Notification::PostDelete, true});
    return m_observer->getLastValue();
}

void AttributeDeleteTask::handleDeleteNotification(
    const Notification::DeleteObserver::ResultType &pair,
    const Notification::DeleteExaminerRegistration::Ptr &registration)
{
    DeleteTask::handleDeleteNotification(pair, registration);
}

} // namespace Bramlet::AppConfig::Attributes
