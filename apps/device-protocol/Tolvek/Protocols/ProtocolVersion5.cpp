#include "Protocols/ProtocolVersion5.h"

#include "DeviceApi/GetDataVersion2.h"
#include "DeviceApi/MessageCatalogue.h"
#include "DeviceApi/MessageNames.h"

#include <Shared/Communication/Protocols/ProtocolFactory.h>

namespace Protocols {

namespace {

namespace N5 = DeviceApi::MessageNames;

// The data request of version 5 carries the decimation factor.
constexpr quint32 cGetDataVersion2RequestLength = 1;
// Command status, data type and remaining packets lead every packet.
constexpr quint32 cGetDataReplyLength = 4;

} // namespace

ProtocolVersion5::ProtocolVersion5(const Shared::Communication::Protocols::ProtocolVersion &version,
                                   const QStringList &furtherNames)
    : ProtocolVersion4(version,
                       QStringList{QLatin1String(N5::GetInductanceParameter)} + furtherNames)
{
    const QString data = QLatin1String(N5::GetData);
    unregisterProtocolMessages({data});
    registerProtocolMessages({data});
    replaceMessageClass<DeviceApi::GetDataVersion2>(
        DeviceApi::MessageCodes::GetData, data, cGetDataVersion2RequestLength, cGetDataReplyLength);

    getProtocolMessageRequestBuilderRef().registerMessage<int>(
        data, {QStringLiteral("decimation_factor")});
}

ProtocolVersion5::~ProtocolVersion5() = default;

} // namespace Protocols

namespace {

const Shared::Communication::Protocols::ProtocolSelfregistration<Protocols::ProtocolVersion5>
    cProtocolVersion5Registration(QStringLiteral("5"));

} // namespace
