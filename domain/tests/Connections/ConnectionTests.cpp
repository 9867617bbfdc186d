// The request attributes, the active connections counter and the connection manager, with TCP
// connections to servers on 127.0.0.1.
#include "Devices/DeviceTestSupport.h"

#include <CommonDRELM/Connections/ActiveConnectionsCounter.h>
#include <CommonDRELM/Connections/ConnectionInfo.h>
#include <CommonDRELM/Connections/ConnectionManager.h>
#include <CommonDRELM/Connections/ConnectionRequestParser.h>

#include <Shared/Communication/Connections/TcpConnection.h>

#include <FakeTestSet/FakeTestSet.h>
#include <Testing/LogCapture.h>

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>

namespace TrastorTests {
namespace {

using CommonDRELM::ConnectionStatus;
using CommonDRELM::Connections::ActiveConnectionsCounter;
using CommonDRELM::Connections::ActiveConnectionsCounterConstPtr;
using CommonDRELM::Connections::ActiveConnectionsCounterPtr;
using CommonDRELM::Connections::ConnectionManager;
using CommonDRELM::Connections::ConnectionRequestParser;
using CommonDRELM::Connections::DisconnectRequestParser;
using CommonDRELM::Connections::ReconnectRequestParser;
using CommonDRELM::Connections::TransportFactory;
using Shared::Communication::Connections::ConnectionPtr;
using Shared::Communication::Connections::TcpConnection;

// Logged for an empty text and an invalid value alike. Nothing follows "url=" because both convert
// to an empty URL.
const char *const EmptySchemeWarning =
    "ConnectionRequestParser::CheckConnectDataForScheme() invalid url= received, scheme is empty";

// The transport the device module registers: host, port and time-out of the URL.
ConnectionPtr MakeTcpConnection(const QVariant &deviceData)
{
    // toUrl() takes a QUrl as well as a text, so connect data may be either. Without a timeout
    // item in the query, toUInt() turns the empty text into 0.
    const QUrl url = deviceData.toUrl();
    return std::make_shared<TcpConnection>(
        url.host(), quint16(url.port()),
        QUrlQuery(url).queryItemValue(QStringLiteral("timeout")).toUInt(),
        QAbstractSocket::IPv4Protocol);
}

// A TCP connection with an id chosen by the test.
class FixedIdTcpConnection : public TcpConnection
{
public:
    // The id is known before the connection exists, so a test can prepare attributes under it
    // beforehand.
    FixedIdTcpConnection(const QString &id, quint16 port)
        : TcpConnection(QStringLiteral("127.0.0.1"), port, 5, QAbstractSocket::IPv4Protocol)
        , m_id(id)
    {}
    QString getId() const override { return m_id; }

private:
    QString m_id;
};

// A TCP connection that cannot stop an attempt under way.
class UnstoppableTcpConnection : public TcpConnection
{
public:
    using TcpConnection::TcpConnection;

protected:
    // Doing nothing here lets the attempt run on after a cancel, so that it can still connect once
    // a disconnect has been requested.
    void internalCancelOpen() override {}
};

QString LoopbackUrl(quint16 port)
{
    // The timeout item is what MakeTcpConnection() reads back from the query.
    return QStringLiteral("dac://127.0.0.1:%1?timeout=5").arg(port);
}

// Takes the second argument of each recorded deviceConnectStatusChanged signal, in the order of
// emission. Comparing the whole list therefore also catches repeated, additional or swapped
// statuses.
QList<int> Statuses(const QSignalSpy &spy)
{
    QList<int> statuses;
    for (const QList<QVariant> &call : spy)
        statuses.append(call.at(1).value<ConnectionStatus>());
    return statuses;
}

TEST(ConnectionRequestAttributes, ConnectHandlerPassesOnDataWithAScheme)
{
    const struct
    {
        const char *name;
        QVariant value;
        bool accepted;
    } rows[] = {
        {"URL text", QStringLiteral("dacdrelm1://127.0.0.1:5000?timeout=30"), true},
        {"URL", QUrl(QStringLiteral("dac://127.0.0.1:5000")), true},
        // Whether a transport serves the scheme is the manager's question.
        {"scheme without transport", QStringLiteral("ftp://files.invalid/update"), true},
        {"empty text", QString(), false},
        {"invalid value", QVariant(), false},
    };
    const auto parser = std::make_shared<ConnectionRequestParser>(nullptr);
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Testing::LogCapture capture;
        QSignalSpy requests(parser.get(), &ConnectionRequestParser::connectionRequest);
        // The handler only forwards a request. The value kept before must survive write(), whether
        // that returns true or false.
        QVariant stored = QStringLiteral("kept");

        EXPECT_EQ(parser->write(stored, row.value), row.accepted);

        EXPECT_EQ(stored, QVariant(QStringLiteral("kept")));
        if (row.accepted) {
            // ASSERT rather than EXPECT, since at(0) on an empty spy would be out of range.
            ASSERT_EQ(requests.count(), 1);
            // Passed on as written: a text stays a text.
            EXPECT_EQ(requests.at(0).at(0), row.value);
            // Variants of different types can compare equal after a conversion, so the type is
            // checked separately.
            EXPECT_EQ(requests.at(0).at(0).userType(), row.value.userType());
        } else {
            EXPECT_EQ(requests.count(), 0);
            EXPECT_TRUE(capture.contains(EmptySchemeWarning));
        }
    }
}

TEST(ConnectionRequestAttributes, IdHandlersPassOnAnyText)
{
    const struct
    {
        const char *name;
        QVariant value;
        bool accepted;
    } rows[] = {
        {"connection id", QStringLiteral("{5d1f}"), true},
        {"empty text", QString(), true},
        {"map", QVariantMap{{QStringLiteral("id"), 1}}, false},
    };
    // Both handlers get the same rows because they follow the same rule: what converts to text is
    // passed on, even when empty, and a map, which has no text form, is refused without a signal.
    const auto disconnect = std::make_shared<DisconnectRequestParser>();
    const auto reconnect = std::make_shared<ReconnectRequestParser>();
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QSignalSpy disconnects(disconnect.get(), &DisconnectRequestParser::disconnectRequest);
        QSignalSpy reconnects(reconnect.get(), &ReconnectRequestParser::reconnectRequest);
        QVariant stored;

        EXPECT_EQ(disconnect->write(stored, row.value), row.accepted);
        EXPECT_EQ(reconnect->write(stored, row.value), row.accepted);

        for (const QSignalSpy *spy : {&disconnects, &reconnects}) {
            ASSERT_EQ(spy->count(), row.accepted ? 1 : 0);
            if (row.accepted) {
                EXPECT_EQ(spy->at(0).at(0).toString(), row.value.toString());
            }
        }
    }
}

