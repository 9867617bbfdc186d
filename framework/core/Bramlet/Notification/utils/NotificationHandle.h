#pragma once

#include <Bramlet/Notification/Interfaces/NotificationHandleInterface.h>
#include <Bramlet/Notification/NotificationPoints.h>

#include <QAtomicInt>
#include <QMutexLocker>
#include <QRecursiveMutex>

namespace Bramlet::Notification::utils {

// The inner handle of one registration: the handler, its path and uuid, and the flags that
// decide whether a queued call still runs. Its mutex is held for the whole handler call, so
// invalidating from another thread waits for a running call.
template<typename F> class NotificationHandle : public Interfaces::NotificationHandleInterface
{
public:
    using Ptr = std::shared_ptr<NotificationHandle<F>>;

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

private:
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

using CreateNotificationHandle = NotificationHandle<CreateHandler>;
using UpdateNotificationHandle = NotificationHandle<UpdateHandler>;
using DeleteNotificationHandle = NotificationHandle<DeleteHandler>;

} // namespace Bramlet::Notification::utils
