#pragma once

#include "Protocols/ProtocolMessage.h"

namespace DeviceApi {

// "get_error": the error number and detail the test set holds.
class GetError : public Protocols::ProtocolMessage
{
    Q_OBJECT

public:
    using ProtocolMessage::ProtocolMessage;
    ~GetError() override;

    QByteArray getPayloadFromJson(const QJsonDocument &document) override;
    QJsonDocument
    saveResponseToJson(const Shared::Communication::Protocols::ProtocolHeaderInterfacePtr &header,
                       const QByteArray &payload) override;

protected:
    // Command status, error number, detail.
    qint64 getResponsePayloadLength() const override { return 9; }
};

} // namespace DeviceApi
