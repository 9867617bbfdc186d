#pragma once

#include <Bramlet/Notification/Interfaces/NotificationHandleInterface.h>
#include <Bramlet/Notification/NotificationPoints.h>
#include <Bramlet/Notification/utils/HandlerCallQueue.h>

#include <QMutexLocker>
#include <QRecursiveMutex>

#include <tuple>
#include <type_traits>
#include <utility>

namespace Bramlet::Notification::utils {

// The inner handle of one registration: the handler, its path and uuid, and its queue of calls
// on the notification pool with the flags that decide whether a queued call still runs. Its
// mutex is held for the whole handler call, so invalidating from another thread waits for a
// running call.
template<typename F> class NotificationHandle : public Interfaces::NotificationHandleInterface
{
    struct Key
    {
        explicit Key() = default;
    };

public:
    using Ptr = std::shared_ptr<NotificationHandle<F>>;
    // The notification type of handles of F.
    static constexpr int Type =
        (std::is_same_v<F, CreateHandler> || std::is_same_v<F, SerialCreateHandler>)
            ? CreateNotification
        : (std::is_same_v<F, UpdateHandler> || std::is_same_v<F, SerialUpdateHandler>)
            ? UpdateNotification
            : DeleteNotification;

    // A handle with its queue, which reaches the handle through a weak pointer.
    static Ptr Create(const F &handler, const QString &path);
    NotificationHandle(Key, const F &handler, const QString &path);
    ~NotificationHandle() override;

    void invalidate() override;
    bool isValid() const override;
    int getNotificationType() const override;
    bool isActive() const override;
    QString getUuid() const override;
    QString getPath() const override;
    bool setActive(const bool &active) override;
    void setFailuresHeard(const bool &heard) override;
    void setCalledOnWriter(const bool &onWriter) override;

    const std::shared_ptr<HandlerCallQueue> &getCallQueue() const { return m_queue; }

    // Runs the handler under the handler mutex when the handle is still active.
    template<typename... Args> void callHandler(const Args &...args)
    {
        QMutexLocker locker(&m_handlerMutex);
        if (isActive() && m_handler)
            m_handler(args...);
    }

    // A queued call: callHandler on the handle with a tuple of arguments, of which a handler
    // that takes fewer gets the leading ones (a report carries the serial for the handlers that
    // take it).
    template<typename Arguments>
    static void CallQueued(Interfaces::NotificationHandleInterface &handle, const void *arguments)
    {
        CallWithLeading(static_cast<NotificationHandle<F> &>(handle),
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

    std::shared_ptr<HandlerCallQueue> m_queue;
    mutable QRecursiveMutex m_handlerMutex;
    const QString m_uuid;
    const F m_handler;
    const QString m_path;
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