TEST(ActiveConnectionsCounter, ListsEachIdOnceWithItsLastStatus)
{
    const auto counter = std::make_shared<ActiveConnectionsCounter>();
    EXPECT_EQ(QString(*counter), QStringLiteral("{}"));
    QSignalSpy changes(counter.get(), &ActiveConnectionsCounter::connectionsChanged);

    // The steps build on one another, and signals is the running total of the spy, not the number
    // per step. The fourth step reports the status A already has, so the total stays at 3.
    const struct
    {
        ConnectionStatus status;
        const char *id;
        int signals;
        const char *text;
    } steps[] = {
        {CommonDRELM::Connecting, "A", 1, R"({"A":"connecting"})"},
        {CommonDRELM::Connecting, "B", 2, R"({"A":"connecting","B":"connecting"})"},
        {CommonDRELM::Established, "A", 3, R"({"A":"established","B":"connecting"})"},
        {CommonDRELM::Established, "A", 3, R"({"A":"established","B":"connecting"})"},
        // Keys are sorted in the text, not listed in report order.
        {CommonDRELM::Disconnected, "", 4,
         R"({"":"disconnected","A":"established","B":"connecting"})"},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.id);
        counter->onConnectionEvent(step.status, QString::fromUtf8(step.id));
        EXPECT_EQ(changes.count(), step.signals);
        EXPECT_EQ(QString(*counter), QString::fromUtf8(step.text));
    }

    // The list keeps the order of the first report, A, B and then the empty id, whereas the text
    // sorts its keys and puts the empty id first. The change of A to established did not move it.
    const CommonDRELM::Connections::ConnectionStatusList expected{
        {QStringLiteral("A"), CommonDRELM::Established},
        {QStringLiteral("B"), CommonDRELM::Connecting},
        {QString(), CommonDRELM::Disconnected}};
    EXPECT_EQ(counter->getConnections(), expected);
    // The signal carries the complete list, not just the entry that changed.
    EXPECT_EQ(changes.last().at(0).value<CommonDRELM::Connections::ConnectionStatusList>(),
              expected);

    // The conversion to text is registered for the pointer types, const and non-const, so a
    // variant holding a counter reads as its text. A null pointer gives an empty text, not "{}".
    EXPECT_EQ(QVariant::fromValue(counter).toString(), QString(*counter));
    EXPECT_EQ(QVariant::fromValue(ActiveConnectionsCounterConstPtr(counter)).toString(),
              QString(*counter));
    EXPECT_EQ(QVariant::fromValue(ActiveConnectionsCounterPtr()).toString(), QString());
}

