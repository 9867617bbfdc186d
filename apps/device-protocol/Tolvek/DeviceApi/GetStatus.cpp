#include "DeviceApi/GetStatus.h"

#include "DeviceApi/utils/MessageCoding.h"

#include <CommonDRELM/DAC/DacEnumerations.h>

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
    // The reply carries no mode: a test set of these versions has the single-sided DAC mode
    // only.
    object.insert(QStringLiteral("device_mode"),
                  CommonDRELM::DAC::utils::ConvertDacDeviceModeToString(
                      CommonDRELM::DAC::DacMeasurementMode));
    return QJsonDocument(object);
}

} // namespace DeviceApi
