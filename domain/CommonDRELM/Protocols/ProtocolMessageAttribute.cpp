#include "ProtocolMessageAttribute.h"

#include <CommonDRELM/ParseJsonDocument.h>

#include <Shared/Logging/Log.h>
#include <Shared/Synchronization/ScopedLock.h>

#include <QMutexLocker>

namespace CommonDRELM::Protocols {

const QString ProtocolMessageAttribute::MessageDeleted = QStringLiteral("message_deleted");
const QString ProtocolMessageAttribute::ConnectionClosed = QStringLiteral("connection_closed");
const QString ProtocolMessageAttribute::Policy = QStringLiteral("policy");
const QString ProtocolMessageAttribute::InvalidJson = QStringLiteral("invalid_json");
const QString ProtocolMessageAttribute::RequestRefused = QStringLiteral("request_refused");

ProtocolMessageAttribute::ProtocolMessageAttribute(
    const std::weak_ptr<Shared::Communication::Protocols::ProtocolMessageInterface> &message)
    : m_message(message)
{
    ProtocolMessageResponse::MetaTypeId();
}

ProtocolMessageAttribute::~ProtocolMessageAttribute() = default;

bool ProtocolMessageAttribute::read(const QVariant &, QVariant &value) const
{
    const QMutexLocker locker(&m_responseLock);
    value = m_lastResponse;
    return true;
}

bool ProtocolMessageAttribute::write(QVariant &, const QVariant &requested) const
{
    // Only a value of another registered type may convert to a response: texts and documents,
    // the requests, are of built-in types, for which no converter is looked up.
    const int responseType = ProtocolMessageResponse::MetaTypeId();
    const int requestedType = requested.userType();
    if (requestedType == responseType ||
        (requestedType >= QMetaType::User && requested.canConvert(responseType))) {
        const QVariant response = requested.value<ProtocolMessageResponse>().response;
        const QMutexLocker locker(&m_responseLock);
        m_lastResponse = response;
        return true;
    }

    const auto message = m_message.lock();
    const Shared::Synchronization::ScopedLock lock(message);
    if (!message) {
        Q_EMIT writeRequestFailed(MessageDeleted);
        return false;
    }
    const auto connection = message->getConnection();
    if (!connection || !connection->isConnected()) {
        Q_EMIT writeRequestFailed(ConnectionClosed);
        return false;
    }
    if (!message->canProcessRequest()) {
        Q_EMIT writeRequestFailed(Policy);
        return false;
    }

    QJsonParseError error{};
    const QJsonDocument document = ParseJsonDocument(requested, &error);
    if (document.isNull()) {
        MODULE_LOG().warning() << "ProtocolMessageAttribute::write() name=" << message->getId()
                               << " invalid message received, could not convert payload to JSON";
        // Answered at once, so the writer does not wait for its own time-out.
        Q_EMIT writeRequestFailed(InvalidJson + QStringLiteral(": ") + error.errorString());
        return false;
    }
    QByteArray frame;
    // A request the message refuses (a value that does not fit, a query it may not send) is
    // answered too; the message has logged why.
    if (!message->parseRequest(QVariant::fromValue(document), frame))
        Q_EMIT writeRequestFailed(RequestRefused);
    return false;
}

} // namespace CommonDRELM::Protocols
