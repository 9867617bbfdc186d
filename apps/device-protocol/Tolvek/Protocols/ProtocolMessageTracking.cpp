#include "Protocols/ProtocolMessageTracking.h"

#include "DeviceApi/MessageNames.h"

namespace Protocols {

ProtocolMessageTracking::ProtocolMessageTracking(const utils::ProtocolMessagePolicyPtr &policy,
                                                 const QString &name)
    : m_policy(policy), m_name(name)
{}

ProtocolMessageTracking::~ProtocolMessageTracking() = default;

bool ProtocolMessageTracking::trackRequest()
{
    return m_policy && m_policy->addPending(m_name);
}

bool ProtocolMessageTracking::trackResponse()
{
    return m_policy && m_policy->removePending(m_name);
}

bool ProtocolMessageTracking::canProcessRequest() const
{
    // A stop and the high voltage off are never held back: the protocol lets only those of
    // these two messages through while a transfer runs.
    if (m_name == QLatin1String(DeviceApi::MessageNames::StartStopMeasurement) ||
        m_name == QLatin1String(DeviceApi::MessageNames::CustomDacCommand))
        return true;
    static const QString dataTransfer = QLatin1String(DeviceApi::MessageNames::GetData);
    return !m_policy || !m_policy->isPending(dataTransfer);
}

} // namespace Protocols
