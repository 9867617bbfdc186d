#pragma once

#include <Bramlet/Notification/Interfaces/NotificationHandleInterface.h>

namespace Bramlet::Notification::utils {

// Gives access to the inner handle behind a module's handle.
class BRAMLET_INTERFACE NotificationHandleProvider
{
public:
    // The inner handle, null once it has been dropped.
    virtual std::shared_ptr<Interfaces::NotificationHandleInterface>
    getNotificationHandle() const = 0;
    virtual ~NotificationHandleProvider() = default;
};

} // namespace Bramlet::Notification::utils
