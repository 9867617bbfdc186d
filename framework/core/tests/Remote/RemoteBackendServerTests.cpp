/*
 * Runs a RemoteBackendServer on a loopback port and checks it from two sides: web socket peers
 * send messages and collect answers, while the test reads and changes the attribute repository
 * that the server works on. A peer first sends init with a root and an id, gets a snapshot of the
 * attributes below that root, and from then on uses paths relative to it. Answers, changes and
 * status attributes arrive asynchronously, so the tests wait for a condition with a time limit.
 * The status attributes below appconfig.backends.remote_server show which peers are initialised.
 * Changed RemoteLimits values outlast a server and are set back by the test that changed them.
 */
#include "Remote/RemoteTestSupport.h"

#include <Bramlet/AppConfig/Backends/utils/RemoteBackendMessage.h>
#include <Bramlet/AppConfig/Backends/utils/RemoteBackendServer.h>
#include <Bramlet/AppConfig/Backends/utils/RemoteOutbox.h>

#include "Testing/ChildProcess.h"
#include "Testing/LogCapture.h"

#include <QFile>
#include <QMutex>
#include <QProcess>
#include <QRandomGenerator>
#include <QTextStream>
#include <QThread>
#include <QTimer>

#include <QUuid>

#include <atomic>
#include <chrono>
#include <iterator>
#include <memory>
#include <thread>
#include <vector>

namespace {

using namespace Bramlet::AppConfig::Backends::utils;
using RemoteTests::LoopbackUrl;
using RemoteTests::RawPeer;

// Arguments: port, count, root. Opens count connections, asks each for the root, prints "ready"
// once every snapshot came and then reads nothing more until its standard input closes: peers
// that stay connected and never read.
const Testing::ChildMainRegistration
    RemoteBackendServerIdlePeers("remote-backend-idle-peers", [](const QStringList &arguments) {
        const int port = arguments.value(0).toInt();
        std::vector<std::unique_ptr<QWebSocket>> peers;
        std::atomic<int> snapshots{0};
        for (int peer = 0; peer < arguments.value(1).toInt(); ++peer) {
            peers.push_back(std::make_unique<QWebSocket>());
            QWebSocket *socket = peers.back().get();
            // The init is sent from the connected signal, because a text sent before the handshake
            // is done would not go out. The loop variables are captured by value, as the signal
            // comes after the loop has moved on. With a count of 20 the ids run from idle0 to
            // idle19.
            QObject::connect(socket, &QWebSocket::connected, socket, [socket, &arguments, peer] {
                socket->sendTextMessage(CreateRemoteBackendMessage(
                    RemoteBackendInit, arguments.value(2), QVariant(QString("idle%1").arg(peer))));
            });
            QObject::connect(socket, &QWebSocket::textMessageReceived, socket,
                             [&snapshots] { ++snapshots; });
            socket->open(LoopbackUrl(port));
        }
        // The sockets' signals are handled while this waits. On a timeout no "ready" is printed,
        // so the parent's check of the first line fails.
        if (!Testing::WaitUntil([&] { return snapshots.load() == int(peers.size()); },
                                RawPeer::WaitMs))
            return 1;
        QTextStream out(stdout);
        // Qt::endl also flushes. Without that the line could stay in the buffer while the parent
        // waits for it.
        out << "ready" << Qt::endl;
        QFile input;
        input.open(stdin, QIODevice::ReadOnly);
        // This blocks the thread that handles the sockets, so whatever the server sends from here
        // on stays in the system's buffers until they are full. The call returns when the parent
        // closes the channel, and the sockets are then destroyed with the vector.
        input.readAll();
        return 0;
    });

// Sets up attributes below two devices, so that a test can take devices.dev1 as a peer's root and
// use devices.dev2 for what lies outside it. The server is not started here, because some tests
// set limits or create attributes first; m_server is null until startServer() and again after
// stopServer().
class RemoteBackendServerTest : public AppConfigTests::RepositoryFixture
{
protected:
    void SetUp() override
    {
        RepositoryFixture::SetUp();
        ASSERT_TRUE(manipulation()->createAttribute("devices.dev1.voltage", 100,
                                                    Bramlet::Notification::PostCreate, 3));
        ASSERT_TRUE(manipulation()->createAttribute("devices.dev1.mode", QString("idle"),
                                                    Bramlet::Notification::PostCreate, 3));
        ASSERT_TRUE(manipulation()->createAttribute("devices.dev2.voltage", 1,
                                                    Bramlet::Notification::PostCreate, 3));
    }
    // The server has to end before the repository it works on. GoogleTest calls this after a
    // failed ASSERT in the test body too, and stopServer() returns at once if there is no server,
    // so tests may stop it themselves.
    void TearDown() override
    {
        stopServer();
        RepositoryFixture::TearDown();
    }

