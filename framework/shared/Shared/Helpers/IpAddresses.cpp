#include <Shared/Helpers/Helpers.h>

#include <QHostAddress>

namespace Shared {

unsigned int ConvertIPStringToIP(const QString &text)
{
    // Each part read as a base-10 number, so "010" is 10 and not an octal 8.
    QStringList parts = text.split(QLatin1Char('.'));
    for (QString &part : parts)
        part = QString::number(part.toInt(nullptr, 10));
    bool isIPv4 = false;
    const quint32 address = QHostAddress(parts.join(QLatin1Char('.'))).toIPv4Address(&isIPv4);
    return isIPv4 ? address : 0;
}

QString ConvertIPToIPString(const unsigned int &address)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg((address >> 24) & 0xFF)
        .arg((address >> 16) & 0xFF)
        .arg((address >> 8) & 0xFF)
        .arg(address & 0xFF);
}

QString NormalizeIPString(const QString &text)
{
    return ConvertIPToIPString(ConvertIPStringToIP(text));
}

} // namespace Shared
