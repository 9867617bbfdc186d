#pragma once

#include "Protocols/ProtocolMessage.h"

namespace DeviceApi {

// "set_register_value": writes a register under a mask.
class SetRegisterValue : public Protocols::ProtocolMessage
{
    Q_OBJECT

public:
    using ProtocolMessage::ProtocolMessage;
    ~SetRegisterValue() override;

    QByteArray getPayloadFromJson(const QJsonDocument &document) override;
    QJsonDocument
    saveResponseToJson(const Shared::Communication::Protocols::ProtocolHeaderInterfacePtr &header,
                       const QByteArray &payload) override;

protected:
    // The command status alone.
    qint64 getResponsePayloadLength() const override { return 1; }
};

} // namespace DeviceApi
