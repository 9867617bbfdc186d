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
                             std::shared_ptr<utils::HandlerCallQueue> &queue, int &type,
                             utils::HandlerCallQueue::Call &call, bool &takesSerial)
{
    using Handle = utils::NotificationHandle<F>;
    const auto handle = std::dynamic_pointer_cast<Handle>(inner);
    if (!handle)
        return false;
    queue = handle->getCallQueue();
    type = Handle::Type;
    call = &Handle::template CallQueued<typename ExaminerConnectionArguments<Handle::Type>::Type>;
    takesSerial = std::is_same_v<F, SerialCreateHandler> || std::is_same_v<F, SerialUpdateHandler>;
    return true;
}

// Finds the class of the inner handle among the handler types.
template<typename... F>
void ExaminerConnectionQueueOfAny(
    const std::shared_ptr<Interfaces::NotificationHandleInterface> &inner,
    std::shared_ptr<utils::HandlerCallQueue> &queue, int &type, utils::HandlerCallQueue::Call &call,
    bool &takesSerial)
{
    (ExaminerConnectionQueue<F>(inner, queue, type, call, takesSerial) || ...);
}

// Queues the one call a connection makes of a report, with arguments of its own.
template<typename Arguments, typename... Values>
void ExaminerConnectionNotify(
    const ExaminerConnection &connection,
    void (ExaminerConnection::*addCall)(ThreadPool::HandlerCalls &,
                                        utils::HandlerCallQueue::ArgumentsOf<Arguments> &) const,
    Values &&...values)
{
    const ThreadPool::NotificationPoolUse use;
    if (!use.get())
        return;
    auto *arguments =
        new utils::HandlerCallQueue::ArgumentsOf<Arguments>(std::forward<Values>(values)...);
    ThreadPool::HandlerCalls calls;
    (connection.*addCall)(calls, *arguments);
    arguments->addReferences(int(calls.size()));
    use.get()->startHandlerCalls(calls);
    arguments->release();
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
            inner, m_queue, m_queueType, m_call, m_takesSerial);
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

bool ExaminerConnection::hearsUpdate(const UpdateResult &result) const
{
    return m_queueType == UpdateNotification && m_queue->isActive() &&
           (result == UpdateSucceeded || m_queue->hearsFailures());
}

template<typename Arguments>
void ExaminerConnection::addHandlerCall(
    const int &type, ThreadPool::HandlerCalls &calls,
    utils::HandlerCallQueue::ArgumentsOf<Arguments> &arguments) const
{
    if (m_queueType != type || !m_queue->isActive())
        return;
    calls.push_back({m_queue.get(), {&arguments, m_call}});
}

void ExaminerConnection::addCreateCall(ThreadPool::HandlerCalls &calls,
                                       SharedCreateArguments &arguments) const
{
    addHandlerCall(CreateNotification, calls, arguments);
}

void ExaminerConnection::addUpdateCall(ThreadPool::HandlerCalls &calls,
                                       SharedUpdateArguments &arguments) const
{
    const UpdateResult result =
        std::get<2>(*static_cast<const UpdateArguments *>(arguments.value()));
    if (result == UpdateSucceeded || hearsUpdate(result))
        addHandlerCall(UpdateNotification, calls, arguments);
}

void ExaminerConnection::addDeleteCall(ThreadPool::HandlerCalls &calls,
                                       SharedDeleteArguments &arguments) const
{
    addHandlerCall(DeleteNotification, calls, arguments);
}

void ExaminerConnection::notifyCreate(const QString &path, const CreatePoint &point,
                                      const bool &result) const
{
    ExaminerConnectionNotify<CreateArguments>(*this, &ExaminerConnection::addCreateCall, path,
                                              point, result, QVariant(), quint64(0));
}

void ExaminerConnection::notifyUpdate(const QString &path, const UpdatePoint &point,
                                      const UpdateResult &result, const QVariant &oldValue,
                                      const QVariant &newValue) const
{
    ExaminerConnectionNotify<UpdateArguments>(*this, &ExaminerConnection::addUpdateCall, path,
                                              point, result, oldValue, newValue, quint64(0));
}

void ExaminerConnection::notifyDelete(const QString &path, const DeletePoint &point,
                                      const bool &result) const
{
    ExaminerConnectionNotify<DeleteArguments>(*this, &ExaminerConnection::addDeleteCall, path,
                                              point, result);
}

} // namespace Bramlet::Notification
