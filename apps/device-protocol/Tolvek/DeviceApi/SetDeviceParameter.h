#pragma once

#include "Protocols/ProtocolMessage.h"

#include <Utilities/Conversion/NamedConverter.h>

#include <QHash>

#include <memory>

namespace DeviceApi {

// "set_measurement_parameter": trigger level, attenuator, target voltage, sample time and an
// additional byte in 12 bytes. Values that do not fit their field, or a target voltage above
// what the test set reported as its maximum, are refused; nothing wraps.
class SetDeviceParameter : public Protocols::ProtocolMessage
{
    Q_OBJECT

public:
    using ProtocolMessage::ProtocolMessage;
    ~SetDeviceParameter() override;

    QByteArray getPayloadFromJson(const QJsonDocument &document) override;
    QJsonDocument
    saveResponseToJson(const Shared::Communication::Protocols::ProtocolHeaderInterfacePtr &header,
                       const QByteArray &payload) override;

private:
    // Made on first use with the message's GUI context and kept.
    std::shared_ptr<Utilities::Conversion::NamedConverter>
    getConverter(const QString &member, const QString &specificationName);
    bool convertTargetVoltage(const QJsonObject &object, double &kiloVolt);
    bool convertSampleTime(const QJsonObject &object, double &mantissa, quint8 &unitCode);

    QHash<QString, std::shared_ptr<Utilities::Conversion::NamedConverter>> m_converters;
};

} // namespace DeviceApi
