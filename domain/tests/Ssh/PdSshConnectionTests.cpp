// PD devices on the network through the PD application host: the address and port that the
// PD connection editor writes into the connect attribute of the series "pd" open an SSH log-in
// to the device (the real OpenSSH server of Testing/SshServer.h), which the connection list
// then shows established; a failed log-in shows failed with its reason on the connection's row,
// and a session the device ended shows lost.
#include "SshServerFixture.h"

#include <CommonDRELM/Connections/ActiveConnectionsCounter.h>
#include <CommonDRELM/PD/PdApplicationHost.h>
#include <CommonDRELM/PD/PdSshConnection.h>

#include <CommonDRELM/Widgets/Connection/DeviceConnection.h>

#include <Testing/ResettingListener.h>
#include <Testing/Screenshot.h>

#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTcpServer>

namespace TrastorTests {
namespace {

using CommonDRELM::Connections::ActiveConnectionsCounterPtr;
using CommonDRELM::PD::PdSshConnection;

class PdSshConnectionTest : public SshServerTest
{
protected:
    QString keyFolder() const { return server.folder() + QStringLiteral("/keys"); }
    QMap<QString, QVariant> installationSettings() const override
    {
        return {{QStringLiteral("KeyDirectory"), keyFolder()},
                {QStringLiteral("User"), SshServer::userName()}};
    }
    void SetUp() override
    {
        SshServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        useKeys(server.clientKeys());
        context = NewModulesContext(QStringLiteral("pd_ssh"));
        host =
            std::make_unique<CommonDRELM::PD::PdApplicationHost>(context, QStringLiteral("Suite"));
    }
    void TearDown() override { host.reset(); }

    void useKeys(const SshKeyPair &keys) const
    {
        const QString privateKey = keyFolder() + QStringLiteral("/private_key");
        ASSERT_TRUE(
            WriteTestFile(keyFolder() + QStringLiteral("/public_key"), keys.publicKey.toLatin1()));
        ASSERT_TRUE(WriteTestFile(privateKey, keys.privateKey.toLatin1()));
        ASSERT_TRUE(QFile::setPermissions(privateKey, QFile::ReadOwner | QFile::WriteOwner));
    }
    // Connects as the PD connection editor does; the status of the connection once it is no
    // longer connecting.
    CommonDRELM::ConnectionStatus connectTo(const quint16 &port, const int &timeoutSeconds = 10,
                                            QString *connectionId = nullptr)
    {
        const auto counter =
            ReadAttribute(ModulesPath(context, {"classes", "pd", "pd", "active_connections"}))
                .value<ActiveConnectionsCounterPtr>();
        EXPECT_TRUE(counter);
        if (!counter)
            return CommonDRELM::Failed;
        const int before = counter->getConnections().size();
        EXPECT_TRUE(WriteAttribute(
            ModulesPath(context, {"classes", "pd", "pd", "connect"}),
            QStringLiteral("ssh://127.0.0.1:%1?timeout=%2").arg(port).arg(timeoutSeconds)));
        CommonDRELM::ConnectionStatus status = CommonDRELM::Connecting;
        EXPECT_TRUE(Testing::WaitUntil(
            [&] {
                const auto connections = counter->getConnections();
                if (connections.size() <= before)
                    return false;
                status = connections.last().second;
                if (connectionId)
                    *connectionId = connections.last().first;
                return status != CommonDRELM::Connecting;
            },
            20000));
        return status;
    }

