#include "ExaminerConnection.h"

#include <Bramlet/Notification/utils/NotificationHandle.h>

#include <Shared/Logging/Log.h>

namespace Bramlet::Notification {

namespace {

template<typename F>
bool ExaminerConnectionQueue(const std::shared_ptr<Interfaces::NotificationHandleInterface> &inner,
                             std::weak_ptr<utils::HandlerCallQueue> &queue, int &type)
{
    const auto handle = std::dynamic_pointer_cast<utils::NotificationHandle<F>>(inner);
    if (!handle)
        return false;
    queue = handle;
    type = utils::NotificationHandle<F>::Type;
    return true;
}

} // namespace

ExaminerConnection::ExaminerConnection(
    const std::shared_ptr<utils::NotificationHandleProvider> &handle)
    : m_handle(handle)
{
    if (const auto inner = handle ? handle->getNotificationHandle() : nullptr) {
        m_innerHandle = inner;
        m_uuid = inner->getUuid();
        ExaminerConnectionQueue<CreateHandler>(inner, m_queue, m_queueType) ||
            ExaminerConnectionQueue<UpdateHandler>(inner, m_queue, m_queueType) ||
            ExaminerConnectionQueue<DeleteHandler>(inner, m_queue, m_queueType);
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

template<typename F, typename Arguments>
void ExaminerConnection::addHandlerCall(ThreadPool::HandlerCalls &calls,
                                        const std::shared_ptr<const Arguments> &arguments) const
{
    using Handle = utils::NotificationHandle<F>;
    if (m_queueType != Handle::Type)
        return;
    std::shared_ptr<utils::HandlerCallQueue> queue = m_queue.lock();
    if (!queue || !static_cast<Handle &>(*queue).isActive())
        return;
    calls.push_back({std::move(queue), {arguments, &Handle::template CallQueued<Arguments>}});
}

void ExaminerConnection::addCreateCall(
    ThreadPool::HandlerCalls &calls, const std::shared_ptr<const CreateArguments> &arguments) const
{
    addHandlerCall<CreateHandler>(calls, arguments);
}

void ExaminerConnection::addUpdateCall(
    ThreadPool::HandlerCalls &calls, const std::shared_ptr<const UpdateArguments> &arguments) const
{
    addHandlerCall<UpdateHandler>(calls, arguments);
}

void ExaminerConnection::addDeleteCall(
    ThreadPool::HandlerCalls &calls, const std::shared_ptr<const DeleteArguments> &arguments) const
{
    addHandlerCall<DeleteHandler>(calls, arguments);
}

void ExaminerConnection::notifyCreate(const QString &path, const CreatePoint &point,
                                      const bool &result) const
{
    ThreadPool::HandlerCalls calls;
    addCreateCall(calls, std::make_shared<const CreateArguments>(path, point, result));
    ThreadPool::getNotificationThreadPool()->startHandlerCalls(calls);
}

void ExaminerConnection::notifyUpdate(const QString &path, const UpdatePoint &point,
                                      const UpdateResult &result, const QVariant &oldValue,
                                      const QVariant &newValue) const
{
    ThreadPool::HandlerCalls calls;
    addUpdateCall(calls,
                  std::make_shared<const UpdateArguments>(path, point, result, oldValue, newValue));
    ThreadPool::getNotificationThreadPool()->startHandlerCalls(calls);
}

void ExaminerConnection::notifyDelete(const QString &path, const DeletePoint &point,
                                      const bool &result) const
{
    ThreadPool::HandlerCalls calls;
    addDeleteCall(calls, std::make_shared<const DeleteArguments>(path, point, result));
    ThreadPool::getNotificationThreadPool()->startHandlerCalls(calls);
}

} // namespace Bramlet::Notification
