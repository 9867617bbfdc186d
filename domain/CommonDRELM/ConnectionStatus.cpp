#include "ConnectionStatus.h"

#include <QMap>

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

// Both travel in queued signals and attribute values.
const int ConnectionStatusMetaTypes = [] {
    qRegisterMetaType<ConnectionStatus>("CommonDRELM::ConnectionStatus");
    qRegisterMetaType<ConnectionStatus>("ConnectionStatus");
    return qRegisterMetaType<ConnectionDisconnectReasons>(
        "CommonDRELM::ConnectionDisconnectReasons");
}();

} // namespace

QString ConvertConnectStatusToString(const ConnectionStatus &status)
{
    return ConnectionStatusTexts().value(status, QStringLiteral("unknown connection status"));
}

ConnectionStatus ConvertStringToConnectStatus(const QString &text)
{
    return ConnectionStatusTexts().key(text, Disconnected);
}

} // namespace CommonDRELM
