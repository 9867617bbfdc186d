#include "DeviceApi/GetEnvironmentCondition.h"

#include <Shared/Logging/Log.h>

namespace DeviceApi {

namespace {

const QMap<int, quint8> &EnvironmentRequestBytes()
{
    static const QMap<int, quint8> table{{1, 0x01}, {2, 0x02}, {3, 0x03}};
    return table;
}

QJsonValue TenthsText(utils::PayloadReader &reader, const QString &unit)
{
    return QStringLiteral("%1 %2").arg(QString::number(reader.readI32() * 0.1, 'f', 1), unit);
}

} // namespace

GetEnvironmentCondition::GetEnvironmentCondition(
    const QString &name,
    const Shared::Communication::Protocols::ProtocolHeaderInterfacePtr &requestHeader,
    const Shared::Communication::Protocols::ProtocolHeaderInterfacePtr &responseHeader,
    const Shared::Communication::Connections::ConnectionPtr &connection)
    : ProtocolMessage(name, requestHeader, responseHeader, connection)
{
    m_values.insert(1, {QStringLiteral("pressure"), QJsonValue(), [](utils::PayloadReader &reader) {
                            return QJsonValue(QStringLiteral("%1 Pa").arg(reader.readI32()));
                        }});
    m_values.insert(2, {QStringLiteral("humidity"), QJsonValue(), [](utils::PayloadReader &reader) {
                            return TenthsText(reader, QStringLiteral("%"));
                        }});
    m_values.insert(
        3, {QStringLiteral("temperature"), QJsonValue(),
            [](utils::PayloadReader &reader) { return TenthsText(reader, QStringLiteral("°C")); }});
}

GetEnvironmentCondition::~GetEnvironmentCondition() = default;

QByteArray GetEnvironmentCondition::convertEnvironmentConditionIdentifierToRequestPayload(
    const int &identifier) const
{
    return utils::IdentifierRequestByte(
        EnvironmentRequestBytes(), identifier,
        "GetEnvironmentCondition::convertEnvironmentConditionIdentifierToRequestPayload()");
}

bool GetEnvironmentCondition::parseRequest(const QVariant &request, QByteArray &frame)
{
    const QJsonDocument document = RequestDocument(request);
    if (document.isObject() && document.object().isEmpty()) {
        QList<QByteArray> payloads;
        for (const int identifier : EnvironmentRequestBytes().keys())
            payloads << convertEnvironmentConditionIdentifierToRequestPayload(identifier);
        return sendBatchRequest(payloads, frame);
    }
    return sendFixedLengthRequest(
        getPayloadFromJson(document), frame,
        "GetEnvironmentCondition::loadRequestFromJson() name=%1 received more payload bytes as "
        "expected received=");
}

QByteArray GetEnvironmentCondition::getPayloadFromJson(const QJsonDocument &document)
{
    if (!document.isObject()) {
        MODULE_LOG().warning()
            << "GetEnvironmentCondition::getPayloadFromJson() no valid json document received";
        return QByteArray();
    }
    const QJsonObject object = document.object();
    if (object.isEmpty()) {
        MODULE_LOG().warning()
            << "GetEnvironmentCondition::getPayloadFromJson() gets an empty object.";
        return QByteArray();
    }
    const QString type = utils::ReadTextMember(object, QStringLiteral("type"));
    if (type.isEmpty()) {
        MODULE_LOG().warning()
            << "GetEnvironmentCondition::getPayloadFromJson() gets an empty type.";
        return QByteArray();
    }
    return convertEnvironmentConditionIdentifierToRequestPayload(
        utils::FindValueIdentifier(m_values, type));
}

QJsonDocument GetEnvironmentCondition::saveResponseToJson(
    const Shared::Communication::Protocols::ProtocolHeaderInterfacePtr &header,
    const QByteArray &payload)
{
    quint8 identifier = 0;
    quint8 status = 0;
    return utils::DecodeValueReply("GetEnvironmentCondition", getId(), header, payload, m_values,
                                   identifier, status);
}

} // namespace DeviceApi
