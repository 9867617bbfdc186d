#include "CreateTask.h"

#include <Bramlet/Notification/ExaminerDispatch.h>

#include <Shared/Hierarchy/HierarchyNode.h>
#include <Shared/Logging/Log.h>

namespace Bramlet::Notification {

CreateTask::CreateTask(const NodeWeakPtr &node, const QString &path, const QVariant &value)
    : m_node(node), m_path(path), m_value(value)
{}

CreateTask::~CreateTask() = default;

void CreateTask::run()
{
    try {
        runCreate();
    } catch (...) {
        MODULE_LOG().critical() << "CreateTask::run() catched exception";
    }
}

QString CreateTask::getTaskInformation() const
{
    const auto node = m_node.lock();
    return QStringLiteral("Create task for path=") + m_path + QStringLiteral(" root=") +
           (node ? node->getNodePath()->getFullPath() : QStringLiteral("<nullptr>"));
}

CreateTask::NodeWeakPtr CreateTask::getNode() const
{
    return m_node;
}

QString CreateTask::getPath() const
{
    return m_path;
}

QVariant CreateTask::getValue() const
{
    return m_value;
}

void CreateTask::handleCreateNotification(const CreateObserver::ResultType &pair,
                                          const CreateExaminerRegistration::Ptr &registration) const
{
    const auto node = m_node.lock();
    if (!node || !registration)
        return;
    const auto nodePath = node->getNodePath();
    const QString rootPath = nodePath->getFullPath();
    // A root without a name contributes nothing to the path of what is created below it.
    QStringList elements;
    if (!rootPath.isEmpty())
        elements = nodePath->getPathElementsFromPath(rootPath);
    if (!m_path.isEmpty())
        elements += nodePath->getPathElementsFromPath(m_path);
    DispatchCreateNotification(registration, nodePath->getPathFromPathElements(elements),
                               pair.first, pair.second);
}

} // namespace Bramlet::Notification
