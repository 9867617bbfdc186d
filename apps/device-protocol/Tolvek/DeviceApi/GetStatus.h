#pragma once

#include "Protocols/ProtocolMessage.h"

namespace DeviceApi {

// "get_status" of protocol versions 2 and 3: status bits, high voltage and the one device mode.
class GetStatus : public Protocols::ProtocolMessage
{
    Q_OBJECT

public:
    using ProtocolMessage::ProtocolMessage;
    ~GetStatus() override;

    QByteArray getPayloadFromJson(const QJsonDocument &document) override;
    QJsonDocument
    saveResponseToJson(const Shared::Communication::Protocols::ProtocolHeaderInterfacePtr &header,
                       const QByteArray &payload) override;

protected:
    // The polled status: its bytes and the time of its decoding make the reply.
    bool isReplyOfPayloadAlone() const override { return true; }
    // Command status, status word, voltage.
    qint64 getResponsePayloadLength() const override { return 5; }
};

} // namespace DeviceApi
