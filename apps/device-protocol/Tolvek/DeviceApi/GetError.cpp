#include "DeviceApi/GetError.h"

#include "DeviceApi/utils/MessageCoding.h"

namespace DeviceApi {

GetError::~GetError() = default;

QByteArray GetError::getPayloadFromJson(const QJsonDocument &)
{
    return QByteArray();
}

QJsonDocument GetError::saveResponseToJson(
    const Shared::Communication::Protocols::ProtocolHeaderInterfacePtr &header,
    const QByteArray &payload)
{
    if (!utils::HasRequiredPayload("GetError", getId(), header, payload))
        return QJsonDocument();
    utils::PayloadReader reader(payload);
    QJsonObject object = utils::StatusObject(reader.readU8());
    object.insert(QStringLiteral("error_id"), double(reader.readU32()));
    object.insert(QStringLiteral("error_detail"), double(reader.readU32()));
    return QJsonDocument(object);
}

} // namespace DeviceApi
