#include "UpdateTask.h"

#include <Bramlet/Notification/ExaminerDispatch.h>

#include <Shared/Hierarchy/HierarchyNode.h>
#include <Shared/Logging/Log.h>

namespace Bramlet::Notification {

UpdateTask::UpdateTask(const NodeWeakPtr &node, const QVariant &value)
    : m_node(node), m_value(value)
{}

UpdateTask::~UpdateTask() = default;

void UpdateTask::run()
{
    try {
        runUpdate();
    } catch (...) {
        MODULE_LOG().critical() << "UpdateTask::run() catched exception";
    }
}

QString UpdateTask::getTaskInformation() const
{
    const auto node = m_node.lock();
    return QStringLiteral("Update task for path=") +
           (node ? node->getNodePath()->getFullPath() : QStringLiteral("<nullptr>")) +
           QStringLiteral(" value=") + m_value.toString();
}

UpdateTask::NodeWeakPtr UpdateTask::getNode() const
{
    return m_node;
}

QVariant UpdateTask::getValue() const
{
    return m_value;
}

void UpdateTask::setValue(const QVariant &value)
{
    m_value = value;
}

void UpdateTask::handleUpdateNotification(const UpdateObserver::ResultType &pair,
                                          const UpdateExaminerRegistration::Ptr &registration,
                                          const QVariant &oldValue, const quint64 &serial) const
{
    const auto node = m_node.lock();
    if (!node || !registration)
        return;
    const QString path = node->getNodePath()->getFullPath();
    if (m_dispatchMemo.mayHear(registration, path))
        DispatchUpdateNotification(registration, path, pair.first, pair.second, oldValue, m_value,
                                   serial);
}

} // namespace Bramlet::Notification
