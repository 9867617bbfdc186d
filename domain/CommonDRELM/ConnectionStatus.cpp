#include "ConnectionStatus.h"

#include <QMap>
#include <QStringList>

namespace CommonDRELM {

namespace {

const QMap<ConnectionStatus, QString> &ConnectionStatusTexts()
{
    static const QMap<ConnectionStatus, QString> texts{
        {Connecting, QStringLiteral("connecting")},
        {Established, QStringLiteral("established")},
        {Failed, QStringLiteral("failed")},
        {Disconnected, QStringLiteral("disconnected")},
        {Disconnecting, QStringLiteral("disconnecting")}};
    return texts;
}

} // namespace

QString ConvertConnectStatusToString(const ConnectionStatus &status)
{
    return ConnectionStatusTexts().value(status, QStringLiteral("unknown connection status"));
}

ConnectionStatus ConvertStringToConnectStatus(const QString &text)
{
    return ConnectionStatusTexts().key(text, Disconnected);
}

QString CreateConnectionStatusString(const ConnectionStatus &status, const qint64 &value)
{
    return QStringLiteral("%1:%2").arg(value).arg(ConvertConnectStatusToString(status));
}

bool ParseConnectionStatus(const QString &text, ConnectionStatus &status, qint64 *value)
{
    const QStringList parts = text.split(QLatin1Char(':'), Qt::KeepEmptyParts);
    if (parts.size() != 2)
        return false;
    status = ConvertStringToConnectStatus(parts.at(1));
    if (value) {
        bool isNumber = false;
        const qint64 number = parts.at(0).toLongLong(&isNumber, 10);
        *value = isNumber ? number : 0;
    }
    return true;
}

} // namespace CommonDRELM
