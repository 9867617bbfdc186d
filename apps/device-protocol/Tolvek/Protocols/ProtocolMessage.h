#pragma once

#include <Shared/Communication/Protocols/ProtocolMessageInterface.h>
#include <Shared/GuiContexts/ReaderInterface.h>

#include <QJsonDocument>

namespace Protocols {

// Base of the messages of the test set: a JSON request becomes the request header followed by
// a payload of exactly the header's length; a received payload becomes a JSON document.
class ProtocolMessage : public Shared::Communication::Protocols::ProtocolMessageInterface
{
    Q_OBJECT

public:
    // The decoding outcomes as this protocol uses them.
    static constexpr ResponseStatus ResponseNone = ResponseStatus(0);
    static constexpr ResponseStatus ResponseIncomplete = ResponseStatus(1);
    static constexpr ResponseStatus ResponseComplete = ResponseStatus(2);
    static constexpr ResponseStatus ResponseEmpty = ResponseStatus(3);

    ProtocolMessage(
        const QString &name,
        const Shared::Communication::Protocols::ProtocolHeaderInterfacePtr &requestHeader,
        const Shared::Communication::Protocols::ProtocolHeaderInterfacePtr &responseHeader,
        const Shared::Communication::Connections::ConnectionPtr &connection);
    ~ProtocolMessage() override;

    bool parseRequest(const QVariant &request, QByteArray &frame) override;
    ResponseStatus parseResponse(const QByteArray &payload, QVariant &response) override;

    virtual void setGuiContext(const Shared::GuiContexts::ReaderInterface::ConstPtr &context);
    virtual Shared::GuiContexts::ReaderInterface::ConstPtr getGuiContext() const;

    // The request payload; empty when the message has none or the request is refused.
    virtual QByteArray getPayloadFromJson(const QJsonDocument &document) = 0;
    virtual QJsonDocument
    saveResponseToJson(const Shared::Communication::Protocols::ProtocolHeaderInterfacePtr &header,
                       const QByteArray &payload) = 0;

    // Decodes a reply payload into what the message's attribute publishes: the compact JSON text
    // of the document parseResponse makes, or its value as it is. For a message whose reply is
    // its payload's alone, a reply of the bytes of the last one is not decoded again: it is that
    // one's text with the stamp of now, as decoding it would give.
    ResponseStatus parsePublishedResponse(const QByteArray &payload, QVariant &published);

    // The longest reply payload the message can have; a reply that announces more is no reply
    // of this protocol. Ample for the fixed replies; a message with text or data says its own.
    virtual qint64 getMaximumResponsePayload() const;
    // What a reply payload of the length, led by the command status, is to this message.
    enum class ResponseLength {
        // Decoded: a refusal (any status but success) of any length, a reply of fixed length that
        // is as long as the message or longer (the bytes beyond are ignored), one of varying
        // length from the shortest to the longest.
        Accepted,
        // A success of fixed length shorter than the message: published as the empty document.
        Short,
        // No reply of this message (of varying length, outside its bounds).
        Foreign
    };
    ResponseLength responseLength(const qint64 &length, const quint8 &commandStatus) const;
    // A short reply: the warning "<Class>::saveResponseToJson() name=... received less payload
    // bytes than required: received=... required=...", the reply tracked and published as the
    // empty document; ResponseEmpty.
    ResponseStatus publishShortResponse(const QByteArray &payload, QVariant &published);

protected:
    // Whether the published reply is made of the payload's bytes alone and the time of its
    // decoding (the polled status); false by default.
    virtual bool isReplyOfPayloadAlone() const;
    // The one length of a successful reply payload; -1 when it varies.
    virtual qint64 getResponsePayloadLength() const;
    // The shortest reply payload of varying length: the status byte.
    virtual qint64 getMinimumResponsePayload() const;

    // The JSON document a request value holds, or an empty document.
    static QJsonDocument RequestDocument(const QVariant &request);
    // Sends the payload behind the request header when it has the header's length; otherwise
    // the warning "<lengthWarning><received> expected=<length>", "%1" in it standing for the
    // message's name, and false. The frame holds at least the header bytes.
    bool sendFixedLengthRequest(const QByteArray &payload, QByteArray &frame,
                                const char *lengthWarning);
    // For messages whose payload length varies: the request header takes the payload's length.
    // An empty payload is refused with the warning.
    bool sendVariableLengthRequest(const QByteArray &payload, QByteArray &frame,
                                   const char *emptyWarning);
    // One frame per payload of the header's length, all in one write; false when none is.
    bool sendBatchRequest(const QList<QByteArray> &payloads, QByteArray &frame);

private:
    Shared::GuiContexts::ReaderInterface::ConstPtr m_guiContext;
    // The bytes of the request header as last sent, with the header and the payload length
    // they were made of: a repeated request shares them.
    QByteArray m_headerBytes;
    Shared::Communication::Protocols::ProtocolHeaderInterfacePtr m_headerBytesOf;
    quint32 m_headerBytesLength = 0;
    // The last reply of a message whose reply is its payload's alone: its bytes and announced
    // length, how it decoded and its published text around the stamp's digits. Used by the one
    // thread that decodes the message's replies.
    struct LastReply
    {
        bool known = false;
        QByteArray payload;
        quint32 announced = 0;
        ResponseStatus status = ResponseNone;
        QString beforeStamp;
        QString afterStamp;
    };
    void keepReply(const QByteArray &payload, const quint32 &announced,
                   const ResponseStatus &status, const QString &text);
    LastReply m_lastReply;
};

} // namespace Protocols
