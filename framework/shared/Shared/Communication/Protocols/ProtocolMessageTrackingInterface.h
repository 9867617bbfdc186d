#pragma once

#include <Shared/Export.h>

#include <memory>

namespace Shared::Communication::Protocols {

// Tracks the pending request of one message.
class QUENBY_INTERFACE ProtocolMessageTrackingInterface
{
public:
    // Marks a request as pending.
    virtual bool trackRequest() = 0;
    // Clears the pending request on its response.
    virtual bool trackResponse() = 0;
    // Whether a new request may be sent now.
    virtual bool canProcessRequest() const = 0;

protected:
    virtual ~ProtocolMessageTrackingInterface() = default;
};

using ProtocolMessageTrackingInterfacePtr = std::shared_ptr<ProtocolMessageTrackingInterface>;

} // namespace Shared::Communication::Protocols
