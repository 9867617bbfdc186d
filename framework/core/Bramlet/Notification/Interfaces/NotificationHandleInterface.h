#pragma once

#include <Bramlet/Export.h>

#include <QString>

#include <memory>

namespace Bramlet::Notification::Interfaces {

// The handle of one registration: keeps it alive, pauses it or cuts it off for good.
class BRAMLET_INTERFACE NotificationHandleInterface
{
public:
    using Ptr = std::shared_ptr<NotificationHandleInterface>;

    virtual void invalidate() = 0;
    virtual bool isValid() const = 0;
    virtual int getNotificationType() const = 0;
    virtual bool isActive() const = 0;
    virtual QString getUuid() const = 0;
    virtual QString getPath() const = 0;
    virtual bool setActive(const bool &active) = 0;
    // Whether the handler of an update handle hears of updates that did not succeed (any result
    // but UpdateSucceeded); on by default. Off, such a report finds no call of this handle to
    // queue. Handles of other kinds ignore it.
    virtual void setFailuresHeard(const bool &heard) = 0;
    // Whether the handler may be called on the thread that reports the point (the writer's)
    // instead of a thread of the notification pool, whenever no earlier call of this handle
    // waits or runs; off by default. Only for a handler that takes no repository, node or
    // attribute lock and never blocks (one that hands the report on to its own thread): the
    // writer may hold such locks while it reports. The calls keep their order either way.
    virtual void setCalledOnWriter(const bool &onWriter) = 0;
    virtual ~NotificationHandleInterface() = default;
};

} // namespace Bramlet::Notification::Interfaces
