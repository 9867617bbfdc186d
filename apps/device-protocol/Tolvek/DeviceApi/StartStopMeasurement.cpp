#include "DeviceApi/StartStopMeasurement.h"

#include "DeviceApi/utils/MessageCoding.h"

#include <Shared/Logging/Log.h>

namespace DeviceApi {

namespace {

struct MeasurementTypeByte
{
    const char *type;
    quint8 byte;
};

constexpr MeasurementTypeByte cMeasurementTypeBytes[] = {
    {"stop", 0x00}, {"calibration", 0x01}, {"measurement", 0x02}, {"manual_trigger", 0x80}};

} // namespace

StartStopMeasurement::~StartStopMeasurement() = default;

QByteArray StartStopMeasurement::getPayloadFromJson(const QJsonDocument &document)
{
    if (!document.isObject()) {
        MODULE_LOG().warning()
            << "StartStopMeasurement::getPayloadFromJson() no valid json document received";
        return QByteArray();
    }
    const QJsonObject object = document.object();
    if (object.isEmpty() || !object.contains(QLatin1String("type"))) {
        MODULE_LOG().warning()
            << "StartStopMeasurement::getPayloadFromJson() gets an empty object.";
        return QByteArray();
    }
    const QString type = utils::ReadTextMember(object, QStringLiteral("type"));
    if (type.isEmpty()) {
        MODULE_LOG().warning()
            << "StartStopMeasurement::getPayloadFromJson() gets an empty measurement type.";
        return QByteArray();
    }
    for (const MeasurementTypeByte &entry : cMeasurementTypeBytes)
        if (type == QLatin1String(entry.type))
            return QByteArray(1, char(entry.byte));
    MODULE_LOG().warning()
        << "StartStopMeasurement::getPayloadFromJson() gets an invalid measurement type=" << type;
    return QByteArray();
}

QJsonDocument StartStopMeasurement::saveResponseToJson(
    const Shared::Communication::Protocols::ProtocolHeaderInterfacePtr &header,
    const QByteArray &payload)
{
    return utils::StatusOnlyDocument("StartStopMeasurement", getId(), header, payload);
}

} // namespace DeviceApi
