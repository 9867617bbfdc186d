#pragma once

// The road's own TCP relay between the program and the test set it drives, in a thread of its
// own so that it forwards while the road waits. It forwards both ways and keeps a record of the
// frames that pass (the device protocol's: function code, u32 payload length big-endian, three
// zero bytes, payload), one line each as the fake test set prints them:
//     client connected | client disconnected
//     request 0x<code> payload <hex bytes>      from the program, as it went on to the test set
//     reply 0x<code> payload <hex bytes>        from the test set, as it went on to the program
// It can cut the link (both sides closed, new connections refused) and restore it, delay every
// reply, hold replies (a blackout: requests still reach the test set) until they are released or
// dropped, and inject a device error while the test set charges: from the first status reply
// that reports charging on, status replies carry the "error" bit and get_error replies the
// error, until the program's stop clears it as a test set's stop does.
#include <QElapsedTimer>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThread>

#include <functional>
#include <memory>

namespace SuiteRoad {

class RoadRelayWorker;

class RoadRelay
{
public:
    RoadRelay();
    RoadRelay(const RoadRelay &) = delete;
    RoadRelay &operator=(const RoadRelay &) = delete;
    ~RoadRelay();

    // Listens on 127.0.0.1 (a free port) and relays each connection to the test set; false when
    // it cannot listen.
    bool start(const QString &host, quint16 port);
    QString host() const { return QStringLiteral("127.0.0.1"); }
    quint16 port() const { return m_port; }

    void cut();
    void restore();
    // Connections from now on go to the test set there (another one behind the same address).
    void retarget(const QString &host, quint16 port);
    // Every reply from now on goes to the program this long after it came (0: at once); replies
    // keep their order.
    void delayReplies(int milliseconds);
    // As delayReplies, from the first request whose record line matches on (its own reply too).
    void delayRepliesFrom(const std::function<bool(const QString &)> &request, int milliseconds);
    void raiseErrorWhileCharging(quint32 identifier, quint32 detail);
    void holdReplies();
    // The held replies go on to the program, in order; or are dropped.
    void releaseReplies();
    void dropReplies();

    // The record so far; each line also with the milliseconds since the start of the relay.
    QStringList lines() const;
    qint64 lineTime(int index) const;
    qint64 elapsed() const { return m_clock.elapsed(); }
    int mark() const;
    // The first line from the index on that matches within the time; the index moves past it.
    bool waitForLine(int &from, const std::function<bool(const QString &)> &match, int timeoutMs,
                     QString *line = nullptr);
    // A line of the record, stamped now: the road's own marks (a click, a close).
    void note(const QString &line);

private:
    friend class RoadRelayWorker;
    void record(const QString &line);

    QThread m_thread;
    RoadRelayWorker *m_worker = nullptr;
    quint16 m_port = 0;
    QElapsedTimer m_clock;
    mutable QMutex m_mutex;
    QStringList m_lines;
    QList<qint64> m_times;
};

// The record's line of a frame.
QString RoadFrameLine(const char *direction, quint8 code, const QByteArray &payload);

} // namespace SuiteRoad
