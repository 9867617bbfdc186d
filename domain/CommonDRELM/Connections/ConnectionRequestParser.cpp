/*
 * Turns writes to the request attributes into signals that carry connect data or a connection id.
 * A write function only checks the form of the value, emits and returns; for an unusable value it
 * returns false and emits nothing. Whether the scheme or the id is known is left to the receiver
 * of the signal.
 */
#include "ConnectionRequestParser.h"

#include <Shared/Logging/Log.h>

#include <QUrl>

namespace CommonDRELM::Connections {

namespace {

// The request attributes are commands: they read as nothing.
bool ReadRequestAttribute(QVariant &value)
{
    value = QVariant();
    return true;
}

// Passes the written value on as a connection id; false when it does not convert to text.
bool RequestConnectionId(const QVariant &value, const std::function<void(const QString &)> &request)
{
    // This asks about the type, not the content: the number 42 passes and is handed on as the id
    // "42".
    if (!value.canConvert<QString>())
        return false;
    request(value.toString());
    return true;
}

} // namespace

// An empty validator is replaced here by the scheme check, so write() and the callers of
// validator() can call it without a test.
ConnectionRequestParser::ConnectionRequestParser(const ConnectDataValidator &validator)
    : m_validator(validator ? validator : ConnectDataValidator(&CheckConnectDataForScheme))
{}

ConnectionRequestParser::~ConnectionRequestParser() = default;

ConnectDataValidator ConnectionRequestParser::validator() const
{
    return m_validator;
}

// The scheme returned is also the key by which the manager finds the transport factory; an empty
// text means refusal.
QString ConnectionRequestParser::CheckConnectDataForScheme(const QVariant &deviceData)
{
    QUrl url;
    if (deviceData.canConvert<QUrl>())
        url = deviceData.toUrl();
    else if (deviceData.canConvert<QString>())
        url = QUrl::fromUserInput(deviceData.toString());
    if (!url.scheme().isEmpty())
        return url.scheme();
    MODULE_LOG().warning() << "ConnectionRequestParser::CheckConnectDataForScheme() invalid url="
                           << url.toString() << " received, scheme is empty";
    return QString();
}

bool ConnectionRequestParser::read(const QVariant &, QVariant &value) const
{
    return ReadRequestAttribute(value);
}

bool ConnectionRequestParser::write(QVariant &, const QVariant &value) const
{
    // The scheme serves only as a yes or no here. The signal carries the written value itself, and
    // the receiver derives the scheme again.
    if (m_validator(value).isEmpty())
        return false;
    Q_EMIT connectionRequest(value);
    return true;
}

QString ConnectionRequestParser::getId() const
{
    return QString();
}

DisconnectRequestParser::DisconnectRequestParser() = default;

DisconnectRequestParser::~DisconnectRequestParser() = default;

bool DisconnectRequestParser::read(const QVariant &, QVariant &value) const
{
    return ReadRequestAttribute(value);
}

bool DisconnectRequestParser::write(QVariant &, const QVariant &value) const
{
    return RequestConnectionId(
        value, [this](const QString &connectionId) { Q_EMIT disconnectRequest(connectionId); });
}

QString DisconnectRequestParser::getId() const
{
    return QString();
}

ReconnectRequestParser::ReconnectRequestParser() = default;

ReconnectRequestParser::~ReconnectRequestParser() = default;

bool ReconnectRequestParser::read(const QVariant &, QVariant &value) const
{
    return ReadRequestAttribute(value);
}

bool ReconnectRequestParser::write(QVariant &, const QVariant &value) const
{
    return RequestConnectionId(
        value, [this](const QString &connectionId) { Q_EMIT reconnectRequest(connectionId); });
}

QString ReconnectRequestParser::getId() const
{
    return QString();
}

} // namespace CommonDRELM::Connections
