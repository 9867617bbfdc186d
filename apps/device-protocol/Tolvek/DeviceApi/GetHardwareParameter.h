#pragma once

#include "DeviceApi/utils/MessageCoding.h"
#include "Protocols/ProtocolMessage.h"

namespace DeviceApi {

// "get_hardware_parameter": one of eight hardware parameters, or all eight as eight frames in
// one write. Every reply reports each parameter as known so far. The maximum high voltage is
// also recorded for the connection, so that requests of a higher target voltage are refused.
class GetHardwareParameter : public Protocols::ProtocolMessage
{
    Q_OBJECT

public:
    GetHardwareParameter(
        const QString &name,
        const Shared::Communication::Protocols::ProtocolHeaderInterfacePtr &requestHeader,
        const Shared::Communication::Protocols::ProtocolHeaderInterfacePtr &responseHeader,
        const Shared::Communication::Connections::ConnectionPtr &connection);
    ~GetHardwareParameter() override;

    bool parseRequest(const QVariant &request, QByteArray &frame) override;
    QByteArray getPayloadFromJson(const QJsonDocument &document) override;
    QJsonDocument
    saveResponseToJson(const Shared::Communication::Protocols::ProtocolHeaderInterfacePtr &header,
                       const QByteArray &payload) override;

    QByteArray convertHardwareParameterIdentifierToRequestPayload(const int &identifier) const;

private:
    // Names and readers never change; values are written only while a reply is decoded.
    utils::ValueList m_values;
};

} // namespace DeviceApi
