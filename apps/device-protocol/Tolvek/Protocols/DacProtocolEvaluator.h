#pragma once

#include <Shared/Communication/Protocols/ProtocolHeaderInterface.h>
#include <Shared/Communication/Protocols/ProtocolMessageInterface.h>

#include <Utilities/FrameworkVisitor.h>

#include <QMutex>
#include <QThread>

#include <atomic>
#include <functional>

namespace Protocols {

class ProtocolMessage;

// The receive thread of one installed protocol: joins the receptions of the connection into
// one byte stream, cuts it into frames, lets the installed message of each frame's function code
// decode its payload and publishes the result in <context>/protocol/<message name>. A frame of no
// installed message is logged and skipped. Any other frame is decoded only when it answers a
// request (the matcher); one that answers none, or not with a length of its message, puts the
// conversation out of step. The thread runs an event loop, so that the connection's
// socket can live in it and its receptions be decoded where they are read.
class DacProtocolEvaluator : public QThread, public Utilities::FrameworkVisitor
{
    Q_OBJECT

public:
    using ResponseStatus =
        Shared::Communication::Protocols::ProtocolMessageInterface::ResponseStatus;
    using MessageResolver =
        std::function<Shared::Communication::Protocols::ProtocolMessageInterfacePtr(
            const Shared::Communication::Protocols::ProtocolHeaderInterfacePtr &)>;

    // The request a reply frame of the function code answers, by a number other than 0; 0 when
    // it answers none; ReplyForOthers when it is not this thread's to decode (another reader of
    // the connection takes it, or the matcher sets it aside); UnaskedReply for one the test set
    // sends on its own, published as its message's answer to no request.
    using ReplyMatcher = std::function<quint64(const quint8 &)>;
    static constexpr quint64 ReplyForOthers = ~quint64(0);
    static constexpr quint64 UnaskedReply = ~quint64(1);
    // Told, before the next frame is matched, how the matched frame of the request decoded; true
    // when that settled the request and nobody waits for protocolResponseStatusChanged.
    using ReplySettler = std::function<bool(const quint64 &, const ResponseStatus &)>;

    DacProtocolEvaluator(const MessageResolver &resolver, const ReplyMatcher &matcher,
                         const ReplySettler &settler = ReplySettler(), QObject *parent = nullptr);
    ~DacProtocolEvaluator() override;

    // False, with a warning, for an empty path.
    bool setProtocolContext(const QString &path);
    // Starts the thread; the function runs in it once its loop has ended, before it finishes.
    void startLoop(const std::function<void()> &atEnd = std::function<void()>());
    // Runs the work unless the thread has been told to end (then false): what it hands to the
    // thread is handed back by the function given to startLoop.
    bool unlessEnding(const std::function<void()> &work);
    // Queues one reception and starts the thread; in the thread itself it is decoded at once.
    // False for an empty reception, and for every
    // reception from the one that would take the waiting bytes past
    // utils::MaximumReceiveBufferBytes() until clearData: receiveFailed is emitted once then.
    bool appendData(const QByteArray &data);
    // Drops everything received so far (the connection was closed).
    void clearData();
    // Ends the thread and waits for it.
    void stop();
    // Whether the start of a frame waits for the rest of it.
    bool holdsPartialFrame() const;

Q_SIGNALS:
    // One decoded frame of the function code, answering the request of the matcher's number: 1
    // when the reply goes on in later frames, 2 when it is complete, 3 when it decoded into
    // nothing. Not emitted for a frame the settler settled.
    void protocolResponseStatusChanged(
        Shared::Communication::Protocols::ProtocolMessageInterface::ResponseStatus responseStatus,
        quint8 functionCode, quint64 request);
    // The peer's bytes cannot be decoded any more, or there are too many of them; nothing more is
    // decoded until clearData.
    void receiveFailed(const QString &reason);
    // A frame answers no request, or not with a length of its message: the conversation is out
    // of step. Nothing more is decoded until clearData.
    void outOfStep(const QString &reason);

protected:
    void run() override;

private:
    // In the thread: decodes what is queued until nothing is.
    void drain();
    // Has the thread drain its queue unless it was asked already (mutex held).
    void postDrain();
    // Takes the next complete frame at the offset and publishes it; false when the buffer holds
    // no complete frame (or the stream failed).
    bool decodeFrame(const QByteArray &buffer, int &offset, const QString &context);
    // The message is the protocol message when it is one (null otherwise); a short reply is
    // published as the empty document.
    void publish(const Shared::Communication::Protocols::ProtocolMessageInterfacePtr &message,
                 ProtocolMessage *protocolMessage, const quint8 &functionCode,
                 const quint64 &request, const QByteArray &payload, const QString &context,
                 const bool &shortReply);
    void fail(const QString &reason);
    void failOutOfStep(const QString &reason);

    MessageResolver m_resolver;
    ReplyMatcher m_matcher;
    ReplySettler m_settler;
    QMutex m_mutex;
    // Lives in the thread: what other threads hand over is posted to it.
    QObject m_inThread;
    std::function<void()> m_atEnd;
    bool m_drainPosted = false;
    bool m_draining = false;
    QList<QByteArray> m_queue;
    qint64 m_queuedBytes = 0;
    // Tested between frames as well: bytes of a closed connection are never matched against the
    // requests of the next.
    std::atomic_bool m_resetRequested{false};
    QString m_context;
    // The thread's own: the bytes received and the offset of the first not decoded.
    QByteArray m_buffer;
    int m_offset = 0;
    // Bytes the thread holds but has not decoded yet.
    std::atomic<qint64> m_bufferedBytes{0};
    std::atomic_bool m_failed{false};
};

} // namespace Protocols
