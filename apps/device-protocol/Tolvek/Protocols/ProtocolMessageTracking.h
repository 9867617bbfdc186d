#pragma once

#include "Protocols/utils/ProtocolMessagePolicy.h"

#include <Shared/Communication/Protocols/ProtocolMessageTrackingInterface.h>

namespace Protocols {

// Records in the connection's pending set whether the request of one message is outstanding.
class ProtocolMessageTracking
    : public Shared::Communication::Protocols::ProtocolMessageTrackingInterface
{
public:
    ProtocolMessageTracking(const utils::ProtocolMessagePolicyPtr &policy, const QString &name);
    ~ProtocolMessageTracking() override;

    bool trackRequest() override;
    bool trackResponse() override;
    // A running data transfer holds back every request of the connection, but for the messages
    // that carry a stop and the high voltage off.
    bool canProcessRequest() const override;

private:
    utils::ProtocolMessagePolicyPtr m_policy;
    QString m_name;
};

} // namespace Protocols
