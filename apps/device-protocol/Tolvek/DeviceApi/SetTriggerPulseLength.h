#pragma once

#include "Protocols/ProtocolMessage.h"

namespace DeviceApi {

// "set_trigger_pulse_length": a signed 32-bit length other than 0.
class SetTriggerPulseLength : public Protocols::ProtocolMessage
{
    Q_OBJECT

public:
    using ProtocolMessage::ProtocolMessage;
    ~SetTriggerPulseLength() override;

    QByteArray getPayloadFromJson(const QJsonDocument &document) override;
    QJsonDocument
    saveResponseToJson(const Shared::Communication::Protocols::ProtocolHeaderInterfacePtr &header,
                       const QByteArray &payload) override;

protected:
    // The command status alone.
    qint64 getResponsePayloadLength() const override { return 1; }
};

} // namespace DeviceApi
