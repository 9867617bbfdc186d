#include "DeviceApi/GetDataVersion2.h"

#include "DeviceApi/utils/DeviceLimits.h"

#include "DeviceApi/utils/MessageCoding.h"

#include <Shared/Logging/Log.h>

namespace DeviceApi {

GetDataVersion2::~GetDataVersion2() = default;

QByteArray GetDataVersion2::getPayloadFromJson(const QJsonDocument &document)
{
    if (!document.isObject()) {
        MODULE_LOG().warning()
            << "GetDataVersion2::getPayloadFromJson() no valid json document received";
        return QByteArray();
    }
    m_decimationFactor =
        quint8(document.object().value(QLatin1String("decimation_factor")).toInt(0));
    if (m_decimationFactor == 0)
        m_decimationFactor = 1;
    m_transfer.start(
        utils::MaximumDataBytes(getConnection() ? getConnection()->getId() : QString()));
    return QByteArray(1, char(m_decimationFactor));
}

QJsonDocument GetDataVersion2::saveResponseToJson(
    const Shared::Communication::Protocols::ProtocolHeaderInterfacePtr &header,
    const QByteArray &payload)
{
    return m_transfer.decodePacket(
        "GetDataVersion2", getId(), header, payload, [this] { trackResponse(); }, false);
}

GetDataVersion2::ResponseStatus GetDataVersion2::parseResponse(const QByteArray &payload,
                                                               QVariant &response)
{
    return m_transfer.publish(saveResponseToJson(getResponseHeader(), payload), response);
}

qint64 GetDataVersion2::getMaximumResponsePayload() const
{
    return m_transfer.maximumPacketPayload();
}

CommonDRELM::Data::ExtendedResponseDataPtr GetDataVersion2::getLastResponse() const
{
    return m_transfer.getLastResponse();
}

void GetDataVersion2::setMaximumTransferSize(const qint64 &bytes)
{
    m_transfer.setMaximumTransferSize(bytes);
}

} // namespace DeviceApi
