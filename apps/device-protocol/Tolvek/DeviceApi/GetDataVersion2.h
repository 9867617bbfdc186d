#pragma once

#include "DeviceApi/utils/DataTransfer.h"
#include "Protocols/ProtocolMessage.h"

namespace DeviceApi {

// "get_data": one request, answered by packets until the last; each packet is published as a
// new ExtendedResponseData, a transfer that fails as a failure document {"status":
// "request_failed", "error": ...}. While a transfer runs the connection takes no other request
// but a stop and the high voltage off.
class GetDataVersion2 : public Protocols::ProtocolMessage
{
    Q_OBJECT

public:
    using ProtocolMessage::ProtocolMessage;
    ~GetDataVersion2() override;

    QByteArray getPayloadFromJson(const QJsonDocument &document) override;
    QJsonDocument
    saveResponseToJson(const Shared::Communication::Protocols::ProtocolHeaderInterfacePtr &header,
                       const QByteArray &payload) override;
    ResponseStatus parseResponse(const QByteArray &payload, QVariant &response) override;
    // A packet may carry what the transfer may still collect.
    qint64 getMaximumResponsePayload() const override;

    // The container published last.
    CommonDRELM::Data::ExtendedResponseDataPtr getLastResponse() const;
    // Lowers the largest transfer collected (bytes).
    void setMaximumTransferSize(const qint64 &bytes);

protected:
    // A packet carries at least its header; a refusal the status byte alone.
    qint64 getMinimumResponsePayload() const override { return 4; }

private:
    utils::DataTransfer m_transfer;
    quint8 m_decimationFactor = 1;
};

} // namespace DeviceApi
