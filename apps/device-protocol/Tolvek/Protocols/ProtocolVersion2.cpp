/*
 * Runs the conversation with the test set over one connection: requests are queued, sent one at a
 * time, and the next goes out once the one before has its replies. Requests arrive on the writer's
 * thread through onRequestReceived; received bytes go to the evaluator, whose thread asks
 * matchReply which request a frame answers and settleReply whether that finished it; remaining
 * completions and time-outs are handled on this object's thread. The queue and its timing state
 * are shared under m_queueLock. Failures are written as response documents to the message's
 * attribute, and a link out of step is closed.
 */
#include "Protocols/ProtocolVersion2.h"

#include "DeviceApi/MessageCatalogue.h"
#include "DeviceApi/MessageNames.h"
#include "DeviceApi/ProtocolHeader.h"
#include "Protocols/ProtocolMessage.h"
#include "Protocols/ProtocolMessageTracking.h"
#include "Protocols/ProtocolRequestStatus.h"
#include "Protocols/utils/ProtocolTimings.h"
#include "Protocols/utils/ResponseText.h"

#include <CommonDRELM/ConnectionStatus.h>
#include <CommonDRELM/Protocols/ProtocolMessageAttribute.h>
#include <CommonDRELM/Protocols/ProtocolMessageResponse.h>

#include <Shared/Communication/Protocols/ProtocolFactory.h>
#include <Shared/Logging/Log.h>

#include <Utilities/NotificationWrapper.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QJsonObject>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <limits>
#include <utility>

