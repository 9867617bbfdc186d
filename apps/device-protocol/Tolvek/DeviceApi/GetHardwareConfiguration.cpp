#include "DeviceApi/GetHardwareConfiguration.h"

#include "DeviceApi/utils/CustomDacCommands.h"
#include "DeviceApi/utils/MessageCoding.h"

#include <Shared/Logging/Log.h>

#include <QDebug>

namespace DeviceApi {

GetHardwareConfiguration::~GetHardwareConfiguration() = default;

QByteArray GetHardwareConfiguration::getPayloadFromJson(const QJsonDocument &document)
{
    MODULE_LOG().debug() << "GetHardwareConfiguration::getPayloadFromJson() request="
                         << QString::fromUtf8(document.toJson(QJsonDocument::Compact));
    if (!document.isObject()) {
        MODULE_LOG().warning()
            << "GetHardwareConfiguration::getPayloadFromJson() invalid json request received";
        return QByteArray();
    }
    const QJsonObject object = document.object();
    if (object.isEmpty() || !object.contains(QLatin1String("value"))) {
        MODULE_LOG().warning() << "GetHardwareConfiguration::getPayloadFromJson() empty object "
                                  "received, return empty payload";
        return QByteArray();
    }
    const QJsonValue value = object.value(QLatin1String("value"));
    const QByteArray text = value.isObject()
                                ? QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact)
                                : value.toString().toUtf8();
    if (text.isEmpty()) {
        MODULE_LOG().warning()
            << "GetHardwareConfiguration::getPayloadFromJson() could not parse request payload";
        return QByteArray();
    }
    // Only the message's own query goes out, in the module's own words.
    const QJsonObject query = utils::ConfigurationQuery(getId());
    const QJsonDocument requested = QJsonDocument::fromJson(text);
    if (query.isEmpty() || !requested.isObject() || requested.object() != query) {
        MODULE_LOG().warning() << "GetHardwareConfiguration::getPayloadFromJson() name=" << getId()
                               << " refuses a query other than its own";
        return QByteArray();
    }
    return QByteArray(1, char(utils::CustomDacCommandByte(utils::CustomDataIdentifier))) +
           QJsonDocument(query).toJson(QJsonDocument::Compact);
}

bool GetHardwareConfiguration::parseRequest(const QVariant &request, QByteArray &frame)
{
    QString rendering;
    QDebug(&rendering) << request;
    MODULE_LOG().debug() << "GetHardwareConfiguration::parseRequest() data=" << rendering;
    return sendVariableLengthRequest(getPayloadFromJson(RequestDocument(request)), frame,
                                     "GetHardwareConfiguration::parseRequest() the payload is "
                                     "empty, this is not allowed for hardware configuration");
}

QJsonDocument GetHardwareConfiguration::saveResponseToJson(
    const Shared::Communication::Protocols::ProtocolHeaderInterfacePtr &header,
    const QByteArray &payload)
{
    utils::HasRequiredPayload("GetHardwareConfiguration", getId(), header, payload);
    return QJsonDocument();
}

} // namespace DeviceApi
