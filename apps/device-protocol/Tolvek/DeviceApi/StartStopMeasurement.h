#pragma once

#include "Protocols/ProtocolMessage.h"

namespace DeviceApi {

// "start_stop_measurement": stop, calibration, measurement or manual trigger.
class StartStopMeasurement : public Protocols::ProtocolMessage
{
    Q_OBJECT

public:
    using ProtocolMessage::ProtocolMessage;
    ~StartStopMeasurement() override;

    QByteArray getPayloadFromJson(const QJsonDocument &document) override;
    QJsonDocument
    saveResponseToJson(const Shared::Communication::Protocols::ProtocolHeaderInterfacePtr &header,
                       const QByteArray &payload) override;

protected:
    // The command status alone.
    qint64 getResponsePayloadLength() const override { return 1; }
};

} // namespace DeviceApi
