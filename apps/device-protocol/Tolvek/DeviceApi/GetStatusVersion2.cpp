#include "DeviceApi/GetStatusVersion2.h"

#include "DeviceApi/utils/MessageCoding.h"

#include <CommonDRELM/DAC/DacEnumerations.h>

namespace DeviceApi {

GetStatusVersion2::~GetStatusVersion2() = default;

QByteArray GetStatusVersion2::getPayloadFromJson(const QJsonDocument &)
{
    return QByteArray();
}

QJsonDocument GetStatusVersion2::saveResponseToJson(
    const Shared::Communication::Protocols::ProtocolHeaderInterfacePtr &header,
    const QByteArray &payload)
{
    if (!utils::HasRequiredPayload("GetStatusVersion2", getId(), header, payload))
        return QJsonDocument();
    utils::PayloadReader reader(payload);
    QJsonObject object;
    utils::ReadDeviceStatus(reader, object);
    object.insert(QStringLiteral("device_mode"),
                  CommonDRELM::DAC::utils::ConvertDacDeviceModeIdToString(reader.readU8()));
    object.insert(QStringLiteral("leakage_current"), double(reader.readU16()));
    return QJsonDocument(object);
}

} // namespace DeviceApi
