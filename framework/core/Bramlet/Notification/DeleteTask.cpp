#include "DeleteTask.h"

#include <Bramlet/Notification/ExaminerDispatch.h>

#include <Shared/Logging/Log.h>

namespace Bramlet::Notification {

DeleteTask::DeleteTask(const NodeWeakPtr &node, const QString &path, const QVariant &value)
    : m_node(node), m_path(path), m_value(value)
{}

DeleteTask::~DeleteTask() = default;

void DeleteTask::run()
{
    try {
        runDelete();
    } catch (...) {
        MODULE_LOG().critical() << "DeleteTask::run() catched exception";
    }
}

QString DeleteTask::getTaskInformation() const
{
    return QStringLiteral("Delete task for path=") + m_path;
}

DeleteTask::NodeWeakPtr DeleteTask::getNode() const
{
    return m_node;
}

QString DeleteTask::getPath() const
{
    return m_path;
}

QVariant DeleteTask::getValue() const
{
    return m_value;
}

void DeleteTask::handleDeleteNotification(const DeleteObserver::ResultType &pair,
                                          const DeleteExaminerRegistration::Ptr &registration) const
{
    // The node may already be detached: the path given to the task is what is reported.
    if (m_path.isEmpty())
        return;
    DispatchDeleteNotification(registration, m_path, pair.first, pair.second);
}

} // namespace Bramlet::Notification
