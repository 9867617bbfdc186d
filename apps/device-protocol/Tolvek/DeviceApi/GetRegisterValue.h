#pragma once

#include "Protocols/ProtocolMessage.h"

namespace DeviceApi {

// "get_register_value": address and value of a register 0 to 255.
class GetRegisterValue : public Protocols::ProtocolMessage
{
    Q_OBJECT

public:
    using ProtocolMessage::ProtocolMessage;
    ~GetRegisterValue() override;

    QByteArray getPayloadFromJson(const QJsonDocument &document) override;
    QJsonDocument
    saveResponseToJson(const Shared::Communication::Protocols::ProtocolHeaderInterfacePtr &header,
                       const QByteArray &payload) override;

protected:
    // Command status, index, address, value.
    qint64 getResponsePayloadLength() const override { return 10; }
};

} // namespace DeviceApi