namespace Protocols {

namespace {

namespace Version2Names = DeviceApi::MessageNames;
namespace Version2Protocols = Shared::Communication::Protocols;

std::atomic<quint64> gMadeUpSerials{0};

// The replies of a code whose times tell its pace, and the pace below which no reply is in doubt:
// a test set that fast ends a run of requests before a reply could be owed for long, and the
// reply still owed then answers no request.
constexpr int cProtocolVersion2PacedReplies = 4;
constexpr qint64 cProtocolVersion2DoubtFloorMilliseconds = 10;
constexpr int cProtocolVersion2StopType = 0x00;

// The number of frames one request wrote: each header tells the length of its payload.
int ProtocolVersion2FrameCount(const QByteArray &frames)
{
    constexpr int headerLength = DeviceApi::ProtocolHeader::HeaderLength;
    int count = 0;
    qint64 position = 0;
    // Byte 0 of a frame is its function code and the next four are the payload length, big-endian.
    // Each pass jumps over one header and its payload, so two frames with payloads of 4 bytes
    // count as 2. The loop ends when no whole header is left to read.
    while (position + headerLength <= frames.size()) {
        position += headerLength + qFromBigEndian<quint32>(frames.constData() + position + 1);
        ++count;
    }
    // At least one reply is expected, even for bytes too short to hold a header.
    return qMax(count, 1);
}

// The byte behind a frame's header: what a request of the function code asks for.
int ProtocolVersion2FirstPayloadByte(const QByteArray &frames)
{
    constexpr int headerLength = DeviceApi::ProtocolHeader::HeaderLength;
    // A request without payload gives -1, which stays distinct from the byte 0x00 of a stop. The
    // cast to quint8 keeps bytes from 0x80 up from turning negative.
    return frames.size() > headerLength ? quint8(frames.at(headerLength)) : -1;
}

// A stop of the measurement or the high voltage off: ahead of every waiting request.
bool ProtocolVersion2IsPriority(const QByteArray &frames)
{
    constexpr int switchHighVoltageOff = 0x06;
    // Needs a non-empty frame, which onRequestReceived checks first. Of several frames in one
    // request, the first decides.
    const quint8 code = quint8(frames.at(0));
    const int command = ProtocolVersion2FirstPayloadByte(frames);
    return (code == DeviceApi::MessageCodes::StartStopMeasurement &&
            command == cProtocolVersion2StopType) ||
           (code == DeviceApi::MessageCodes::CustomDacCommand && command == switchHighVoltageOff);
}

// The reads that are polled and change nothing at the test set.
bool ProtocolVersion2IsPolledRead(const quint8 &code)
{
    return code == DeviceApi::MessageCodes::GetStatus ||
           code == DeviceApi::MessageCodes::GetError ||
           code == DeviceApi::MessageCodes::GetEnvironmentCondition;
}

// The deleter of the reply timer: a running timer goes in its own thread.
void ProtocolVersion2ReleaseTimer(QTimer *timer)
{
    QThread *const thread = timer->thread();
    QAbstractEventDispatcher *const dispatcher =
        thread == QThread::currentThread() || !timer->isActive()
            ? nullptr
            : QAbstractEventDispatcher::instance(thread);
    // With no dispatcher there is no event loop to hand the timer to, or none is needed because it
    // is this thread's own or idle, so it is deleted on the spot.
    if (!dispatcher) {
        delete timer;
        return;
    }
    // The dispatcher lives in the timer's thread, so a call queued to it deletes the timer there;
    // Qt does not allow a running timer to be stopped from another thread.
    QMetaObject::invokeMethod(
        dispatcher, [timer] { delete timer; }, Qt::QueuedConnection);
}

} // namespace

const QString ProtocolVersion2::TimeoutError = QStringLiteral("timeout");
const QString ProtocolVersion2::SendFailedError = QStringLiteral("send_failed");
const QString ProtocolVersion2::QueueFullError = QStringLiteral("queue_full");
const QString ProtocolVersion2::ReplyTimeoutSetting = QStringLiteral("reply_timeout");
const QString ProtocolVersion2::DataReplyTimeoutSetting = QStringLiteral("data_reply_timeout");

// The timer gets no parent: it belongs to the thread that constructs this object, and its deleter
// decides where it is destroyed. The policy is shared with the tracking of each message, so all of
// them see one set of pending requests.
ProtocolVersion2::ProtocolVersion2(const Version2Protocols::ProtocolVersion &version,
                                   const QStringList &furtherNames)
    : CommonDRELM::Protocols::Protocol(
          version, DeviceApi::MessageCatalogue::ProtocolMessageNames(2) + furtherNames)
    , m_policy(std::make_shared<utils::ProtocolMessagePolicy>())
    , m_replyTimeout(utils::ReplyTimeoutMilliseconds())
    , m_dataReplyTimeout(utils::DataReplyTimeoutMilliseconds())
    , m_replyTimer(new QTimer(), ProtocolVersion2ReleaseTimer)
{
    // Send times, timer due times and allowances are all milliseconds of this clock, so they can
    // be compared directly and do not jump with the system time.
    m_clock.start();
    m_replyTimer->setSingleShot(true);
    // Started for the rest of a time-out when it fires before it: it must not fire early.
    m_replyTimer->setTimerType(Qt::PreciseTimer);
    connect(m_replyTimer.get(), &QTimer::timeout, this, &ProtocolVersion2::onReplyTimeout);

    auto &builder = getProtocolMessageRequestBuilderRef();
    builder.registerMessage<QString>(QLatin1String(Version2Names::GetHardwareParameter),
                                     {QString()});
    builder.registerMessage<QString>(QLatin1String(Version2Names::StartStopMeasurement),
                                     {QStringLiteral("type")});
    builder.registerMessage<int, int, QString, QString, int>(
        QLatin1String(Version2Names::SetMeasurementParameter),
        {QStringLiteral("trigger_level"), QStringLiteral("attenuator_index"),
         QStringLiteral("target_voltage"), QStringLiteral("sample_time"),
         QStringLiteral("additional")});
    builder.registerMessage<QString>(QLatin1String(Version2Names::GetEnvironmentCondition),
                                     {QStringLiteral("type")});
    builder.registerMessage<int>(QLatin1String(Version2Names::SetTriggerPulseLength),
                                 {QStringLiteral("value")});
    builder.registerMessage<QString, QString>(QLatin1String(Version2Names::CustomDacCommand),
                                              {QStringLiteral("type"), QStringLiteral("value")});
    builder.registerMessage<QString>(QLatin1String(Version2Names::GetHardwareConfiguration),
                                     {QStringLiteral("value")});
}

ProtocolVersion2::~ProtocolVersion2()
{
    // A timer handed to its own thread may still fire there: it no longer reaches this object.
    QObject::disconnect(m_replyTimer.get(), nullptr, this, nullptr);
    // The evaluator's thread resolves messages through this object: it ends first.
    delete m_evaluator;
    m_evaluator = nullptr;
    // Its update handler captures this object as a raw pointer, so it goes before the members that
    // the handler uses.
    m_identificationWatcher.reset();
    // The connection ends on its own thread once it is let go, maybe while the base's destructor
    // runs here: what it signals to this object is cut while it is still held.
    if (m_connection)
        QObject::disconnect(m_connection.get(), nullptr, this, nullptr);
}

QString ProtocolVersion2::MadeUpSerialPrefix()
{
    return QStringLiteral("TOLVEK");
}

// The counter is shared by all protocol objects of the process and raised before use: the first
// serial ends in 0001, and the ten-thousandth simply grows to 10000. It starts again with the
// process.
QString ProtocolVersion2::NextMadeUpSerial()
{
    return MadeUpSerialPrefix() +
           QStringLiteral("%1").arg(++gMadeUpSerials, 4, 10, QLatin1Char('0'));
}

QString ProtocolVersion2::messagePath(const QString &messageName) const
{
    return getProtocolContextVisitor().getAttributePath(Shared::GuiContexts::Modules,
                                                        QStringLiteral("protocol"), messageName);
}

Version2Protocols::ProtocolMessageInterfacePtr
ProtocolVersion2::installedMessage(const quint8 &code) const
{
    // A replacement hides the message that the base installed under the same code. The receive
    // thread comes here without a lock, so the map has to stay unchanged once that thread runs.
    const auto replaced = m_replacements.find(code);
    return replaced != m_replacements.end() ? replaced->second : getInstalledMessageById(code);
}

bool ProtocolVersion2::installProtocol(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Communication::Connections::ConnectionPtr &connection)
{
    if (!CommonDRELM::Protocols::Protocol::installProtocol(context, connection)) {
        MODULE_LOG().warning() << "ProtocolVersion2::installProtocol() failed install protocol";
        return false;
    }
    // The steps from here depend on their order: the evaluator looks messages up among the
    // replacements, and attachConnection connects to the evaluator and may start its thread. A
    // null connection still gets messages and attributes, but onRequestReceived then ignores each
    // request.
    m_connection = connection;
    installReplacements(connection);
    makeEvaluator();
    installSettings();
    // Requests arrive from inside the attribute's write and are queued and sent there, on the
    // writer's thread; refusals, and the failures that handling a request finds, are written
    // after it, since they write the same attribute.
    const auto appConfig = getAppConfig();
    for (const quint8 code : getInstalledMessageIds())
        installMessage(installedMessage(code), context, appConfig);
    if (connection)
        attachConnection(connection);
    return true;
}

void ProtocolVersion2::installReplacements(
    const Shared::Communication::Connections::ConnectionPtr &connection)
{
    for (const auto &replacement : m_replacementCreators) {
        // A creator for a code that the base has not installed is passed over, so the loop over
        // the installed codes also reaches every replacement.
        if (getInstalledMessageById(replacement.first))
            m_replacements[replacement.first] = replacement.second(connection);
    }
}

void ProtocolVersion2::makeEvaluator()
{
    // The installed messages do not change after the installation, so the receive thread may
    // look them up.
    delete m_evaluator;
    // The three functions run in the receive thread and hold this object as a raw pointer. That
    // works because the destructor ends the evaluator before the state they use goes away.
    m_evaluator = new DacProtocolEvaluator(
        [this](const Version2Protocols::ProtocolHeaderInterfacePtr &header) {
            return header ? installedMessage(header->getFunctionCode()) : nullptr;
        },
        [this](const quint8 &functionCode) { return matchReply(functionCode); },
        [this](const quint64 &request, const DacProtocolEvaluator::ResponseStatus &status) {
            return settleReply(request, status);
        },
        this);
    // The evaluator emits these signals from its thread, so their slots run later, on this
    // object's thread. By then the queue may have moved on, which is why the slot for decoded
    // replies compares the request's number.
    connect(m_evaluator, &DacProtocolEvaluator::protocolResponseStatusChanged, this,
            &ProtocolVersion2::onProtocolResponseStatusChanged);
    connect(m_evaluator, &DacProtocolEvaluator::receiveFailed, this,
            &ProtocolVersion2::onReceiveFailed);
    connect(m_evaluator, &DacProtocolEvaluator::outOfStep, this, &ProtocolVersion2::onOutOfStep);
}

void ProtocolVersion2::installSettings()
{
    createSetting(ReplyTimeoutSetting, m_replyTimeout);
    createSetting(DataReplyTimeoutSetting, m_dataReplyTimeout);
    const Utilities::GuiContextVisitor visitor = getProtocolContextVisitor();
    const QMutexLocker locker(&m_queueLock);
    // Just the paths are known here; findSettings looks the attributes up later. Until it has,
    // readSetting reports false and the time-outs from the constructor apply.
    m_replyTimeoutSetting = {
        visitor.getAttributePath(Shared::GuiContexts::Modules, ReplyTimeoutSetting), nullptr};
    m_dataReplyTimeoutSetting = {
        visitor.getAttributePath(Shared::GuiContexts::Modules, DataReplyTimeoutSetting), nullptr};
}

void ProtocolVersion2::installMessage(
    const Version2Protocols::ProtocolMessageInterfacePtr &message,
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface> &appConfig)
{
    const QString name = message->getId();
    // Each message gets its own tracking object over the one shared policy, which is how a pending
    // get_data holds back requests of the other messages.
    message->setTracking(std::make_shared<ProtocolMessageTracking>(m_policy, name));
    if (const auto protocolMessage = std::dynamic_pointer_cast<ProtocolMessage>(message))
        protocolMessage->setGuiContext(context);
    connect(
        message.get(), &Version2Protocols::ProtocolMessageInterface::messageRequestReceived,
        message.get(),
        // The writer keeps the protocol while it hands the request over, and never lets it
        // go inside the write: the receive thread, which the protocol ends and waits for,
        // may wait for this message's lock.
        [self = weak_from_this(), name](const QByteArray &frame) {
            auto protocol = self.lock();
            if (!protocol)
                return;
            protocol->onRequestReceived(name, frame);
            // A count of 1 means that everyone else let go of the protocol during the call. The
            // last reference moves into a call queued to the application object, so the destructor
            // runs from that event loop and not inside the attribute's write.
            if (protocol.use_count() == 1)
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(), [last = std::move(protocol)] {},
                    Qt::QueuedConnection);
        },
        Qt::DirectConnection);

