#include "DeviceApi/GetData.h"

#include "DeviceApi/utils/DeviceLimits.h"

namespace DeviceApi {

GetData::~GetData() = default;

QByteArray GetData::getPayloadFromJson(const QJsonDocument &)
{
    m_transfer.start(
        utils::MaximumDataBytes(getConnection() ? getConnection()->getId() : QString()));
    return QByteArray();
}

QJsonDocument GetData::saveResponseToJson(
    const Shared::Communication::Protocols::ProtocolHeaderInterfacePtr &header,
    const QByteArray &payload)
{
    return m_transfer.decodePacket(
        "GetData", getId(), header, payload, [this] { trackResponse(); }, true);
}

GetData::ResponseStatus GetData::parseResponse(const QByteArray &payload, QVariant &response)
{
    return m_transfer.publish(saveResponseToJson(getResponseHeader(), payload), response);
}

qint64 GetData::getMaximumResponsePayload() const
{
    return m_transfer.maximumPacketPayload();
}

CommonDRELM::Data::ExtendedResponseDataPtr GetData::getLastResponse() const
{
    return m_transfer.getLastResponse();
}

void GetData::setMaximumTransferSize(const qint64 &bytes)
{
    m_transfer.setMaximumTransferSize(bytes);
}

} // namespace DeviceApi
