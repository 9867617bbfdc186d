#include "DeviceApi/GetAvailableMeasureModes.h"

#include "DeviceApi/utils/MessageCoding.h"

#include <CommonDRELM/DAC/DacEnumerations.h>

#include <QStringList>

namespace DeviceApi {

GetAvailableMeasureModes::~GetAvailableMeasureModes() = default;

QByteArray GetAvailableMeasureModes::getPayloadFromJson(const QJsonDocument &)
{
    return QByteArray();
}

QJsonDocument GetAvailableMeasureModes::saveResponseToJson(
    const Shared::Communication::Protocols::ProtocolHeaderInterfacePtr &header,
    const QByteArray &payload)
{
    if (!utils::HasRequiredPayload("GetAvailableMeasureModes", getId(), header, payload))
        return QJsonDocument();
    utils::PayloadReader reader(payload);
    QJsonObject object = utils::StatusObject(reader.readU8());
    QStringList modes;
    for (int index = 1; index < payload.size(); ++index)
        modes << CommonDRELM::DAC::utils::ConvertDacDeviceModeIdToString(quint8(payload.at(index)));
    object.insert(QStringLiteral("available_modes"), modes.join(QLatin1Char(';')));
    return QJsonDocument(object);
}

} // namespace DeviceApi
