#include "DeviceApi/utils/CustomDacCommands.h"

#include "DeviceApi/MessageNames.h"

#include <QJsonArray>

namespace DeviceApi::utils {

namespace {

constexpr CustomDacCommandEntry cCustomDacCommands[] = {
    {1, 0x00, "i2c_override"},           {2, 0x01, "reboot_override"},
    {3, 0x02, "voltage_check_override"}, {4, 0x03, "host_trigger_level_override"},
    {5, 0x04, "parameter_change"},       {6, 0x05, "custom_data"},
    {7, 0x06, "switch_hv_off"},
};

const QString cExecuteCommandKey = QStringLiteral("execute_command");

} // namespace

int FindCustomDacCommandIdentifier(const QString &name)
{
    for (const CustomDacCommandEntry &entry : cCustomDacCommands)
        if (name == QLatin1String(entry.name))
            return entry.identifier;
    return 0;
}

QString FindCustomDacCommandName(const quint8 &commandByte)
{
    for (const CustomDacCommandEntry &entry : cCustomDacCommands)
        if (entry.commandByte == commandByte)
            return QString::fromLatin1(entry.name);
    return QString();
}

quint8 CustomDacCommandByte(const int &identifier)
{
    for (const CustomDacCommandEntry &entry : cCustomDacCommands)
        if (entry.identifier == identifier)
            return entry.commandByte;
    return 0x00;
}

QJsonObject ConfigurationQuery(const QString &messageName)
{
    if (messageName == QLatin1String(MessageNames::GetHardwareConfiguration))
        return QJsonObject{{QStringLiteral("get_extern_input_status"),
                            QJsonObject{{QStringLiteral("retrigger"), QString()}}}};
    if (messageName == QLatin1String(MessageNames::GetWindowingParameter))
        return QJsonObject{{QStringLiteral("get_windowing_parameter"), QJsonObject()}};
    if (messageName == QLatin1String(MessageNames::GetInductanceParameter))
        return QJsonObject{
            {cExecuteCommandKey,
             QJsonObject{{QStringLiteral("command"), QStringLiteral("/bin/bash")},
                         {QStringLiteral("args"),
                          QJsonArray{QStringLiteral("-c"),
                                     QStringLiteral("if [ -e /opt/conf/inductance ]; then cat "
                                                    "/opt/conf/inductance; fi")}}}}};
    return QJsonObject();
}

bool RequestsCommandExecution(const QJsonValue &value)
{
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.constBegin(); it != object.constEnd(); ++it)
            if (it.key() == cExecuteCommandKey || RequestsCommandExecution(it.value()))
                return true;
    } else if (value.isArray()) {
        for (const QJsonValue &element : value.toArray())
            if (RequestsCommandExecution(element))
                return true;
    }
    return false;
}

} // namespace DeviceApi::utils