    // Port 0 lets the system choose a free port, so that runs do not collide. Listening starts
    // after the signal and not in Create(), hence the wait for a port other than 0. If the time
    // runs out, 0 is returned.
    int startServer(const QString &token = QString())
    {
        m_server =
            RemoteBackendServer::Create("server", 0, QHostAddress(QHostAddress::LocalHost), token);
        Q_EMIT m_server->initializationRequested();
        Testing::WaitUntil([this] { return m_server->listeningPort() != 0; });
        return m_server->listeningPort();
    }
    void stopServer()
    {
        if (!m_server)
            return;
        // The QPointer is taken before the reset and becomes null when the object is destroyed.
        // The reset only gives up this reference and the object may live on for a moment, so the
        // wait keeps the next steps from running beside a server that is still closing down.
        QPointer<RemoteBackendServer> gone(m_server.get());
        m_server.reset();
        Testing::WaitUntil([&gone] { return gone.isNull(); });
    }
    // Connects a peer and asks for the root; true when the snapshot came.
    static bool initPeer(RawPeer &peer, int port, const QString &root, const QString &id,
                         const QString &query = QString())
    {
        // The query carries the token for a server that was started with one.
        if (!peer.open(LoopbackUrl(port, query)))
            return false;
        peer.socket()->sendTextMessage(
            CreateRemoteBackendMessage(RemoteBackendInit, root, QVariant(id)));
        // A fresh peer has received nothing before its init, so the first message is taken for the
        // snapshot. The content is not checked here; tests that care look at received.at(0).
        return peer.waitForMessages(1);
    }
    static RemoteBackendMessage parse(const QString &text)
    {
        return RemoteBackendMessage::fromText(text);
    }
    static QString status(const QString &id)
    {
        return valueAt("appconfig.backends.remote_server." + id).toString();
    }
    // The client ids that have a status attribute.
    static QStringList statusIds()
    {
        QStringList ids;
        // The first three segments are cut off: "appconfig.backends.remote_server.client1" gives
        // "client1".
        for (const auto &attribute : query()->queryAttributes("appconfig.backends.remote_server.*"))
            ids << attribute->getPath().section('.', 3);
        return ids;
    }
    // Picks out the messages of one command, so that updates arriving in between do not disturb
    // the count. Callers match answers to requests by their index and rely on the order of
    // arrival.
    static QList<RemoteBackendMessage> answers(const RawPeer &peer, const QString &command)
    {
        return peer.messages<RemoteBackendMessage>(command);
    }

