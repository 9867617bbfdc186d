#pragma once

#include "Protocols/ProtocolMessage.h"

namespace DeviceApi {

// "get_status" of protocol versions 4 and 5: as GetStatus, then device mode and leakage current.
class GetStatusVersion2 : public Protocols::ProtocolMessage
{
    Q_OBJECT

public:
    using ProtocolMessage::ProtocolMessage;
    ~GetStatusVersion2() override;

    QByteArray getPayloadFromJson(const QJsonDocument &document) override;
    QJsonDocument
    saveResponseToJson(const Shared::Communication::Protocols::ProtocolHeaderInterfacePtr &header,
                       const QByteArray &payload) override;

protected:
    // The polled status: its bytes and the time of its decoding make the reply.
    bool isReplyOfPayloadAlone() const override { return true; }
    // Command status, status word, voltage, device mode, leakage current.
    qint64 getResponsePayloadLength() const override { return 8; }
};

} // namespace DeviceApi
