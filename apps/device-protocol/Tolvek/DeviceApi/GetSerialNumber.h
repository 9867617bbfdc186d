#pragma once

#include "Protocols/ProtocolMessage.h"

namespace DeviceApi {

// "get_serial_number": the serial number, up to its first zero byte.
class GetSerialNumber : public Protocols::ProtocolMessage
{
    Q_OBJECT

public:
    using ProtocolMessage::ProtocolMessage;
    ~GetSerialNumber() override;

    QByteArray getPayloadFromJson(const QJsonDocument &document) override;
    QJsonDocument
    saveResponseToJson(const Shared::Communication::Protocols::ProtocolHeaderInterfacePtr &header,
                       const QByteArray &payload) override;
};

} // namespace DeviceApi