TEST(ActiveConnectionsCounter, KeepsOnlyTheConnectionsClosedLast)
{
    const auto counter = std::make_shared<ActiveConnectionsCounter>();
    const int limit = ActiveConnectionsCounter::MaximumClosedConnections;
    counter->onConnectionEvent(CommonDRELM::Established, QStringLiteral("live"));
    // Closes limit + 6 connections, closed-0 to closed-(limit + 5). Each one beyond the limit
    // pushes out the one closed longest ago, so closed-0 to closed-5 go and exactly limit remain.
    for (int i = 0; i < limit + 6; ++i) {
        const QString id = QStringLiteral("closed-%1").arg(i);
        counter->onConnectionEvent(CommonDRELM::Connecting, id);
        // Failed and disconnected connections share the one limit, so the loop alternates between
        // them.
        counter->onConnectionEvent(i % 2 ? CommonDRELM::Failed : CommonDRELM::Disconnected, id);
    }
    // Reopening takes a connection out of the closed ones.
    counter->onConnectionEvent(CommonDRELM::Connecting, QStringLiteral("closed-6"));

    QStringList ids;
    for (const auto &connection : counter->getConnections())
        ids.append(connection.first);
    // The entries are live, the reopened closed-6 and the limit - 1 that are still closed, which
    // makes 1 + limit.
    EXPECT_EQ(ids.size(), 1 + limit);
    // An established connection is never pushed out, however many close after it.
    EXPECT_EQ(ids.first(), QStringLiteral("live"));
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(ids.contains(QStringLiteral("closed-%1").arg(i))) << i;
    EXPECT_TRUE(ids.contains(QStringLiteral("closed-6")));
    EXPECT_TRUE(ids.contains(QStringLiteral("closed-%1").arg(limit + 5)));

    // Reopening closed-6 left room for one more closed connection, so nothing is dropped and the
    // list grows by one. If closed-6 still counted as closed, the size would stay at 1 + limit.
    counter->onConnectionEvent(CommonDRELM::Failed, QStringLiteral("another"));
    EXPECT_EQ(counter->getConnections().size(), 1 + limit + 1);
}

class ConnectionManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp() makes the framework skip the test body, so the tests can use
        // context, manager and server without checking them again.
        ASSERT_TRUE(ConfigurationRepositoryLoaded());
        context = NewModulesContext(QStringLiteral("connections"));
        // Both schemes share one factory. The 30 is the default time-out that the manager
        // publishes as an attribute.
        manager = ConnectionManager::InstallConnectionManager(
            context, QStringLiteral("dac"), QStringLiteral("dac_drelm_1"),
            {{QStringLiteral("dacdrelm1"), &MakeTcpConnection},
             {QStringLiteral("dac"), &MakeTcpConnection}},
            nullptr, 30);
        ASSERT_TRUE(manager);
        // Port 0 lets the system choose a free port, and LoopbackUrl() gets the actual one from
        // serverPort().
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    }

    QString classPath(const QString &name) const
    {
        return ModulesPath(context, {QStringLiteral("classes"), QStringLiteral("dac"),
                                     QStringLiteral("dac_drelm_1"), name});
    }
    // Without a name this is the path of the connection's subtree itself, with a name that of one
    // attribute in it.
    QString connectionPath(const QString &id, const QString &name = QString()) const
    {
        QStringList elements{QStringLiteral("drelm"), QStringLiteral("connections"), id};
        if (!name.isEmpty())
            elements.append(name);
        return ModulesPath(context, elements);
    }
    QString counterText() const
    {
        return ReadAttribute(classPath("active_connections")).toString();
    }
    // The complete counter text for a single connection. Comparing with it also shows that no
    // other connection is listed, so a test with several connections has to search for its entry
    // instead. The two-argument arg() fills both places in one pass, so a percent sign in the id
    // is not replaced.
    static QString CounterText(const QString &id, const char *status)
    {
        return QStringLiteral(R"({"%1":"%2"})").arg(id, QString::fromUtf8(status));
    }

    // Connects through the "connect" attribute and returns the id once it is established.
    QString establish()
    {
        // The spy has to exist before the write, or an early signal would be lost. wait() only
        // sees signals emitted after it is called, hence the check of isEmpty() first. An empty id
        // stands for any failure, and callers must test for it before they build paths.
        QSignalSpy connected(manager.get(), &ConnectionManager::deviceConnected);
        if (!WriteAttribute(classPath("connect"), LoopbackUrl(server.serverPort())))
            return QString();
        if (connected.isEmpty() && !connected.wait(5000))
            return QString();
        return connected.at(0).at(0).toString();
    }

    // Members are destroyed in reverse order: the server goes first, then this reference to the
    // manager and last the one to the context that the manager was installed in.
    std::shared_ptr<Shared::GuiContexts::GuiContexts> context;
    std::shared_ptr<ConnectionManager> manager;
    QTcpServer server;
};

TEST_F(ConnectionManagerTest, InstallPublishesTheManagerOncePerClassAndSeries)
{
    EXPECT_EQ(ReadAttribute(classPath("connection_manager"))
                  .value<CommonDRELM::Connections::ConnectionManagerPtr>(),
              manager);
    // The schemes are listed in sorted order, although SetUp() passes dacdrelm1 first.
    EXPECT_EQ(ReadAttribute(classPath("schemes")).toString(), QStringLiteral("dac;dacdrelm1"));
    EXPECT_EQ(ReadAttribute(classPath("default_connection_timeout")).toInt(), 30);
    EXPECT_EQ(manager->getId(),
              ModulesPath(context, {QStringLiteral("dac"), QStringLiteral("dac_drelm_1")}));

    // A second installation for the same class and series returns null. Its scheme and time-out
    // are dropped, and the attribute still holds the first manager.
    Testing::LogCapture capture;
    EXPECT_FALSE(ConnectionManager::InstallConnectionManager(
        context, QStringLiteral("dac"), QStringLiteral("dac_drelm_1"),
        {{QStringLiteral("tcp"), &MakeTcpConnection}}, nullptr, 5));
    EXPECT_TRUE(capture.contains("ConnectionManager::InstallConnectionManager() failed to create "
                                 "connection manager for class=dac and series=dac_drelm_1"));
    EXPECT_EQ(ReadAttribute(classPath("connection_manager"))
                  .value<CommonDRELM::Connections::ConnectionManagerPtr>(),
              manager);
    EXPECT_EQ(ReadAttribute(classPath("schemes")).toString(), QStringLiteral("dac;dacdrelm1"));

    // Another series of the same class gets a manager of its own, while the class is still listed
    // once. No schemes are needed, and a time-out of 0 creates no default_connection_timeout
    // attribute.
    const auto second = ConnectionManager::InstallConnectionManager(
        context, QStringLiteral("dac"), QStringLiteral("second"), {}, nullptr, 0);
    ASSERT_TRUE(second);
    EXPECT_EQ(ReadAttribute(ModulesPath(context, {QStringLiteral("classes")})).toString(),
              QStringLiteral("dac"));
    EXPECT_FALSE(AttributeExists(ModulesPath(
        context, {QStringLiteral("classes"), QStringLiteral("dac"), QStringLiteral("second"),
                  QStringLiteral("default_connection_timeout")})));

    // A scheme already served keeps its transport, and an empty factory is refused at registration
    // rather than when a connection is made.
    EXPECT_FALSE(manager->registerTransportProtocol(QStringLiteral("dac"), &MakeTcpConnection));
    EXPECT_FALSE(manager->registerTransportProtocol(QStringLiteral("empty"), TransportFactory()));
}

