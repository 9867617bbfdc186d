/*
 * Relays TCP between the program and a test set, keeps a timed record of the frames in both
 * directions, and can delay, hold, drop or alter the replies. The relay object belongs to the
 * caller's thread; its worker, with the server, the sockets and the timer, runs in the relay's
 * own. The control methods run a lambda there and block until it is done. Requests are passed on
 * at once, while replies go through error injection, then either the held bytes or a queue with
 * due times. The record is the shared state, guarded by a mutex.
 */
#include "RoadRelay.h"

#include "Testing/Helpers.h"

#include <QHostAddress>
#include <QMutexLocker>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <deque>
#include <vector>

namespace SuiteRoad {

namespace {

constexpr int cRelayHeaderLength = 8;
// Longer payloads (sample data) are recorded by their first bytes and their length.
constexpr int cRelayRecordedBytes = 1024;
// A length no frame of the protocol has: the stream is out of step and recorded unframed.
constexpr quint32 cRelayMaximumPayload = 64u * 1024u * 1024u;

// Cuts the complete frames off the front of the buffer: the record's line of each.
QStringList RelayFrames(QByteArray &buffer, const char *direction)
{
    QStringList frames;
    while (buffer.size() >= cRelayHeaderLength) {
        const auto byte = [&buffer](int index) { return quint32(quint8(buffer.at(index))); };
        // The frame's length is in bytes 1 to 4, most significant first: 00 00 01 00 gives 256.
        // Byte 0 is the code, and the payload begins at byte 8.
        const quint32 length = byte(1) << 24 | byte(2) << 16 | byte(3) << 8 | byte(4);
        // Refusing large lengths also keeps the sum of header and length from wrapping and the
        // casts to int in range.
        if (length > cRelayMaximumPayload) {
            frames << QStringLiteral("%1 unframed %2 bytes")
                          .arg(QLatin1String(direction))
                          .arg(buffer.size());
            buffer.clear();
            break;
        }
        // An incomplete frame stays in the buffer, and the next call goes on with it once more
        // bytes are appended.
        if (quint32(buffer.size()) < cRelayHeaderLength + length)
            break;
        frames << RoadFrameLine(direction, quint8(buffer.at(0)),
                                buffer.mid(cRelayHeaderLength, int(length)));
        buffer.remove(0, cRelayHeaderLength + int(length));
    }
    return frames;
}

// The status word's "error" and "charging" bits.
constexpr quint16 cRelayErrorBit = 0x1000;
constexpr quint16 cRelayChargingBit = 0x2;
constexpr quint8 cRelayGetStatus = 0x30;
constexpr quint8 cRelayGetError = 0x40;

} // namespace

// The wording is relied on: clearErrorOnStop() compares whole lines, and the predicates given to
// the relay see them too. Code 0x10 with a single zero byte reads "request 0x10 payload 00"; an
// empty payload leaves a space at the end.
QString RoadFrameLine(const char *direction, quint8 code, const QByteArray &payload)
{
    QString line = QStringLiteral("%1 0x%2 payload %3")
                       .arg(QLatin1String(direction))
                       .arg(code, 2, 16, QLatin1Char('0'))
                       .arg(QString::fromLatin1(payload.left(cRelayRecordedBytes).toHex(' ')));
    if (payload.size() > cRelayRecordedBytes)
        line += QStringLiteral(" ... (%1 bytes)").arg(payload.size());
    return line;
}

// Lives in the relay's thread: the server, the connections and the replies on their way.
class RoadRelayWorker : public QObject
{
public:
    // The server and the timer are children of the worker so that moveToThread() takes them along;
    // as plain members without a parent they would stay in the constructing thread.
    explicit RoadRelayWorker(RoadRelay &relay) : m_relay(relay), m_server(this), m_flush(this)
    {
        m_flush.setSingleShot(true);
        QObject::connect(&m_flush, &QTimer::timeout, this, [this] { flush(); });
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] { accept(); });
    }
    // The links go first: a socket the server still holds would tell of its end to a worker
    // whose links are gone.
    ~RoadRelayWorker() override
    {
        m_server.close();
        // Iterates over a copy, since closeLink() removes the link from m_links.
        const auto links = m_links;
        for (const auto &link : links)
            closeLink(link);
    }

    // Listens on a free port for the program and relays to the test set there.
    quint16 listen(const QString &host, quint16 port)
    {
        m_host = host;
        m_port = port;
        if (!m_server.listen(QHostAddress::LocalHost, 0))
            return 0;
        // Kept so that restore() can listen on the same port again and the program finds the relay
        // where it was.
        m_listenPort = m_server.serverPort();
        return m_listenPort;
    }

    // Replies still pending or held are lost with their links. After restore() the program has to
    // connect anew.
    void cut()
    {
        m_server.close();
        const auto links = m_links;
        for (const auto &link : links)
            closeLink(link);
        m_relay.record(QStringLiteral("link cut"));
    }
    void restore()
    {
        if (!m_server.isListening() && !m_server.listen(QHostAddress::LocalHost, m_listenPort))
            m_relay.record(QStringLiteral("relay cannot listen again: ") + m_server.errorString());
        else
            m_relay.record(QStringLiteral("link restored"));
    }
    // Applies to connections accepted from now on; existing links stay with the test set they were
    // opened to.
    void retarget(const QString &host, quint16 port)
    {
        m_host = host;
        m_port = port;
        m_relay.record(QStringLiteral("relay to %1:%2").arg(host).arg(port));
    }
    void setDelay(int milliseconds) { m_delayMs = milliseconds; }
    // The predicate runs in the relay's thread, on the record's line of a request. It must not
    // call the relay's blocking methods, which would wait for the very thread it runs in.
    void setDelayFrom(const std::function<bool(const QString &)> &request, int milliseconds)
    {
        m_trigger = request;
        m_triggeredDelayMs = milliseconds;
    }
    // The error goes from armed to active with the first status reply that has the charging bit,
    // and a stop request ends it.
    void armError(quint32 identifier, quint32 detail)
    {
        m_errorArmed = true;
        m_errorIdentifier = identifier;
        m_errorDetail = detail;
    }
    // Affects replies that arrive from now on; those already in the queue still go out when due.
    void hold() { m_holding = true; }
    void release(bool forward)
    {
        m_holding = false;
        for (const auto &link : qAsConst(m_links)) {
            if (forward) {
                // Due at once, but queued behind replies that are still waiting, so the order of
                // the stream is kept.
                link->pending.push_back({m_relay.elapsed(), link->held});
                m_relay.record(
                    QStringLiteral("held replies released, %1 bytes").arg(link->held.size()));
            } else {
                m_relay.record(
                    QStringLiteral("held replies dropped, %1 bytes").arg(link->held.size()));
            }
            link->held.clear();
        }
        flush();
    }

