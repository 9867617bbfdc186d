/*
 * Runs TcpConnection and UdpConnection against real sockets on loopback and checks their signals,
 * return values and bytes. ConnectionTestsProbe records what a connection emits, while
 * ConnectionTestsServer or a bare socket plays the device. The connection and these peers live on
 * the test's thread, so their events are handled only while a wait runs the event loop. A test
 * therefore sets up the peer, attaches the probe, opens the connection and then waits for a signal
 * or a condition before it checks results.
 */
#include <Shared/Communication/Connections/TcpConnection.h>
#include <Shared/Communication/Connections/UdpConnection.h>
#include <Testing/Helpers.h>
#include <Testing/LogCapture.h>
#include <Testing/SilentListener.h>

#include <QElapsedTimer>
#include <QHostAddress>
#include <QMap>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QUdpSocket>
#include <QUuid>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

namespace {

using Shared::Communication::Connections::Connection;
using Shared::Communication::Connections::TcpConnection;
using Shared::Communication::Connections::UdpConnection;

// The time-out is in seconds, and 0 means none. Nothing is contacted until open().
std::shared_ptr<TcpConnection> ConnectionTestsTcp(quint16 port, unsigned int timeout = 5)
{
    return std::make_shared<TcpConnection>(QStringLiteral("127.0.0.1"), port, timeout,
                                           QAbstractSocket::IPv4Protocol);
}

// Records every signal of a connection, and the bytes received in order.
struct ConnectionTestsProbe
{
    // The spies record from here on, so the probe has to exist before open(); an earlier signal
    // would be lost.
    explicit ConnectionTestsProbe(Connection *connection)
        : failed(connection, &Connection::connectionFailed)
        , established(connection, &Connection::connectionEstablished)
        , closed(connection, &Connection::connectionClosed)
        , received(connection, &Connection::dataReceived)
    {}

    // TCP may split or join writes at will, so tests compare this joined stream and not single
    // signals. Clearing received restarts it from empty.
    QByteArray bytes() const
    {
        QByteArray all;
        for (const QList<QVariant> &arguments : received)
            all += arguments.at(0).toByteArray();
        return all;
    }

    QSignalSpy failed;
    QSignalSpy established;
    QSignalSpy closed;
    QSignalSpy received;
};

// A TCP peer on loopback that echoes what it receives, or plays a script.
class ConnectionTestsServer
{
public:
    ConnectionTestsServer()
    {
        // Port 0 lets the system pick a free port, which port() then reports, so tests running
        // side by side don't collide.
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            QTcpSocket *peer = m_server.nextPendingConnection();
            // The sockets stay children of m_server and are deleted with it; the list only refers
            // to them.
            m_peers.append(peer);
            if (onPeer)
                onPeer(peer);
            else
                QObject::connect(peer, &QTcpSocket::readyRead,
                                 [peer] { peer->write(peer->readAll()); });
        });
    }

    quint16 port() const { return m_server.serverPort(); }
    // Counts every connection accepted so far, closed ones too, since none is taken off the list.
    int peers() const { return m_peers.size(); }

    // Looked up when a peer connects, so it has to be set before the connection's open(). When
    // set, it replaces the echo.
    std::function<void(QTcpSocket *)> onPeer;

private:
    QTcpServer m_server;
    QList<QTcpSocket *> m_peers;
};

} // namespace

TEST(TcpConnection, NewConnectionHasNoDeviceAndItsOwnId)
{
    // Port 1 is only a placeholder: neither connection is opened.
    const auto first = ConnectionTestsTcp(1);
    const auto second = ConnectionTestsTcp(1);
    EXPECT_FALSE(first->isValid());
    EXPECT_FALSE(first->isConnected());
    EXPECT_FALSE(first->closeReason().isValid());
    // With no socket yet there is nothing to close or to write to, and both calls say so by
    // returning false.
    EXPECT_FALSE(first->close(QStringLiteral("reason")));
    EXPECT_FALSE(first->onDataSend("bytes"));
    EXPECT_TRUE(first->getId().startsWith('{') && first->getId().endsWith('}'));
    // fromString() gives a null id for text it can't parse, so this proves that the whole text is
    // a UUID and not just something in braces.
    EXPECT_FALSE(QUuid::fromString(first->getId()).isNull());
    EXPECT_NE(first->getId(), second->getId());
}

