#pragma once

#include "Protocols/ProtocolMessage.h"

namespace DeviceApi {

// "get_hardware_configuration", "get_windowing_parameter" and "get_inductance_parameter": each
// sends its own fixed query as a "custom_data" command; the test set answers under 0xF0, so
// their own replies decode to nothing. A request for anything but the fixed query is refused.
class GetHardwareConfiguration : public Protocols::ProtocolMessage
{
    Q_OBJECT

public:
    using ProtocolMessage::ProtocolMessage;
    ~GetHardwareConfiguration() override;

    bool parseRequest(const QVariant &request, QByteArray &frame) override;
    QByteArray getPayloadFromJson(const QJsonDocument &document) override;
    QJsonDocument
    saveResponseToJson(const Shared::Communication::Protocols::ProtocolHeaderInterfacePtr &header,
                       const QByteArray &payload) override;
};

} // namespace DeviceApi
