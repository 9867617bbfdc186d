#include "ExaminerConnection.h"

#include <Bramlet/Notification/ThreadPool.h>
#include <Bramlet/Notification/utils/NotificationHandle.h>

#include <Shared/Logging/Log.h>

namespace Bramlet::Notification {

ExaminerConnection::ExaminerConnection(
    const std::shared_ptr<utils::NotificationHandleProvider> &handle)
    : m_handle(handle)
{
    if (const auto inner = handle ? handle->getNotificationHandle() : nullptr) {
        m_innerHandle = inner;
        m_uuid = inner->getUuid();
    }
}

ExaminerConnection::~ExaminerConnection()
{
    if (!m_handle.expired()) {
        MODULE_LOG().debug() << "ExaminerConnection::~ExaminerConnection() uuid="
                             << (m_innerHandle.expired() ? QStringLiteral("<already deleted>")
                                                         : m_uuid);
    }
}

QString ExaminerConnection::getUuid() const
{
    return m_uuid;
}

template<typename F, typename... Args>
void ExaminerConnection::queueHandlerCall(const Args &...args) const
{
    const auto handle = m_handle.lock();
    if (!handle)
        return;
    const auto inner =
        std::dynamic_pointer_cast<utils::NotificationHandle<F>>(handle->getNotificationHandle());
    if (!inner || !inner->isActive())
        return;
    ThreadPool *pool = ThreadPool::getNotificationThreadPool();
    if (!pool->isTaskProcessingEnabled())
        return;
    pool->adjustHandlerThreadCount();
    pool->startHandlerCall(inner, [inner, args...] { inner->callHandler(args...); });
}

void ExaminerConnection::notifyCreate(const QString &path, const CreatePoint &point,
                                      const bool &result) const
{
    queueHandlerCall<CreateHandler>(path, point, result);
}

void ExaminerConnection::notifyUpdate(const QString &path, const UpdatePoint &point,
                                      const UpdateResult &result, const QVariant &oldValue,
                                      const QVariant &newValue) const
{
    queueHandlerCall<UpdateHandler>(path, point, result, oldValue, newValue);
}

void ExaminerConnection::notifyDelete(const QString &path, const DeletePoint &point,
                                      const bool &result) const
{
    queueHandlerCall<DeleteHandler>(path, point, result);
}

} // namespace Bramlet::Notification