TEST_F(ConnectionManagerTest, RequestAttributesReadAsNothing)
{
    // Writes a request before reading, so that the loop also shows that a written id is not
    // stored.
    WriteAttribute(classPath("disconnect"), QStringLiteral("{unknown}"));
    for (const char *name : {"connect", "disconnect", "suspend", "reconnect"}) {
        SCOPED_TRACE(name);
        // Existence is checked first, because an invalid value could otherwise come from a missing
        // attribute.
        ASSERT_TRUE(AttributeExists(classPath(name)));
        EXPECT_FALSE(ReadAttribute(classPath(name)).isValid());
    }
}

TEST_F(ConnectionManagerTest, ConnectionToAListeningServerIsEstablished)
{
    // Created before establish(), since the connecting status is reported on the way to the
    // established one.
    QSignalSpy statuses(manager.get(), &ConnectionManager::deviceConnectStatusChanged);

    const QString id = establish();

    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(Statuses(statuses), (QList<int>{CommonDRELM::Connecting, CommonDRELM::Established}));
    EXPECT_EQ(counterText(), CounterText(id, "established"));
    EXPECT_EQ(ReadAttribute(connectionPath(id, "class")).toString(), QStringLiteral("dac"));
    // The url attribute holds the connect data as it was written, here a text.
    EXPECT_EQ(ReadAttribute(connectionPath(id, "url")), QVariant(LoopbackUrl(server.serverPort())));
    const auto connection = ReadAttribute(connectionPath(id, "connection")).value<ConnectionPtr>();
    ASSERT_TRUE(connection);
    EXPECT_EQ(connection->getId(), id);
    EXPECT_TRUE(connection->isConnected());
    // The series can be found from the context and the connection id alone, without the manager.
    EXPECT_EQ(CommonDRELM::Connections::ConnectionInfo(context, id).getSeriesIdentification(),
              QStringLiteral("dac_drelm_1"));
}

TEST_F(ConnectionManagerTest, ConnectionToAClosedPortFails)
{
    QSignalSpy statuses(manager.get(), &ConnectionManager::deviceConnectStatusChanged);
    QSignalSpy disconnected(manager.get(), &ConnectionManager::deviceDisconnected);
    Testing::LogCapture capture;

    // The id is returned even though the attempt fails, because the failure is reported through
    // signals and not through this result.
    const QString id = manager->connectToDevice(LoopbackUrl(Testing::RefusingLoopbackPort()));

    ASSERT_FALSE(id.isEmpty());
    // The failure may already have been reported during the call, and wait() would then run out,
    // so the count is looked at first.
    ASSERT_TRUE(disconnected.count() == 1 || disconnected.wait(5000));
    EXPECT_EQ(Statuses(statuses), (QList<int>{CommonDRELM::Connecting, CommonDRELM::Failed}));
    EXPECT_EQ(disconnected.at(0).at(0).toString(), id);
    // A failed attempt also emits deviceDisconnected, but without a reason. This is how a listener
    // can tell it from the closure of an established connection.
    EXPECT_FALSE(disconnected.at(0).at(1).isValid());
    EXPECT_EQ(counterText(), CounterText(id, "failed"));
    EXPECT_TRUE(capture.contains("ConnectionManager::onDeviceConnectionFailed() deviceData="));
}

