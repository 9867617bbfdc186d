#include "DeviceApi/GetSerialNumber.h"

#include "DeviceApi/utils/MessageCoding.h"

namespace DeviceApi {

GetSerialNumber::~GetSerialNumber() = default;

QByteArray GetSerialNumber::getPayloadFromJson(const QJsonDocument &)
{
    return QByteArray();
}

QJsonDocument GetSerialNumber::saveResponseToJson(
    const Shared::Communication::Protocols::ProtocolHeaderInterfacePtr &header,
    const QByteArray &payload)
{
    if (!utils::HasRequiredPayload("GetSerialNumber", getId(), header, payload))
        return QJsonDocument();
    utils::PayloadReader reader(payload);
    QJsonObject object = utils::StatusObject(reader.readU8());
    QByteArray text = payload.mid(1);
    const int end = text.indexOf('\0');
    if (end >= 0)
        text.truncate(end);
    object.insert(QStringLiteral("serial_number"), QString::fromUtf8(text));
    return QJsonDocument(object);
}

} // namespace DeviceApi