TEST(TcpConnection, EchoRoundTripThenRequestedCloseAndReopen)
{
    ConnectionTestsServer server;
    const auto connection = ConnectionTestsTcp(server.port());
    ConnectionTestsProbe probe(connection.get());

    ASSERT_TRUE(connection->open());
    // The signal may already have come during open(). wait() looks only for a further one and
    // would then run into its time-out, so the count is checked first. The other tests use the
    // same pattern.
    ASSERT_TRUE(probe.established.count() == 1 || probe.established.wait(5000));
    EXPECT_TRUE(connection->isConnected());
    EXPECT_FALSE(connection->open()) << "already connected";

    // 8 bytes times 2,000 give 16,000 bytes, which may come back in several pieces; hence the wait
    // for the total size.
    const QByteArray request = QByteArray("request-").repeated(2000);
    ASSERT_TRUE(connection->onDataSend(request));
    ASSERT_TRUE(Testing::WaitUntil([&] { return probe.bytes().size() >= request.size(); }));
    EXPECT_EQ(probe.bytes(), request);
    for (const QList<QVariant> &arguments : probe.received)
        EXPECT_FALSE(arguments.at(0).toByteArray().isEmpty());

    ASSERT_TRUE(connection->close(QStringLiteral("user")));
    ASSERT_TRUE(probe.closed.count() == 1 || probe.closed.wait(5000));
    EXPECT_FALSE(connection->isConnected());
    EXPECT_TRUE(connection->isValid()) << "the socket stays for the next open";
    EXPECT_EQ(connection->closeReason().toString(), QStringLiteral("user"));
    // A second close is refused and must not overwrite the reason of the first.
    EXPECT_FALSE(connection->close(QStringLiteral("again")));
    EXPECT_EQ(connection->closeReason().toString(), QStringLiteral("user"));

    ASSERT_TRUE(connection->open());
    // open() drops the old reason, so a later loss of the connection isn't taken for the user's
    // close.
    EXPECT_FALSE(connection->closeReason().isValid());
    ASSERT_TRUE(Testing::WaitUntil([&] { return probe.established.count() == 2; }));
    // Without this, bytes() would still begin with the 16,000 bytes of the first session and never
    // equal "again".
    probe.received.clear();
    ASSERT_TRUE(connection->onDataSend("again"));
    ASSERT_TRUE(Testing::WaitUntil([&] { return probe.bytes() == "again"; }));
    EXPECT_EQ(probe.failed.count(), 0);
    // Reopening made a second TCP connection; the server counted both.
    EXPECT_EQ(server.peers(), 2);
}

// The refusal is reported at once; the connect timer still runs and, when it runs out, aborts the
// idle socket and reports the failure a second time.
TEST(TcpConnection, RefusedConnectFailsAtOnceAndAgainWhenTheTimerRunsOut)
{
    Testing::LogCapture capture;
    const auto connection = ConnectionTestsTcp(Testing::RefusingLoopbackPort(), 2);
    ConnectionTestsProbe probe(connection.get());
    // Counts the log lines by their fixed beginning, as the text after it depends on the socket
    // error.
    const auto errorLines = [&capture] {
        int count = 0;
        for (const auto &message : capture.messages())
            count += message.text.startsWith("Connection::onSocketError() received socket error=");
        return count;
    };

    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(connection->open());
    ASSERT_TRUE(probe.failed.count() == 1 || probe.failed.wait(5000));
    // The time-out is 2 s, so a failure within 1.5 s can only come from the refusal itself.
    ASSERT_LT(clock.elapsed(), 1500) << "the refusal came only with the time-out";
    EXPECT_EQ(errorLines(), 1);
    // The first failure is already recorded, so this waits for the second one, which the timer
    // causes.
    ASSERT_TRUE(probe.failed.wait(5000));
    // A coarse timer may run out up to 5 % early.
    EXPECT_GE(clock.elapsed(), 1900);
    EXPECT_EQ(errorLines(), 2);
    // The timer runs once per attempt: no third report follows.
    EXPECT_FALSE(Testing::WaitUntil([&] { return probe.failed.count() > 2; }, 1500));
    EXPECT_EQ(probe.established.count(), 0);
    EXPECT_FALSE(connection->isConnected());
}