TEST_F(ConnectionManagerTest, ServerClosingTheConnectionDisconnectsIt)
{
    const QString id = establish();
    ASSERT_FALSE(id.isEmpty());
    // The client can report the connection before the server has taken it. Without this wait
    // nextPendingConnection() could return null.
    ASSERT_TRUE(server.hasPendingConnections() || server.waitForNewConnection(5000));
    // Created after the connection is established, so the spies record the closure alone.
    QSignalSpy statuses(manager.get(), &ConnectionManager::deviceConnectStatusChanged);
    QSignalSpy disconnected(manager.get(), &ConnectionManager::deviceDisconnected);

    server.nextPendingConnection()->close();

    ASSERT_TRUE(disconnected.wait(5000));
    EXPECT_EQ(Statuses(statuses), QList<int>{CommonDRELM::Disconnected});
    ASSERT_EQ(disconnected.count(), 1);
    EXPECT_EQ(disconnected.at(0).at(1), QVariant::fromValue(CommonDRELM::ClosedByRemoteHost));
    EXPECT_EQ(counterText(), CounterText(id, "disconnected"));
    // The subtree stays for a reconnect.
    EXPECT_TRUE(AttributeExists(connectionPath(id, "connection")));
}

TEST_F(ConnectionManagerTest, DisconnectAndSuspendRequestsCloseOnceWithTheirReason)
{
    // Both attributes close a connection in the same way and differ only in the reason that is
    // reported and kept.
    const struct
    {
        const char *attribute;
        CommonDRELM::ConnectionDisconnectReasons reason;
    } rows[] = {{"disconnect", CommonDRELM::DisconnectRequested},
                {"suspend", CommonDRELM::SuspendRequested}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.attribute);
        const QString id = establish();
        ASSERT_FALSE(id.isEmpty());
        ASSERT_TRUE(server.hasPendingConnections() || server.waitForNewConnection(5000));
        QTcpSocket *peer = server.nextPendingConnection();
        QSignalSpy peerClosed(peer, &QTcpSocket::disconnected);
        QSignalSpy statuses(manager.get(), &ConnectionManager::deviceConnectStatusChanged);
        QSignalSpy disconnected(manager.get(), &ConnectionManager::deviceDisconnected);

        // The write only hands over the request. The closure follows later, so the result is
        // awaited and not read at once.
        ASSERT_TRUE(WriteAttribute(classPath(row.attribute), id));

        // Once the peer has seen the close, the connection has reported its own closure too.
        ASSERT_TRUE(peerClosed.wait(5000));
        ASSERT_TRUE(Testing::WaitUntil([&] { return !disconnected.isEmpty(); }));
        EXPECT_EQ(Statuses(statuses), QList<int>{CommonDRELM::Disconnected});
        ASSERT_EQ(disconnected.count(), 1);
        EXPECT_EQ(disconnected.at(0).at(1).value<CommonDRELM::ConnectionDisconnectReasons>(),
                  row.reason);
        // The attributes outlive the closure, so the connection object can still be asked for the
        // same reason that the signal carried.
        EXPECT_EQ(
            ReadAttribute(connectionPath(id, "connection")).value<ConnectionPtr>()->closeReason(),
            QVariant::fromValue(row.reason));
        // The second round's counter also lists the connection closed in the first, so the entry
        // is searched for and the whole text is not compared.
        EXPECT_TRUE(counterText().contains(QStringLiteral(R"("%1":"disconnected")").arg(id)));
    }
}

TEST_F(ConnectionManagerTest, RequestsForUnknownConnectionsChangeNothing)
{
    QSignalSpy statuses(manager.get(), &ConnectionManager::deviceConnectStatusChanged);
    QSignalSpy disconnected(manager.get(), &ConnectionManager::deviceDisconnected);
    Testing::LogCapture capture;

    // The write succeeds for any text. Whether the id is known is decided later by the manager,
    // which only logs it.
    ASSERT_TRUE(WriteAttribute(classPath("disconnect"), QStringLiteral("{unknown}")));
    ASSERT_TRUE(WriteAttribute(classPath("reconnect"), QStringLiteral("{unknown}")));

    // The two attributes' handlers run in either order.
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return capture.contains("ConnectionManager::onConnectionReconnectRequested() received "
                                "unknown connection={unknown} or invalid url=");
    }));
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return capture.contains(
            "ConnectionManager::onDisconnectRequested() received unknown connection={unknown}");
    }));
    EXPECT_TRUE(statuses.isEmpty());
    EXPECT_TRUE(disconnected.isEmpty());
    EXPECT_EQ(counterText(), QStringLiteral("{}"));
    // Called directly, the manager reports the unknown id through its result.
    EXPECT_FALSE(manager->disconnectFromDevice(QStringLiteral("{unknown}"), QVariant()));
}