    const QString path = messagePath(name);
    const auto attribute = std::make_shared<CommonDRELM::Protocols::ProtocolMessageAttribute>(
        std::weak_ptr<Version2Protocols::ProtocolMessageInterface>(message));
    const bool created =
        appConfig && appConfig->getAttributesManipulationInterface()->createCustomAttribute(
                         path, QVariant(), attribute, Bramlet::Notification::PostCreate,
                         Bramlet::AppConfig::ReadWriteAccess);
    // One attribute that cannot be created costs that message its attribute alone; the
    // installation goes on with the next message and still succeeds.
    if (!created) {
        MODULE_LOG().warning() << "ProtocolVersion2::installProtocol() failed to install "
                                  "protocol method= "
                               << name << "for connection=" << getProtocolContext()
                               << " could not create attribute";
        return;
    }
    connect(
        attribute.get(), &CommonDRELM::Protocols::ProtocolMessageAttribute::writeRequestFailed,
        this, [this, path](const QString &error) { onMessageRequestFailed(path, error); },
        Qt::QueuedConnection);
}

void ProtocolVersion2::attachConnection(
    const Shared::Communication::Connections::ConnectionPtr &connection)
{
    using Shared::Communication::Connections::Connection;
    // Decoded on the thread that read it.
    connect(connection.get(), &Connection::dataReceived, this,
            &ProtocolVersion2::onResponseReceived, Qt::DirectConnection);
    connect(connection.get(), &Connection::connectionClosed, this,
            &ProtocolVersion2::onConnectionClosed);
    // Held on the thread that reports the close, before the connection can be opened again.
    connect(
        connection.get(), &Connection::connectionClosed, this,
        [this] {
            const QMutexLocker locker(&m_queueLock);
            m_held = true;
        },
        Qt::DirectConnection);
    // Nothing that was read before a close asked for elsewhere reaches the next connection; a
    // measurement that may run is stopped before anything else goes over it.
    DacProtocolEvaluator *evaluator = m_evaluator;
    // The evaluator is the context object here so that the loop's end function can cut this
    // connection by naming the evaluator as receiver.
    connect(
        connection.get(), &Connection::connectionEstablished, evaluator,
        [this, evaluator] {
            evaluator->clearData();
            const QMutexLocker locker(&m_queueLock);
            // The flag is cleared whether or not the frames go out. If sending fails,
            // m_measurementMayRun stays true, so a later closeLink tries the stop again.
            if (std::exchange(m_stopOnNextLink, false) && sendStopFrames())
                m_measurementMayRun = false;
        },
        Qt::DirectConnection);
    // The connection's socket lives in the receive thread, so that a reply wakes that thread
    // only; it goes back to its own thread before the receive thread ends. Moved from the
    // event loop: the installation may run inside the socket's own signal.
    QThread *home = connection->thread();
    // An object can be moved only from the thread it lives in. A connection that lives elsewhere
    // stays there, and its receptions reach the evaluator through appendData's queue.
    if (home == QThread::currentThread()) {
        evaluator->startLoop([this, connection, evaluator, home] {
            QObject::disconnect(connection.get(), &Connection::dataReceived, this,
                                &ProtocolVersion2::onResponseReceived);
            // The connection outlives this thread, so its signals are cut from the evaluator
            // before it goes home.
            QObject::disconnect(connection.get(), nullptr, evaluator, nullptr);
            // The move queued below may not have run when the thread ends; then the connection is
            // still at home and must not be moved from here.
            if (connection->thread() == QThread::currentThread())
                connection->moveTo(home);
        });
        QMetaObject::invokeMethod(
            evaluator,
            [connection, evaluator] {
                // Checked against the end of the thread: a connection moved in after the end
                // function has run would not be handed back.
                evaluator->unlessEnding([&] { connection->moveTo(evaluator); });
            },
            Qt::QueuedConnection);
    }
}

void ProtocolVersion2::onRequestReceived(const QString &messageName, const QByteArray &frame)
{
    if (!m_connection || frame.isEmpty())
        return;
    QueuedRequest request;
    request.messageName = messageName;
    request.frames = frame;
    request.functionCode = quint8(frame.at(0));
    request.replies = ProtocolVersion2FrameCount(frame);
    // Three counts follow a request. replies stays fixed, settled rises in the receive thread as
    // frames are decoded, and expectedReplies falls as this object's thread handles them. For a
    // batch of 3, settled can already be 3 while expectedReplies is still 3.
    request.expectedReplies = request.replies;
    request.priority = ProtocolVersion2IsPriority(frame);
    static const QString dataTransfer = QLatin1String(Version2Names::GetData);
    QString refusal;
    QList<QPair<QString, QString>> failures;
    {
        const QMutexLocker locker(&m_queueLock);
        // The two messages pass the attribute while a transfer runs; of them only a stop and
        // the high voltage off are taken then.
        const bool heldBack = (messageName == QLatin1String(Version2Names::StartStopMeasurement) ||
                               messageName == QLatin1String(Version2Names::CustomDacCommand)) &&
                              m_policy->isPending(dataTransfer);
        if (heldBack && !request.priority) {
            refusal = CommonDRELM::Protocols::ProtocolMessageAttribute::Policy;
        } else if (joinsWaitingRequest(request)) {
            // The pending mark is left alone because the waiting request ends it. This check comes
            // before the one for a full queue, so a repeated poll is absorbed even when no further
            // request would be taken.
            return;
        } else if (!request.priority && m_queue.size() >= MaximumQueuedRequests) {
            refusal = QueueFullError;
            MODULE_LOG().warning()
                << "ProtocolVersion2::onRequestReceived() refused name=" << messageName
                << ": requests=" << m_queue.size()
                << " wait already for connection=" << getProtocolContext();
        } else {
            request.id = ++m_lastRequestId;
            enqueue(request);
            // Sends at once when nothing is in flight; otherwise the head is already sent and the
            // call returns without doing anything.
            failures = sendNextRequest();
        }
        // The message marked itself pending before it emitted the request, so a refusal has to
        // take the mark back.
        if (!refusal.isEmpty())
            releasePending(messageName);
    }
    if (!refusal.isEmpty())
        failures.append({messageName, refusal});
    writeFailuresLater(failures);
}

