/*
 * Serves an attribute tree over a loopback WebSocket, mirrors its devices.dev1 subtree through a
 * client backend and checks what crosses between the two. In most tests both ends live in one
 * process and share one repository, so the same helpers read the served path and the path below
 * the backend's name. The server has to be listening before the client URL can be built, since
 * that URL carries the port. Values are there once the client backend has loaded, but later
 * changes travel asynchronously, which is why the tests poll with WaitUntil. One test takes its
 * server from a child process instead and talks to it through printed lines.
 */
#include "Remote/RemoteTestSupport.h"

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Backends/RemoteBackend.h>
#include <Bramlet/AppConfig/Backends/RemoteBackendToAttributeMapper.h>
#include <Bramlet/AppConfig/Backends/utils/RemoteBackendClient.h>
#include <Bramlet/AppConfig/Backends/utils/RemoteBackendMessage.h>
#include <Bramlet/AppConfig/Backends/utils/RemoteBackendServer.h>

#include "Testing/ChildProcess.h"
#include "Testing/LogCapture.h"

#include <QMutex>
#include <QProcess>
#include <QTextStream>

#include <QUrl>

namespace {

using Bramlet::AppConfig::Backends::RemoteBackend;
using Bramlet::AppConfig::Backends::RemoteBackendToAttributeMapper;
using Bramlet::AppConfig::Backends::utils::RemoteBackendClient;
using Bramlet::AppConfig::Backends::utils::RemoteBackendMessage;
using Bramlet::AppConfig::Backends::utils::RemoteBackendServer;

// Serves devices.dev1 of its own repository, prints the port, then prints the voltage a peer
// wrote and ends.
const Testing::ChildMainRegistration
    RemoteBackendTestServingChild("remote-backend-serving-child", [](const QStringList &) {
        // The child runs without the test fixture, so it brings up a repository of its own; holder
        // stays in scope until the handler returns.
        auto *repository = Bramlet::AppConfig::utils::RepositoryProvider::getInstance();
        Bramlet::Notification::ThreadPool::setNotificationProcessingEnabled(true);
        Bramlet::AppConfig::utils::RepositoryProvider::NodePtr holder;
        repository->initialize(holder, false);
        repository->getInternalSettings()->setValue("repository",
                                                    "automatic_create_through_updates", true);
        repository->getAttributesManipulationInterface()->createAttribute(
            "devices.dev1.voltage", 100, Bramlet::Notification::PostCreate, 3);
        // Port 0 lets the system choose a free port. The number is known once the server listens,
        // and listeningPort() reads 0 until then.
        auto server = RemoteBackendServer::Create("child", 0);
        Q_EMIT server->initializationRequested();
        if (!Testing::WaitUntil([&server] { return server->listeningPort() != 0; }))
            return 1;
        QTextStream out(stdout);
        // Qt::endl also flushes. Without that the port could stay in the buffer while the parent
        // waits for it and the child waits for the parent's write.
        out << server->listeningPort() << Qt::endl;
        const auto query = repository->getAttributesQueryInterface();
        // The attribute starts at 100, so a successful read is not enough: polling goes on until
        // the value is 230 or the wait of 15000 runs out.
        const bool written = Testing::WaitUntil(
            [&query] {
                QVariant value;
                return query->readAttributeValue("devices.dev1.voltage", value, 0) &&
                       value.toInt() == 230;
            },
            15000);
        // A line is printed in both outcomes, so the parent reads "none" rather than waiting for
        // text. The exit code tells the cases apart: 0 for the value received, 1 for no port, 2
        // for no value.
        out << (written ? "230" : "none") << Qt::endl;
        return written ? 0 : 2;
    });

// Gives each test a served subtree with a known start, voltage 100 and mode "idle", which the
// tests then expect to find in the mirror.
class RemoteBackendTest : public AppConfigTests::BackendFixture
{
protected:
    void SetUp() override
    {
        BackendFixture::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on both
        // attributes. The last argument is the access mode; the test with a read-only attribute
        // passes ReadAccess there.
        ASSERT_TRUE(manipulation()->createAttribute("devices.dev1.voltage", 100,
                                                    Bramlet::Notification::PostCreate, 3));
        ASSERT_TRUE(manipulation()->createAttribute("devices.dev1.mode", QString("idle"),
                                                    Bramlet::Notification::PostCreate, 3));
    }
    // A server backend on a free loopback port; the port, 0 when it did not load.
    static int startServer(const QString &name = "remote_srv")
    {
        if (!createBackend("remote-backend-server", name, QUrl("ws://127.0.0.1:0")))
            return 0;
        // The cast yields null for a backend of another type, and getServer() may be null too;
        // both end as port 0, which callers check before they build a URL.
        const auto backend = std::dynamic_pointer_cast<RemoteBackend>(backends()->getBackend(name));
        if (!backend || !backend->getServer())
            return 0;
        const auto server = backend->getServer();
        // The result of the wait can be ignored: if it times out, listeningPort() still returns 0,
        // which is the failure value of this method.
        Testing::WaitUntil([&server] { return server->listeningPort() != 0; });
        return server->listeningPort();
    }
    // In a query such as path=devices.dev1&id=c1&timeout=5000, path is the served root to mirror,
    // id names the client's node below appconfig.backends.remote_clients, and timeout bounds the
    // wait for the snapshot.
    static QUrl clientUrl(int port, const QString &query)
    {
        return RemoteTests::LoopbackUrl(port, query);
    }
};

TEST_F(RemoteBackendTest, MirrorsSubtreeAndWritesThroughBothWays)
{
    const int port = startServer();
    ASSERT_NE(port, 0);
    ASSERT_TRUE(createBackend("remote-backend-client", "mirror",
                              clientUrl(port, "path=devices.dev1&id=c1&timeout=5000")));
    // The served root is replaced by the backend's name: devices.dev1.voltage becomes
    // mirror.voltage. No polling is needed, because creating the backend waits for the snapshot.
    EXPECT_EQ(valueAt("mirror.voltage").toInt(), 100);
    EXPECT_EQ(valueAt("mirror.mode").toString(), "idle");
    EXPECT_TRUE(Testing::WaitUntil(
        [] { return valueAt("appconfig.backends.remote_clients.c1.status") == "established"; }));

    // Served side changes reach the mirror.
    manipulation()->writeAttributeValue("devices.dev1.voltage", 230,
                                        Bramlet::Notification::AnyUpdatePoint);
    EXPECT_TRUE(Testing::WaitUntil([] { return valueAt("mirror.voltage").toInt() == 230; }));

    // Mirror writes reach the served side.
    manipulation()->writeAttributeValue("mirror.mode", QString("dac"),
                                        Bramlet::Notification::AnyUpdatePoint);
    EXPECT_TRUE(
        Testing::WaitUntil([] { return valueAt("devices.dev1.mode").toString() == "dac"; }));

    // A new served attribute appears in the mirror, a deleted one disappears.
    manipulation()->createAttribute("devices.dev1.phase", 3, Bramlet::Notification::PostCreate, 3);
    EXPECT_TRUE(Testing::WaitUntil([] { return valueAt("mirror.phase").toInt() == 3; }));
    manipulation()->deleteAttribute("devices.dev1.phase", Bramlet::Notification::AnyDeletePoint);
    // Checks that the attribute itself is gone, not just that its value has changed.
    EXPECT_TRUE(Testing::WaitUntil([] { return !query()->getAttribute("mirror.phase"); }));
}

// The client backend and its connection go with the tree they mirror into; nothing of them
// holds the other alive.
TEST_F(RemoteBackendTest, ClientBackendGoesWithItsTree)
{
    const int port = startServer();
    ASSERT_NE(port, 0);
    ASSERT_TRUE(createBackend("remote-backend-client", "mirror",
                              clientUrl(port, "path=devices.dev1&id=c2&timeout=5000")));
    ASSERT_EQ(valueAt("mirror.voltage").toInt(), 100);
    // A weak pointer keeps the test from holding the backend alive; the shared pointer made by the
    // cast ends with this statement.
    std::weak_ptr<RemoteBackend> client =
        std::dynamic_pointer_cast<RemoteBackend>(backends()->getBackend("mirror"));
    // A failed lookup or cast would also leave an expired pointer, and the final check would then
    // pass without proving anything.
    ASSERT_FALSE(client.expired());

    restart();
    EXPECT_TRUE(Testing::WaitUntil([&client] { return client.expired(); }));
}

TEST_F(RemoteBackendTest, ListsMirrorBothWaysAndAValueTheServerRefusesFailsTheWrite)
{
    const int port = startServer();
    ASSERT_NE(port, 0);
    ASSERT_TRUE(createBackend("remote-backend-client", "mirror",
                              clientUrl(port, "path=devices.dev1&id=lists&timeout=5000")));
    ASSERT_EQ(valueAt("mirror.mode").toString(), "idle");

    const QStringList texts{"a", "b"};
    // The list goes from mirror to server and the map below from server to mirror, so each
    // direction carries a container. Both writes also change the kind of value held: a string
    // becomes a list, a number becomes a map.
    EXPECT_EQ(manipulation()->writeAttributeValue("mirror.mode", texts,
                                                  Bramlet::Notification::AnyUpdatePoint),
              Bramlet::Notification::UpdateSucceeded);
    EXPECT_TRUE(Testing::WaitUntil([&] { return valueAt("devices.dev1.mode") == texts; }));

    const QVariantMap map{{"low", 1.5}, {"high", 2.5}};
    manipulation()->writeAttributeValue("devices.dev1.voltage", map,
                                        Bramlet::Notification::AnyUpdatePoint);
    EXPECT_TRUE(Testing::WaitUntil([&] { return valueAt("mirror.voltage") == map; }));

    // A value no peer may send fails where it is written, and both sides keep what they held.
    Testing::LogCapture capture;
    // A list whose single element is itself a list, [[1]]. The inner list is wrapped in a QVariant
    // so that it stays an element of the outer one.
    const QVariant nested(QVariantList{QVariant(QVariantList{1})});
    // Written with PostUpdate, so the call returns the outcome of the finished update and the
    // refusal shows up as UpdateError.
    EXPECT_EQ(manipulation()->writeAttributeValue("mirror.mode", nested,
                                                  Bramlet::Notification::PostUpdate),
              Bramlet::Notification::UpdateError);
    EXPECT_TRUE(capture.contains("refused a value the server does not take"));
    // Compared without polling, since the write failed on the mirror's side and no change is under
    // way.
    EXPECT_EQ(valueAt("mirror.mode"), texts);
    EXPECT_EQ(valueAt("devices.dev1.mode"), texts);
}

// A write the server refuses (a read-only attribute) is answered with the value it holds, and
// no update of the refused value follows it to the writer.
TEST_F(RemoteBackendTest, AWriteTheServerRefusesLeavesTheMirrorWithTheServedValue)
{
    // Created before the client connects, so that the serial is part of the snapshot and can be
    // read as soon as the mirror has loaded.
    ASSERT_TRUE(manipulation()->createAttribute("devices.dev1.serial", QString("A-17"),
                                                Bramlet::Notification::PostCreate,
                                                Bramlet::AppConfig::ReadAccess));
    const int port = startServer();
    ASSERT_NE(port, 0);
    ASSERT_TRUE(createBackend("remote-backend-client", "mirror",
                              clientUrl(port, "path=devices.dev1&id=refused&timeout=5000")));
    ASSERT_EQ(valueAt("mirror.serial").toString(), "A-17");

    // The return value is left unchecked because the refusal comes from the server; the test
    // judges by the values both sides end up with.
    manipulation()->writeAttributeValue("mirror.serial", QString("forged"),
                                        Bramlet::Notification::PostUpdate);
    // The served side's next change marks the end of what the refusal sent.
    manipulation()->writeAttributeValue("devices.dev1.voltage", 230,
                                        Bramlet::Notification::PostUpdate);
    ASSERT_TRUE(Testing::WaitUntil([] { return valueAt("mirror.voltage").toInt() == 230; }));
    EXPECT_TRUE(Testing::WaitUntil([] { return valueAt("mirror.serial").toString() == "A-17"; }));
    // Settled: the write's answer and anything after it have been applied.
    manipulation()->writeAttributeValue("devices.dev1.voltage", 231,
                                        Bramlet::Notification::PostUpdate);
    ASSERT_TRUE(Testing::WaitUntil([] { return valueAt("mirror.voltage").toInt() == 231; }));
    // A single look, not a poll: polling would accept a mirror that shows "A-17" for a moment,
    // while this fails if "forged" was applied again before 231 arrived.
    EXPECT_EQ(valueAt("mirror.serial").toString(), "A-17");
    EXPECT_EQ(valueAt("devices.dev1.serial").toString(), "A-17");
}

// The snapshot of the served tree also lists its nodes, which hold no value: they travel without
// a word. A value no peer may send is still refused and logged, and stays out of the mirror.
TEST_F(RemoteBackendTest, SnapshotNodesTravelQuietlyAndValuesNoPeerMaySendAreRefused)
{
    // This path also brings the nodes channels and channels.0 into being, which hold no value
    // themselves.
    ASSERT_TRUE(manipulation()->createAttribute("devices.dev1.channels.0.gain", 6,
                                                Bramlet::Notification::PostCreate, 3));
    ASSERT_TRUE(manipulation()->createAttribute("devices.dev1.nested",
                                                QVariantList{QVariant(QVariantList{1})},
                                                Bramlet::Notification::PostCreate, 3));
    const int port = startServer();
    ASSERT_NE(port, 0);
    // Capturing has to start before the client is created, because the refusal is logged while the
    // snapshot is being taken in.
    Testing::LogCapture capture;
    ASSERT_TRUE(createBackend("remote-backend-client", "mirror",
                              clientUrl(port, "path=devices.dev1&id=nodes&timeout=5000")));
    EXPECT_EQ(valueAt("mirror.channels.0.gain").toInt(), 6);
    EXPECT_EQ(valueAt("mirror.voltage").toInt(), 100);
    EXPECT_FALSE(query()->getAttribute("mirror.nested"));
    // Paths in messages are relative to the served root, hence nested and not devices.dev1.nested.
    EXPECT_TRUE(capture.contains("refused a value that does not decode command=init path=nested"));
    // The shortened path covers both value-less nodes, channels and channels.0.
    EXPECT_FALSE(capture.contains("path=channels"));
}

// The mirror takes the server's values without sending them back: a "rewrite", or an older
// value as "write" once a newer one has come, would revert the server.
TEST_F(RemoteBackendTest, ServerValuesAreNotSentBack)
{
    const int port = startServer();
    ASSERT_NE(port, 0);
    ASSERT_TRUE(createBackend("remote-backend-client", "mirror",
                              clientUrl(port, "path=devices.dev1&id=echo&timeout=5000")));
    const auto backend = std::dynamic_pointer_cast<RemoteBackend>(backends()->getBackend("mirror"));
    ASSERT_TRUE(backend && backend->getClient());
    const auto client = backend->getClient();

    // Guards sent and mirrored, which the callbacks change, possibly on other threads, while the
    // test reads them.
    QMutex mutex;
    QList<int> sent;
    int mirrored = 0;
    // With a direct connection the lambda runs inside the emit, so a message is recorded at the
    // moment it is requested and not when some event loop gets to it.
    const auto connection = QObject::connect(
        client.get(), &RemoteBackendClient::messageRequest, client.get(),
        [&](const QString &text) {
            QMutexLocker locker(&mutex);
            sent << RemoteBackendMessage::fromText(text).commandNumber();
        },
        Qt::DirectConnection);
    // The examiner is registered for any update point, so the lambda filters for successful
    // PostUpdate calls; otherwise one write could be counted at several points.
    const auto handle = notifications()->registerUpdateExaminer(
        "mirror.voltage",
        [&](const QString &, const Bramlet::Notification::UpdatePoint &point,
            const Bramlet::Notification::UpdateResult &result, const QVariant &, const QVariant &) {
            QMutexLocker locker(&mutex);
            if (point == Bramlet::Notification::PostUpdate &&
                result == Bramlet::Notification::UpdateSucceeded)
                ++mirrored;
        },
        Bramlet::Notification::AnyUpdatePoint);

    // Each write waits until stored: writes that return at once may be stored out of order.
    const int count = 50;
    for (int value = 1; value <= count; ++value)
        manipulation()->writeAttributeValue("devices.dev1.voltage", value,
                                            Bramlet::Notification::PostUpdate);
    EXPECT_TRUE(Testing::WaitUntil([&] {
        QMutexLocker locker(&mutex);
        return mirrored == count;
    }));
    {
        // The lock must end with this block. The writes below trigger both callbacks, which take
        // the same non-recursive mutex, so holding it any longer could deadlock.
        QMutexLocker locker(&mutex);
        EXPECT_FALSE(sent.contains(Bramlet::AppConfig::Backends::utils::RemoteBackendWrite));
        EXPECT_FALSE(sent.contains(Bramlet::AppConfig::Backends::utils::RemoteBackendRewrite));
    }
    EXPECT_EQ(valueAt("devices.dev1.voltage").toInt(), count);
    EXPECT_EQ(valueAt("mirror.voltage").toInt(), count);

    // The mirror's own writes still reach the server, also of a value the server sent before.
    manipulation()->writeAttributeValue("mirror.voltage", 7, Bramlet::Notification::PostUpdate);
    EXPECT_TRUE(Testing::WaitUntil([] { return valueAt("devices.dev1.voltage").toInt() == 7; }));
    // 7 and 3 both lie within the 1 to 50 the server sent earlier. Recognising echoes just by
    // remembering received values would swallow these genuine writes.
    manipulation()->writeAttributeValue("mirror.voltage", 3, Bramlet::Notification::PostUpdate);
    EXPECT_TRUE(Testing::WaitUntil([] { return valueAt("devices.dev1.voltage").toInt() == 3; }));
    // Both callbacks refer to locals of this test, so they are detached before those locals go out
    // of scope.
    handle->invalidate();
    QObject::disconnect(connection);
}

// A write or read of a path the server does not hold is answered as refused: the client says
// so and keeps no value for it, so that a later read asks the server again.
TEST_F(RemoteBackendTest, RequestsTheServerRefusesAreAnsweredAndForgotten)
{
    const int port = startServer();
    ASSERT_NE(port, 0);
    ASSERT_TRUE(createBackend("remote-backend-client", "mirror",
                              clientUrl(port, "path=devices.dev1&id=refused&timeout=5000")));
    const auto backend = std::dynamic_pointer_cast<RemoteBackend>(backends()->getBackend("mirror"));
    ASSERT_TRUE(backend && backend->getClient());
    const auto client = backend->getClient();
    Testing::LogCapture capture;
    QMutex mutex;
    QStringList requested;
    // Connected after the mirror has loaded, so the list starts with the ghost write and can be
    // compared exactly at the end.
    const auto connection = QObject::connect(
        client.get(), &RemoteBackendClient::messageRequest, client.get(),
        [&](const QString &text) {
            QMutexLocker locker(&mutex);
            requested << RemoteBackendMessage::fromText(text).command;
        },
        Qt::DirectConnection);

    // True means that the request went out, not that the server accepted it; the refusal arrives
    // later and is seen in the log.
    EXPECT_TRUE(client->writeValue("ghost", 5));
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return capture.contains("the server refused command=write path=ghost"); }));
    // Had the client kept the written 5, this would return it. An invalid value together with a
    // "read" request shows that the server was asked.
    EXPECT_FALSE(client->readValue("ghost").isValid());
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return capture.contains("the server refused command=read path=ghost"); }));
    {
        QMutexLocker locker(&mutex);
        // Exactly one write and one read: neither request was repeated after its refusal.
        EXPECT_EQ(requested, QStringList({"write", "read"}));
    }
    EXPECT_FALSE(query()->getAttribute("devices.dev1.ghost"));
    EXPECT_EQ(valueAt("mirror.voltage").toInt(), 100);
    QObject::disconnect(connection);
}