TEST_F(ConnectionManagerTest, ConnectDataWithoutTransportOpensNothing)
{
    QSignalSpy statuses(manager.get(), &ConnectionManager::deviceConnectStatusChanged);

    // The write is accepted because the text has a scheme. That no transport serves ftp only
    // matters in the manager.
    ASSERT_TRUE(WriteAttribute(classPath("connect"), QStringLiteral("ftp://127.0.0.1:21")));
    EXPECT_TRUE(manager->connectToDevice(QVariant()).isEmpty());
    EXPECT_TRUE(manager->connectToDevice(QStringLiteral("ftp://127.0.0.1:21")).isEmpty());

    // Gives a queued request the chance to run. Without it, the checks below could pass merely
    // because nothing had been handled yet.
    QCoreApplication::processEvents();
    EXPECT_TRUE(statuses.isEmpty());
    EXPECT_EQ(counterText(), QStringLiteral("{}"));
    // The wildcards cover every attribute of every connection, so a subtree left behind under an
    // unknown id would be found too.
    EXPECT_TRUE(AppConfig()
                    ->getAttributesQueryInterface()
                    ->queryAttributes(connectionPath(QStringLiteral("*"), QStringLiteral("*")))
                    .isEmpty());
}

TEST_F(ConnectionManagerTest, ConnectionWithoutSubtreeIsNotOpened)
{
    // The path of the url attribute must be known before connectToDevice() runs, which is why the
    // connection gets a fixed id. The attribute created here then makes the manager's own creation
    // of the subtree fail.
    const QString id = QStringLiteral("{fixed-%1}").arg(Testing::UniqueName(QStringLiteral("id")));
    // A read-only attribute refuses to be created again with write access.
    ASSERT_TRUE(Testing::CreateAttribute(AppConfig(), connectionPath(id, "url"), QString(),
                                         Bramlet::AppConfig::ReadAccess));
    std::shared_ptr<FixedIdTcpConnection> made;
    // The factory keeps the connection in made so that it can be examined after the refusal. It
    // holds a reference to this local variable and may therefore only run while the test body
    // does.
    ASSERT_TRUE(manager->registerTransportProtocol(
        QStringLiteral("fixed"), [&made, this, id](const QVariant &) {
            made = std::make_shared<FixedIdTcpConnection>(id, server.serverPort());
            return made;
        }));
    QSignalSpy statuses(manager.get(), &ConnectionManager::deviceConnectStatusChanged);
    Testing::LogCapture capture;

    EXPECT_TRUE(manager->connectToDevice(QStringLiteral("fixed://127.0.0.1")).isEmpty());

    // Shows that the factory was called, so the empty id comes from the failed attributes and not
    // from a missing transport.
    ASSERT_TRUE(made);
    // No device was ever opened, and the attempt leaves neither a status nor a counter entry.
    EXPECT_FALSE(made->getRawDevice().lock());
    EXPECT_TRUE(statuses.isEmpty());
    EXPECT_EQ(counterText(), QStringLiteral("{}"));
    EXPECT_FALSE(AttributeExists(connectionPath(id, "connection")));
    EXPECT_TRUE(capture.contains(
        QStringLiteral("ConnectionManager::connectToDevice() failed to create the attributes of "
                       "connection=%1")
            .arg(id)));
}

TEST_F(ConnectionManagerTest, ReconnectReopensAFailedConnection)
{
    const quint16 port = Testing::UnusedLoopbackPort();
    QSignalSpy disconnected(manager.get(), &ConnectionManager::deviceDisconnected);
    const QString id = manager->connectToDevice(LoopbackUrl(port));
    ASSERT_FALSE(id.isEmpty());
    ASSERT_TRUE(disconnected.count() == 1 || disconnected.wait(5000));
    QTcpServer late;
    // Listening on the very port that failed before makes the stored URL work, so the reconnect
    // needs nothing but the id.
    ASSERT_TRUE(late.listen(QHostAddress::LocalHost, port));
    QSignalSpy connected(manager.get(), &ConnectionManager::deviceConnected);

    ASSERT_TRUE(WriteAttribute(classPath("reconnect"), id));

    ASSERT_TRUE(connected.count() == 1 || connected.wait(5000));
    // The connection keeps its id, and its counter entry changes from failed to established
    // instead of a second one being added.
    EXPECT_EQ(connected.at(0).at(0).toString(), id);
    EXPECT_EQ(counterText(), CounterText(id, "established"));
}

