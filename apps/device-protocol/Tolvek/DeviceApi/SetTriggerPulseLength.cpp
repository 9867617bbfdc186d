#include "DeviceApi/SetTriggerPulseLength.h"

#include "DeviceApi/utils/MessageCoding.h"

#include <Shared/Logging/Log.h>

#include <QtEndian>

namespace DeviceApi {

SetTriggerPulseLength::~SetTriggerPulseLength() = default;

QByteArray SetTriggerPulseLength::getPayloadFromJson(const QJsonDocument &document)
{
    if (!document.isObject()) {
        MODULE_LOG().warning()
            << "SetTriggerPulseLength::getPayloadFromJson() no valid json document received";
        return QByteArray();
    }
    const QJsonObject object = document.object();
    if (object.isEmpty() || !object.contains(QLatin1String("value"))) {
        MODULE_LOG().warning()
            << "SetTriggerPulseLength::getPayloadFromJson() gets an empty object.";
        return QByteArray();
    }
    qint64 value = 0;
    utils::ReadIntegerMember(object, QStringLiteral("value"), value);
    if (value == 0) {
        MODULE_LOG().warning()
            << "SetTriggerPulseLength::getPayloadFromJson() gets an invalid value.";
        return QByteArray();
    }
    QByteArray payload(4, Qt::Uninitialized);
    qToBigEndian<qint32>(qint32(value), payload.data());
    return payload;
}

QJsonDocument SetTriggerPulseLength::saveResponseToJson(
    const Shared::Communication::Protocols::ProtocolHeaderInterfacePtr &header,
    const QByteArray &payload)
{
    return utils::StatusOnlyDocument("SetTriggerPulseLength", getId(), header, payload);
}

} // namespace DeviceApi
