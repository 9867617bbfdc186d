#include "Protocols/ProtocolVersion3.h"

#include "DeviceApi/MessageNames.h"

#include <Shared/Communication/Protocols/ProtocolFactory.h>

namespace Protocols {

ProtocolVersion3::ProtocolVersion3(const Shared::Communication::Protocols::ProtocolVersion &version,
                                   const QStringList &furtherNames)
    : ProtocolVersion2(version,
                       QStringList{QLatin1String(DeviceApi::MessageNames::GetSerialNumber)} +
                           furtherNames)
{}

ProtocolVersion3::~ProtocolVersion3() = default;

} // namespace Protocols

namespace {

const Shared::Communication::Protocols::ProtocolSelfregistration<Protocols::ProtocolVersion3>
    cProtocolVersion3Registration(QStringLiteral("3"));

} // namespace
