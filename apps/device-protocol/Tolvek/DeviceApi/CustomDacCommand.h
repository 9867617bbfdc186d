#pragma once

#include "Protocols/ProtocolMessage.h"

namespace DeviceApi {

// "custom_dac_command": a command byte of the custom-command table followed by a text, under
// function code 0xF0. The text is bounded in length; a "custom_data" command must be a JSON
// object and may not ask the test set to run a program, but for the module's own fixed query.
class CustomDacCommand : public Protocols::ProtocolMessage
{
    Q_OBJECT

public:
    using ProtocolMessage::ProtocolMessage;
    ~CustomDacCommand() override;

    bool parseRequest(const QVariant &request, QByteArray &frame) override;
    QByteArray getPayloadFromJson(const QJsonDocument &document) override;
    QJsonDocument
    saveResponseToJson(const Shared::Communication::Protocols::ProtocolHeaderInterfacePtr &header,
                       const QByteArray &payload) override;
    // The answers of custom data are JSON texts, such as the output of a configuration query.
    qint64 getMaximumResponsePayload() const override;

    QByteArray convertCustomDacCommandIdentifierToRequestPayload(const int &identifier) const;
};

} // namespace DeviceApi
