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
    return QJsonDocument(m_lastReply.objectOf(payload, [&payload] {
        utils::PayloadReader reader(payload);
        QJsonObject object;
        utils::ReadDeviceStatus(reader, object);
        object.insert(QStringLiteral("device_mode"),
                      CommonDRELM::DAC::utils::ConvertDacDeviceModeIdToString(reader.readU8()));
        object.insert(QStringLiteral("leakage_current"), double(reader.readU16()));
        return object;
    }));
}

QString GetStatusVersion2::responseText(const QJsonDocument &document)
{
    return m_lastReply.textOf(document);
}

bool GetStatusVersion2::repeatedResponseText(const QByteArray &payload, QString &text)
{
    return m_lastReply.stampedTextOf(getResponseHeader(), payload, text);
}

} // namespace DeviceApi
