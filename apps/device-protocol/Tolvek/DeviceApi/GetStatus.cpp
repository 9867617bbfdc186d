#include "DeviceApi/GetStatus.h"

#include "DeviceApi/utils/MessageCoding.h"

namespace DeviceApi {

GetStatus::~GetStatus() = default;

QByteArray GetStatus::getPayloadFromJson(const QJsonDocument &)
{
    return QByteArray();
}

QJsonDocument GetStatus::saveResponseToJson(
    const Shared::Communication::Protocols::ProtocolHeaderInterfacePtr &header,
    const QByteArray &payload)
{
    if (!utils::HasRequiredPayload("GetStatus", getId(), header, payload))
        return QJsonDocument();
    utils::PayloadReader reader(payload);
    QJsonObject object;
    utils::ReadDeviceStatus(reader, object);
    return QJsonDocument(object);
}

} // namespace DeviceApi
