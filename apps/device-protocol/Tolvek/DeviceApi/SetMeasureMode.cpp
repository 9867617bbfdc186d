#include "DeviceApi/SetMeasureMode.h"

#include "DeviceApi/utils/MessageCoding.h"

#include <CommonDRELM/DAC/DacEnumerations.h>

#include <Shared/Logging/Log.h>

namespace DeviceApi {

SetMeasureMode::~SetMeasureMode() = default;

QByteArray SetMeasureMode::getPayloadFromJson(const QJsonDocument &document)
{
    if (!document.isObject()) {
        MODULE_LOG().warning()
            << "SetMeasureMode::getPayloadFromJson() no valid json document received";
        return QByteArray();
    }
    const QJsonObject object = document.object();
    if (object.isEmpty() || !object.contains(QLatin1String("mode"))) {
        MODULE_LOG().warning() << "SetMeasureMode::getPayloadFromJson() gets an empty object.";
        return QByteArray();
    }
    const QString mode = utils::ReadTextMember(object, QStringLiteral("mode"));
    if (mode.isEmpty()) {
        MODULE_LOG().warning()
            << "SetMeasureMode::getPayloadFromJson() gets an empty measure mode.";
        return QByteArray();
    }
    const quint8 modeId = CommonDRELM::DAC::utils::ConvertStringToDacDeviceModeId(mode);
    if (modeId == 255) {
        MODULE_LOG().warning()
            << "SetMeasureMode::getPayloadFromJson() gets an invalid measurement type=" << mode;
        return QByteArray();
    }
    return QByteArray(1, char(modeId));
}

QJsonDocument SetMeasureMode::saveResponseToJson(
    const Shared::Communication::Protocols::ProtocolHeaderInterfacePtr &header,
    const QByteArray &payload)
{
    return utils::StatusOnlyDocument("SetMeasureMode", getId(), header, payload);
}

} // namespace DeviceApi