    std::shared_ptr<Shared::GuiContexts::GuiContexts> context;
    std::unique_ptr<CommonDRELM::PD::PdApplicationHost> host;
};

TEST_F(PdSshConnectionTest, TheDeviceIsReachedWithTheInstallationsKeyOnly)
{
    EXPECT_EQ(ReadAttribute(ModulesPath(context, {"classes", "pd", "pd", "schemes"})).toString(),
              PdSshConnection::Scheme);
    EXPECT_EQ(connectTo(server.port()), CommonDRELM::Established);

    useKeys(SshServer::MakeKeyPair(server.folder(), QStringLiteral("other")));
    EXPECT_EQ(connectTo(server.port()), CommonDRELM::Failed);

    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 nobody = closed.serverPort();
    closed.close();
    EXPECT_EQ(connectTo(nobody), CommonDRELM::Failed);

    // A device that takes the connection and never answers fails after the editor's time-out,
    // not the installation's minute.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    EXPECT_EQ(connectTo(silent.serverPort(), 1), CommonDRELM::Failed);
}

// Every failed log-in says why on the connection's row, each in its own words.
TEST_F(PdSshConnectionTest, AFailedLogInShowsItsReasonOnTheConnectionsRow)
{
    const QString privateKey = keyFolder() + QStringLiteral("/private_key");
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 nobody = closed.serverPort();
    closed.close();
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    const Testing::ResettingListener resetting;
    ASSERT_TRUE(resetting.ready());
    const struct
    {
        const char *name;
        std::function<void()> prepare;
        quint16 port;
        QString reason;
    } rows[] = {
        {"missing keys", [&] { QFile::remove(privateKey); }, server.port(),
         QStringLiteral("The SSH key file %1 is missing.").arg(privateKey)},
        {"private key readable by others",
         [&] {
             QFile::setPermissions(privateKey,
                                   QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
         },
         server.port(),
         QStringLiteral("The private key %1 may be read by others: make it readable by its owner "
                        "only (chmod 600 %1).")
             .arg(privateKey)},
        {"a key the device does not know",
         [&] { useKeys(SshServer::MakeKeyPair(server.folder(), QStringLiteral("other"))); },
         server.port(),
         QStringLiteral("The device at 127.0.0.1:%1 refused the key of the user %2.")
             .arg(server.port())
             .arg(SshServer::userName())},
        {"a closed port", [] {}, nobody,
         QStringLiteral("Nothing answers at 127.0.0.1:%1: the port is closed.").arg(nobody)},
        {"a server that never answers", [] {}, silent.serverPort(),
         QStringLiteral("The server at 127.0.0.1:%1 took the connection but did not answer "
                        "within 1 s.")
             .arg(silent.serverPort())},
        {"a server that resets the connection", [] {}, resetting.port(),
         QStringLiteral("The server at 127.0.0.1:%1 closed the connection during the SSH "
                        "greeting.")
             .arg(resetting.port())},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        useKeys(server.clientKeys());
        row.prepare();
        QString id;
        ASSERT_EQ(connectTo(row.port, 1, &id), CommonDRELM::Failed);
        CommonDRELM::Widgets::Connection::DeviceConnection line(context, id, nullptr);
        line.refreshConnectionStatus(CommonDRELM::Failed);
        line.resize(640, 140);
        line.show();
        auto *reason = line.findChild<QLabel *>(QStringLiteral("labelDisconnectReason"));
        ASSERT_TRUE(reason);
        EXPECT_TRUE(reason->isVisible());
        EXPECT_EQ(reason->text(), row.reason) << reason->text().toStdString();
        Testing::SaveScreenshot(
            line, QStringLiteral("TrastorTests"),
            QStringLiteral("PdSshFailure-") +
                QString::fromLatin1(row.name).replace(QLatin1Char(' '), QLatin1Char('-')));
    }
}

TEST_F(PdSshConnectionTest, AChangedHostKeyIsRefusedWithTheRemedy)
{
    ASSERT_EQ(connectTo(server.port()), CommonDRELM::Established);
    ASSERT_TRUE(server.restartWithNewHostKey()) << server.error().toStdString();
    QString id;
    ASSERT_EQ(connectTo(server.port(), 10, &id), CommonDRELM::Failed);
    CommonDRELM::Widgets::Connection::DeviceConnection line(context, id, nullptr);
    line.refreshConnectionStatus(CommonDRELM::Failed);
    EXPECT_EQ(line.findChild<QLabel *>(QStringLiteral("labelDisconnectReason"))->text(),
              QStringLiteral("The host key of 127.0.0.1:%1 differs from the one recorded in %2. "
                             "If the device's key was changed on purpose, remove the line of "
                             "127.0.0.1 from that file and connect again.")
                  .arg(server.port())
                  .arg(knownHosts()));
}

// The device's server ends the session (its session processes are killed), or stops answering
// (they are stopped, not killed): within the connection's time-out the connection is lost. Only
// the session the device ended names the remote host as its closer; the silent one says that the
// device stopped answering.
TEST_F(PdSshConnectionTest, ASessionTheDeviceEndedOrThatStoppedAnsweringIsShownLost)
{
    const struct
    {
        const char *name;
        bool stopped;
        QString reason;
    } cases[] = {
        {"ended", false, QStringLiteral("The remote host closed the connection!")},
        {"stopped", true,
         QStringLiteral("The device stopped answering: the connection was closed.")},
    };
    const auto counter =
        ReadAttribute(ModulesPath(context, {"classes", "pd", "pd", "active_connections"}))
            .value<ActiveConnectionsCounterPtr>();
    ASSERT_TRUE(counter);
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        QString id;
        ASSERT_EQ(connectTo(server.port(), 2, &id), CommonDRELM::Established);
        ASSERT_GT(row.stopped ? server.stopSessions() : server.endSessions(), 0);
        // The installation's time-out (60 s) is far beyond this bound: only the connection's
        // own time-out of 2 s meets it.
        EXPECT_TRUE(Testing::WaitUntil(
            [&] {
                const auto connections = counter->getConnections();
                return std::any_of(
                    connections.cbegin(), connections.cend(), [&](const auto &entry) {
                        return entry.first == id && entry.second == CommonDRELM::Disconnected;
                    });
            },
            8000));
        if (row.stopped)
            server.continueSessions();
        CommonDRELM::Widgets::Connection::DeviceConnection line(context, id, nullptr);
        line.refreshConnectionStatus(CommonDRELM::Disconnected);
        const auto *reason = line.findChild<QLabel *>(QStringLiteral("labelDisconnectReason"));
        const auto *details = line.findChild<QWidget *>(QStringLiteral("widgetDisconnectDetails"));
        ASSERT_TRUE(reason && details);
        EXPECT_TRUE(details->isVisibleTo(&line));
        EXPECT_EQ(reason->text(), row.reason);
        server.endSessions();
    }
}

TEST_F(PdSshConnectionTest, OnlyAnSshAddressWithAPortMakesAConnection)
{
    const struct
    {
        const char *name;
        QString url;
        bool made;
    } cases[] = {
        {"address and port", QStringLiteral("ssh://127.0.0.1:22?timeout=10"), true},
        {"no port", QStringLiteral("ssh://127.0.0.1"), false},
        {"no address", QStringLiteral("ssh://:22"), false},
        {"another scheme", QStringLiteral("dac://127.0.0.1:22"), false},
        {"no URL", QStringLiteral("127.0.0.1:22"), false},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PdSshConnection::Create(context, row.url) != nullptr, row.made);
    }
}

TEST_F(PdSshConnectionTest, ClosingLogsOut)
{
    const auto connection =
        PdSshConnection::Create(context, QStringLiteral("ssh://127.0.0.1:%1").arg(server.port()));
    ASSERT_TRUE(connection);
    QSignalSpy established(connection.get(), &PdSshConnection::connectionEstablished);
    QSignalSpy closed(connection.get(), &PdSshConnection::connectionClosed);
    ASSERT_TRUE(connection->open());
    EXPECT_FALSE(connection->isConnected());
    ASSERT_TRUE(established.wait(20000));
    EXPECT_TRUE(connection->isConnected());
    EXPECT_TRUE(connection->close(QVariant()));
    EXPECT_FALSE(connection->isConnected());
    EXPECT_EQ(closed.count(), 1);
}

} // namespace
} // namespace TrastorTests
