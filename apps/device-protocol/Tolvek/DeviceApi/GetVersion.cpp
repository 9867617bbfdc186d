#include "DeviceApi/GetVersion.h"

#include "DeviceApi/utils/MessageCoding.h"

namespace DeviceApi {

GetVersion::~GetVersion() = default;

QByteArray GetVersion::getPayloadFromJson(const QJsonDocument &)
{
    return QByteArray();
}

QJsonDocument GetVersion::saveResponseToJson(
    const Shared::Communication::Protocols::ProtocolHeaderInterfacePtr &header,
    const QByteArray &payload)
{
    if (!utils::HasRequiredPayload("GetVersion", getId(), header, payload))
        return QJsonDocument();
    utils::PayloadReader reader(payload);
    QJsonObject object = utils::StatusObject(reader.readU8());
    object.insert(QStringLiteral("protocol_version"), int(reader.readU8()));
    return QJsonDocument(object);
}

} // namespace DeviceApi