TEST_F(RemoteBackendTest, ClosedServerSetsClientDisconnected)
{
    // The test holds this server directly, without a server backend, so it can end it while the
    // client backend stays in place.
    auto server = RemoteBackendServer::Create("standalone", 0);
    Q_EMIT server->initializationRequested();
    ASSERT_TRUE(Testing::WaitUntil([&server] { return server->listeningPort() != 0; }));
    ASSERT_TRUE(createBackend("remote-backend-client", "mirror",
                              clientUrl(server->listeningPort(), "path=devices.dev1&id=c5")));
    EXPECT_EQ(valueAt("mirror.voltage").toInt(), 100);
    server.reset();
    EXPECT_TRUE(Testing::WaitUntil(
        [] { return valueAt("appconfig.backends.remote_clients.c5.status") == "disconnected"; }));
}

TEST_F(RemoteBackendTest, MirrorsSubtreeOfAnotherProcess)
{
    QProcess child;
    Testing::StartChild(child, "remote-backend-serving-child");
    // toInt() gives 0 for an empty or non-numeric line, so a child that failed to start its server
    // is caught by the next check.
    const int port = Testing::ReadChildLine(child).toInt();
    ASSERT_NE(port, 0);
    ASSERT_TRUE(createBackend("remote-backend-client", "mirror",
                              clientUrl(port, "path=devices.dev1&id=parent&timeout=5000")));
    EXPECT_EQ(valueAt("mirror.voltage").toInt(), 100);
    // 230 has to match the value the child polls for; with another one the child would run out its
    // wait and print "none".
    manipulation()->writeAttributeValue("mirror.voltage", 230,
                                        Bramlet::Notification::AnyUpdatePoint);
    EXPECT_EQ(Testing::ReadChildLine(child), "230");
    EXPECT_TRUE(Testing::WaitForChildEnd(child, 10000));
}