void ProtocolVersion2::writeFailuresLater(const QList<QPair<QString, QString>> &failures)
{
    if (failures.isEmpty())
        return;
    // The call is queued because the caller may still be inside the write of the same attribute.
    // The list is copied into it.
    QMetaObject::invokeMethod(
        this,
        [this, failures] {
            for (const auto &failure : failures)
                writeFailure(failure.first, failure.second);
        },
        Qt::QueuedConnection);
}

bool ProtocolVersion2::joinsWaitingRequest(const QueuedRequest &request) const
{
    // Requests that change something at the test set are not merged: two equal parameter writes
    // are both sent. Polled reads and priority requests can share one reply.
    if (!request.priority && !ProtocolVersion2IsPolledRead(request.functionCode))
        return false;
    for (const QueuedRequest &queued : m_queue) {
        // Only one not sent yet: its reply is asked for after the new writer wrote.
        if (queued.sent || queued.frames != request.frames)
            continue;
        MODULE_LOG().debug() << "ProtocolVersion2::onRequestReceived() name=" << request.messageName
                             << " waits already, answered by its reply";
        return true;
    }
    return false;
}

void ProtocolVersion2::enqueue(const QueuedRequest &request)
{
    if (!request.priority) {
        m_queue.append(request);
        return;
    }
    // Behind the request in flight and the priority requests before it; the high voltage off
    // goes ahead of a waiting stop, so that it is never more than one reply away. A high voltage
    // off repeated while the last one is in flight goes behind the stop: repeats must not keep
    // the stop from going out.
    const bool highVoltageOff = request.functionCode == DeviceApi::MessageCodes::CustomDacCommand;
    const bool highVoltageOffInFlight =
        !m_queue.isEmpty() && m_queue.first().sent && m_queue.first().priority &&
        m_queue.first().functionCode == DeviceApi::MessageCodes::CustomDacCommand;
    const bool overtakes = highVoltageOff && !highVoltageOffInFlight;
    // With a read in flight, a waiting stop and a waiting read, a high voltage off stops at
    // position 1, ahead of the stop. If a high voltage off is itself in flight, a further one
    // passes the waiting stop and lands at position 2.
    int position = 0;
    while (position < m_queue.size()) {
        const QueuedRequest &queued = m_queue.at(position);
        const bool ahead =
            queued.sent ||
            (queued.priority && (!overtakes || queued.functionCode == request.functionCode));
        if (!ahead)
            break;
        ++position;
    }
    m_queue.insert(position, request);
}

void ProtocolVersion2::releasePending(const QString &messageName)
{
    // A request has to be off the queue before this is called, or it finds itself and keeps the
    // mark. Another queued request of the same name keeps it on purpose, since that one is still
    // outstanding.
    for (const QueuedRequest &queued : qAsConst(m_queue))
        if (queued.messageName == messageName)
            return;
    m_policy->removePending(messageName);
}

// Runs with m_queueLock held and returns the failures, so that the caller writes them to
// attributes after letting go of the lock. Requests that cannot be sent are dropped until one goes
// out or the queue is empty; on a closed connection this fails every request it reaches.
QList<QPair<QString, QString>> ProtocolVersion2::sendNextRequest()
{
    QList<QPair<QString, QString>> failures;
    while (!m_queue.isEmpty() && !m_queue.first().sent) {
        // Held for the version request, but a stop and the high voltage off.
        if (m_held && !m_queue.first().priority)
            return failures;
        probeBeforeHead();
        // Taken after probeBeforeHead, which may put a version request in front; a reference from
        // before it could point to the wrong entry.
        QueuedRequest &head = m_queue.first();
        const bool connected = m_connection->isConnected();
        if (connected && m_connection->onDataSend(head.frames)) {
            head.sent = true;
            head.timedFrom = m_clock.elapsed();
            // True when this request directly follows one of the same code without a quiet gap.
            // Only then could a late reply to the earlier one be mistaken for this one's.
            head.inRun = head.functionCode == m_lastSentCode && !quietSince(head.timedFrom);
            m_lastSentCode = head.functionCode;
            // Any start command sets the flag and a stop clears it; closeLink uses it to decide
            // whether the high voltage and the measurement must be ended first.
            if (head.functionCode == DeviceApi::MessageCodes::StartStopMeasurement)
                m_measurementMayRun =
                    ProtocolVersion2FirstPayloadByte(head.frames) != cProtocolVersion2StopType;
            m_idleSince = -1;
            timeHead();
            return failures;
        }
        failures.append({head.messageName,
                         connected
                             ? SendFailedError
                             : CommonDRELM::Protocols::ProtocolMessageAttribute::ConnectionClosed});
        // Copied because removeFirst destroys the entry that head refers to.
        const QString name = head.messageName;
        m_queue.removeFirst();
        releasePending(name);
    }
    // Off its thread the timer runs out on the empty queue.
    if (m_queue.isEmpty() && QThread::currentThread() == m_replyTimer->thread())
        armReplyTimer();
    return failures;
}

// Puts a version request between two requests of one code when the last reply may have belonged to
// an earlier request. If a reply is still owed, it arrives while the version request is in flight,
// matches nothing in matchReply and shows that the link is out of step, instead of being published
// as the next answer.
void ProtocolVersion2::probeBeforeHead()
{
    const QueuedRequest &head = m_queue.first();
    // A stop and the high voltage off are never held up.
    if (m_doubtedCode < 0 || head.priority || head.probe)
        return;
    // A request of another code settles the doubt as well: a reply still owed would answer
    // nothing; so does a quiet moment, in which it would have come.
    const bool settled = head.functionCode != m_doubtedCode || quietSince(m_clock.elapsed());
    // Cleared before any return, so one doubt leads to at most one version request. The waiting
    // request is then no longer in a run, because the version request was sent in between.
    m_doubtedCode = -1;
    if (settled)
        return;
    MODULE_LOG().debug() << "ProtocolVersion2::probeBeforeHead() a reply of function code="
                         << int(head.functionCode)
                         << " came sooner than its pace, version request before the next";
    const auto version = installedMessage(DeviceApi::MessageCodes::GetVersion);
    const auto header = version ? version->getRequestHeader() : nullptr;
    if (!header)
        return;
    QueuedRequest probe;
    probe.id = ++m_lastRequestId;
    probe.messageName = version->getId();
    probe.frames = header->toByteArray();
    probe.functionCode = DeviceApi::MessageCodes::GetVersion;
    probe.probe = true;
    // Goes in front of the request it protects; sendNextRequest then reads the head anew and sends
    // this one first.
    m_queue.prepend(probe);
}

