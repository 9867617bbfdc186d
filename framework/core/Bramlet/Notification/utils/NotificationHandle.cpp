#include "NotificationHandle.h"

#include <QUuid>

namespace Bramlet::Notification::utils {

template<typename F>
typename NotificationHandle<F>::Ptr NotificationHandle<F>::Create(const F &handler,
                                                                  const QString &path)
{
    auto handle = std::make_shared<NotificationHandle<F>>(Key(), handler, path);
    handle->m_queue = std::make_shared<HandlerCallQueue>(handle);
    return handle;
}

template<typename F>
NotificationHandle<F>::NotificationHandle(Key, const F &handler, const QString &path)
    : m_uuid(QUuid::createUuid().toString()), m_handler(handler), m_path(path)
{}

template<typename F> NotificationHandle<F>::~NotificationHandle()
{
    invalidate();
}

template<typename F> void NotificationHandle<F>::invalidate()
{
    m_queue->invalidate();
    // Waits for a handler call running on another thread; returns at once inside the handler.
    QMutexLocker locker(&m_handlerMutex);
}

template<typename F> bool NotificationHandle<F>::isValid() const
{
    return m_queue->isValid();
}

template<typename F> int NotificationHandle<F>::getNotificationType() const
{
    return Type;
}

template<typename F> bool NotificationHandle<F>::isActive() const
{
    return m_queue->isActive();
}

template<typename F> QString NotificationHandle<F>::getUuid() const
{
    return m_uuid;
}

template<typename F> QString NotificationHandle<F>::getPath() const
{
    return m_path;
}

template<typename F> bool NotificationHandle<F>::setActive(const bool &active)
{
    m_queue->setActive(active);
    return true;
}

template<typename F> void NotificationHandle<F>::setFailuresHeard(const bool &heard)
{
    m_queue->setFailuresHeard(heard);
}

template<typename F> void NotificationHandle<F>::setCalledOnWriter(const bool &onWriter)
{
    m_queue->setCalledOnWriter(onWriter);
}

template class NotificationHandle<CreateHandler>;
template class NotificationHandle<UpdateHandler>;
template class NotificationHandle<DeleteHandler>;
template class NotificationHandle<SerialCreateHandler>;
template class NotificationHandle<SerialUpdateHandler>;

} // namespace Bramlet::Notification::utils
