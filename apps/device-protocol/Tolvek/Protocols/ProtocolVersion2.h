#pragma once

#include "DeviceApi/MessageCatalogue.h"
#include "Protocols/DacProtocolEvaluator.h"
#include "Protocols/utils/ProtocolMessagePolicy.h"

#include <CommonDRELM/ConnectionStatus.h>
#include <CommonDRELM/Protocols/Protocol.h>

#include <Bramlet/AppConfig/Interfaces/AttributeInterface.h>

#include <Utilities/FrameworkVisitor.h>

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QVector>

#include <functional>
#include <map>
#include <memory>

class QTimer;

namespace Utilities {
class NotificationWrapper;
}

namespace Protocols {

// The conversation with one test set over one connection, for protocol version 2 and, with more
// messages, the versions above it. Each message is the attribute
// <connection path>/protocol/<message name>: a request written there is sent, its reply (or a
// failure document {"status": "request_failed", "error": ...}) becomes the attribute's value.
//
// One request is in flight at a time; the others wait in the queue, in the order they were made,
// with three exceptions:
// - A stop (start_stop_measurement of type stop) and the high voltage off (custom_dac_command
//   switch_hv_off) go next on the wire, ahead of every waiting request (behind the priority
//   requests before them; the high voltage off ahead of a waiting stop), and are taken even
//   while a get_data transfer runs.
// - A polled read (get_status, get_error, get_environment_condition), or a priority request,
//   identical to one that waits (not yet sent) is not queued again: the reply of the waiting
//   one, asked for after both were written and written to the same attribute, answers both
//   writers. So a poll has one request in flight and one waiting at most.
// - The queue holds at most MaximumQueuedRequests requests; a further one (but a priority one)
//   is refused with the error "queue_full".
//
// A reply frame is taken only as the answer of the request in flight (same function code, a
// length of its message). Any other frame (a reply nobody asked for, of the wrong length, or a
// get_data packet after its transfer), and a request whose reply does not come within the
// connection's reply time-out (<connection path>/reply_timeout, for get_data
// <connection path>/data_reply_timeout, in ms), put the link out of step: no later answer could
// be told from another request's. The connection closes with the reason ClosedOutOfStep (and is
// opened again by the device control); a request that timed out fails with "timeout", every
// other one in the queue with "connection_closed": nothing waiting is sent over the next
// connection. A time-out that finds half a frame received closes with ClosedByProtocol instead:
// the stream cannot be read. Two more rules keep a reply too many from passing as an answer for
// long: a reply in doubt (one of a run of requests of its code, sent back to back, that came in
// less than half the median of the code's last four replies, as a reply still owed for the request
// before it would) is followed by a version request of the protocol's own before the next request
// of the code, so that a reply still owed arrives while another code is in flight; and a reply of
// another code during a get_data transfer is set aside, so that the shot is taken whole, and puts
// the link out of step when the transfer ends. After a close, requests wait unsent until the
// identification of the reopened connection has its version (releaseHeldRequests): the version
// request goes first.
//
// When this object closes the link (out of step, or a stream it cannot read) while a measurement
// it started may run, it sends the high voltage off and the stop just before the close, their
// answers ignored, and again as the first frames of the connection opened next, ahead of the
// identification.
class ProtocolVersion2 : public CommonDRELM::Protocols::Protocol,
                         public Utilities::FrameworkVisitor,
                         public std::enable_shared_from_this<ProtocolVersion2>
{
    Q_OBJECT

public:
    // The error words of failure documents this class writes itself.
    static const QString TimeoutError;
    static const QString SendFailedError;
    static const QString QueueFullError;
    // The requests the queue holds at most, the one in flight included.
    static constexpr int MaximumQueuedRequests = 64;
    // The connection's settings below its path, in milliseconds.
    static const QString ReplyTimeoutSetting;
    static const QString DataReplyTimeoutSetting;

    ProtocolVersion2(const Shared::Communication::Protocols::ProtocolVersion &version,
                     const QStringList &furtherNames);
    ~ProtocolVersion2() override;

    using CommonDRELM::Protocols::Protocol::installProtocol;
    bool
    installProtocol(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                    const Shared::Communication::Connections::ConnectionPtr &connection) override;
    bool requestDeviceIdentification() override;

    // Requests sent after the connection was closed wait until this is called: on a connection
    // opened again the version request of the identification goes first.
    void releaseHeldRequests();
    // The test set may send this many replies of the function code on its own within the next
    // milliseconds: each that comes while no request of the code waits for its reply is published
    // as its message's answer to no request instead of putting the link out of step. A close
    // withdraws them.
    void allowUnaskedReplies(const quint8 &functionCode, const int &count, const int &milliseconds);
    // How long ago the test set last answered a request of this object on the connection as it
    // is now (ms); -1 when it has not since the connection was opened.
    qint64 millisecondsSinceAnswer();

    // The first six characters of every serial number this module makes up.
    static QString MadeUpSerialPrefix();

protected:
    // Makes the message of the code with another class, for this object's connection only: test
    // sets of older versions on other connections keep the class registered for the code.
    template<typename MessageClass>
    void replaceMessageClass(const quint8 &code, const QString &name, const quint32 &requestLength,
                             const quint32 &responseLength)
    {
        m_replacementCreators[code] = [=](const auto &connection) {
            using Direction = Shared::Communication::Protocols::ProtocolDirection;
            namespace Catalogue = DeviceApi::MessageCatalogue;
            return Shared::Communication::Protocols::ProtocolMessageInterfacePtr(
                std::make_shared<MessageClass>(
                    name, Catalogue::HeaderCreator(Direction::Request, code, requestLength)(),
                    Catalogue::HeaderCreator(Direction::Response, code, responseLength)(),
                    connection));
        };
    }

private Q_SLOTS:
    void onRequestReceived(const QString &messageName, const QByteArray &frame);
    void onResponseReceived(const QByteArray &data);
    void onMessageRequestFailed(const QString &attribute, const QString &error);
    void onSerialNumberReceived(const QString &jsonDocument);
    void onConnectionClosed();
    void onProtocolResponseStatusChanged(
        Shared::Communication::Protocols::ProtocolMessageInterface::ResponseStatus responseStatus,
        quint8 functionCode, quint64 request);
    void onReplyTimeout();
    void onReceiveFailed(const QString &reason);
    // A reply answered no request: the connection closes, to be opened again.
    void onOutOfStep(const QString &reason);
    // Closes the connection for the reason; a measurement that may run is told to stop first.
    void closeLink(const CommonDRELM::ConnectionDisconnectReasons &reason);

private:
    // One entry of the request queue: the frames one request made and how many reply frames
    // finish it.
    struct QueuedRequest
    {
        quint64 id = 0;
        QString messageName;
        QByteArray frames;
        quint8 functionCode = 0;
        int expectedReplies = 1;
        // Reply frames taken by the receive thread and not yet reported back.
        int decoding = 0;
        bool sent = false;
        // The reply frames it gets in all, and those decoded as complete so far: frames beyond
        // them answer nothing.
        int replies = 1;
        int settled = 0;
        // A stop or the high voltage off.
        bool priority = false;
        // When its time-out began (the protocol's clock, ms): its send, or its last reply frame.
        qint64 timedFrom = 0;
        // A version request of the protocol's own, between requests of one code.
        bool probe = false;
        // Sent right behind a request of its code, with no quiet moment in between: a reply
        // still owed for that one could be taken for its own.
        bool inRun = false;
    };

    // The parts of installProtocol, in its order: the messages this class replaces, the receive
    // thread, the reply time-out settings, each message's attribute and the connection's signals
    // and socket.
    void installReplacements(const Shared::Communication::Connections::ConnectionPtr &connection);
    void makeEvaluator();
    void installSettings();
    void installMessage(
        const Shared::Communication::Protocols::ProtocolMessageInterfacePtr &message,
        const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
        const std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface> &appConfig);
    void attachConnection(const Shared::Communication::Connections::ConnectionPtr &connection);

    QString messagePath(const QString &messageName) const;
    // The message installed for the code: this object's own class where it replaced one.
    Shared::Communication::Protocols::ProtocolMessageInterfacePtr
    installedMessage(const quint8 &code) const;
    // Whether the request is answered by one that waits already (queue lock held).
    bool joinsWaitingRequest(const QueuedRequest &request) const;
    // Queues the request in its place (queue lock held).
    void enqueue(const QueuedRequest &request);
    // The message is no longer pending unless another of its requests waits (queue lock held).
    void releasePending(const QString &messageName);
    // The version request sent ahead of the head when a reply of the head's code is in doubt
    // (queue lock held).
    void probeBeforeHead();
    // Whether the first reply frame of the head, matched now, is in doubt; keeps its time
    // otherwise (queue lock held).
    bool replyInDoubt(const QueuedRequest &head, const qint64 &now);
    // The high voltage off and the stop as frames, for a measurement that may run.
    QByteArray stopFrames() const;
    // Sends the stop frames and lets their replies come while nothing waits for them; false when
    // they could not be sent (queue lock held).
    bool sendStopFrames();
    // Whether the link has been quiet up to the time longer than any reply took (queue lock held).
    bool quietSince(const qint64 &now) const;
    // The head is out of the queue: a transfer during which a reply of another code came puts the
    // link out of step now (queue lock held; the close is made on this object's thread).
    void headFinished(const QueuedRequest &head);
    // Sends the head of the queue unless it is in flight; a head that cannot be sent is dropped
    // and the next is tried. Called with the queue lock held, on any thread; returns the failure
    // documents to write (message name, error) once the lock is released.
    QList<QPair<QString, QString>> sendNextRequest();
    // Writes the failure documents on this object's thread, after the write that made them.
    void writeFailuresLater(const QList<QPair<QString, QString>> &failures);
    // Sees that the reply timer fires no later than the time-out of the head, which was sent or
    // restarted (queue lock held). Off the timer's thread it wakes that thread only when the
    // timer runs for a later time or not at all: a timer that fires early starts again for the
    // rest, so a poll sent on another thread wakes nobody.
    void timeHead();
    // On the timer's thread (queue lock held): the timer runs until the head's time-out, or
    // stops when nothing is in flight.
    void armReplyTimer();
    // On the timer's thread (queue lock held): the timer runs until the time (m_clock, ms).
    void startReplyTimer(const qint64 &due);
    // Called by the receive thread for every reply frame: the number of the request it answers,
    // 0 when it answers none, DacProtocolEvaluator::ReplyForOthers for a version reply that the
    // detector of a reopened connection waits for.
    quint64 matchReply(const quint8 &functionCode);
    // Called by the receive thread when a matched frame is decoded, before the next is matched.
    // The last reply of a request with nothing queued behind it takes the request out of the
    // queue there (true): nothing is left for this object's thread to send or time. The reply
    // timer then runs out on an empty queue, or starts again with the next request.
    bool settleReply(const quint64 &request, const DacProtocolEvaluator::ResponseStatus &status);
    // The setting attribute of one time-out, with the path it lives at for this installation.
    struct SettingAttribute
    {
        QString path;
        Bramlet::AppConfig::Interfaces::AttributeInterface::Ptr attribute;
    };
    // The time-out of the request's kind as its setting holds it now (queue lock held): each
    // send, timer start and time-out reads the one setting it needs, through the attribute found
    // before; the last value read while none is found.
    int replyTimeout(const QueuedRequest &request);
    // The same; false when the setting's attribute is gone or was never found.
    bool keptReplyTimeout(const QueuedRequest &request, int &milliseconds);
    // Creates the setting with the value unless the connection has it.
    void createSetting(const QString &name, const int &value);
    // Looks up again the setting attributes that are gone, cannot be read or were never found.
    // Never under the queue lock, which a request takes inside its attribute's write: a look-up
    // takes the repository's lock.
    void findSettings();
    // Takes the setting's value into the time-out through the attribute found before; false,
    // and the time-out left, when there is none or it cannot be read.
    bool readSetting(const QString &name, SettingAttribute &setting, int &milliseconds);
    void writeFailure(const QString &messageName, const QString &error);
    static QString NextMadeUpSerial();

    using MessageCreator =
        std::function<Shared::Communication::Protocols::ProtocolMessageInterfacePtr(
            const Shared::Communication::Connections::ConnectionPtr &)>;
    std::map<quint8, MessageCreator> m_replacementCreators;
    // Made at the installation, read by the receive thread afterwards.
    std::map<quint8, Shared::Communication::Protocols::ProtocolMessageInterfacePtr> m_replacements;
    std::shared_ptr<Utilities::NotificationWrapper> m_identificationWatcher;
    utils::ProtocolMessagePolicyPtr m_policy;
    // A child, deleted with this object at once on whichever thread releases it: a deferred
    // delete would go to the thread that installed the protocol, which may have ended by then.
    DacProtocolEvaluator *m_evaluator = nullptr;
    QMutex m_queueLock;
    QList<QueuedRequest> m_queue;
    quint64 m_lastRequestId = 0;
    // Under the queue lock: when the running reply timer fires (m_clock, ms; -1 when it does
    // not run), and whether its thread was asked to start it.
    QElapsedTimer m_clock;
    qint64 m_timerDue = -1;
    bool m_armPosted = false;
    // The time-outs and their settings, under the queue lock.
    int m_replyTimeout;
    int m_dataReplyTimeout;
    SettingAttribute m_replyTimeoutSetting;
    SettingAttribute m_dataReplyTimeoutSetting;
    // Not a child: the protocol goes in whichever thread releases its last copy (the
    // repository's, when its attribute goes), while a running timer can only be stopped in its
    // own thread. Deleted there when it runs, at once otherwise.
    std::unique_ptr<QTimer, void (*)(QTimer *)> m_replyTimer;
    // Under the queue lock: the code of the last request sent, the code of a reply in doubt (-1:
    // none), the times the last replies of each code took (ms, the latest last) and when the test
    // set last answered (m_clock, ms; -1: not on this connection).
    quint8 m_lastSentCode = 0;
    int m_doubtedCode = -1;
    QHash<quint8, QVector<qint64>> m_replyTimes;
    qint64 m_lastAnswerAt = -1;
    // Under the queue lock: a measurement was started and no stop sent since; the stop frames go
    // first on the connection opened next.
    bool m_measurementMayRun = false;
    bool m_stopOnNextLink = false;
    // Under the queue lock: since when nothing is in flight or waits (-1 while something is), and
    // the longest any reply but a transfer's took on this object (m_clock, ms). A send after a
    // quiet moment longer than that begins a new run of its code.
    qint64 m_idleSince = -1;
    qint64 m_longestReply = 0;
    // Under the queue lock: requests wait unsent from a close until releaseHeldRequests.
    bool m_held = false;
    // Under the queue lock: replies the test set may send on its own by code, and until when
    // (m_clock, ms).
    struct UnaskedReplies
    {
        int count = 0;
        qint64 until = 0;
    };
    QHash<quint8, UnaskedReplies> m_unasked;
    // Under the queue lock: why the link is out of step once the transfer in flight ends (a reply
    // of another code came during it); empty when it is in step.
    QString m_outOfStepAfterTransfer;
    Shared::Communication::Connections::ConnectionPtr m_connection;
};

} // namespace Protocols
