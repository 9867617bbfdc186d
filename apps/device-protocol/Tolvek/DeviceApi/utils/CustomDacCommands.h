#pragma once

#include <QJsonObject>
#include <QString>

namespace DeviceApi::utils {

// The custom commands of function code 0xF0: identifier 1 to 7, command byte 0x00 to 0x06 and
// name. Identifier 0 stands for none. Searches go in ascending identifier order.
struct CustomDacCommandEntry
{
    int identifier;
    quint8 commandByte;
    const char *name;
};

// 0 when no command has the name (exact comparison).
int FindCustomDacCommandIdentifier(const QString &name);
// The name of the first command with the byte; empty when none.
QString FindCustomDacCommandName(const quint8 &commandByte);
// The byte of the identifier; 0x00 for an identifier outside the table.
quint8 CustomDacCommandByte(const int &identifier);

inline constexpr int CustomDataIdentifier = 6;
// Longest command text sent to the test set, in UTF-8 bytes.
inline constexpr int MaximumCustomCommandTextLength = 4096;

// The fixed queries of the three configuration messages, empty for any other name.
QJsonObject ConfigurationQuery(const QString &messageName);
// Whether a custom_data document asks the test set to run a program: a member
// "execute_command" at any depth.
bool RequestsCommandExecution(const QJsonValue &value);

} // namespace DeviceApi::utils