bool ProtocolVersion2::replyInDoubt(const QueuedRequest &head, const qint64 &now)
{
    // A transfer and a version probe have no pace of their own here and are left out of the
    // statistics.
    if (head.probe || head.functionCode == DeviceApi::MessageCodes::GetData)
        return false;
    const qint64 took = now - head.timedFrom;
    QVector<qint64> &times = m_replyTimes[head.functionCode];
    // The median of the last replies: neither one slow reply nor one early one moves it.
    QVector<qint64> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    const int count = sorted.size();
    // Replies after 38, 40, 42 and 60 ms give a pace of 41 ms. In a run, a reply after 20 ms is in
    // doubt, since 40 is below 41, and one after 21 ms is not. With fewer than four times the pace
    // is 0 and nothing is doubted.
    const qint64 pace = count == cProtocolVersion2PacedReplies
                            ? (sorted.at(count / 2 - 1) + sorted.at(count / 2)) / 2
                            : 0;
    // A reply still owed for the request before comes soon after this one was sent.
    if (head.inRun && pace >= cProtocolVersion2DoubtFloorMilliseconds && 2 * took < pace)
        return true;
    // Reached only by replies that are not in doubt, so a suspiciously early one does not pull the
    // pace down.
    times.append(took);
    if (times.size() > cProtocolVersion2PacedReplies)
        times.removeFirst();
    return false;
}

// With a longest reply of 80 ms and the queue idle since 1000, the link counts as quiet from 1081
// on. While a request is in flight m_idleSince is -1 and the answer is false.
bool ProtocolVersion2::quietSince(const qint64 &now) const
{
    // Nothing was in flight for longer than any reply took: a reply still owed would have come
    // then, answering no request.
    return m_idleSince >= 0 && now - m_idleSince > m_longestReply;
}

// Expects the request to have left the queue already, so that an empty queue means an idle link.
void ProtocolVersion2::headFinished(const QueuedRequest &head)
{
    const qint64 now = m_clock.elapsed();
    if (head.functionCode != DeviceApi::MessageCodes::GetData && !head.probe)
        m_longestReply = qMax(m_longestReply, now - head.timedFrom);
    if (m_queue.isEmpty())
        m_idleSince = now;
    // A stray reply during a transfer was only noted by matchReply; it takes effect now that the
    // transfer has ended. The call is queued because closeLink takes the lock held here, and the
    // exchange empties the reason so that it is reported once.
    if (head.functionCode != DeviceApi::MessageCodes::GetData || m_outOfStepAfterTransfer.isEmpty())
        return;
    QMetaObject::invokeMethod(
        this,
        [this, reason = std::exchange(m_outOfStepAfterTransfer, QString())] {
            onOutOfStep(reason);
        },
        Qt::QueuedConnection);
}

void ProtocolVersion2::releaseHeldRequests()
{
    QList<QPair<QString, QString>> failures;
    {
        const QMutexLocker locker(&m_queueLock);
        // A second call changes nothing, so requests are not sent twice for one hold.
        if (!m_held)
            return;
        m_held = false;
        failures = sendNextRequest();
    }
    writeFailuresLater(failures);
}

void ProtocolVersion2::allowUnaskedReplies(const quint8 &functionCode, const int &count,
                                           const int &milliseconds)
{
    const QMutexLocker locker(&m_queueLock);
    // Replaces an earlier allowance for the code, whereas sendStopFrames adds to it. A negative
    // count is taken as none.
    m_unasked[functionCode] = {qMax(0, count), m_clock.elapsed() + milliseconds};
}

qint64 ProtocolVersion2::millisecondsSinceAnswer()
{
    const QMutexLocker locker(&m_queueLock);
    // The time is reset when the connection closes, so -1 means that this connection has had no
    // answer yet.
    return m_lastAnswerAt < 0 ? -1 : m_clock.elapsed() - m_lastAnswerAt;
}

// Builds the high voltage off and, behind it, the stop as one block of bytes to be written at
// once, outside the queue. Payloads come from the installed messages, but each header is made
// anew, which leaves the messages' own request headers as they are. A message that yields no
// payload is left out.
QByteArray ProtocolVersion2::stopFrames() const
{
    using Direction = Version2Protocols::ProtocolDirection;
    const std::pair<quint8, QJsonObject> requests[] = {
        {DeviceApi::MessageCodes::CustomDacCommand,
         {{QStringLiteral("type"), QStringLiteral("switch_hv_off")},
          {QStringLiteral("value"), QStringLiteral("1")}}},
        {DeviceApi::MessageCodes::StartStopMeasurement,
         {{QStringLiteral("type"), QStringLiteral("stop")}}}};
    QByteArray frames;
    for (const auto &request : requests) {
        const auto message =
            std::dynamic_pointer_cast<ProtocolMessage>(installedMessage(request.first));
        const QByteArray payload =
            message ? message->getPayloadFromJson(QJsonDocument(request.second)) : QByteArray();
        if (!payload.isEmpty())
            frames += DeviceApi::MessageCatalogue::HeaderCreator(Direction::Request, request.first,
                                                                 quint32(payload.size()))()
                          ->toByteArray() +
                      payload;
    }
    return frames;
}

bool ProtocolVersion2::sendStopFrames()
{
    if (!m_connection->onDataSend(stopFrames()))
        return false;
    // Their replies answer no request of the queue.
    const qint64 until = m_clock.elapsed() + replyTimeout(QueuedRequest());
    // The count is raised, not set, so that two sendings shortly after each other allow two
    // replies of each code. Without the allowance matchReply would return 0 for these replies and
    // the link would be closed as out of step.
    for (const quint8 code :
         {DeviceApi::MessageCodes::CustomDacCommand, DeviceApi::MessageCodes::StartStopMeasurement})
        m_unasked[code] = {m_unasked.value(code).count + 1, until};
    return true;
}

void ProtocolVersion2::timeHead()
{
    // Maybe inside the writer's attribute write: the setting is read through the attribute found
    // before, never looked up in the repository; one not found yet is the timer thread's to find.
    const QueuedRequest &head = m_queue.first();
    int timeout = 0;
    const bool known = keptReplyTimeout(head, timeout);
    // A QTimer can be started only in its own thread, so any other thread goes on to post the
    // arming.
    if (known && QThread::currentThread() == m_replyTimer->thread()) {
        startReplyTimer(head.timedFrom + timeout);
        return;
    }
    // A timer that fires no later than this request's limit is good enough. Due at 5000 with the
    // limit at 5400, it fires, onReplyTimeout finds 400 ms left and starts it again for the rest.
    // This spares a wake-up of the timer's thread for each request.
    if (m_armPosted || (known && m_timerDue >= 0 && m_timerDue <= head.timedFrom + timeout))
        return;
    m_armPosted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Called before the lock is taken, because findSettings takes the same lock itself.
            findSettings();
            const QMutexLocker locker(&m_queueLock);
            m_armPosted = false;
            armReplyTimer();
        },
        Qt::QueuedConnection);
}