private:
    struct Pending
    {
        qint64 due;
        QByteArray bytes;
    };
    // One connection of the program with its own connection to the test set. The buffers requests
    // and replies serve the record alone; the bytes are forwarded whether or not they form whole
    // frames.
    struct Link
    {
        QPointer<QTcpSocket> program;
        QPointer<QTcpSocket> device;
        QByteArray toDevice;
        QByteArray requests;
        QByteArray replies;
        QByteArray held;
        // Replies framed while an error is injected.
        QByteArray framing;
        std::deque<Pending> pending;
    };

    // The replies as the test set with the injected error would send them: complete frames only
    // while it is armed or active.
    QByteArray injectError(Link &link, const QByteArray &bytes)
    {
        // With part of a frame left in framing, new bytes must still take the long way even when
        // no error is set, or they would overtake that part.
        if (!m_errorArmed && !m_errorActive && link.framing.isEmpty())
            return bytes;
        link.framing += bytes;
        QByteArray out;
        while (link.framing.size() >= cRelayHeaderLength) {
            const auto byte = [&link](int index) {
                return quint32(quint8(link.framing.at(index)));
            };
            const quint32 length = byte(1) << 24 | byte(2) << 16 | byte(3) << 8 | byte(4);
            if (length > cRelayMaximumPayload) {
                out += link.framing;
                link.framing.clear();
                break;
            }
            if (quint32(link.framing.size()) < cRelayHeaderLength + length)
                break;
            QByteArray frame = link.framing.left(cRelayHeaderLength + int(length));
            link.framing.remove(0, frame.size());
            const quint8 code = quint8(frame.at(0));
            // The status word is in payload bytes 1 and 2, frame bytes 9 and 10, hence a length of
            // at least 3. A word of 0x0002 (charging) becomes 0x1002: the error bit lies in the
            // high byte, so frame byte 9 alone changes. The reply that sets off the error already
            // carries it.
            if (code == cRelayGetStatus && length >= 3) {
                const quint16 word = quint16(quint8(frame.at(9)) << 8 | quint8(frame.at(10)));
                if (m_errorArmed && (word & cRelayChargingBit)) {
                    m_errorArmed = false;
                    m_errorActive = true;
                    m_relay.record(QStringLiteral("error injected"));
                }
                if (m_errorActive)
                    frame[9] = char(quint8(frame.at(9)) | (cRelayErrorBit >> 8));
            } else if (code == cRelayGetError && m_errorActive && length >= 9) {
                // Identifier and detail follow the first payload byte, four bytes each, most
                // significant first: frame bytes 9 to 12 and 13 to 16. An identifier of 0x00000102
                // is written as 00 00 01 02.
                for (int index = 0; index < 4; ++index) {
                    frame[9 + index] = char(m_errorIdentifier >> (24 - 8 * index));
                    frame[13 + index] = char(m_errorDetail >> (24 - 8 * index));
                }
            }
            out += frame;
        }
        return out;
    }
    // A stop request clears the injected error, as a test set's stop clears its error.
    void clearErrorOnStop(const QString &request)
    {
        // An error that is armed but not yet active survives the stop.
        if (m_errorActive && request == QLatin1String("request 0x10 payload 00")) {
            m_errorActive = false;
            m_relay.record(QStringLiteral("injected error cleared by the stop"));
        }
    }

    void accept()
    {
        // One signal may stand for several waiting connections, so the loop takes them until none
        // is left.
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            auto link = std::make_shared<Link>();
            link->program = socket;
            link->device = new QTcpSocket(this);
            m_links.push_back(link);
            m_relay.record(QStringLiteral("client connected"));
            QObject::connect(socket, &QTcpSocket::readyRead, this, [this, link] {
                const QByteArray bytes = link->program->readAll();
                link->requests += bytes;
                for (const QString &frame : RelayFrames(link->requests, "request")) {
                    m_relay.record(frame);
                    clearErrorOnStop(frame);
                    if (m_trigger && m_trigger(frame)) {
                        // Fires once. The new delay is set before the request is forwarded, so the
                        // reply to this very request is late too, and it stays until it is
                        // changed.
                        m_trigger = nullptr;
                        m_delayMs = m_triggeredDelayMs;
                        m_relay.record(QStringLiteral("replies late by %1 ms").arg(m_delayMs));
                    }
                }
                // Requests that come before the test set's connection stands are collected and
                // written in one go on connecting.
                if (link->device->state() == QAbstractSocket::ConnectedState)
                    link->device->write(bytes);
                else
                    link->toDevice += bytes;
            });
            QObject::connect(link->device, &QTcpSocket::connected, this, [link] {
                link->device->write(link->toDevice);
                link->toDevice.clear();
            });
            QObject::connect(link->device, &QTcpSocket::readyRead, this, [this, link] {
                // The error is put in before holding or delaying, so held replies already carry
                // it.
                const QByteArray bytes = injectError(*link, link->device->readAll());
                if (m_holding) {
                    link->held += bytes;
                    return;
                }
                link->pending.push_back({m_relay.elapsed() + m_delayMs, bytes});
                flush();
            });
            for (QTcpSocket *side : {socket, link->device.data()})
                QObject::connect(side, &QTcpSocket::disconnected, this,
                                 [this, link] { closeLink(link); });
            QObject::connect(link->device, &QTcpSocket::errorOccurred, this,
                             [this, link](QAbstractSocket::SocketError error) {
                                 if (error != QAbstractSocket::RemoteHostClosedError)
                                     m_relay.record(QStringLiteral("test set unreachable: ") +
                                                    link->device->errorString());
                                 closeLink(link);
                             });
            link->device->connectToHost(m_host, m_port);
        }
    }

    // Forwards what is due, in order, and waits for the next.
    void flush()
    {
        qint64 next = -1;
        for (const auto &link : qAsConst(m_links)) {
            // Looks at the front alone, so a shorter delay never lets a reply overtake. With 500
            // ms, a reply at 1000 is due at 1500; one that comes at 1100 after the delay fell to 0
            // still waits for it.
            while (!link->pending.empty() && link->pending.front().due <= m_relay.elapsed()) {
                const QByteArray bytes = link->pending.front().bytes;
                link->pending.pop_front();
                if (!link->program)
                    continue;
                link->program->write(bytes);
                link->replies += bytes;
                // Replies are recorded as they go to the program, not as they arrive; dropped ones
                // get no reply line.
                for (const QString &frame : RelayFrames(link->replies, "reply"))
                    m_relay.record(frame);
            }
            if (!link->pending.empty() && (next < 0 || link->pending.front().due < next))
                next = link->pending.front().due;
        }
        // Starts for the earliest front of the links. Should the timer fire a little early,
        // nothing is due yet and it is started again.
        if (next >= 0)
            m_flush.start(int(qMax<qint64>(0, next - m_relay.elapsed())));
    }

    void closeLink(const std::shared_ptr<Link> &link)
    {
        // Both sockets may report the same end, so a second call for a link finds it gone and does
        // nothing.
        if (!m_links.contains(link))
            return;
        m_links.removeAll(link);
        for (QTcpSocket *side : {link->program.data(), link->device.data()}) {
            if (!side)
                continue;
            // Disconnecting first keeps abort() from calling back into closeLink() and releases
            // the handlers' references to the link. Deletion is deferred because a signal of this
            // socket may be what led here.
            side->disconnect(this);
            side->abort();
            side->deleteLater();
        }
        m_relay.record(QStringLiteral("client disconnected"));
    }

    RoadRelay &m_relay;
    QString m_host;
    quint16 m_port = 0;
    quint16 m_listenPort = 0;
    QTcpServer m_server;
    QTimer m_flush;
    QList<std::shared_ptr<Link>> m_links;
    int m_delayMs = 0;
    std::function<bool(const QString &)> m_trigger;
    int m_triggeredDelayMs = 0;
    bool m_holding = false;
    bool m_errorArmed = false;
    bool m_errorActive = false;
    quint32 m_errorIdentifier = 0;
    quint32 m_errorDetail = 0;
};