TEST(TcpConnection, ConnectTimeOutEndsAttemptToSilentPeer)
{
    const Testing::SilentListener peer;
    ASSERT_TRUE(peer.ready());
    Testing::LogCapture capture;
    const auto timed = ConnectionTestsTcp(peer.port(), 1);
    // The control: same peer, same moment, but no time-out, so a failure on the other connection
    // comes from its timer and not from the peer.
    const auto untimed = ConnectionTestsTcp(peer.port(), 0);
    ConnectionTestsProbe timedProbe(timed.get());
    ConnectionTestsProbe untimedProbe(untimed.get());

    ASSERT_TRUE(timed->open());
    ASSERT_TRUE(untimed->open());
    ASSERT_TRUE(timedProbe.failed.wait(5000));
    EXPECT_FALSE(timed->isConnected());
    EXPECT_TRUE(capture.contains("Connection::onSocketError() received socket error="));
    // The sum is 0 only if the attempt has neither failed nor succeeded, so it is still pending.
    EXPECT_EQ(untimedProbe.failed.count() + untimedProbe.established.count(), 0)
        << "without a time-out the attempt waits as long as the socket does";

    // The next attempt gets the full time-out again; opening once more while it runs restarts
    // the timer and reports nothing.
    ASSERT_TRUE(timed->open());
    // While an attempt is pending open() returns true, unlike on an established connection, where
    // it returns false.
    ASSERT_TRUE(timed->open());
    EXPECT_EQ(timedProbe.failed.count(), 1);
    ASSERT_TRUE(timedProbe.failed.wait(5000));
    EXPECT_EQ(timedProbe.failed.count(), 2);
    EXPECT_EQ(timedProbe.established.count(), 0);
}

TEST(TcpConnection, PeerClosingMidMessageDeliversWhatArrivedThenCloses)
{
    ConnectionTestsServer server;
    // The peer sends 13 bytes and hangs up. disconnectFromHost() lets waiting bytes go out before
    // it closes, so the data always precedes the end of the stream.
    server.onPeer = [](QTcpSocket *peer) {
        peer->write("half of a rep");
        peer->flush();
        peer->disconnectFromHost();
    };
    Testing::LogCapture capture;
    const auto connection = ConnectionTestsTcp(server.port());
    ConnectionTestsProbe probe(connection.get());
    ASSERT_TRUE(connection->open());

    ASSERT_TRUE(probe.closed.count() == 1 || probe.closed.wait(5000));
    // Checked without a further wait: by the time connectionClosed arrives, all the data must have
    // been delivered.
    EXPECT_EQ(probe.bytes(), QByteArray("half of a rep"));
    EXPECT_EQ(probe.established.count(), 1);
    EXPECT_EQ(probe.failed.count(), 0);
    EXPECT_FALSE(connection->isConnected());
    EXPECT_FALSE(connection->closeReason().isValid()) << "not a requested close";
    // A write after the peer's close is refused and, as the count below shows, doesn't report the
    // close again.
    EXPECT_FALSE(connection->onDataSend("late"));
    EXPECT_EQ(probe.closed.count(), 1);
}