// Needs m_queueLock and the timer's thread. It times the head if that is in flight, and otherwise
// stops the timer and marks it idle with -1.
void ProtocolVersion2::armReplyTimer()
{
    if (m_queue.isEmpty() || !m_queue.first().sent) {
        m_replyTimer->stop();
        m_timerDue = -1;
        return;
    }
    const QueuedRequest &head = m_queue.first();
    startReplyTimer(head.timedFrom + replyTimeout(head));
}

void ProtocolVersion2::startReplyTimer(const qint64 &due)
{
    const qint64 now = m_clock.elapsed();
    // A limit already past gives 0, so the timer fires from the next turn of the event loop; a
    // very long one is cut to what the timer's int interval can hold.
    const qint64 rest = qBound<qint64>(0, due - now, std::numeric_limits<int>::max());
    m_replyTimer->start(int(rest));
    m_timerDue = now + rest;
}

// Called in the receive thread for a frame before it is decoded. The cases go from the strictest
// claim to the loosest: the request in flight, a stray reply during a transfer, an allowed unasked
// reply, a version reply; what is left answers nothing, and the evaluator then treats the
// conversation as out of step.
quint64 ProtocolVersion2::matchReply(const quint8 &functionCode)
{
    const QMutexLocker locker(&m_queueLock);
    const bool inFlight = !m_queue.isEmpty() && m_queue.first().sent &&
                          m_queue.first().settled < m_queue.first().replies;
    const qint64 now = m_clock.elapsed();
    // A frame more than the request's replies answers nothing.
    if (inFlight && m_queue.first().functionCode == functionCode) {
        QueuedRequest &head = m_queue.first();
        m_lastAnswerAt = now;
        // Only the first reply of a request is timed; later ones of a batch say nothing about how
        // soon the request was answered.
        if (head.settled == 0 && head.decoding == 0 && replyInDoubt(head, now))
            m_doubtedCode = functionCode;
        // Raised while the frame is being decoded, so that onReplyTimeout does not give up a
        // request whose reply is already here.
        ++head.decoding;
        return head.id;
    }
    // A late reply of the request before the transfer: the shot is taken whole first.
    if (inFlight && m_queue.first().functionCode == DeviceApi::MessageCodes::GetData) {
        const QString reason =
            QStringLiteral("a reply of function code=%1 came during the transfer of get_data")
                .arg(int(functionCode));
        MODULE_LOG().warning() << "ProtocolVersion2::matchReply() " << reason
                               << ", set aside: the link goes out of step when the transfer ends";
        // The first stray reply gives the reason; later ones in the same transfer are logged but
        // do not replace it.
        if (m_outOfStepAfterTransfer.isEmpty())
            m_outOfStepAfterTransfer = reason;
        return DacProtocolEvaluator::ReplyForOthers;
    }
    const auto unasked = m_unasked.find(functionCode);
    // Each allowed reply uses up one of the count, and after the time limit the rest of the count
    // is void.
    if (unasked != m_unasked.end() && unasked->count > 0 && now < unasked->until) {
        --unasked->count;
        m_lastAnswerAt = now;
        MODULE_LOG().debug() << "ProtocolVersion2::matchReply() reply of function code="
                             << int(functionCode) << " sent by the test set on its own";
        return DacProtocolEvaluator::UnaskedReply;
    }
    // The version detector asks for the version of a reopened connection itself.
    if (functionCode == DeviceApi::MessageCodes::GetVersion)
        return DacProtocolEvaluator::ReplyForOthers;
    return 0;
}

// Finishes a request in the receive thread when nothing is left for this object's thread to do,
// which saves waking it. Returning false makes the evaluator emit protocolResponseStatusChanged,
// and that slot completes the request.
bool ProtocolVersion2::settleReply(const quint64 &request,
                                   const DacProtocolEvaluator::ResponseStatus &status)
{
    const QMutexLocker locker(&m_queueLock);
    if (status == ProtocolMessage::ResponseIncomplete || m_queue.isEmpty() ||
        m_queue.first().id != request)
        return false;
    QueuedRequest &head = m_queue.first();
    // Raised even when the result is false: once settled reaches replies, matchReply no longer
    // accepts a surplus frame for this request.
    ++head.settled;
    // Every earlier reply of the request has been handled by this object's thread.
    if (m_queue.size() > 1 || head.expectedReplies > 1)
        return false;
    const QueuedRequest finished = m_queue.takeFirst();
    releasePending(finished.messageName);
    headFinished(finished);
    return true;
}

void ProtocolVersion2::onProtocolResponseStatusChanged(
    Version2Protocols::ProtocolMessageInterface::ResponseStatus responseStatus, quint8 functionCode,
    quint64 request)
{
    QList<QPair<QString, QString>> failures;
    {
        const QMutexLocker locker(&m_queueLock);
        // The signal was queued, so a close or a time-out may have removed the request meanwhile;
        // its number tells it from a newer request of the same code.
        if (m_queue.isEmpty() || m_queue.first().id != request ||
            m_queue.first().functionCode != functionCode)
            return;
        QueuedRequest &head = m_queue.first();
        --head.decoding;
        // The order of the test matters: a partial reply does not count down. A batch of 3 goes to
        // 2 and 1, each time with a fresh time-out, and ends at 0.
        if (responseStatus == ProtocolMessage::ResponseIncomplete || --head.expectedReplies > 0) {
            head.timedFrom = m_clock.elapsed();
            timeHead();
            return;
        }
        const QueuedRequest finished = m_queue.takeFirst();
        releasePending(finished.messageName);
        headFinished(finished);
        failures = sendNextRequest();
    }
    for (const auto &failure : failures)
        writeFailure(failure.first, failure.second);
}

