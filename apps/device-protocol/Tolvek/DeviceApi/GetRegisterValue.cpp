#include "DeviceApi/GetRegisterValue.h"

#include "DeviceApi/utils/MessageCoding.h"
#include "Protocols/ProtocolRequestStatus.h"

#include <Shared/Logging/Log.h>

namespace DeviceApi {

GetRegisterValue::~GetRegisterValue() = default;

QByteArray GetRegisterValue::getPayloadFromJson(const QJsonDocument &document)
{
    if (!document.isObject()) {
        MODULE_LOG().warning()
            << "GetRegisterValue::getPayloadFromJson() no valid json document received";
        return QByteArray();
    }
    const QJsonObject object = document.object();
    if (object.isEmpty() || !object.contains(QLatin1String("index"))) {
        MODULE_LOG().warning() << "GetRegisterValue::getPayloadFromJson() gets an empty object.";
        return QByteArray();
    }
    qint64 index = -1;
    utils::ReadIntegerMember(object, QStringLiteral("index"), index, -1);
    if (index < 0 || index > 255) {
        MODULE_LOG().warning()
            << "GetRegisterValue::getPayloadFromJson() gets invalid register index.";
        return QByteArray();
    }
    return QByteArray(1, char(index));
}

QJsonDocument GetRegisterValue::saveResponseToJson(
    const Shared::Communication::Protocols::ProtocolHeaderInterfacePtr &header,
    const QByteArray &payload)
{
    if (!utils::HasRequiredPayload("GetRegisterValue", getId(), header, payload))
        return QJsonDocument();
    utils::PayloadReader reader(payload);
    const quint8 status = reader.readU8();
    QJsonObject object = utils::StatusObject(status);
    if (object.value(QLatin1String("status")).toString() ==
        Protocols::ConvertProtocolRequestStatusToString(Protocols::RequestStatusSuccess)) {
        object.insert(QStringLiteral("index"), int(reader.readU8()));
        object.insert(QStringLiteral("address"), double(reader.readU32()));
        object.insert(QStringLiteral("value"), double(reader.readU32()));
    }
    return QJsonDocument(object);
}

} // namespace DeviceApi