    RemoteBackendServer::Ptr m_server;
};

TEST_F(RemoteBackendServerTest, ServesSnapshotChangesAndWrites)
{
    const int port = startServer();
    ASSERT_NE(port, 0);
    RawPeer peer;
    ASSERT_TRUE(initPeer(peer, port, "devices.dev1", "client1"));

    const RemoteBackendMessage init = parse(peer.received.at(0));
    EXPECT_EQ(init.command, "init");
    EXPECT_EQ(init.path, "devices.dev1");
    // The snapshot is wrapped twice. The data of the init answer decodes to a text, that text is a
    // JSON object with relative paths as names, and each value in it is encoded again, which is
    // why the next lines call DecodeRemoteValue() once more.
    const QJsonObject snapshot = QJsonDocument::fromJson(init.data.toString().toUtf8()).object();
    // keys() returns the names sorted, so the order is fixed. Nothing of dev2 may appear.
    EXPECT_EQ(snapshot.keys(), QStringList({"mode", "voltage"}));
    EXPECT_EQ(DecodeRemoteValue(snapshot.value("voltage").toString()), QVariant(100));
    // The status attribute may come later than the snapshot, so it is waited for.
    EXPECT_TRUE(Testing::WaitUntil([] { return status("client1") == "127.0.0.1"; }));

    // A change on the server reaches the peer with the path relative to its root.
    manipulation()->writeAttributeValue("devices.dev1.voltage", 230,
                                        Bramlet::Notification::AnyUpdatePoint);
    // Message 0 is the init answer, so the update is message 1.
    ASSERT_TRUE(peer.waitForMessages(2));
    EXPECT_EQ(parse(peer.received.at(1)).command, "update");
    EXPECT_EQ(parse(peer.received.at(1)).path, "voltage");
    EXPECT_EQ(parse(peer.received.at(1)).data, QVariant(230));

    // A write from the peer lands and is answered with the value held afterwards.
    peer.socket()->sendTextMessage(
        CreateRemoteBackendMessage(RemoteBackendWrite, "mode", QVariant(QString("dac"))));
    // The write can also cause an update for the same peer, so the answer is searched for by its
    // command and not expected at a fixed index.
    ASSERT_TRUE(Testing::WaitUntil([&peer] {
        for (const QString &text : peer.received)
            if (RemoteBackendMessage::fromText(text).command == "write")
                return true;
        return false;
    }));
    // The answer may overtake the update task that stores the value (update point 15).
    EXPECT_TRUE(
        Testing::WaitUntil([] { return valueAt("devices.dev1.mode").toString() == "dac"; }));

    // Changes outside the root are not sent.
    const int before = peer.received.size();
    manipulation()->writeAttributeValue("devices.dev2.voltage", 7,
                                        Bramlet::Notification::AnyUpdatePoint);
    // The read gives the test something to wait for. A message that must not come offers no such
    // point, and only a fixed delay would be left.
    peer.socket()->sendTextMessage(CreateRemoteBackendMessage(RemoteBackendRead, "voltage", {}));
    ASSERT_TRUE(peer.waitForMessages(before + 1));
    for (const QString &text : peer.received.mid(before))
        EXPECT_NE(parse(text).data, QVariant(7));

    // Closing the server ends the connection normally and removes the status subtree.
    stopServer();
    // The server object is gone by now, but the close still has to reach the peer and be handled
    // there.
    ASSERT_TRUE(peer.waitForClose());
    EXPECT_EQ(peer.socket()->closeCode(), QWebSocketProtocol::CloseCodeNormal);
    EXPECT_FALSE(query()->getAttribute("appconfig.backends.remote_server"));
}

TEST_F(RemoteBackendServerTest, ASecondInitMovesThePeerToItsNewRoot)
{
    const int port = startServer();
    RawPeer peer;
    ASSERT_TRUE(initPeer(peer, port, "devices.dev1", "first"));
    ASSERT_TRUE(Testing::WaitUntil([] { return status("first") == "127.0.0.1"; }));
    peer.socket()->sendTextMessage(
        CreateRemoteBackendMessage(RemoteBackendInit, "devices.dev2", QVariant("second")));
    // Both init answers have arrived after this, so what concerns the new root alone starts at
    // index 2.
    ASSERT_TRUE(peer.waitForMessages(2));
    ASSERT_TRUE(Testing::WaitUntil([] { return status("second") == "127.0.0.1"; }));
    // The old status has to go as well, or one connection would be listed under two ids.
    EXPECT_TRUE(Testing::WaitUntil(
        [this] { return !query()->getAttribute("appconfig.backends.remote_server.first"); }));

    // The change below the old root is written first. Once the later value 9 has arrived, 555 has
    // had its chance to arrive too.
    manipulation()->writeAttributeValue("devices.dev1.voltage", 555,
                                        Bramlet::Notification::AnyUpdatePoint);
    manipulation()->writeAttributeValue("devices.dev2.voltage", 9,
                                        Bramlet::Notification::AnyUpdatePoint);
    // A value that must come gets 5000 ms and one that must not come gets 300 ms, as a wait for
    // something absent always takes its full time.
    const auto carries = [&peer](const QVariant &value) {
        return Testing::WaitUntil(
            [&peer, value] {
                for (const QString &text : peer.received)
                    if (RemoteBackendMessage::fromText(text).data == value)
                        return true;
                return false;
            },
            value == QVariant(9) ? 5000 : 300);
    };
    ASSERT_TRUE(carries(9));
    EXPECT_FALSE(carries(555)) << "a change below the old root came with a wrong path";
    // Exactly one update may follow the two snapshots, the one with 9. A second one would mean
    // that the peer still hears of its first root.
    int updates = 0;
    for (const QString &text : peer.received.mid(2))
        updates += parse(text).command == "update" ? 1 : 0;
    EXPECT_EQ(updates, 1);
}

TEST_F(RemoteBackendServerTest, RefusesHostilePeersWithoutHarm)
{
    Testing::LogCapture capture;
    const int port = startServer("s3cret");

    RawPeer withoutToken;
    // The connection opens even without the token, so the refusal shows only in the close that
    // follows.
    ASSERT_TRUE(withoutToken.open(LoopbackUrl(port)));
    EXPECT_TRUE(withoutToken.waitForClose());

    RawPeer hostileId;
    ASSERT_TRUE(hostileId.open(LoopbackUrl(port, "token=s3cret")));
    // The id has a dot. Used as a path segment it would put an attribute y below remote_server.x,
    // which the check near the end of this test looks for.
    hostileId.socket()->sendTextMessage(
        CreateRemoteBackendMessage(RemoteBackendInit, "devices.dev1", QVariant(QString("x.y"))));
    EXPECT_TRUE(hostileId.waitForClose());
    EXPECT_TRUE(hostileId.received.isEmpty());

    const quint64 limit = RemoteLimits::maxMessageSize();
    // The limit is lowered before the connection is opened. The 4096 characters are ASCII, so they
    // take as many bytes, four times the limit, and the close code has to name the size as the
    // reason.
    RemoteLimits::setMaxMessageSize(1024);
    RawPeer oversized;
    ASSERT_TRUE(oversized.open(LoopbackUrl(port, "token=s3cret")));
    oversized.socket()->sendTextMessage(QString(4096, 'x'));
    EXPECT_TRUE(oversized.waitForClose());
    EXPECT_EQ(oversized.socket()->closeCode(), QWebSocketProtocol::CloseCodeTooMuchData);
    RemoteLimits::setMaxMessageSize(limit);

    // A connection that never finishes its handshake holds up nobody.
    QTcpSocket halfOpen;
    halfOpen.connectToHost(QHostAddress::LocalHost, quint16(port));
    ASSERT_TRUE(halfOpen.waitForConnected(5000));
    // The empty line that ends the request headers is left out, so the handshake stays unfinished.
    // The socket lives until the end of the test, which means the next peer is served while this
    // one still hangs.
    halfOpen.write("GET /?token=s3cret HTTP/1.1\r\nHost: 127.0.0.1\r\n");
    halfOpen.flush();

    // Malformed frames are dropped and the connection serves on.
    RawPeer good;
    ASSERT_TRUE(good.open(LoopbackUrl(port, "token=s3cret")));
    good.socket()->sendTextMessage(
        CreateRemoteBackendMessage(RemoteBackendInit, "devices.dev1", QVariant(QString("ok"))));
    ASSERT_TRUE(good.waitForMessages(1));
    EXPECT_EQ(parse(good.received.at(0)).command, "init");
    good.socket()->sendTextMessage("{not json");
    good.socket()->sendTextMessage(R"({"command":"write","path":"mode","data":"zz"})");
    good.socket()->sendTextMessage(R"({"command":"grow","path":"mode"})");
    // A name given twice (the earlier value an object) refuses the whole frame.
    good.socket()->sendTextMessage(
        QString(R"({"command":"write","path":"mode","data":{"t":1},"data":"%1"})")
            .arg(EncodeRemoteValue(QVariant(QString("twice")))));
    // Sends 5000 frames of valid JSON that is no object and 5000 of JSON that is cut off. The read
    // behind them is the mark: its answer shows that they were dealt with and that the connection
    // is still served.
    for (int frame = 0; frame < 10000; ++frame)
        good.socket()->sendTextMessage(frame % 2 ? QString("{\"command\":") : QString("[]"));
    good.socket()->sendTextMessage(CreateRemoteBackendMessage(RemoteBackendRead, "mode", {}));
    // received already holds the init answer here, so last() has an element. The command is
    // checked because an answer to an earlier frame may be the last message for a while.
    ASSERT_TRUE(Testing::WaitUntil(
        [&good] { return RemoteBackendMessage::fromText(good.received.last()).command == "read"; },
        20000));
    EXPECT_EQ(parse(good.received.last()).data, QVariant(QString("idle")));
    EXPECT_EQ(good.socket()->state(), QAbstractSocket::ConnectedState);

    // Neither the value "zz" nor the frame with two data names has changed the attribute.
    EXPECT_EQ(valueAt("devices.dev1.mode").toString(), "idle");
    EXPECT_FALSE(query()->getAttribute("appconfig.backends.remote_server.x"));
    EXPECT_TRUE(capture.contains("refused"));
}

// A peer names paths below its root: one that is no attribute there, or that would leave the
// root, is neither read, written nor created, and nobody but the peer hears of it: each of its
// requests is answered without data.
TEST_F(RemoteBackendServerTest, APeerReachesOnlyAttributesThatExistBelowItsRoot)
{
    Testing::LogCapture capture;
    const int port = startServer();
    RawPeer peer, watcher;
    ASSERT_TRUE(initPeer(peer, port, "devices.dev1", "peer"));
    // The watcher's root contains the peer's root, so it would hear of attributes created or
    // changed anywhere below devices.
    ASSERT_TRUE(initPeer(watcher, port, "devices", "watcher"));
    // The complete list of paths is kept, so that an attribute planted outside devices, where the
    // watcher hears nothing, is noticed as well.
    QStringList before;
    for (const auto &attribute : query()->queryAttributes("*"))
        before << attribute->getPath();

    // ".mode", "mode." and " mode" are close to a name that exists. They would reach it if empty
    // segments or blanks were dropped while the path is resolved.
    const QString paths[] = {"../../appconfig", "missing", "mode.sub", "..",
                             ".mode",           "mode.",   "mode..x",  " mode"};
    for (const QString &path : paths) {
        // The read carries data as well, although a read needs none: its answer must not hand the
        // sent value back.
        for (const int command : {RemoteBackendWrite, RemoteBackendRewrite, RemoteBackendRead})
            peer.socket()->sendTextMessage(
                CreateRemoteBackendMessage(command, path, QVariant(QString("planted"))));
    }
    // Frames of one peer are handled in order: the answer to this read comes after the others.
    peer.socket()->sendTextMessage(CreateRemoteBackendMessage(RemoteBackendRead, "mode", {}));
    // Eight paths give eight read answers, and the final read of mode makes nine.
    const int refusedPaths = int(std::size(paths));
    ASSERT_TRUE(Testing::WaitUntil([&] { return answers(peer, "read").size() == refusedPaths + 1; },
                                   RawPeer::WaitMs));
    const QList<RemoteBackendMessage> reads = answers(peer, "read");
    const QList<RemoteBackendMessage> writes = answers(peer, "write");
    // A rewrite is answered with the command write, so each path yields two such answers. Those
    // for path n stand at 2n and 2n + 1, 16 in all.
    ASSERT_EQ(writes.size(), 2 * refusedPaths);
    for (int index = 0; index < refusedPaths; ++index) {
        EXPECT_EQ(reads.at(index).path, paths[index]);
        EXPECT_FALSE(reads.at(index).data.isValid()) << paths[index].toStdString();
        EXPECT_EQ(writes.at(2 * index).path, paths[index]);
        EXPECT_EQ(writes.at(2 * index + 1).path, paths[index]);
        EXPECT_FALSE(writes.at(2 * index).data.isValid()) << paths[index].toStdString();
        EXPECT_FALSE(writes.at(2 * index + 1).data.isValid()) << paths[index].toStdString();
    }
    EXPECT_EQ(reads.last().data, QVariant(QString("idle")));

    // A change the watcher hears of arrives after any change the refused frames would have made.
    manipulation()->writeAttributeValue("devices.dev2.voltage", 42,
                                        Bramlet::Notification::AnyUpdatePoint);
    ASSERT_TRUE(Testing::WaitUntil([&watcher] { return !answers(watcher, "update").isEmpty(); },
                                   RawPeer::WaitMs));
    EXPECT_TRUE(answers(watcher, "create").isEmpty());
    // The one update is the change made just above, and its path is relative to the watcher's
    // root: devices.dev2.voltage becomes dev2.voltage.
    ASSERT_EQ(answers(watcher, "update").size(), 1);
    EXPECT_EQ(answers(watcher, "update").first().path, "dev2.voltage");
    QStringList after;
    for (const auto &attribute : query()->queryAttributes("*"))
        after << attribute->getPath();
    EXPECT_EQ(after, before);
    EXPECT_EQ(valueAt("devices.dev1.mode").toString(), "idle");
    EXPECT_TRUE(
        capture.contains("of a path that is no attribute below the root path=../../appconfig"));
}

// Twenty peers that stay connected and never read, while a value of 30 MiB changes five times:
// the sockets of all peers hold no more than the send bound together, the stalled peers are cut,
// a peer that reads gets the last value, and a peer beyond the connection bound is turned away.
TEST_F(RemoteBackendServerTest, PeersThatDoNotReadHoldTheHostWithinItsBounds)
{
    const quint64 sendLimit = RemoteLimits::maxSendBytes();
    const int stallLimit = RemoteLimits::sendStallMs();
    const quint64 connectionLimit = RemoteLimits::maxConnections();
    // One changed value makes about 60 MiB of text on the wire. Twenty stalled peers with a copy
    // each would hold about 1200 MiB, far beyond these 256 MiB, so the bound has to take effect
    // for the test to pass.
    const quint64 bound = 256 * 1024 * 1024;
    RemoteLimits::setMaxSendBytes(bound);
    // One second, so that the stalled peers are cut well within the 120 seconds of the last wait.
    RemoteLimits::setSendStallMs(1000);
    // Twenty idle peers and the reader fill this exactly, and the next connection is one too many.
    RemoteLimits::setMaxConnections(21);
    // The value is small at first, so the idle peers get their snapshots quickly and stop reading
    // before the large values come.
    ASSERT_TRUE(manipulation()->createAttribute("devices.dev1.blob", QByteArray("small"),
                                                Bramlet::Notification::PostCreate, 3));
    const int port = startServer();

    QProcess idle;
    Testing::StartChild(idle, "remote-backend-idle-peers",
                        {QString::number(port), "20", "devices.dev1"});
    // The line says that all twenty peers have their snapshot and that the child has gone on to
    // the part where it no longer reads.
    ASSERT_EQ(Testing::ReadChildLine(idle, RawPeer::WaitMs), "ready")
        << idle.readAllStandardError().toStdString();
    // The reading peer reads on a thread of its own, whatever this thread is busy with.
    QThread readerThread;
    readerThread.start();
    // The socket has no parent, because an object with a parent cannot be moved to another thread.
    // For the same reason it is deleted by hand at the end.
    auto *reader = new QWebSocket();
    reader->moveToThread(&readerThread);
    QMutex updateMutex;
    QString lastUpdate;
    QObject::connect(reader, &QWebSocket::connected, reader, [reader] {
        reader->sendTextMessage(
            CreateRemoteBackendMessage(RemoteBackendInit, "devices.dev1", QVariant("reader")));
    });
    // A reader that a loaded machine holds up long enough is cut like the others: it connects
    // again, as a client does, and takes the value from the snapshot.
    QObject::connect(reader, &QWebSocket::disconnected, reader, [reader, port] {
        QTimer::singleShot(100, reader, [reader, port] { reader->open(LoopbackUrl(port)); });
    });
    QObject::connect(reader, &QWebSocket::textMessageReceived, reader,
                     [&updateMutex, &lastUpdate](const QString &text) {
                         // The text is stored on the reader's thread and fetched on the test's
                         // thread, so both sides take the mutex. Copying a QString only shares its
                         // buffer, so the lock is held briefly even for a text of many MiB.
                         QMutexLocker locker(&updateMutex);
                         lastUpdate = text;
                     });
    // The socket may be used only on the thread it lives in, so open() is queued there and not
    // called directly.
    QMetaObject::invokeMethod(reader, [reader, port] { reader->open(LoopbackUrl(port)); });
    const auto last = [&updateMutex, &lastUpdate] {
        QMutexLocker locker(&updateMutex);
        return lastUpdate;
    };
    // All 21 places must be taken before the extra peer connects. Otherwise it could get a free
    // place, and a regular peer would be turned away.
    ASSERT_TRUE(Testing::WaitUntil([] { return statusIds().size() == 21; }, RawPeer::WaitMs));
    RawPeer beyond;
    ASSERT_TRUE(beyond.open(LoopbackUrl(port)));
    EXPECT_TRUE(beyond.waitForClose());

    quint64 peak = 0;
    quint64 heldPeak = 0;
    // Always returns false, so that WaitUntil() calls it again and again until its time is up.
    // This makes a wait that does nothing but measure.
    const auto sample = [&peak, &heldPeak] {
        peak = qMax(peak, RemoteOutbox::bytesInSockets());
        heldPeak = qMax(heldPeak, RemoteOutbox::bytesHeld());
        return false;
    };
    QByteArray value;
    for (int write = 0; write < 5; ++write) {
        // Random bytes do not compress, so 30 MiB become about 60 MiB of hex, and about 120 MiB as
        // a QString with two bytes a character. Equal bytes would shrink to some KiB and would not
        // come near the bound. The size is a multiple of four, so the last quint32 ends exactly at
        // the end of the buffer.
        value = QByteArray(30 * 1024 * 1024, Qt::Uninitialized);
        for (int i = 0; i < value.size(); i += 4)
            *reinterpret_cast<quint32 *>(value.data() + i) = QRandomGenerator::global()->generate();
        ASSERT_EQ(manipulation()->writeAttributeValue("devices.dev1.blob", value,
                                                      Bramlet::Notification::PostUpdate),
                  Bramlet::Notification::UpdateSucceeded);
        // Measures for 200 ms and then lets the next value follow, so that a new text can meet
        // older ones still waiting in the queues.
        Testing::WaitUntil(sample, 200);
    }
    QString checked;
    const bool delivered = Testing::WaitUntil(
        [&] {
            sample();
            // Both conditions have to hold at once: the idle peers are cut and only the reader is
            // listed. A reader that is just connecting again is missing from the list, and the
            // wait goes on.
            if (statusIds() != QStringList{"reader"})
                return false;
            // Decoded once per update that arrives.
            const QString text = last();
            // Compares the addresses of the buffers and not the texts: last() returns a shared
            // copy, so the same address means the same message. This avoids going through some 60
            // million characters at each poll. checked keeps the old buffer alive, so its address
            // cannot be given to a new text.
            if (text.isEmpty() || text.constData() == checked.constData())
                return false;
            checked = text;
            const RemoteBackendMessage message = RemoteBackendMessage::fromText(text);
            // After a new connection the value is in the snapshot, one level deeper than in an
            // update: the init data is a text, the text a JSON object, and blob in it is an
            // encoded value.
            if (message.command == "init")
                return DecodeRemoteValue(QJsonDocument::fromJson(message.data.toString().toUtf8())
                                             .object()
                                             .value("blob")
                                             .toString()) == QVariant(value);
            return message.command == "update" && message.data == QVariant(value);
        },
        120000);
    // Ends the child's readAll(), after which it returns from its main function.
    idle.closeWriteChannel();
    EXPECT_TRUE(Testing::WaitForChildEnd(idle));
    // The socket is deleted on its own thread, as its notifiers and timers belong there. The
    // wait() below keeps this function from going on, and its mutex and text from ending, while a
    // handler could still use them.
    QMetaObject::invokeMethod(reader, [reader] { delete reader; });
    readerThread.quit();
    readerThread.wait();
    RemoteLimits::setMaxSendBytes(sendLimit);
    RemoteLimits::setSendStallMs(stallLimit);
    RemoteLimits::setMaxConnections(connectionLimit);

    EXPECT_TRUE(delivered) << "peers left: " << statusIds().join(',').toStdString();
    // Without this check the bounds below would also hold if nothing had been measured at all.
    EXPECT_GT(peak, 0u);
    EXPECT_LE(peak, bound + 1024) << "without the bound each peer's socket holds its own copy";
    // A send waits until the bound leaves room beside the waiting texts (two bytes a character)
    // for the copies it makes: the sockets never take more than the waiting text leaves. Texts of
    // successive changes are held while they replace each other in the peers' queues; none is
    // held once the peers are gone.
    const quint64 text =
        quint64(CreateRemoteBackendMessage(RemoteBackendUpdate, "blob", value).size()) * 2;
    EXPECT_GT(heldPeak, peak);
    // With a waiting text of about 120 MiB, about 136 of the 256 MiB are left for the sockets.
    // That is room for two copies of about 60 MiB each, but not for a third.
    EXPECT_LE(peak + text, bound + 1024) << "the sockets took more than the waiting text leaves";
    EXPECT_TRUE(Testing::WaitUntil([] { return RemoteOutbox::bytesHeld() == 0; }, RawPeer::WaitMs));
}

TEST_F(RemoteBackendServerTest, ValuesAPeerMayNotSendAreRefusedAloneAndAnswered)
{
    Testing::LogCapture capture;
    const int port = startServer();
    RawPeer peer;
    ASSERT_TRUE(peer.open(LoopbackUrl(port)));
    // The frame is put together by hand, because the data is finished hex already and
    // CreateRemoteBackendMessage() would encode it a second time.
    const auto write = [](const QString &data) {
        return QString(R"({"command":"write","path":"mode","data":"%1"})").arg(data);
    };
    // Before any "init": decoded, refused and logged, not answered (there is no root yet).
    peer.socket()->sendTextMessage(
        write(RemoteTests::RemoteDataOf(RemoteTests::CorruptFontStream())));
    // The log is the only sign of this refusal, so the test waits for it before it sends the init.
    ASSERT_TRUE(Testing::WaitUntil([&capture] { return capture.contains("refused a value"); }));
    ASSERT_TRUE(peer.socket()->state() == QAbstractSocket::ConnectedState);
    peer.socket()->sendTextMessage(
        CreateRemoteBackendMessage(RemoteBackendInit, "devices.dev1", QVariant("c1")));
    ASSERT_TRUE(peer.waitForMessages(1));

    // Each write is answered with the value the server holds afterwards.
    const QVariantMap map{{"a", 1}, {"b", QString("two")}};
    struct Case
    {
        const char *name;
        QString data;
        QVariant held;
    };
    // The order matters, since all cases write the same attribute. held is the value after the
    // case, so a refused value shows what the last accepted one left: idle, idle, the list, the
    // map, and the map again.
    const QList<Case> cases = {
        {"a font with a corrupt body", RemoteTests::RemoteDataOf(RemoteTests::CorruptFontStream()),
         QString("idle")},
        {"a date-time in an unknown zone",
         RemoteTests::RemoteDataOf(RemoteTests::UnknownZoneDateTimeStream()), QString("idle")},
        {"a list of texts", EncodeRemoteValue(QStringList{"a", "b"}), QStringList{"a", "b"}},
        {"a map of plain values", EncodeRemoteValue(map), map},
        {"a list of lists", EncodeRemoteValue(QVariantList{QVariant(QVariantList{1})}), map},
    };
    for (const Case &c : cases) {
        // Counts the earlier answers first, so that the wait ends with the answer to this frame
        // and not with an older one.
        const int before = answers(peer, "write").size();
        peer.socket()->sendTextMessage(write(c.data));
        ASSERT_TRUE(Testing::WaitUntil([&] { return answers(peer, "write").size() > before; }))
            << c.name;
        const RemoteBackendMessage answer = answers(peer, "write").last();
        EXPECT_EQ(answer.path, "mode") << c.name;
        EXPECT_EQ(answer.data, c.held) << c.name;
        // The answer can arrive before the value is stored, so the attribute is waited for on its
        // own.
        EXPECT_TRUE(Testing::WaitUntil([&c] { return valueAt("devices.dev1.mode") == c.held; }))
            << c.name;
    }
    EXPECT_EQ(peer.socket()->state(), QAbstractSocket::ConnectedState);
    EXPECT_TRUE(capture.contains("refused a value that does not decode command=write path=mode"));
}

TEST_F(RemoteBackendServerTest, AClientWithoutIdGetsOneTheServerMakes)
{
    const int port = startServer();
    RawPeer withoutData;
    ASSERT_TRUE(withoutData.open(LoopbackUrl(port)));
    // This init has no data at all. The second peer's init does have data, an empty text, and both
    // must lead to an id made by the server.
    withoutData.socket()->sendTextMessage(R"({"command":"init","path":"devices.dev1"})");
    ASSERT_TRUE(withoutData.waitForMessages(1));
    RawPeer emptyId;
    ASSERT_TRUE(initPeer(emptyId, port, "devices.dev2", QString()));
    EXPECT_EQ(parse(emptyId.received.at(0)).command, "init");

    // Each has a status with its address under an id of the uuid form.
    ASSERT_TRUE(Testing::WaitUntil([] {
        const QStringList ids = statusIds();
        for (const QString &id : ids)
            if (QUuid::fromString(id).isNull() || status(id) != "127.0.0.1")
                return false;
        // The number is checked as well, because the loop above passes when there are no ids yet.
        return ids.size() == 2;
    }));
    withoutData.socket()->close();
    emptyId.socket()->close();
    // The status attributes go when the peers close, although the peers did not choose the ids and
    // do not send them.
    EXPECT_TRUE(Testing::WaitUntil([] { return statusIds().isEmpty(); }));
}

TEST_F(RemoteBackendServerTest, ShortLivedClientsWhileAValueChangesEvery2msDoNotHang)
{
    const int port = startServer();
    std::atomic_bool stop{false};
    // The changes come from a thread of their own, so they are reported while the test's thread
    // opens and drops connections.
    std::thread writer([this, &stop] {
        for (int value = 0; !stop; ++value) {
            manipulation()->writeAttributeValue("devices.dev1.voltage", value,
                                                Bramlet::Notification::AnyUpdatePoint);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    // Stops the writer on each way out of the test, including the return of a failed ASSERT:
    // destroying a std::thread that is still joinable ends the program. It is declared after stop
    // and writer, so it is destroyed before them.
    struct StopWriter
    {
        std::atomic_bool &stop;
        std::thread &writer;
        ~StopWriter()
        {
            // The flag has to be set before the join, or the loop in the writer would not end and
            // the join would wait for ever.
            stop = true;
            writer.join();
        }
    } stopWriter{stop, writer};

    // Clients come and go in groups while changes for them are being reported; every other one
    // initialises a second time first.
    for (int round = 0; round < 25; ++round) {
        // The vector lives for one round, so its end drops four connections at once while the
        // writer goes on. In all, 25 rounds make 100 clients.
        std::vector<std::unique_ptr<RawPeer>> peers;
        for (int index = 0; index < 4; ++index) {
            peers.push_back(std::make_unique<RawPeer>());
            ASSERT_TRUE(peers.back()->open(LoopbackUrl(port))) << round;
            peers.back()->socket()->sendTextMessage(
                CreateRemoteBackendMessage(RemoteBackendInit, "devices.dev1",
                                           QVariant(QString("c%1_%2").arg(round).arg(index))));
        }
        for (int index = 0; index < 4; ++index) {
            RawPeer &peer = *peers[size_t(index)];
            // Three messages mean the snapshot and two more, so changes are really flowing to this
            // peer before it is dropped.
            ASSERT_TRUE(peer.waitForMessages(3)) << round;
            // Peers 1 and 3 send a second init and do not wait for the answer, so their
            // connections can end while it is being handled. Their new ids, again1 and again3,
            // come back in each round.
            if (index % 2)
                peer.socket()->sendTextMessage(CreateRemoteBackendMessage(
                    RemoteBackendInit, "devices.dev1", QVariant(QString("again%1").arg(index))));
        }
    }
    RawPeer last;
    EXPECT_TRUE(initPeer(last, port, "devices.dev1", "last"));
    // Only the last peer may be listed. An entry left over from a round, under a first or a second
    // id, would make the lists differ and the wait run out.
    EXPECT_TRUE(Testing::WaitUntil([] { return statusIds() == QStringList{"last"}; }));
}

TEST_F(RemoteBackendServerTest, ACostlyFrameHoldsUpNoOtherPeer)
{
    const int port = startServer();
    RawPeer good;
    ASSERT_TRUE(initPeer(good, port, "devices.dev1", "good"));
    RawPeer hostile;
    ASSERT_TRUE(initPeer(hostile, port, "devices.dev2", "hostile"));

    // Frames of 130 KB that inflate to 64 MiB each, every one followed by a small read.
    const QString bomb = QString(R"({"command":"write","path":"voltage","data":"%1"})")
                             .arg(RemoteTests::InflationBombData());
    // The read behind each costly frame marks the end of that frame, because the frames of one
    // peer are handled in order.
    for (int frame = 0; frame < 5; ++frame) {
        hostile.socket()->sendTextMessage(bomb);
        hostile.socket()->sendTextMessage(
            CreateRemoteBackendMessage(RemoteBackendRead, "voltage", {}));
    }
    // After the first read answer one costly frame is done and up to four are still to come, so
    // the server has work left when the other peer asks.
    ASSERT_TRUE(
        Testing::WaitUntil([&hostile] { return !answers(hostile, "read").isEmpty(); }, 60000));
    // The second costly frame is being decoded now; the other peer's read does not wait for it.
    good.socket()->sendTextMessage(CreateRemoteBackendMessage(RemoteBackendRead, "mode", {}));
    ASSERT_TRUE(Testing::WaitUntil([&good] { return !answers(good, "read").isEmpty(); }, 60000));
    // The count is still one, so the other peer was answered before the second costly frame was
    // finished. If the frames of both peers went through a single queue, more reads would have
    // been answered by then.
    EXPECT_EQ(answers(hostile, "read").size(), 1);
    EXPECT_EQ(answers(good, "read").first().data, QVariant(QString("idle")));
}

TEST_F(RemoteBackendServerTest, ValuesBeyondWhatAllPeersMayHoldTogetherAreRefused)
{
    const quint64 limit = RemoteLimits::maxHeldBytes();
    // All peers together may hold 16 MiB, which has room for the value of 1 MiB but not for the
    // one of 20 MiB.
    RemoteLimits::setMaxHeldBytes(16 * 1024 * 1024);
    Testing::LogCapture capture;
    const int port = startServer();
    RawPeer peer;
    ASSERT_TRUE(initPeer(peer, port, "devices.dev1", "c1"));
    // True when a new answer came and carries the value the server holds. That is so for a refused
    // write as well, whose answer carries the old value, so each call is followed by a look at the
    // attribute itself.
    const auto write = [&peer](const QVariant &value) {
        const int before = answers(peer, "write").size();
        peer.socket()->sendTextMessage(
            CreateRemoteBackendMessage(RemoteBackendWrite, "mode", value));
        return Testing::WaitUntil([&] { return answers(peer, "write").size() > before; }) &&
               answers(peer, "write").last().data == valueAt("devices.dev1.mode");
    };
    const QByteArray small(1024 * 1024, 's');
    // A frame of some KiB that inflates to 20 MiB.
    const QByteArray large(20 * 1024 * 1024, 'l');
    EXPECT_TRUE(write(small));
    EXPECT_EQ(valueAt("devices.dev1.mode").toByteArray(), small);
    EXPECT_TRUE(write(large));
    EXPECT_EQ(valueAt("devices.dev1.mode").toByteArray(), small);
    // The size in the message is that of the whole stream: 20 * 1024 * 1024 = 20971520 bytes of
    // data and nine for the type number (four), the null flag (one) and the length (four).
    EXPECT_TRUE(capture.contains("UncompressRemoteBytes() refused a value of 20971529 bytes: the "
                                 "peers hold"));
    EXPECT_EQ(peer.socket()->state(), QAbstractSocket::ConnectedState);
    // Every frame dealt with gave its bytes back.
    EXPECT_TRUE(Testing::WaitUntil([] { return RemoteLimits::heldBytes() == 0; }));
    RemoteLimits::setMaxHeldBytes(limit);
}

} // namespace

namespace {

using namespace Bramlet::AppConfig::Backends::utils;

// A writer of a value of 30 MiB (within the frame and value bounds) learns that it was applied
// and stays connected, though the answer and the change it caused both carry the value.
TEST_F(RemoteBackendServerTest, AWriterOfALargeValueGetsItsAnswerAndStays)
{
    ASSERT_TRUE(manipulation()->createAttribute("devices.dev1.blob", QByteArray("small"),
                                                Bramlet::Notification::PostCreate, 3));
    const int port = startServer();
    RawPeer peer;
    ASSERT_TRUE(initPeer(peer, port, "devices.dev1", "writer"));
    // The buffer needs no initial fill, since the loop writes all of it. Random content keeps the
    // frame at about 60 MiB of hex, where equal bytes would make it a small one.
    QByteArray value(30 * 1024 * 1024, Qt::Uninitialized);
    for (int i = 0; i < value.size(); i += 4)
        *reinterpret_cast<quint32 *>(value.data() + i) = QRandomGenerator::global()->generate();
    peer.socket()->sendTextMessage(CreateRemoteBackendMessage(RemoteBackendWrite, "blob", value));
    ASSERT_TRUE(Testing::WaitUntil([&peer] { return !answers(peer, "write").isEmpty(); }, 120000));
    // The answer brings the whole value back and not just a confirmation, so the server sends a
    // frame about as large as the one it received.
    EXPECT_EQ(answers(peer, "write").first().data, QVariant(value));
    EXPECT_EQ(valueAt("devices.dev1.blob"), QVariant(value));
    // Still served: a later read is answered on the same connection.
    peer.socket()->sendTextMessage(CreateRemoteBackendMessage(RemoteBackendRead, "mode", {}));
    ASSERT_TRUE(
        Testing::WaitUntil([&peer] { return !answers(peer, "read").isEmpty(); }, RawPeer::WaitMs));
    EXPECT_EQ(answers(peer, "read").first().data, QVariant(QString("idle")));
    EXPECT_EQ(peer.socket()->state(), QAbstractSocket::ConnectedState);
}

} // namespace