void ProtocolVersion2::onReplyTimeout()
{
    QueuedRequest timedOut;
    int waited = 0;
    bool streamBroken = false;
    // Refreshes the settings ahead of the lock, so that the limit checked below is the one
    // currently stored.
    findSettings();
    {
        const QMutexLocker locker(&m_queueLock);
        m_timerDue = -1;
        if (m_queue.isEmpty() || !m_queue.first().sent)
            return;
        QueuedRequest &head = m_queue.first();
        waited = replyTimeout(head);
        // Started for an earlier request, or before the setting changed.
        if (m_clock.elapsed() < head.timedFrom + waited) {
            armReplyTimer();
            return;
        }
        if (head.decoding > 0) {
            // Its reply is being published.
            head.timedFrom = m_clock.elapsed();
            armReplyTimer();
            return;
        }
        timedOut = m_queue.takeFirst();
        releasePending(timedOut.messageName);
        // Asked while the request is being given up: a frame that began and stopped means that the
        // byte stream itself broke off, not just that the reply is late.
        streamBroken = m_evaluator && m_evaluator->holdsPartialFrame();
    }
    MODULE_LOG().warning() << "ProtocolVersion2::onReplyTimeout() no reply to name="
                           << timedOut.messageName << " within ms=" << waited;
    writeFailure(timedOut.messageName, TimeoutError);
    // Both outcomes close the link, but with different reasons. Requests still waiting are not
    // sent from here; they are failed when the close is reported.
    if (streamBroken) {
        MODULE_LOG().warning() << "ProtocolVersion2::onReplyTimeout() the test set stopped in the "
                                  "middle of a frame, closing connection="
                               << getProtocolContext();
        closeLink(CommonDRELM::ClosedByProtocol);
        return;
    }
    onOutOfStep(QStringLiteral("no reply to name=%1 within ms=%2, a late reply of function code=%3 "
                               "would be taken for the next request's")
                    .arg(timedOut.messageName)
                    .arg(waited)
                    .arg(int(timedOut.functionCode)));
}

// Fills in the last known time-out even when it returns false; false means only that the attribute
// has to be looked up again.
bool ProtocolVersion2::keptReplyTimeout(const QueuedRequest &request, int &milliseconds)
{
    if (request.functionCode == DeviceApi::MessageCodes::GetData) {
        const bool read =
            readSetting(DataReplyTimeoutSetting, m_dataReplyTimeoutSetting, m_dataReplyTimeout);
        milliseconds = m_dataReplyTimeout;
        return read;
    }
    const bool read = readSetting(ReplyTimeoutSetting, m_replyTimeoutSetting, m_replyTimeout);
    milliseconds = m_replyTimeout;
    return read;
}

int ProtocolVersion2::replyTimeout(const QueuedRequest &request)
{
    int milliseconds = 0;
    keptReplyTimeout(request, milliseconds);
    return milliseconds;
}

void ProtocolVersion2::createSetting(const QString &name, const int &value)
{
    const auto appConfig = getAppConfig();
    const QString path =
        getProtocolContextVisitor().getAttributePath(Shared::GuiContexts::Modules, name);
    // An attribute that already exists keeps its value, so a time-out changed there survives
    // another installation.
    if (appConfig && !appConfig->getAttributesQueryInterface()->getAttribute(path))
        appConfig->getAttributesManipulationInterface()->createAttribute(
            path, value, Bramlet::Notification::PostCreate, Bramlet::AppConfig::ReadWriteAccess);
}

// Looks the setting attributes up without holding m_queueLock: it copies the entries, searches the
// repository, and takes the lock again to store the results. It must therefore not be called with
// the lock held.
void ProtocolVersion2::findSettings()
{
    SettingAttribute settings[2];
    {
        const QMutexLocker locker(&m_queueLock);
        settings[0] = m_replyTimeoutSetting;
        settings[1] = m_dataReplyTimeoutSetting;
    }
    const auto appConfig = getAppConfig();
    bool found[2] = {false, false};
    for (int index = 0; index < 2; ++index) {
        SettingAttribute &setting = settings[index];
        QVariant stored;
        // An attribute that is still alive and readable is kept, so the repository is searched
        // only for settings without a usable one.
        if (!appConfig || setting.path.isEmpty() ||
            (setting.attribute && !setting.attribute->isDeleteFlagSet() &&
             setting.attribute->readValue(stored, 0)))
            continue;
        setting.attribute = appConfig->getAttributesQueryInterface()->getAttribute(setting.path);
        found[index] = true;
    }
    const QMutexLocker locker(&m_queueLock);
    // The path is compared again because the settings may have been installed anew while the lock
    // was released; an attribute of the old path must not be stored with the new one.
    if (found[0] && m_replyTimeoutSetting.path == settings[0].path)
        m_replyTimeoutSetting.attribute = settings[0].attribute;
    if (found[1] && m_dataReplyTimeoutSetting.path == settings[1].path)
        m_dataReplyTimeoutSetting.attribute = settings[1].attribute;
}

// False asks for a new lookup, true means that there is nothing to look up. A stored 0, a negative
// number or a text returns true with a warning and leaves the earlier time-out in force.
bool ProtocolVersion2::readSetting(const QString &name, SettingAttribute &setting,
                                   int &milliseconds)
{
    if (setting.path.isEmpty())
        return true;
    QVariant stored;
    if (!setting.attribute || setting.attribute->isDeleteFlagSet() ||
        !setting.attribute->readValue(stored, 0))
        return false;
    bool ok = false;
    const int value = stored.toInt(&ok);
    if (ok && value > 0)
        milliseconds = value;
    else
        MODULE_LOG().warning() << "ProtocolVersion2::readSetting() name=" << name
                               << " is no time-out in milliseconds: " << stored.toString();
    return true;
}

void ProtocolVersion2::onResponseReceived(const QByteArray &data)
{
    const QString context = getProtocolContext();
    if (context.isEmpty()) {
        MODULE_LOG().critical() << "ProtocolVersion2::onResponseReceived() protocol context was "
                                   "not set correctly during"
                                << " installation of protocol version=" << getVersion().toString()
                                << " discard the data";
        return;
    }
    if (data.isEmpty() || !m_evaluator)
        return;
    // Set before the data is handed over, because in the receive thread appendData decodes at once
    // and publishes below this path.
    m_evaluator->setProtocolContext(context);
    m_evaluator->appendData(data);
}

void ProtocolVersion2::onConnectionClosed()
{
    QList<QueuedRequest> dropped;
    {
        const QMutexLocker locker(&m_queueLock);
        // The swap empties the queue under the lock, while the failures are written after it is
        // released. What is reset here belongs to one connection; m_measurementMayRun and
        // m_stopOnNextLink are left out, so that the stop still reaches the next connection.
        dropped.swap(m_queue);
        m_replyTimer->stop();
        m_timerDue = -1;
        m_held = true;
        m_lastSentCode = 0;
        m_doubtedCode = -1;
        m_replyTimes.clear();
        m_lastAnswerAt = -1;
        m_idleSince = -1;
        m_unasked.clear();
        m_outOfStepAfterTransfer.clear();
    }
    if (m_evaluator)
        m_evaluator->clearData();
    // One call clears all marks, so the dropped requests need no releasePending each.
    m_policy->clearPending();
    for (const QueuedRequest &request : dropped)
        writeFailure(request.messageName,
                     CommonDRELM::Protocols::ProtocolMessageAttribute::ConnectionClosed);
}