RoadRelay::RoadRelay() : m_worker(new RoadRelayWorker(*this))
{
    m_clock.start();
    m_thread.setObjectName(QStringLiteral("RoadRelay"));
    m_worker->moveToThread(&m_thread);
    m_thread.start();
}

RoadRelay::~RoadRelay()
{
    // Sockets and timer must be destroyed in the thread they live in, so its event loop has to be
    // running still: delete first, then quit. The worker also records its closing links, which
    // needs the relay's members alive.
    QMetaObject::invokeMethod(
        m_worker, [this] { delete m_worker; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

bool RoadRelay::start(const QString &host, quint16 port)
{
    // Capturing by reference is sound because the call blocks until the lambda has run. A port of
    // 0 means that listening failed.
    QMetaObject::invokeMethod(
        m_worker, [&] { m_port = m_worker->listen(host, port); }, Qt::BlockingQueuedConnection);
    return m_port != 0;
}

void RoadRelay::cut()
{
    QMetaObject::invokeMethod(
        m_worker, [this] { m_worker->cut(); }, Qt::BlockingQueuedConnection);
}

void RoadRelay::restore()
{
    QMetaObject::invokeMethod(
        m_worker, [this] { m_worker->restore(); }, Qt::BlockingQueuedConnection);
}

void RoadRelay::retarget(const QString &host, quint16 port)
{
    QMetaObject::invokeMethod(
        m_worker, [this, host, port] { m_worker->retarget(host, port); },
        Qt::BlockingQueuedConnection);
}

void RoadRelay::delayReplies(int milliseconds)
{
    QMetaObject::invokeMethod(
        m_worker, [this, milliseconds] { m_worker->setDelay(milliseconds); },
        Qt::BlockingQueuedConnection);
}

void RoadRelay::delayRepliesFrom(const std::function<bool(const QString &)> &request,
                                 int milliseconds)
{
    QMetaObject::invokeMethod(
        m_worker, [this, request, milliseconds] { m_worker->setDelayFrom(request, milliseconds); },
        Qt::BlockingQueuedConnection);
}

void RoadRelay::raiseErrorWhileCharging(quint32 identifier, quint32 detail)
{
    QMetaObject::invokeMethod(
        m_worker, [this, identifier, detail] { m_worker->armError(identifier, detail); },
        Qt::BlockingQueuedConnection);
}

void RoadRelay::holdReplies()
{
    QMetaObject::invokeMethod(
        m_worker, [this] { m_worker->hold(); }, Qt::BlockingQueuedConnection);
}

void RoadRelay::releaseReplies()
{
    QMetaObject::invokeMethod(
        m_worker, [this] { m_worker->release(true); }, Qt::BlockingQueuedConnection);
}

void RoadRelay::dropReplies()
{
    QMetaObject::invokeMethod(
        m_worker, [this] { m_worker->release(false); }, Qt::BlockingQueuedConnection);
}

// Called from both threads. Line and time are appended under one lock, so an index means the same
// entry in both lists.
void RoadRelay::record(const QString &line)
{
    QMutexLocker lock(&m_mutex);
    m_lines << line;
    m_times << m_clock.elapsed();
}

void RoadRelay::note(const QString &line)
{
    record(line);
}

QStringList RoadRelay::lines() const
{
    QMutexLocker lock(&m_mutex);
    return m_lines;
}

qint64 RoadRelay::lineTime(int index) const
{
    QMutexLocker lock(&m_mutex);
    // An index outside the record gives -1.
    return m_times.value(index, -1);
}

int RoadRelay::mark() const
{
    QMutexLocker lock(&m_mutex);
    return m_lines.size();
}

// The predicate sees a copy of the lines, in the caller's thread and without the lock. The index
// also moves past lines that do not match, so they are not tested again: from 3 with a match at 5,
// it ends at 6.
bool RoadRelay::waitForLine(int &from, const std::function<bool(const QString &)> &match,
                            int timeoutMs, QString *line)
{
    bool found = false;
    Testing::WaitUntil(
        [&] {
            const QStringList all = lines();
            for (; !found && from < all.size(); ++from) {
                if (match(all.at(from))) {
                    found = true;
                    if (line)
                        *line = all.at(from);
                }
            }
            return found;
        },
        timeoutMs);
    return found;
}

} // namespace SuiteRoad