// A disconnect request while the connection is still connecting, at a test set that takes
// connections late: the attempt ends with the request; a connection that cannot stop it and
// connects all the same is closed again with the request's reason, never reported established.
TEST_F(ConnectionManagerTest, DisconnectRequestWhileConnectingLeavesTheConnectionClosed)
{
    const struct
    {
        const char *name;
        bool stoppable;
    } rows[] = {{"attempt stopped", true}, {"attempt that connects all the same", false}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Testing::FakeTestSet testSet;
        ASSERT_TRUE(testSet.start());
        testSet.holdConnects(true);
        const bool stoppable = row.stoppable;
        // Each round needs its own scheme, because a scheme can be registered only once with a
        // manager.
        const QString scheme = QString::fromLatin1(stoppable ? "held" : "unstoppable");
        // stoppable is captured by value, since the manager keeps the factory beyond this round of
        // the loop.
        ASSERT_TRUE(manager->registerTransportProtocol(scheme, [stoppable](const QVariant &data) {
            const QUrl url = data.toUrl();
            return stoppable
                       ? MakeTcpConnection(data)
                       : std::make_shared<UnstoppableTcpConnection>(
                             url.host(), quint16(url.port()), 5, QAbstractSocket::IPv4Protocol);
        }));
        QSignalSpy statuses(manager.get(), &ConnectionManager::deviceConnectStatusChanged);
        QSignalSpy connected(manager.get(), &ConnectionManager::deviceConnected);
        QSignalSpy peerConnected(&testSet, &Testing::FakeTestSet::clientConnected);
        QSignalSpy peerClosed(&testSet, &Testing::FakeTestSet::clientDisconnected);
        const QString id = manager->connectToDevice(
            QStringLiteral("%1://127.0.0.1:%2?timeout=5").arg(scheme).arg(testSet.port()));
        ASSERT_FALSE(id.isEmpty());
        // The connection is already published while it is connecting. Holding it here allows its
        // state to be checked after the attempt has ended.
        const auto connection =
            ReadAttribute(connectionPath(id, "connection")).value<ConnectionPtr>();
        ASSERT_TRUE(connection);

        ASSERT_TRUE(WriteAttribute(classPath("disconnect"), id));
        // Connecting and disconnected must both have been reported before the test set is
        // released. Otherwise the attempt could succeed before the request is handled, and the
        // test would no longer cover a disconnect during connecting.
        ASSERT_TRUE(Testing::WaitUntil([&] { return statuses.count() == 2; }));
        testSet.holdConnects(false);

        if (stoppable) {
            // Success means that nothing arrives, so this round waits the full three seconds.
            EXPECT_FALSE(peerConnected.wait(3000)) << "the attempt went on";
        } else {
            // The late connection does come about and has to be closed from this side. The reason
            // stays that of the request.
            ASSERT_TRUE(peerConnected.count() == 1 || peerConnected.wait(5000));
            EXPECT_TRUE(peerClosed.count() == 1 || peerClosed.wait(5000));
            EXPECT_EQ(connection->closeReason(),
                      QVariant::fromValue(CommonDRELM::DisconnectRequested));
        }
        EXPECT_FALSE(connection->isConnected());
        // Still two statuses: the late connection adds neither an established nor a second
        // disconnected one.
        EXPECT_EQ(Statuses(statuses),
                  (QList<int>{CommonDRELM::Connecting, CommonDRELM::Disconnected}));
        EXPECT_TRUE(connected.isEmpty());
        EXPECT_TRUE(counterText().contains(QStringLiteral(R"("%1":"disconnected")").arg(id)));
    }
}

} // namespace
} // namespace TrastorTests
