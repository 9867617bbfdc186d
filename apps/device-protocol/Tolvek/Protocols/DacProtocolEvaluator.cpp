#include "Protocols/DacProtocolEvaluator.h"

#include "DeviceApi/HeaderDecoder.h"
#include "DeviceApi/ProtocolHeader.h"
#include "Protocols/ProtocolMessage.h"
#include "Protocols/utils/ProtocolTimings.h"

#include <CommonDRELM/Protocols/ProtocolMessageResponse.h>

#include <Shared/Logging/Log.h>

#include <Bramlet/AppConfig/Interfaces/AttributesManipulationInterface.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>


#include <QJsonDocument>

namespace Protocols {

namespace {

namespace EvaluatorProtocols = Shared::Communication::Protocols;

} // namespace

DacProtocolEvaluator::DacProtocolEvaluator(const MessageResolver &resolver,
                                           const ReplyMatcher &matcher, const ReplySettler &settler,
                                           QObject *parent)
    : QThread(parent), m_resolver(resolver), m_matcher(matcher), m_settler(settler)
{
    CommonDRELM::Protocols::ProtocolMessageResponse::MetaTypeId();
    m_inThread.moveToThread(this);
}

DacProtocolEvaluator::~DacProtocolEvaluator()
{
    stop();
}

bool DacProtocolEvaluator::setProtocolContext(const QString &path)
{
    if (path.isEmpty()) {
        MODULE_LOG().warning() << "DacProtocolEvaluator::setProtocolContext() the provided path is "
                                  "empty, which is not valid";
        return false;
    }
    const QMutexLocker locker(&m_mutex);
    if (m_context != path) {
        m_context = path;
        if (!m_queue.isEmpty())
            postDrain();
    }
    return true;
}

bool DacProtocolEvaluator::appendData(const QByteArray &data)
{
    if (data.isEmpty() || m_failed.load())
        return false;
    bool ownThread = false;
    {
        const QMutexLocker locker(&m_mutex);
        if (m_queuedBytes + m_bufferedBytes.load() + data.size() >
            utils::MaximumReceiveBufferBytes()) {
            m_queue.clear();
            m_queuedBytes = 0;
        } else {
            m_queue.append(data);
            m_queuedBytes += data.size();
            if (QThread::currentThread() != this) {
                if (!isRunning())
                    start(QThread::InheritPriority);
                postDrain();
                return true;
            }
            ownThread = true;
        }
    }
    if (ownThread) {
        drain();
        return true;
    }
    fail(QStringLiteral("more than %1 received bytes wait for decoding")
             .arg(utils::MaximumReceiveBufferBytes()));
    return false;
}

void DacProtocolEvaluator::clearData()
{
    const QMutexLocker locker(&m_mutex);
    m_resetRequested.store(true);
    m_queue.clear();
    m_queuedBytes = 0;
    m_failed.store(false);
    postDrain();
}

void DacProtocolEvaluator::startLoop(const std::function<void()> &atEnd)
{
    const QMutexLocker locker(&m_mutex);
    m_atEnd = atEnd;
    if (isRunning())
        return;
    start(QThread::InheritPriority);
}

bool DacProtocolEvaluator::unlessEnding(const std::function<void()> &work)
{
    const QMutexLocker locker(&m_mutex);
    if (isInterruptionRequested() || !isRunning())
        return false;
    work();
    return true;
}

void DacProtocolEvaluator::stop()
{
    {
        const QMutexLocker locker(&m_mutex);
        requestInterruption();
    }
    quit();
    wait();
}

void DacProtocolEvaluator::postDrain()
{
    if (m_drainPosted)
        return;
    m_drainPosted = true;
    QMetaObject::invokeMethod(
        &m_inThread, [this] { drain(); }, Qt::QueuedConnection);
}

bool DacProtocolEvaluator::holdsPartialFrame() const
{
    return m_bufferedBytes.load() > 0;
}

void DacProtocolEvaluator::fail(const QString &reason)
{
    if (m_failed.exchange(true))
        return;
    MODULE_LOG().warning() << "DacProtocolEvaluator::fail() the peer is disconnected: " << reason;
    Q_EMIT receiveFailed(reason);
}

void DacProtocolEvaluator::failOutOfStep(const QString &reason)
{
    if (m_failed.exchange(true))
        return;
    MODULE_LOG().warning() << "DacProtocolEvaluator::failOutOfStep() " << reason;
    Q_EMIT outOfStep(reason);
}

void DacProtocolEvaluator::run()
{
    if (!isInterruptionRequested())
        exec();
    std::function<void()> atEnd;
    {
        const QMutexLocker locker(&m_mutex);
        atEnd.swap(m_atEnd);
    }
    if (atEnd)
        atEnd();
}

void DacProtocolEvaluator::drain()
{
    // A reception handed over while a frame is published is taken by the pass running.
    if (m_draining)
        return;
    m_draining = true;
    while (!isInterruptionRequested()) {
        QString context;
        QList<QByteArray> taken;
        {
            const QMutexLocker locker(&m_mutex);
            m_drainPosted = false;
            if (m_resetRequested.load()) {
                m_buffer.clear();
                m_offset = 0;
                m_resetRequested.store(false);
            }
            m_bufferedBytes.store(m_buffer.size() - m_offset);
            if (m_context.isEmpty() || m_queue.isEmpty())
                break;
            context = m_context;
            taken.swap(m_queue);
            m_queuedBytes = 0;
        }
        if (m_failed.load()) {
            m_buffer.clear();
            m_offset = 0;
            continue;
        }
        // Decoded bytes are dropped before the buffer grows.
        if (m_offset > 0) {
            m_buffer.remove(0, m_offset);
            m_offset = 0;
        }
        for (const QByteArray &reception : taken)
            m_buffer.append(reception);
        m_bufferedBytes.store(m_buffer.size());
        while (!isInterruptionRequested() && decodeFrame(m_buffer, m_offset, context)) {
        }
        if (m_offset >= m_buffer.size()) {
            m_buffer.clear();
            m_offset = 0;
        }
    }
    m_draining = false;
}

bool DacProtocolEvaluator::decodeFrame(const QByteArray &buffer, int &offset,
                                       const QString &context)
{
    constexpr int headerLength = DeviceApi::ProtocolHeader::HeaderLength;
    if (m_failed.load() || m_resetRequested.load() || buffer.size() - offset < headerLength)
        return false;
    const QByteArray headerBytes = buffer.mid(offset, headerLength);
    // The decoder takes what it decodes from its input.
    QByteArray decoderInput = headerBytes;
    DeviceApi::HeaderDecoder headerDecoder(EvaluatorProtocols::ProtocolDirection::Response);
    if (headerDecoder.appendHeader(decoderInput) !=
        EvaluatorProtocols::ProtocolDecoderState::Complete) {
        // Without a valid length no later frame can be found in the stream.
        fail(QStringLiteral("undecodable frame header 0x") +
             QString::fromLatin1(headerBytes.toHex()));
        return false;
    }
    const auto header = headerDecoder.getHeader();
    const qint64 length = header->getPayloadSize();
    const quint8 code = header->getFunctionCode();
    const auto message = m_resolver ? m_resolver(header) : nullptr;
    const auto frameText = [&] {
        return QStringLiteral("frame of function code=%1 (length=%2, header 0x%3)")
            .arg(int(code))
            .arg(length)
            .arg(QString::fromLatin1(headerBytes.toHex()));
    };
    // A reply longer than its message can be is no reply of this protocol; it is refused before
    // its payload is collected.
    auto *const protocolMessage = dynamic_cast<ProtocolMessage *>(message.get());
    if (protocolMessage && length > protocolMessage->getMaximumResponsePayload()) {
        fail(QStringLiteral("reply of name=%1 announces bytes=%2, more than it can be=%3")
                 .arg(message->getId())
                 .arg(length)
                 .arg(protocolMessage->getMaximumResponsePayload()));
        return false;
    }
    if (buffer.size() - offset - headerLength < length)
        return false;
    const QByteArray payload = buffer.mid(offset + headerLength, int(length));
    offset += headerLength + int(length);
    m_bufferedBytes.store(buffer.size() - offset);
    // A frame of no installed message answers nothing and changes nothing; the stream goes on
    // behind it, so the frames after it are still found.
    if (!message) {
        MODULE_LOG().warning() << "DacProtocolEvaluator::run() message function code=" << int(code)
                               << " not found (length=" << length << ")"
                               << ", full header data='0x"
                               << QString::fromLatin1(headerBytes.toHex()) << "'";
        return true;
    }
    message->setResponseHeader(header);

    // Matched before it is decoded: a frame that answers no request (one of a request that
    // timed out, or one nobody asked for) changes no message and is published nowhere.
    if (m_resetRequested.load())
        return false;
    const quint64 request = m_matcher ? m_matcher(code) : 0;
    if (request == ReplyForOthers)
        return true;
    if (request == 0) {
        failOutOfStep(frameText() + QStringLiteral(" of name=") + message->getId() +
                      QStringLiteral(" answers no request"));
        return false;
    }
    const quint8 commandStatus = payload.isEmpty() ? 0 : quint8(payload.at(0));
    const auto replyLength = protocolMessage
                                 ? protocolMessage->responseLength(length, commandStatus)
                                 : ProtocolMessage::ResponseLength::Accepted;
    if (replyLength == ProtocolMessage::ResponseLength::Foreign) {
        failOutOfStep(frameText() + QStringLiteral(" of name=") + message->getId() +
                      QStringLiteral(" has not the length of its reply"));
        return false;
    }
    publish(message, protocolMessage, code, request, payload, context,
            replyLength == ProtocolMessage::ResponseLength::Short);
    return true;
}

void DacProtocolEvaluator::publish(const EvaluatorProtocols::ProtocolMessageInterfacePtr &message,
                                   ProtocolMessage *protocolMessage, const quint8 &functionCode,
                                   const quint64 &request, const QByteArray &payload,
                                   const QString &context, const bool &shortReply)
{
    CommonDRELM::Protocols::ProtocolMessageResponse value;
    ResponseStatus status;
    if (shortReply) {
        status = protocolMessage->publishShortResponse(payload, value.response);
    } else if (protocolMessage) {
        status = protocolMessage->parsePublishedResponse(payload, value.response);
    } else {
        QVariant response;
        status = message->parseResponse(payload, response);
        value.response = response.userType() == QMetaType::QJsonDocument
                             ? QVariant(QString::fromUtf8(
                                   response.toJsonDocument().toJson(QJsonDocument::Compact)))
                             : response;
    }
    if (const auto appConfig = getAppConfig()) {
        const QString path = appConfig->getPathFromPathElements(
            {context, QStringLiteral("protocol"), message->getId()});
        appConfig->getAttributesManipulationInterface()->writeAttributeValue(
            path, QVariant::fromValue(value), Bramlet::Notification::PostUpdate);
    }
    if (m_settler && m_settler(request, status))
        return;
    Q_EMIT protocolResponseStatusChanged(status, functionCode, request);
}

} // namespace Protocols