// Senders on other threads than the socket's write on their own thread while nothing waits in
// the socket, and hand the rest to the socket's thread when the kernel takes no more: every
// write arrives whole, and each sender's writes in the order it made them.
TEST(TcpConnection, WritesFromOtherThreadsArriveWholeAndInEachSendersOrder)
{
    // The rows come to 4 x 200 x 48 = 38,400 bytes and 4 x 8 x 512 KiB = 16 MiB. The first tests
    // many small writes, the second forces the path on which the kernel takes only part of a
    // frame.
    const struct
    {
        const char *name;
        int frameBytes;
        int perSender;
    } rows[] = {
        {"small writes", 48, 200},
        {"writes past a full socket buffer", 512 * 1024, 8},
    };
    constexpr int senders = 4;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        ConnectionTestsServer server;
        QByteArray received;
        server.onPeer = [&received](QTcpSocket *peer) {
            QObject::connect(peer, &QTcpSocket::readyRead,
                             [peer, &received] { received += peer->readAll(); });
        };
        const auto connection = ConnectionTestsTcp(server.port());
        ConnectionTestsProbe probe(connection.get());
        ASSERT_TRUE(connection->open());
        ASSERT_TRUE(probe.established.count() == 1 || probe.established.wait(5000));

        // A frame: its sender, its number and a filler byte of both, all through.
        const auto frame = [&row](int sender, int index) {
            // Sender 2, index 19 gives the filler 2 * 16 + 3 = 35. Bytes of another sender's frame
            // inside this one would differ and show up in the comparison. Indexes stay below 200
            // and so fit the single byte at position 1.
            QByteArray bytes(row.frameBytes, char(sender * 16 + index % 16));
            bytes[0] = char(sender);
            bytes[1] = char(index);
            return bytes;
        };
        std::vector<std::unique_ptr<QThread>> threads;
        // Four threads add to it at once, so it has to be atomic.
        std::atomic<int> refused{0};
        for (int sender = 1; sender <= senders; ++sender) {
            // sender is captured by value because the loop changes it while the threads run. The
            // rest is captured by reference and outlives the threads, which are joined below.
            threads.emplace_back(QThread::create([&, sender] {
                for (int index = 0; index < row.perSender; ++index)
                    refused += connection->onDataSend(frame(sender, index)) ? 0 : 1;
            }));
            threads.back()->start();
        }
        const int total = senders * row.perSender * row.frameBytes;
        // Awaited before the join: thread->wait() blocks this thread, and with it the server's
        // reading and the writes handed over to the socket's thread.
        ASSERT_TRUE(Testing::WaitUntil([&] { return received.size() >= total; }, 20000));
        for (auto &thread : threads)
            thread->wait();
        EXPECT_EQ(refused.load(), 0);
        ASSERT_EQ(received.size(), total);

        // The next index due from each sender. value() gives 0 for a sender not seen yet, which is
        // the first index each one sends.
        QMap<int, int> next;
        for (int offset = 0; offset < total; offset += row.frameBytes) {
            // Read as unsigned, since an index above 127 would otherwise come out negative where
            // char is signed.
            const int sender = quint8(received.at(offset));
            const int index = quint8(received.at(offset + 1));
            ASSERT_EQ(received.mid(offset, row.frameBytes), frame(sender, index))
                << "at byte " << offset;
            // Frames of different senders may alternate freely; only the order within one sender
            // is fixed.
            EXPECT_EQ(index, next.value(sender)) << "sender " << sender;
            next[sender] = index + 1;
        }
    }
}

