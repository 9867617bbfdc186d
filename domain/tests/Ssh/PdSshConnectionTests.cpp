// PD devices on the network through the PD application host: the address and port that the
// PD connection editor writes into the connect attribute of the series "pd" open an SSH log-in
// to the device (the real OpenSSH server of Testing/SshServer.h), which the connection list
// then shows established; a key the device does not know, or no server, shows it failed.
#include "SshServerFixture.h"

#include <CommonDRELM/Connections/ActiveConnectionsCounter.h>
#include <CommonDRELM/PD/PdApplicationHost.h>
#include <CommonDRELM/PD/PdSshConnection.h>

#include <QFile>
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
    CommonDRELM::ConnectionStatus connectTo(const quint16 &port, const int &timeoutSeconds = 10)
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
