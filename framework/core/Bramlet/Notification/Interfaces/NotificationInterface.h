#pragma once

#include <Bramlet/Notification/Interfaces/NotificationHandleInterface.h>
#include <Bramlet/Notification/NotificationPoints.h>

namespace Bramlet::Notification::Interfaces {

// Registration of handlers for the creation, update or deletion of the node at one path, or
// of every node whose path matches a pattern with "*" and "?", at one point of the change.
// A registration lasts until it is unregistered by uuid or its handle is released.
class BRAMLET_INTERFACE NotificationInterface
{
public:
    // Each returns the handle of the registration, null when it failed.
    virtual std::shared_ptr<NotificationHandleInterface>
    registerCreateExaminer(const QString &path, const CreateHandler &handler,
                           const CreatePoint &point) = 0;
    virtual std::shared_ptr<NotificationHandleInterface>
    registerUpdateExaminer(const QString &path, const UpdateHandler &handler,
                           const UpdatePoint &point) = 0;
    virtual std::shared_ptr<NotificationHandleInterface>
    registerDeleteExaminer(const QString &path, const DeleteHandler &handler,
                           const DeletePoint &point) = 0;
    virtual bool unregisterCreateExaminer(const QString &uuid) = 0;
    virtual bool unregisterUpdateExaminer(const QString &uuid) = 0;
    virtual bool unregisterDeleteExaminer(const QString &uuid) = 0;
    // As registerCreateExaminer and registerUpdateExaminer, for handlers that also take the
    // stored value's serial (and, for a creation, that value). The handles are unregistered by
    // unregisterCreateExaminer and unregisterUpdateExaminer.
    virtual std::shared_ptr<NotificationHandleInterface>
    registerSerialCreateExaminer(const QString &path, const SerialCreateHandler &handler,
                                 const CreatePoint &point) = 0;
    virtual std::shared_ptr<NotificationHandleInterface>
    registerSerialUpdateExaminer(const QString &path, const SerialUpdateHandler &handler,
                                 const UpdatePoint &point) = 0;
    virtual ~NotificationInterface() = default;
};

} // namespace Bramlet::Notification::Interfaces
