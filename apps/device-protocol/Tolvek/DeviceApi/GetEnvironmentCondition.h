#pragma once

#include "DeviceApi/utils/MessageCoding.h"
#include "Protocols/ProtocolMessage.h"

namespace DeviceApi {

// "get_environment_condition": pressure, humidity or temperature, or all three as three frames
// in one write. Every reply reports the last reading of each sensor.
class GetEnvironmentCondition : public Protocols::ProtocolMessage
{
    Q_OBJECT

public:
    GetEnvironmentCondition(
        const QString &name,
        const Shared::Communication::Protocols::ProtocolHeaderInterfacePtr &requestHeader,
        const Shared::Communication::Protocols::ProtocolHeaderInterfacePtr &responseHeader,
        const Shared::Communication::Connections::ConnectionPtr &connection);
    ~GetEnvironmentCondition() override;

    bool parseRequest(const QVariant &request, QByteArray &frame) override;
    QByteArray getPayloadFromJson(const QJsonDocument &document) override;
    QJsonDocument
    saveResponseToJson(const Shared::Communication::Protocols::ProtocolHeaderInterfacePtr &header,
                       const QByteArray &payload) override;

    QByteArray convertEnvironmentConditionIdentifierToRequestPayload(const int &identifier) const;

protected:
    // Command status, identifier, reading.
    qint64 getResponsePayloadLength() const override { return 6; }

private:
    // Names and readers never change; values are written only while a reply is decoded.
    utils::ValueList m_values;
};

} // namespace DeviceApi