// A write made on another thread keeps its place before a later one on the socket's own thread,
// and one accepted before a close asked for on another thread goes out before the close (a stop
// ahead of the operator's close); after the close none is taken.
TEST(TcpConnection, WritesFromOtherThreadsGoOutBeforeLaterWritesAndBeforeAClose)
{
    ConnectionTestsServer server;
    QByteArray received;
    bool peerClosed = false;
    server.onPeer = [&](QTcpSocket *peer) {
        QObject::connect(peer, &QTcpSocket::readyRead, [&, peer] { received += peer->readAll(); });
        QObject::connect(peer, &QTcpSocket::disconnected, [&] { peerClosed = true; });
    };
    const auto connection = ConnectionTestsTcp(server.port());
    ConnectionTestsProbe probe(connection.get());
    ASSERT_TRUE(connection->open());
    ASSERT_TRUE(probe.established.count() == 1 || probe.established.wait(5000));

    // The socket's thread takes no events while the other thread writes.
    bool written = false;
    const std::unique_ptr<QThread> writer(
        QThread::create([&] { written = connection->onDataSend("first;"); }));
    writer->start();
    writer->wait();
    // The write was accepted although the socket's thread was blocked in wait(), so onDataSend()
    // doesn't depend on that thread's events. Joining the writer also makes its plain bool
    // readable here.
    ASSERT_TRUE(written);
    ASSERT_TRUE(connection->onDataSend("second;"));

    bool stopSent = false;
    bool closed = false;
    // Starts as true, so that the check for false proves that the send was made and refused.
    bool lateSent = true;
    const std::unique_ptr<QThread> closer(QThread::create([&] {
        stopSent = connection->onDataSend("stop");
        closed = connection->close(QStringLiteral("user"));
        lateSent = connection->onDataSend("late");
    }));
    closer->start();
    closer->wait();
    EXPECT_TRUE(stopSent);
    EXPECT_TRUE(closed);
    // The close counts for senders as soon as it is accepted, even though the socket's thread
    // hasn't run any events since.
    EXPECT_FALSE(lateSent);
    EXPECT_FALSE(connection->onDataSend("later"));
    // Once the peer has seen the disconnect nothing more can arrive, so the exact comparison also
    // rules out "late" and "later".
    ASSERT_TRUE(Testing::WaitUntil([&] { return peerClosed; }));
    EXPECT_EQ(received, QByteArray("first;second;stop"));
}

// What a write left to the socket's thread when the connection closed never goes over the
// connection opened next.
TEST(TcpConnection, BytesWaitingAtACloseNeverGoOverTheNextConnection)
{
    ConnectionTestsServer server;
    QList<QByteArray> received;
    server.onPeer = [&received](QTcpSocket *peer) {
        // Each accepted connection gets its own entry. The lambda keeps the index and not a
        // reference to the entry, because a later append may move the entries.
        const int index = received.size();
        received.append(QByteArray());
        QObject::connect(peer, &QTcpSocket::readyRead,
                         [peer, &received, index] { received[index] += peer->readAll(); });
    };
    const auto connection = ConnectionTestsTcp(server.port());
    ConnectionTestsProbe probe(connection.get());
    ASSERT_TRUE(connection->open());
    ASSERT_TRUE(probe.established.count() == 1 || probe.established.wait(5000));

    // More than the kernel takes at once, and closed before the rest could be written.
    const QByteArray large(64 * 1024 * 1024, 'x');
    // Returns true although the kernel can't take 64 MiB at once: accepted means queued, not sent.
    ASSERT_TRUE(connection->onDataSend(large));
    ASSERT_TRUE(connection->close(QStringLiteral("user")));
    ASSERT_TRUE(probe.closed.count() == 1 || probe.closed.wait(5000));
    ASSERT_TRUE(connection->open());
    ASSERT_TRUE(Testing::WaitUntil([&] { return probe.established.count() == 2; }));
    ASSERT_TRUE(connection->onDataSend("next"));

    ASSERT_TRUE(Testing::WaitUntil([&] { return received.size() == 2 && !received[1].isEmpty(); }));
    // "next" has 4 bytes; anything beyond them would be left over from the first connection. Half
    // a second gives such bytes time to show up.
    EXPECT_FALSE(Testing::WaitUntil([&] { return received[1].size() > 4; }, 500));
    EXPECT_EQ(received[1], QByteArray("next"));
    // Proves that the case was really met: part of the large write was still waiting at the close
    // and was dropped.
    EXPECT_LT(received[0].size(), large.size());
}