void ProtocolVersion2::onReceiveFailed(const QString &reason)
{
    MODULE_LOG().warning() << "ProtocolVersion2::onReceiveFailed() closing connection="
                           << getProtocolContext() << ": " << reason;
    closeLink(CommonDRELM::ClosedByProtocol);
}

void ProtocolVersion2::onOutOfStep(const QString &reason)
{
    MODULE_LOG().warning() << "ProtocolVersion2::onOutOfStep() the link is out of step, closing "
                              "connection="
                           << getProtocolContext() << " to open it again: " << reason;
    closeLink(CommonDRELM::ClosedOutOfStep);
}

void ProtocolVersion2::closeLink(const CommonDRELM::ConnectionDisconnectReasons &reason)
{
    if (!m_connection)
        return;
    {
        const QMutexLocker locker(&m_queueLock);
        if (m_measurementMayRun && m_connection->isConnected()) {
            MODULE_LOG().warning()
                << "ProtocolVersion2::closeLink() high voltage off and stop "
                   "before closing connection="
                << getProtocolContext() << ", and again first when it is opened again";
            // These frames are followed closely by the close and may not arrive, which is why the
            // flag has them sent again when the connection is next established.
            sendStopFrames();
            m_stopOnNextLink = true;
        }
    }
    // Called after the lock is released, since the handler that holds requests back on
    // connectionClosed takes the same lock directly in the reporting thread.
    m_connection->close(QVariant::fromValue(reason));
}

void ProtocolVersion2::onMessageRequestFailed(const QString &attribute, const QString &error)
{
    const auto appConfig = getAppConfig();
    if (!appConfig)
        return;
    CommonDRELM::Protocols::ProtocolMessageResponse response;
    // A time-out, for example, yields {"status":"request_failed","error":"timeout"}: the status is
    // the same for every failure and the error tells them apart. The value is wrapped as a
    // ProtocolMessageResponse, unlike a request, which is written as plain text.
    response.response = QVariant::fromValue(
        QJsonDocument(QJsonObject{{QStringLiteral("status"), QStringLiteral("request_failed")},
                                  {QStringLiteral("error"), error}}));
    appConfig->getAttributesManipulationInterface()->writeAttributeValue(
        attribute, QVariant::fromValue(response), Bramlet::Notification::PostUpdate);
}

void ProtocolVersion2::writeFailure(const QString &messageName, const QString &error)
{
    onMessageRequestFailed(messagePath(messageName), error);
}

bool ProtocolVersion2::requestDeviceIdentification()
{
    const QString path = messagePath(QLatin1String(Version2Names::GetSerialNumber));
    const auto appConfig = getAppConfig();
    // The watcher is made once and activated before the request is written, so that the answer
    // finds it listening; later identifications reuse it.
    if (!m_identificationWatcher) {
        m_identificationWatcher =
            std::make_shared<Utilities::NotificationWrapper>(appConfig, path, true, false);
        m_identificationWatcher->connectUpdateHandler<QVariant>(
            [this](const QVariant &value) { onSerialNumberReceived(utils::ResponseText(value)); });
        m_identificationWatcher->setActive(true);
    }
    if (!appConfig)
        return true;
    const auto manipulation = appConfig->getAttributesManipulationInterface();
    if (getProtocolMessages().contains(QLatin1String(Version2Names::GetSerialNumber))) {
        manipulation->writeAttributeValue(path, QStringLiteral("{}"),
                                          Bramlet::Notification::PostUpdate);
    } else if (const auto made = appConfig->getAttributesQueryInterface()->getAttribute(path)) {
        // Identified again on a reopened connection: the serial made up first stays.
        QVariant value;
        made->readValue(value, 0);
        // Nothing is written to the attribute on this path, so no update would report the serial.
        // The queued call delivers the stored text after this method has returned.
        QMetaObject::invokeMethod(
            this, [this, text = utils::ResponseText(value)] { onSerialNumberReceived(text); },
            Qt::QueuedConnection);
    } else {
        // Holds the two members that onSerialNumberReceived requires, so a made-up serial passes
        // through the same check as one from the test set.
        const QJsonObject document{{QStringLiteral("status"), QStringLiteral("success")},
                                   {QStringLiteral("serial_number"), NextMadeUpSerial()}};
        manipulation->createAttribute(
            path, QString::fromUtf8(QJsonDocument(document).toJson(QJsonDocument::Compact)),
            Bramlet::Notification::AnyCreatePoint, Bramlet::AppConfig::ReadWriteAccess);
    }
    return true;
}

// A text that is no JSON object, is empty or lacks either string ends in a warning with no signal.
// A well-formed answer always leads to deviceIdentificationReceived, even when the request itself
// failed.
void ProtocolVersion2::onSerialNumberReceived(const QString &jsonDocument)
{
    const QJsonDocument document = QJsonDocument::fromJson(jsonDocument.toUtf8());
    if (!document.isObject()) {
        MODULE_LOG().warning() << "ProtocolVersion2::onSerialNumberReceived() provided string does "
                                  "not contain a json object "
                               << "value=" << jsonDocument;
        return;
    }
    const QJsonObject object = document.object();
    if (object.isEmpty()) {
        MODULE_LOG().warning()
            << "ProtocolVersion2::onSerialNumberReceived() received empty json object="
            << jsonDocument;
        return;
    }
    const QJsonValue status = object.value(QLatin1String("status"));
    const QJsonValue serial = object.value(QLatin1String("serial_number"));
    if (!status.isString() || !serial.isString()) {
        MODULE_LOG().warning() << "ProtocolVersion2::onSerialNumberReceived() provided string does "
                                  "not contain the required "
                               << "json content for status and serial number value="
                               << jsonDocument;
        return;
    }
    QString serialNumber = serial.toString();
    // A serial such as "00001234" counts as not set, just like an empty one, and is replaced by a
    // made-up one.
    if (serialNumber.isEmpty() || serialNumber.startsWith(QLatin1String("0000")))
        serialNumber = NextMadeUpSerial();
    if (ConvertStringToProtocolRequestStatus(status.toString()) != RequestStatusSuccess) {
        MODULE_LOG().warning() << "ProtocolVersion2::onSerialNumberReceived() the status of the "
                                  "serial number request provides "
                               << "the invalid status=" << status.toString();
        // Comes after the replacement above, so a failed request reports an empty serial and not a
        // made-up one; the last argument of the signal is then 0 instead of 1.
        serialNumber.clear();
    }
    Q_EMIT deviceIdentificationReceived(serialNumber, serialNumber, serialNumber.isEmpty() ? 0 : 1);
}

} // namespace Protocols

namespace {

// Constructed during static initialisation, so the class is registered under "2" without any code
// having to call for it.
const Shared::Communication::Protocols::ProtocolSelfregistration<Protocols::ProtocolVersion2>
    cProtocolVersion2Registration(QStringLiteral("2"));

} // namespace