TEST_F(RemoteBackendTest, ClientWithoutSnapshotLoadsNothing)
{
    const int port = startServer();
    ASSERT_NE(port, 0);
    // The cases use different backend names and ids because their backends exist side by side; m1
    // is used again after the loop.
    struct Case
    {
        const char *name;
        QString backend;
        QUrl url;
    };
    const QList<Case> cases = {
        {"timeout in letters", "m1", clientUrl(port, "path=devices.dev1&id=c2&timeout=abc")},
        {"unknown root", "m2", clientUrl(port, "path=nowhere&id=c3&timeout=300")},
        {"no server", "m3",
         clientUrl(Testing::RefusingLoopbackPort(), "path=devices.dev1&id=c4&timeout=5000")},
    };
    for (const Case &c : cases) {
        // Creating the backend succeeds even when no snapshot arrives, so the missing attribute is
        // what shows that nothing was loaded.
        EXPECT_TRUE(createBackend("remote-backend-client", c.backend, c.url)) << c.name;
        EXPECT_FALSE(query()->getAttribute(c.backend + ".voltage")) << c.name;
    }
    // The snapshot that comes after the wait has ended is dropped: a change sent after it on
    // the same connection arrives, the snapshot's attributes do not. The server lists the client
    // once it sends it changes; m1 did not wait for that.
    ASSERT_TRUE(Testing::WaitUntil(
        [] { return query()->getAttribute("appconfig.backends.remote_server.c2") != nullptr; }));
    manipulation()->writeAttributeValue("devices.dev1.mode", QString("late"),
                                        Bramlet::Notification::PostUpdate);
    EXPECT_TRUE(Testing::WaitUntil([] { return valueAt("m1.mode") == "late"; }));
    // The voltage was in the snapshot alone and has not changed since, so its absence while
    // m1.mode holds "late" shows that the snapshot was dropped.
    EXPECT_FALSE(query()->getAttribute("m1.voltage"));
}

TEST_F(RemoteBackendTest, TypeNamesAndBadUrls)
{
    EXPECT_EQ(RemoteBackend::GetTypeNameList(),
              QStringList({"remote-backend-server", "remote-backend-client"}));
    Testing::LogCapture capture;
    // The bracket of the IPv6 host is not closed, so QUrl treats the address as invalid and the
    // backend is refused before any connection is tried.
    EXPECT_FALSE(createBackend("remote-backend-client", "bad", QUrl("ws://[::1")));
    EXPECT_TRUE(capture.contains("found invalid remote server url in backend data"));

    QVariant result;
    // A plain integer is not a value this mapper can read from, so the call returns false and logs
    // the mismatch.
    EXPECT_FALSE(RemoteBackendToAttributeMapper::ReadProperty("x", 1, QVariant(5), result));
    EXPECT_TRUE(capture.contains("RemoteBackendToAttributeMapper::ReadProperty() called with "
                                 "incompatible attribute value"));
}

} // namespace
