#pragma once

#include "Protocols/ProtocolMessage.h"

namespace DeviceApi {

// "get_version": the protocol version the test set speaks.
class GetVersion : public Protocols::ProtocolMessage
{
    Q_OBJECT

public:
    using ProtocolMessage::ProtocolMessage;
    ~GetVersion() override;

    QByteArray getPayloadFromJson(const QJsonDocument &document) override;
    QJsonDocument
    saveResponseToJson(const Shared::Communication::Protocols::ProtocolHeaderInterfacePtr &header,
                       const QByteArray &payload) override;

protected:
    // Command status, version.
    qint64 getResponsePayloadLength() const override { return 2; }
};

} // namespace DeviceApi
