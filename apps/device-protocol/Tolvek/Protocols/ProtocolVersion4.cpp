#include "Protocols/ProtocolVersion4.h"

#include "DeviceApi/GetStatusVersion2.h"
#include "DeviceApi/MessageCatalogue.h"
#include "DeviceApi/MessageNames.h"

#include <Shared/Communication/Protocols/ProtocolFactory.h>

namespace Protocols {

namespace {

namespace N4 = DeviceApi::MessageNames;

// The status reply of version 4 on: command status, status word, voltage, device mode and
// leakage current.
constexpr quint32 cGetStatusVersion2ReplyLength = 8;

} // namespace

ProtocolVersion4::ProtocolVersion4(const Shared::Communication::Protocols::ProtocolVersion &version,
                                   const QStringList &furtherNames)
    : ProtocolVersion3(version, QStringList{QLatin1String(N4::SetMeasureMode),
                                            QLatin1String(N4::SetRegisterValue),
                                            QLatin1String(N4::GetRegisterValue),
                                            QLatin1String(N4::AvailableMeasureModes)} +
                                    furtherNames)
{
    const QString status = QLatin1String(N4::GetStatus);
    unregisterProtocolMessages({status});
    registerProtocolMessages({status});
    replaceMessageClass<DeviceApi::GetStatusVersion2>(DeviceApi::MessageCodes::GetStatus, status, 0,
                                                      cGetStatusVersion2ReplyLength);

    auto &builder = getProtocolMessageRequestBuilderRef();
    builder.registerMessage<QString>(QLatin1String(N4::SetMeasureMode), {QStringLiteral("mode")});
    builder.registerMessage<int, int, int>(
        QLatin1String(N4::SetRegisterValue),
        {QStringLiteral("index"), QStringLiteral("value"), QStringLiteral("mask")});
    builder.registerMessage<int>(QLatin1String(N4::GetRegisterValue), {QStringLiteral("index")});
}

ProtocolVersion4::~ProtocolVersion4() = default;

} // namespace Protocols

namespace {

const Shared::Communication::Protocols::ProtocolSelfregistration<Protocols::ProtocolVersion4>
    cProtocolVersion4Registration(QStringLiteral("4"));

} // namespace
