#include "NotificationProvider.h"

#include <Bramlet/Notification/utils/NotificationHandle.h>
#include <Bramlet/Notification/utils/WrappedNotificationHandle.h>

namespace Bramlet::Notification::utils {

namespace {

// Registered and requested points match when equal or when either is the any-point value.
template<typename Point, Point Any>
std::shared_ptr<ExaminerRegistration<Point>> NotificationProviderMakeRegistration()
{
    return std::make_shared<ExaminerRegistration<Point>>(
        [](const Point &registered, const Point &requested) {
            return registered == requested || registered == Any || requested == Any;
        });
}

template<typename F, typename Point>
std::shared_ptr<Interfaces::NotificationHandleInterface>
NotificationProviderRegister(const std::shared_ptr<ExaminerRegistration<Point>> &registration,
                             const QString &path, const F &handler, const Point &point)
{
    auto inner = NotificationHandle<F>::Create(handler, path);
    const std::weak_ptr<ExaminerRegistration<Point>> table = registration;
    // Releasing the last reference unregisters the handle.
    const WrappedNotificationHandle::Ptr handle(
        new WrappedNotificationHandle(inner), [table](WrappedNotificationHandle *wrapper) {
            if (const auto registration = table.lock())
                registration->unregisterEventHandler(wrapper->getUuid());
            delete wrapper;
        });
    inner.reset();
    if (!registration->registerEventHandler(handle, point))
        return {};
    return handle;
}

} // namespace

NotificationProvider::NotificationProvider()
    : m_createRegistration(NotificationProviderMakeRegistration<CreatePoint, AnyCreatePoint>())
    , m_updateRegistration(NotificationProviderMakeRegistration<UpdatePoint, AnyUpdatePoint>())
    , m_deleteRegistration(NotificationProviderMakeRegistration<DeletePoint, AnyDeletePoint>())
{}

NotificationProvider::~NotificationProvider() = default;

std::shared_ptr<Interfaces::NotificationHandleInterface>
NotificationProvider::registerCreateExaminer(const QString &path, const CreateHandler &handler,
                                             const CreatePoint &point)
{
    return NotificationProviderRegister(m_createRegistration, path, handler, point);
}

std::shared_ptr<Interfaces::NotificationHandleInterface>
NotificationProvider::registerUpdateExaminer(const QString &path, const UpdateHandler &handler,
                                             const UpdatePoint &point)
{
    return NotificationProviderRegister(m_updateRegistration, path, handler, point);
}

std::shared_ptr<Interfaces::NotificationHandleInterface>
NotificationProvider::registerDeleteExaminer(const QString &path, const DeleteHandler &handler,
                                             const DeletePoint &point)
{
    return NotificationProviderRegister(m_deleteRegistration, path, handler, point);
}

bool NotificationProvider::unregisterCreateExaminer(const QString &uuid)
{
    return m_createRegistration->unregisterEventHandler(uuid);
}

bool NotificationProvider::unregisterUpdateExaminer(const QString &uuid)
{
    return m_updateRegistration->unregisterEventHandler(uuid);
}

bool NotificationProvider::unregisterDeleteExaminer(const QString &uuid)
{
    return m_deleteRegistration->unregisterEventHandler(uuid);
}

std::shared_ptr<Interfaces::NotificationHandleInterface>
NotificationProvider::registerSerialCreateExaminer(const QString &path,
                                                   const SerialCreateHandler &handler,
                                                   const CreatePoint &point)
{
    return NotificationProviderRegister(m_createRegistration, path, handler, point);
}

std::shared_ptr<Interfaces::NotificationHandleInterface>
NotificationProvider::registerSerialUpdateExaminer(const QString &path,
                                                   const SerialUpdateHandler &handler,
                                                   const UpdatePoint &point)
{
    return NotificationProviderRegister(m_updateRegistration, path, handler, point);
}

CreateExaminerRegistration::Ptr NotificationProvider::getCreateRegistration() const
{
    return m_createRegistration;
}

UpdateExaminerRegistration::Ptr NotificationProvider::getUpdateRegistration() const
{
    return m_updateRegistration;
}

DeleteExaminerRegistration::Ptr NotificationProvider::getDeleteRegistration() const
{
    return m_deleteRegistration;
}

} // namespace Bramlet::Notification::utils
