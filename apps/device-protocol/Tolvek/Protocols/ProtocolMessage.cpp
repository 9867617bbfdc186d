#include "Protocols/ProtocolMessage.h"

#include <CommonDRELM/ParseJsonDocument.h>

#include <Shared/Logging/Log.h>

namespace Protocols {

ProtocolMessage::ProtocolMessage(
    const QString &name,
    const Shared::Communication::Protocols::ProtocolHeaderInterfacePtr &requestHeader,
    const Shared::Communication::Protocols::ProtocolHeaderInterfacePtr &responseHeader,
    const Shared::Communication::Connections::ConnectionPtr &connection)
    : ProtocolMessageInterface(name, requestHeader, responseHeader, connection)
{}

ProtocolMessage::~ProtocolMessage() = default;

qint64 ProtocolMessage::getMaximumResponsePayload() const
{
    return 4096;
}

ProtocolMessage::ResponseLength ProtocolMessage::responseLength(const qint64 &length,
                                                                const quint8 &commandStatus) const
{
    constexpr quint8 success = 0x00;
    const qint64 exact = getResponsePayloadLength();
    if (exact >= 0) {
        if (commandStatus != success || length >= exact)
            return ResponseLength::Accepted;
        return ResponseLength::Short;
    }
    if ((length == 1 && commandStatus != success) ||
        (length >= getMinimumResponsePayload() && length <= getMaximumResponsePayload()))
        return ResponseLength::Accepted;
    return ResponseLength::Foreign;
}

ProtocolMessage::ResponseStatus ProtocolMessage::publishShortResponse(const QByteArray &payload,
                                                                      QVariant &published)
{
    const QString className = QString::fromLatin1(metaObject()->className()).section("::", -1);
    MODULE_LOG().warning() << className << "::saveResponseToJson() name=" << getId()
                           << " received less payload bytes than required: "
                           << "received=" << payload.size()
                           << " required=" << getResponsePayloadLength();
    trackResponse();
    published = QString::fromUtf8(QJsonDocument().toJson(QJsonDocument::Compact));
    return ResponseEmpty;
}

qint64 ProtocolMessage::getResponsePayloadLength() const
{
    return -1;
}

qint64 ProtocolMessage::getMinimumResponsePayload() const
{
    return 1;
}

QJsonDocument ProtocolMessage::RequestDocument(const QVariant &request)
{
    const QJsonDocument document = CommonDRELM::ParseJsonDocument(request);
    return document.isNull() ? QJsonDocument() : document;
}

bool ProtocolMessage::sendFixedLengthRequest(const QByteArray &payload, QByteArray &frame,
                                             const char *lengthWarning)
{
    const auto header = getRequestHeader();
    if (!header)
        return false;
    const quint32 length = header->getPayloadSize();
    if (m_headerBytes.isEmpty() || m_headerBytesOf != header || m_headerBytesLength != length) {
        m_headerBytes = header->toByteArray();
        m_headerBytesOf = header;
        m_headerBytesLength = length;
    }
    frame = m_headerBytes;
    if (quint32(payload.size()) != length) {
        MODULE_LOG().warning() << QString::fromLatin1(lengthWarning).arg(getId()) << payload.size()
                               << " expected=" << header->getPayloadSize();
        return false;
    }
    frame.append(payload);
    trackRequest();
    Q_EMIT messageRequestReceived(frame);
    return true;
}

bool ProtocolMessage::sendVariableLengthRequest(const QByteArray &payload, QByteArray &frame,
                                                const char *emptyWarning)
{
    const auto header = getRequestHeader();
    if (payload.isEmpty() || !header) {
        MODULE_LOG().warning() << emptyWarning;
        return false;
    }
    header->setPayloadSize(quint32(payload.size()));
    frame = header->toByteArray() + payload;
    trackRequest();
    Q_EMIT messageRequestReceived(frame);
    return true;
}

bool ProtocolMessage::sendBatchRequest(const QList<QByteArray> &payloads, QByteArray &frame)
{
    const auto header = getRequestHeader();
    if (!header)
        return false;
    const QByteArray headerBytes = header->toByteArray();
    QByteArray batch;
    for (const QByteArray &payload : payloads)
        if (quint32(payload.size()) == header->getPayloadSize())
            batch += headerBytes + payload;
    if (batch.isEmpty())
        return false;
    frame = batch;
    trackRequest();
    Q_EMIT messageRequestReceived(frame);
    return true;
}

bool ProtocolMessage::parseRequest(const QVariant &request, QByteArray &frame)
{
    return sendFixedLengthRequest(
        getPayloadFromJson(RequestDocument(request)), frame,
        "ProtocolMessage::parseRequest() name=%1 received more payload bytes as expected: "
        "received=");
}

ProtocolMessage::ResponseStatus ProtocolMessage::parseResponse(const QByteArray &payload,
                                                               QVariant &response)
{
    const QJsonDocument document = saveResponseToJson(getResponseHeader(), payload);
    response = QVariant::fromValue(document);
    trackResponse();
    return document.isEmpty() ? ResponseEmpty : ResponseComplete;
}

ProtocolMessage::ResponseStatus ProtocolMessage::parsePublishedResponse(const QByteArray &payload,
                                                                        QVariant &published)
{
    QVariant response;
    const ResponseStatus status = parseResponse(payload, response);
    published =
        response.userType() == QMetaType::QJsonDocument
            ? QVariant(QString::fromUtf8(response.toJsonDocument().toJson(QJsonDocument::Compact)))
            : response;
    return status;
}

void ProtocolMessage::setGuiContext(const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
{
    m_guiContext = context;
}

Shared::GuiContexts::ReaderInterface::ConstPtr ProtocolMessage::getGuiContext() const
{
    return m_guiContext;
}

} // namespace Protocols
