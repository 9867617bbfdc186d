#pragma once

#include "Protocols/ProtocolMessage.h"

namespace DeviceApi {

// "available_measure_modes": the device modes the test set offers, joined by ";".
class GetAvailableMeasureModes : public Protocols::ProtocolMessage
{
    Q_OBJECT

public:
    using ProtocolMessage::ProtocolMessage;
    ~GetAvailableMeasureModes() override;

    QByteArray getPayloadFromJson(const QJsonDocument &document) override;
    QJsonDocument
    saveResponseToJson(const Shared::Communication::Protocols::ProtocolHeaderInterfacePtr &header,
                       const QByteArray &payload) override;
};

} // namespace DeviceApi
