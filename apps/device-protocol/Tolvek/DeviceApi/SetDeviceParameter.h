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

    // Makes the unit converters with the context: a request is encoded inside the write of the
    // message's attribute, under its lock, where the repository that holds the unit
    // specifications must not be read.
    void setGuiContext(const Shared::GuiContexts::ReaderInterface::ConstPtr &context) override;
    QByteArray getPayloadFromJson(const QJsonDocument &document) override;
    QJsonDocument
    saveResponseToJson(const Shared::Communication::Protocols::ProtocolHeaderInterfacePtr &header,
                       const QByteArray &payload) override;

protected:
    // The command status alone.
    qint64 getResponsePayloadLength() const override { return 1; }

private:
    // Made with the message's GUI context and kept; made again on use while its specification
    // is missing.
    std::shared_ptr<Utilities::Conversion::NamedConverter>
    getConverter(const QString &member, const QString &specificationName);
    bool convertTargetVoltage(const QJsonObject &object, double &kiloVolt);
    bool convertSampleTime(const QJsonObject &object, double &mantissa, quint8 &unitCode);

    QHash<QString, std::shared_ptr<Utilities::Conversion::NamedConverter>> m_converters;
};

} // namespace DeviceApi
