/*
 * Turns JSON requests into frames of header and payload, and reply payloads into the values that
 * are published. A request runs from parseRequest through one of the send helpers, which builds
 * the frame, marks the request as outstanding and hands the bytes on by emitting
 * messageRequestReceived. A reply runs through parsePublishedResponse, which either reuses the
 * text kept from the last reply or has parseResponse decode it through the subclass. The kept
 * header bytes and the kept reply are plain members without a lock here.
 */
#include "Protocols/ProtocolMessage.h"

#include "DeviceApi/utils/MessageCoding.h"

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

// A message of fixed length 5 accepts a success of 5 or 9 bytes and calls one of 3 Short; Foreign
// does not occur for it. With a varying length, a minimum of 6 and the default maximum, one byte
// is accepted as a refusal but is Foreign as a success, and 3 bytes are Foreign whatever the
// status.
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
    // The meta object is that of the subclass, so the warning names the concrete message; the
    // section drops the namespace, "Protocols::Foo" becoming "Foo".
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

// Without a request header the frame stays untouched. With a payload of the wrong length it holds
// the header bytes alone, and nothing is tracked or emitted.
bool ProtocolMessage::sendFixedLengthRequest(const QByteArray &payload, QByteArray &frame,
                                             const char *lengthWarning)
{
    const auto header = getRequestHeader();
    if (!header)
        return false;
    const quint32 length = header->getPayloadSize();
    // The same header object can take another payload length, as sendVariableLengthRequest shows,
    // so the pointer alone does not prove that the kept bytes still fit.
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
    // Appending detaches the frame from the shared bytes, so m_headerBytes keeps the header alone
    // for the next request.
    frame.append(payload);
    // Tracked before the emission: the receiver may refuse the request or fail to send it inside
    // the signal and release the mark there. Tracked afterwards, such a request would stay
    // outstanding for good.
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

// One header serves the whole batch because payloads of another length are skipped: a header
// length of 4 and payloads of 4, 3 and 4 bytes give two frames. The batch is tracked and emitted
// once, as one request.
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

// A refused request comes back from getPayloadFromJson as an empty payload, which then fails the
// length check unless the header's length is 0.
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
    const auto header = getResponseHeader();
    const quint32 announced = header ? header->getPayloadSize() : 0;
    // The one place that knows a status answer is the same as the last: the same bytes.
    if (m_lastReply.known && m_lastReply.announced == announced && m_lastReply.payload == payload) {
        // parseResponse, which otherwise tracks the reply, is bypassed here, so the request has to
        // be released on this path too.
        trackResponse();
        published = m_lastReply.beforeStamp + DeviceApi::utils::StampNow() + m_lastReply.afterStamp;
        return m_lastReply.status;
    }
    QVariant response;
    const ResponseStatus status = parseResponse(payload, response);
    // A subclass may answer with something other than a JSON document; that value is published as
    // it is and not kept for reuse.
    if (response.userType() != QMetaType::QJsonDocument) {
        published = response;
        return status;
    }
    const QString text =
        QString::fromUtf8(response.toJsonDocument().toJson(QJsonDocument::Compact));
    published = text;
    if (isReplyOfPayloadAlone())
        keepReply(payload, announced, status, text);
    return status;
}

// Cuts the text around the stamp's value: the first part ends with the opening quote, the second
// begins with the closing one, so a new stamp fits between them. The search relies on compact
// JSON, with no space after the colon. If the stamp is absent, unterminated or found twice, known
// becomes false and the next reply is decoded in full.
void ProtocolMessage::keepReply(const QByteArray &payload, const quint32 &announced,
                                const ResponseStatus &status, const QString &text)
{
    // The stamp is the only member of its name, at the top level.
    const QString member =
        QLatin1Char('"') + DeviceApi::utils::StampKey() + QStringLiteral("\":\"");
    const int at = text.indexOf(member);
    const int begin = at + member.size();
    const int end = at < 0 ? -1 : text.indexOf(QLatin1Char('"'), begin);
    m_lastReply.known = at >= 0 && end >= begin && text.indexOf(member, end) < 0;
    if (!m_lastReply.known)
        return;
    m_lastReply.payload = payload;
    m_lastReply.announced = announced;
    m_lastReply.status = status;
    m_lastReply.beforeStamp = text.left(begin);
    m_lastReply.afterStamp = text.mid(end);
}

bool ProtocolMessage::isReplyOfPayloadAlone() const
{
    return false;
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
