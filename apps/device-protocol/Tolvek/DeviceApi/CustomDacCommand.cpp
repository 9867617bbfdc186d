#include "DeviceApi/CustomDacCommand.h"

#include "DeviceApi/MessageNames.h"
#include "DeviceApi/utils/CustomDacCommands.h"
#include "DeviceApi/utils/MessageCoding.h"

#include <Shared/Logging/Log.h>

namespace DeviceApi {

CustomDacCommand::~CustomDacCommand() = default;

qint64 CustomDacCommand::getMaximumResponsePayload() const
{
    return 1024 * 1024;
}

QByteArray
CustomDacCommand::convertCustomDacCommandIdentifierToRequestPayload(const int &identifier) const
{
    if (identifier == 0) {
        MODULE_LOG().warning()
            << "CustomDacCommand::convertCustomDacCommandIdentifierToRequestPayload() identififer="
            << identifier << " could not be found inside the value list";
        return QByteArray();
    }
    return QByteArray(1, char(utils::CustomDacCommandByte(identifier)));
}

QByteArray CustomDacCommand::getPayloadFromJson(const QJsonDocument &document)
{
    if (!document.isObject()) {
        MODULE_LOG().warning()
            << "CustomDacCommand::getPayloadFromJson() no valid json document received";
        return QByteArray();
    }
    const QJsonObject object = document.object();
    if (object.isEmpty()) {
        MODULE_LOG().warning() << "CustomDacCommand::getPayloadFromJson() gets an empty object.";
        return QByteArray();
    }
    const QString type = utils::ReadTextMember(object, QStringLiteral("type"));
    const QString value = utils::ReadTextMember(object, QStringLiteral("value"));
    if (type.isEmpty() || value.isEmpty()) {
        MODULE_LOG().warning()
            << "CustomDacCommand::getPayloadFromJson() gets an empty type or value";
        return QByteArray();
    }
    const int identifier = utils::FindCustomDacCommandIdentifier(type);
    if (identifier == 0) {
        MODULE_LOG().warning() << "CustomDacCommand::getPayloadFromJson() parsing of provided type="
                               << type << " failed";
        return QByteArray();
    }
    QByteArray text = value.toUtf8();
    if (text.size() > utils::MaximumCustomCommandTextLength) {
        MODULE_LOG().warning() << "CustomDacCommand::getPayloadFromJson() value of type=" << type
                               << " is longer than bytes=" << utils::MaximumCustomCommandTextLength;
        return QByteArray();
    }
    if (identifier == utils::CustomDataIdentifier) {
        // The test set reads custom data as JSON; it is sent as the text that was checked.
        const QJsonDocument data = QJsonDocument::fromJson(text);
        if (!data.isObject()) {
            MODULE_LOG().warning()
                << "CustomDacCommand::getPayloadFromJson() custom data is no JSON object";
            return QByteArray();
        }
        if (utils::RequestsCommandExecution(data.object()) &&
            data.object() !=
                utils::ConfigurationQuery(QLatin1String(MessageNames::GetInductanceParameter))) {
            MODULE_LOG().warning() << "CustomDacCommand::getPayloadFromJson() refuses custom data "
                                      "that asks the test set to execute a command";
            return QByteArray();
        }
        text = data.toJson(QJsonDocument::Compact);
    }
    return convertCustomDacCommandIdentifierToRequestPayload(identifier) + text;
}

bool CustomDacCommand::parseRequest(const QVariant &request, QByteArray &frame)
{
    return sendVariableLengthRequest(getPayloadFromJson(RequestDocument(request)), frame,
                                     "CustomDacCommand::parseRequest() the payload is empty, this "
                                     "is not allowed for custom commands");
}

QJsonDocument CustomDacCommand::saveResponseToJson(
    const Shared::Communication::Protocols::ProtocolHeaderInterfacePtr &header,
    const QByteArray &payload)
{
    if (!utils::HasRequiredPayload("CustomDacCommand", getId(), header, payload))
        return QJsonDocument();
    utils::PayloadReader reader(payload);
    QJsonObject object = utils::StatusObject(reader.readU8());
    object.insert(QStringLiteral("type"), utils::FindCustomDacCommandName(reader.readU8()));
    object.insert(QStringLiteral("response"), QString::fromLocal8Bit(payload.mid(2)));
    return QJsonDocument(object);
}

} // namespace DeviceApi
