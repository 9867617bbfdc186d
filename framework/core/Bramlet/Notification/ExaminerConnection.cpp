#include "ExaminerConnection.h"

#include <Bramlet/Notification/utils/NotificationHandle.h>

#include <Shared/Logging/Log.h>

namespace Bramlet::Notification {

namespace {

// The arguments of the reports of each notification type.
template<int Type> struct ExaminerConnectionArguments;
template<> struct ExaminerConnectionArguments<CreateNotification>
{
    using Type = ExaminerConnection::CreateArguments;
};
template<> struct ExaminerConnectionArguments<UpdateNotification>
{
    using Type = ExaminerConnection::UpdateArguments;
};
template<> struct ExaminerConnectionArguments<DeleteNotification>
{
    using Type = ExaminerConnection::DeleteArguments;
};

template<typename F>
bool ExaminerConnectionQueue(const std::shared_ptr<Interfaces::NotificationHandleInterface> &inner,
                             std::weak_ptr<utils::HandlerCallQueue> &queue, int &type,
                             utils::HandlerCallQueue::Call &call,
                             bool (*&isActive)(const utils::HandlerCallQueue &), bool &takesSerial)
{
    using Handle = utils::NotificationHandle<F>;
    const auto handle = std::dynamic_pointer_cast<Handle>(inner);
    if (!handle)
        return false;
    queue = handle;
    type = Handle::Type;
    call = &Handle::template CallQueued<typename ExaminerConnectionArguments<Handle::Type>::Type>;
    isActive = [](const utils::HandlerCallQueue &queued) {
        return static_cast<const Handle &>(queued).isActive();
    };
    takesSerial = std::is_same_v<F, SerialCreateHandler> || std::is_same_v<F, SerialUpdateHandler>;
    return true;
}

// Finds the class of the inner handle among the handler types.
template<typename... F>
void ExaminerConnectionQueueOfAny(
    const std::shared_ptr<Interfaces::NotificationHandleInterface> &inner,
    std::weak_ptr<utils::HandlerCallQueue> &queue, int &type, utils::HandlerCallQueue::Call &call,
    bool (*&isActive)(const utils::HandlerCallQueue &), bool &takesSerial)
{
    (ExaminerConnectionQueue<F>(inner, queue, type, call, isActive, takesSerial) || ...);
}

} // namespace

ExaminerConnection::ExaminerConnection(
    const std::shared_ptr<utils::NotificationHandleProvider> &handle)
    : m_handle(handle)
{
    if (const auto inner = handle ? handle->getNotificationHandle() : nullptr) {
        m_innerHandle = inner;
        m_uuid = inner->getUuid();
        ExaminerConnectionQueueOfAny<CreateHandler, UpdateHandler, DeleteHandler,
                                     SerialCreateHandler, SerialUpdateHandler>(
            inner, m_queue, m_queueType, m_call, m_isActive, m_takesSerial);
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

bool ExaminerConnection::takesSerial() const
{
    return m_takesSerial;
}

template<typename Arguments>
void ExaminerConnection::addHandlerCall(const int &type, ThreadPool::HandlerCalls &calls,
                                        const std::shared_ptr<const Arguments> &arguments) const
{
    if (m_queueType != type)
        return;
    std::shared_ptr<utils::HandlerCallQueue> queue = m_queue.lock();
    if (!queue || !m_isActive(*queue))
        return;
    calls.push_back({std::move(queue), {arguments, m_call}});
}

void ExaminerConnection::addCreateCall(
    ThreadPool::HandlerCalls &calls, const std::shared_ptr<const CreateArguments> &arguments) const
{
    addHandlerCall(CreateNotification, calls, arguments);
}

void ExaminerConnection::addUpdateCall(
    ThreadPool::HandlerCalls &calls, const std::shared_ptr<const UpdateArguments> &arguments) const
{
    addHandlerCall(UpdateNotification, calls, arguments);
}

void ExaminerConnection::addDeleteCall(
    ThreadPool::HandlerCalls &calls, const std::shared_ptr<const DeleteArguments> &arguments) const
{
    addHandlerCall(DeleteNotification, calls, arguments);
}

void ExaminerConnection::notifyCreate(const QString &path, const CreatePoint &point,
                                      const bool &result) const
{
    ThreadPool::HandlerCalls calls;
    addCreateCall(calls,
                  std::make_shared<const CreateArguments>(path, point, result, QVariant(), 0));
    ThreadPool::getNotificationThreadPool()->startHandlerCalls(calls);
}

void ExaminerConnection::notifyUpdate(const QString &path, const UpdatePoint &point,
                                      const UpdateResult &result, const QVariant &oldValue,
                                      const QVariant &newValue) const
{
    ThreadPool::HandlerCalls calls;
    addUpdateCall(
        calls, std::make_shared<const UpdateArguments>(path, point, result, oldValue, newValue, 0));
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
