#pragma once

#include <Bramlet/Notification/Interfaces/NotificationHandleInterface.h>
#include <Bramlet/Notification/NotificationPoints.h>
#include <Bramlet/Notification/utils/HandlerCallQueue.h>

#include <QAtomicInt>
#include <QMutexLocker>
#include <QRecursiveMutex>

#include <tuple>
#include <type_traits>
#include <utility>

namespace Bramlet::Notification::utils {

// The inner handle of one registration: the handler, its path and uuid, and the flags that
// decide whether a queued call still runs. Its mutex is held for the whole handler call, so
// invalidating from another thread waits for a running call. Its calls queued on the
// notification pool wait in its HandlerCallQueue.
template<typename F>
class NotificationHandle : public Interfaces::NotificationHandleInterface, public HandlerCallQueue
{
public:
    using Ptr = std::shared_ptr<NotificationHandle<F>>;
    // The notification type of handles of F.
    static constexpr int Type =
        (std::is_same_v<F, CreateHandler> || std::is_same_v<F, SerialCreateHandler>)
            ? CreateNotification
        : (std::is_same_v<F, UpdateHandler> || std::is_same_v<F, SerialUpdateHandler>)
            ? UpdateNotification
            : DeleteNotification;

    NotificationHandle(const F &handler, const QString &path);
    ~NotificationHandle() override;

    void invalidate() override;
    bool isValid() const override;
    int getNotificationType() const override;
    bool isActive() const override;
    QString getUuid() const override;
    QString getPath() const override;
    bool setActive(const bool &active) override;

    // Runs the handler under the handler mutex when the handle is still active.
    template<typename... Args> void callHandler(const Args &...args)
    {
        QMutexLocker locker(&m_handlerMutex);
        if (isActive() && m_handler)
            m_handler(args...);
    }

    // A queued call: callHandler on the handle behind the queue with a tuple of arguments, of
    // which a handler that takes fewer gets the leading ones (a report carries the serial for
    // the handlers that take it).
    template<typename Arguments>
    static void CallQueued(HandlerCallQueue &queue, const void *arguments)
    {
        CallWithLeading(static_cast<NotificationHandle<F> &>(queue),
                        *static_cast<const Arguments *>(arguments),
                        std::make_index_sequence<HandlerArity<F>::value>());
    }

private:
    template<typename Handler> struct HandlerArity;
    template<typename... Args> struct HandlerArity<std::function<void(Args...)>>
    {
        static constexpr size_t value = sizeof...(Args);
    };
    template<typename Arguments, size_t... Leading>
    static void CallWithLeading(NotificationHandle<F> &handle, const Arguments &arguments,
                                std::index_sequence<Leading...>)
    {
        handle.callHandler(std::get<Leading>(arguments)...);
    }

    QAtomicInt m_invalid{0};
    mutable QRecursiveMutex m_handlerMutex;
    const QString m_uuid;
    const F m_handler;
    const QString m_path;
    QAtomicInt m_active{1};
};

extern template class NotificationHandle<CreateHandler>;
extern template class NotificationHandle<UpdateHandler>;
extern template class NotificationHandle<DeleteHandler>;
extern template class NotificationHandle<SerialCreateHandler>;
extern template class NotificationHandle<SerialUpdateHandler>;

using CreateNotificationHandle = NotificationHandle<CreateHandler>;
using UpdateNotificationHandle = NotificationHandle<UpdateHandler>;
using DeleteNotificationHandle = NotificationHandle<DeleteHandler>;

} // namespace Bramlet::Notification::utils