TEST(UdpConnection, DatagramsTravelBothWays)
{
    QUdpSocket peer;
    ASSERT_TRUE(peer.bind(QHostAddress(QHostAddress::LocalHost), 0));
    const auto connection = std::make_shared<UdpConnection>(
        QStringLiteral("127.0.0.1"), peer.localPort(), 1, QAbstractSocket::IPv4Protocol);
    ConnectionTestsProbe probe(connection.get());

    ASSERT_TRUE(connection->open());
    ASSERT_TRUE(Testing::WaitUntil([&] { return connection->isConnected(); }));
    // No wait is needed: the signal must have been emitted by the time isConnected() turns true.
    EXPECT_EQ(probe.established.count(), 1);

    ASSERT_TRUE(connection->onDataSend("M-SEARCH"));
    ASSERT_TRUE(Testing::WaitUntil([&] { return peer.hasPendingDatagrams(); }));
    // Sized from the waiting datagram, since readDatagram() discards whatever doesn't fit the
    // buffer.
    QByteArray datagram(int(peer.pendingDatagramSize()), '\0');
    QHostAddress sender;
    quint16 senderPort = 0;
    // The connection's local port is chosen by the system, so the peer learns where to reply from
    // the datagram it got.
    peer.readDatagram(datagram.data(), datagram.size(), &sender, &senderPort);
    EXPECT_EQ(datagram, QByteArray("M-SEARCH"));

    peer.writeDatagram("first;", sender, senderPort);
    peer.writeDatagram("second", sender, senderPort);
    ASSERT_TRUE(Testing::WaitUntil([&] { return probe.bytes() == "first;second"; }));

    // The time-out is ignored: nothing happens after it would have expired.
    EXPECT_FALSE(Testing::WaitUntil([&] { return probe.failed.count() > 0; }, 1500));
    ASSERT_TRUE(connection->close(QStringLiteral("done")));
    ASSERT_TRUE(probe.closed.count() == 1 || probe.closed.wait(5000));
    EXPECT_EQ(connection->closeReason().toString(), QStringLiteral("done"));
}

// Datagrams above the socket's read chunk size were cut to it.
TEST(UdpConnection, LargeDatagramsArriveWhole)
{
    QUdpSocket peer;
    ASSERT_TRUE(peer.bind(QHostAddress(QHostAddress::LocalHost), 0));
    const auto connection = std::make_shared<UdpConnection>(
        QStringLiteral("127.0.0.1"), peer.localPort(), 0, QAbstractSocket::IPv4Protocol);
    ConnectionTestsProbe probe(connection.get());
    ASSERT_TRUE(connection->open());
    ASSERT_TRUE(Testing::WaitUntil([&] { return connection->isConnected(); }));
    // Sent only so that the peer learns the connection's address and port.
    ASSERT_TRUE(connection->onDataSend("hello"));
    ASSERT_TRUE(Testing::WaitUntil([&] { return peer.hasPendingDatagrams(); }));
    QHostAddress sender;
    quint16 senderPort = 0;
    char scratch[16];
    peer.readDatagram(scratch, sizeof(scratch), &sender, &senderPort);

    QByteArray expected;
    // 65,000 is close to the 65,507 bytes an IPv4 datagram can carry. The small one at the end
    // shows that reading still works after the large ones.
    for (const int size : {20000, 65000, 3}) {
        // The fillers differ, 'g', 'a' and 'd', so a cut or swapped datagram can't pass for
        // another.
        const QByteArray datagram(size, char('a' + size % 26));
        ASSERT_EQ(peer.writeDatagram(datagram, sender, senderPort), size);
        expected += datagram;
    }
    ASSERT_TRUE(Testing::WaitUntil([&] { return probe.bytes().size() >= expected.size(); }))
        << probe.bytes().size();
    EXPECT_EQ(probe.bytes(), expected);
}
