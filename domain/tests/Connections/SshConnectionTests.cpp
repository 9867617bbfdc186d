// The SSH client against a real OpenSSH server on 127.0.0.1: login, host keys, commands and SCP.
#include "Ssh/SshServerFixture.h"

#include <CommonDRELM/Connections/SSHConnection.h>
#include <CommonDRELM/Connections/SshSettings.h>

#include <Testing/LogCapture.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSignalSpy>

namespace TrastorTests {
namespace {

using CommonDRELM::Connections::SSHConnection;

// Relative paths of the files below the folder with their contents.
QMap<QString, QByteArray> SshTestTree(const QString &folder)
{
    QMap<QString, QByteArray> tree;
    QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        tree.insert(QDir(folder).relativeFilePath(path), ReadTestFile(path));
    }
    return tree;
}

class SshConnectionTest : public SshServerTest
{
protected:
    void SetUp() override
    {
        SshServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        context = NewModulesContext(QStringLiteral("ssh"));
        ASSERT_TRUE(ConfigureSshDevice(context, QStringLiteral("dac"), QStringLiteral("D1")));
    }

    std::unique_ptr<SSHConnection> connection(const SshKeyPair &keys) const
    {
        return std::make_unique<SSHConnection>(context, QStringLiteral("dac"), QStringLiteral("D1"),
                                               keys.publicKey, keys.privateKey,
                                               SshServer::userName(), server.port());
    }

    std::unique_ptr<SSHConnection> loggedIn() const
    {
        auto client = connection(server.clientKeys());
        EXPECT_TRUE(client->connect());
        return client;
    }

    std::shared_ptr<Shared::GuiContexts::GuiContexts> context;
};

TEST_F(SshConnectionTest, LogsInWithTheAuthorizedKeyOnly)
{
    const SshKeyPair other = SshServer::MakeKeyPair(server.folder(), QStringLiteral("other"));
    const struct
    {
        const char *name;
        SshKeyPair keys;
        bool loggedIn;
    } cases[] = {
        {"authorized key", server.clientKeys(), true},
        {"key the server does not know", other, false},
        {"public key of another type",
         {QStringLiteral("ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAIG3Jk9m0b0s9X3Vh8xq8pQ0n1CwZr1z1m3d4"
                         "0fVq7Y6P"),
          server.clientKeys().privateKey},
         false},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        auto client = connection(testCase.keys);
        EXPECT_EQ(client->connect(), testCase.loggedIn);
        EXPECT_EQ(client->isConnected(), testCase.loggedIn);
    }

    Testing::LogCapture log;
    auto client = loggedIn();
    EXPECT_FALSE(client->connect());
    EXPECT_TRUE(client->isConnected());
    EXPECT_EQ(client->executeCommand(QStringLiteral("echo up")), QStringLiteral("up\n"));

    // A finished object takes its not-connected paths: empty results, no new login.
    client->disconnect();
    EXPECT_FALSE(client->isConnected());
    EXPECT_FALSE(client->connect());
    EXPECT_TRUE(client->executeCommands({QStringLiteral("true")}).isEmpty());
    EXPECT_TRUE(client->getFiles({{QStringLiteral("/x"), server.folder()}}, true).isEmpty());
    EXPECT_TRUE(client->sendFiles({{knownHosts(), QStringLiteral("/tmp/x")}}).isEmpty());
    for (const auto &message : log.messages())
        EXPECT_FALSE(message.text.contains(QStringLiteral("PRIVATE KEY")))
            << message.text.toStdString();
}

TEST_F(SshConnectionTest, RecordsAnUnknownHostAndRefusesAChangedHostKey)
{
    Testing::LogCapture log;
    ASSERT_TRUE(loggedIn()->isConnected());
    const QString hostEntry = QStringLiteral("[127.0.0.1]:%1").arg(server.port());
    EXPECT_TRUE(ReadTestFile(knownHosts()).contains(hostEntry.toLatin1()));
    EXPECT_TRUE(log.contains(QStringLiteral("recorded new host=127.0.0.1:%1 with host key "
                                            "fingerprint=SHA256:")
                                 .arg(server.port())));
    // The same key again goes on without a new record.
    ASSERT_TRUE(loggedIn()->isConnected());
    EXPECT_EQ(ReadTestFile(knownHosts()).count(hostEntry.toLatin1()), 1);

    ASSERT_TRUE(server.restartWithNewHostKey()) << server.error().toStdString();
    log.clear();
    auto client = connection(server.clientKeys());
    EXPECT_FALSE(client->connect());
    EXPECT_FALSE(client->isConnected());
    const auto messages = log.messages();
    const auto refusal = std::find_if(messages.cbegin(), messages.cend(), [](const auto &message) {
        return message.text.contains(QStringLiteral("SSHConnection::connect() refusing host="));
    });
    ASSERT_NE(refusal, messages.cend());
    EXPECT_EQ(refusal->text.count(QStringLiteral("SHA256:")), 2) << refusal->text.toStdString();
    EXPECT_TRUE(refusal->text.contains(knownHosts()));
    EXPECT_EQ(client->executeCommand(QStringLiteral("echo never")), QString());
}

TEST_F(SshConnectionTest, StreamsCommandOutputAndReportsFailedCommands)
{
    auto client = loggedIn();
    const struct
    {
        const char *name;
        QString command;
        QString output;
        QString error;
        bool succeeded;
    } cases[] = {
        {"long output in blocks", QStringLiteral("head -c 700 /dev/zero | tr '\\0' a; echo"),
         QString(700, QLatin1Char('a')) + QLatin1Char('\n'), QString(), true},
        {"standard error only", QStringLiteral("echo problem >&2"), QString(),
         QStringLiteral("problem\n"), true},
        {"non-zero exit status", QStringLiteral("echo partial; exit 3"),
         QStringLiteral("partial\n"), QString(), false},
        {"unknown program", QStringLiteral("no-such-program-here"), QString(), QString(), false},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        QSignalSpy partial(client.get(), &SSHConnection::partialCommandResult);
        QSignalSpy partialError(client.get(), &SSHConnection::partialCommandError);
        QSignalSpy executed(client.get(), &SSHConnection::executedCommand);
        bool succeeded = !testCase.succeeded;
        EXPECT_EQ(client->executeCommand(testCase.command, &succeeded), testCase.output);
        EXPECT_EQ(succeeded, testCase.succeeded);

        QString streamed;
        for (const auto &block : partial) {
            EXPECT_EQ(block.at(0).toString(), testCase.command);
            EXPECT_LE(block.at(1).toString().toUtf8().size(), 256);
            streamed += block.at(1).toString();
        }
        EXPECT_EQ(streamed, testCase.output);
        if (testCase.output.size() > 256) {
            EXPECT_GE(partial.size(), 3);
        }
        ASSERT_EQ(executed.size(), 1);
        EXPECT_EQ(executed.at(0).at(1).toString(), testCase.output);
        if (!testCase.error.isEmpty()) {
            EXPECT_EQ(executed.at(0).at(2).toString(), testCase.error);
            EXPECT_EQ(partialError.size(), 1);
        }
    }
    EXPECT_EQ(client->executeCommands(
                  {QStringLiteral("echo 1"), QStringLiteral("false"), QStringLiteral("echo 3")}),
              (QVector<QString>{QStringLiteral("1\n"), QString(), QStringLiteral("3\n")}));
}

TEST_F(SshConnectionTest, OutputComesBackByteForByte)
{
    QByteArray everyByte;
    for (int value = 0; value < 256; ++value)
        everyByte.append(char(value));
    const QString everyByteFile = server.folder() + QStringLiteral("/every-byte.bin");
    ASSERT_TRUE(WriteTestFile(everyByteFile, everyByte.repeated(3)));
    // 255 bytes and a two-byte character: the character is split between two blocks.
    const QByteArray split = QByteArray(255, 'a') + QByteArrayLiteral("\xc3\xa4 end");
    const QString splitFile = server.folder() + QStringLiteral("/split.txt");
    ASSERT_TRUE(WriteTestFile(splitFile, split));
    auto client = loggedIn();
    const struct
    {
        const char *name;
        QString command;
        QByteArray output;
    } cases[] = {
        {"zero bytes only", QStringLiteral("head -c 600 /dev/zero"), QByteArray(600, '\0')},
        {"zero bytes between text", QStringLiteral("printf 'a\\000b\\000\\000'"),
         QByteArray("a\0b\0\0", 5)},
        {"every byte value", QStringLiteral("cat '%1'").arg(everyByteFile), everyByte.repeated(3)},
        {"character across blocks", QStringLiteral("cat '%1'").arg(splitFile), split},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        bool succeeded = false;
        EXPECT_EQ(client->executeCommandBytes(testCase.command, &succeeded), testCase.output);
        EXPECT_TRUE(succeeded);

        QSignalSpy partial(client.get(), &SSHConnection::partialCommandResult);
        QSignalSpy executed(client.get(), &SSHConnection::executedCommand);
        succeeded = false;
        const QString text = client->executeCommand(testCase.command, &succeeded);
        EXPECT_TRUE(succeeded);
        EXPECT_EQ(text, QString::fromUtf8(testCase.output.constData(), testCase.output.size()));
        EXPECT_EQ(text.count(QChar(0)), testCase.output.count('\0'));
        QString streamed;
        for (const auto &block : partial)
            streamed += block.at(1).toString();
        EXPECT_EQ(streamed, text);
        ASSERT_EQ(executed.size(), 1);
        EXPECT_EQ(executed.at(0).at(1).toString(), text);
    }
}

TEST_F(SshConnectionTest, EndlessOutputStopsTheCommandAtItsBound)
{
    auto client = loggedIn();
    Testing::LogCapture log;
    QSignalSpy executed(client.get(), &SSHConnection::executedCommand);
    bool succeeded = true;
    const QString output =
        client->executeCommand(QStringLiteral("cat /dev/zero | tr '\\0' a"), &succeeded);
    EXPECT_FALSE(succeeded);
    EXPECT_LE(output.size(), 8 * 1024 * 1024);
    EXPECT_TRUE(executed.isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("exceeds 8388608 bytes, command stopped")));
    EXPECT_EQ(client->executeCommand(QStringLiteral("echo after")), QStringLiteral("after\n"));
}

TEST_F(SshConnectionTest, SilentCommandEndsAtTheTimeOut)
{
    auto client = loggedIn();
    // Operations read the time-out when they run.
    const SshTestInstallation shortTimeOut(
        server.folder() + QStringLiteral("/installation"),
        {{QStringLiteral("KnownHostsFile"), knownHosts()}, {QStringLiteral("TimeoutSeconds"), 2}});
    Testing::LogCapture log;
    QSignalSpy executed(client.get(), &SSHConnection::executedCommand);
    bool succeeded = true;
    EXPECT_EQ(client->executeCommand(QStringLiteral("sleep 10"), &succeeded), QString());
    EXPECT_FALSE(succeeded);
    EXPECT_TRUE(executed.isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("no standard output within 2 s")));
}

TEST_F(SshConnectionTest, CopiedTreeRoundTripsByteForByte)
{
    QByteArray everyByte;
    for (int value = 0; value < 256; ++value)
        everyByte.append(char(value));
    const QMap<QString, QByteArray> files{
        {QStringLiteral("top.bin"), everyByte.repeated(40)},
        {QStringLiteral("sub/inner.txt"), QByteArrayLiteral("inner\n")},
        {QStringLiteral("sub/deeper/empty"), QByteArray()},
    };
    auto client = loggedIn();
    const QString local = server.folder() + QStringLiteral("/local/");
    const QString remote = server.folder() + QStringLiteral("/remote/tree/");
    QSignalSpy sent(client.get(), &SSHConnection::sentFile);
    for (auto file = files.cbegin(); file != files.cend(); ++file) {
        ASSERT_TRUE(WriteTestFile(local + file.key(), file.value()));
        EXPECT_EQ(client->sendFile(local + file.key(), remote + file.key()),
                  SSHConnection::SendSuccess);
    }
    EXPECT_EQ(sent.size(), files.size());
    EXPECT_EQ(SshTestTree(remote), files);

    const QString received = server.folder() + QStringLiteral("/received/");
    ASSERT_TRUE(client->getFile(server.folder() + QStringLiteral("/remote/tree"), received, false));
    EXPECT_EQ(SshTestTree(received + QStringLiteral("tree")), files);

    // Into a folder that already holds the tree the folder cannot be made anew.
    EXPECT_FALSE(client->getFile(server.folder() + QStringLiteral("/remote/tree"), received, true));
    // A destination that names a file receives the file under that name.
    ASSERT_TRUE(client->getFile(remote + QStringLiteral("top.bin"),
                                received + QStringLiteral("renamed.bin"), false));
    EXPECT_EQ(ReadTestFile(received + QStringLiteral("renamed.bin")), files.value("top.bin"));
    // Without overwrite an existing local file is declined and kept.
    ASSERT_TRUE(WriteTestFile(received + QStringLiteral("kept.txt"), QByteArrayLiteral("local")));
    EXPECT_TRUE(client->getFile(remote + QStringLiteral("sub/inner.txt"),
                                received + QStringLiteral("kept.txt"), false));
    EXPECT_EQ(ReadTestFile(received + QStringLiteral("kept.txt")), QByteArrayLiteral("local"));

    ASSERT_TRUE(
        WriteTestFile(server.folder() + QStringLiteral("/blocker"), QByteArrayLiteral("x")));
    EXPECT_EQ(
        client->sendFiles({{local + QStringLiteral("top.bin"),
                            server.folder() + QStringLiteral("/blocker/top.bin")},
                           {local + QStringLiteral("missing"), remote + QStringLiteral("m")}}),
        (QVector<QString>{SSHConnection::SendFailure, QString()}));
    EXPECT_EQ(sent.size(), files.size());
}

// A server whose every command is a script that plays the device side of an SCP download.
class SshScpSourceTest : public SshConnectionTest
{
protected:
    QString extraServerConfiguration() const override
    {
        return QStringLiteral("ForceCommand /bin/sh %1/scp_source.sh\n").arg(server.folder());
    }
};

TEST_F(SshScpSourceTest, DeviceNamesThatAreNotPlainEndTheDownload)
{
    // Each step waits for the client's answer; "E" leaves a folder. Names with a separator, "."
    // and ".." libssh refuses itself, the rest the connection.
    const struct
    {
        const char *name;
        QByteArray messages;
        QString refusal;
    } cases[] = {
        {"file name with a parent step", "C0644 5 ../evil\n", "getFile() received error"},
        {"file name with a folder", "C0644 5 sub/evil\n", "getFile() received error"},
        {"folder name of the parent", "D0755 0 ..\n", "getFile() received error"},
        {"folder name of the folder itself", "D0755 0 .\n", "getFile() received error"},
        {"file name with a backslash", "C0644 5 a\\\\b\n", "refusing file name=a\\b"},
        {"folder left above the destination", "E\n", "failed to leave current directory"},
    };
    auto client = loggedIn();
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const QString destination = server.folder() + QStringLiteral("/download/inside/");
        ASSERT_TRUE(
            WriteTestFile(server.folder() + QStringLiteral("/scp_source.sh"),
                          QByteArrayLiteral("head -c 1 >/dev/null\nprintf '") + testCase.messages +
                              QByteArrayLiteral("'\nhead -c 1 >/dev/null\nprintf 'hello\\0'\n"
                                                "head -c 1 >/dev/null\n")));
        Testing::LogCapture log;
        EXPECT_FALSE(client->getFile(QStringLiteral("/anything"), destination, true));
        EXPECT_TRUE(log.contains(testCase.refusal)) << log.lines().join('\n').toStdString();
        EXPECT_EQ(SshTestTree(server.folder() + QStringLiteral("/download")),
                  (QMap<QString, QByteArray>{}));
        EXPECT_FALSE(QFileInfo::exists(server.folder() + QStringLiteral("/evil")));
        EXPECT_FALSE(QFileInfo::exists(server.folder() + QStringLiteral("/download/evil")));
    }

    // A device that goes silent during a transfer (it waits for the end of the session) ends
    // the transfer at the time-out instead of holding it for ever.
    ASSERT_TRUE(WriteTestFile(server.folder() + QStringLiteral("/scp_source.sh"),
                              "head -c 1 >/dev/null\nprintf 'C0644 5 plain\\n'\ncat >/dev/null\n"));
    {
        const SshTestInstallation shortTimeOut(server.folder() + QStringLiteral("/installation"),
                                               {{QStringLiteral("KnownHostsFile"), knownHosts()},
                                                {QStringLiteral("TimeoutSeconds"), 2}});
        Testing::LogCapture log;
        EXPECT_FALSE(client->getFile(QStringLiteral("/anything"),
                                     server.folder() + QStringLiteral("/download/"), true));
        EXPECT_TRUE(log.contains(QStringLiteral("SSHConnection::getFile()")));
    }

    // The same script with a plain name delivers the file.
    ASSERT_TRUE(WriteTestFile(server.folder() + QStringLiteral("/scp_source.sh"),
                              "head -c 1 >/dev/null\nprintf 'C0644 5 plain\\n'\n"
                              "head -c 1 >/dev/null\nprintf 'hello\\0'\nhead -c 1 >/dev/null\n"));
    EXPECT_TRUE(client->getFile(QStringLiteral("/anything"),
                                server.folder() + QStringLiteral("/download/"), true));
    EXPECT_EQ(ReadTestFile(server.folder() + QStringLiteral("/download/plain")),
              QByteArrayLiteral("hello"));
}

TEST(SshKeyPair, PrivateKeyFileAccessibleByOthersIsRefusedAndNeverLogged)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(WriteTestFile(folder.filePath(QStringLiteral("public_key")), "ssh-rsa AAAA\n"));
    ASSERT_TRUE(WriteTestFile(folder.filePath(QStringLiteral("private_key")),
                              "-----BEGIN RSA PRIVATE KEY-----\nsecret\n"));
    const QString privatePath = folder.filePath(QStringLiteral("private_key"));
    const struct
    {
        QFile::Permissions permissions;
        bool accepted;
    } cases[] = {
        {QFile::ReadOwner | QFile::WriteOwner, true},
        {QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup, false},
        {QFile::ReadOwner | QFile::ReadOther, false},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(int(testCase.permissions));
        ASSERT_TRUE(QFile::setPermissions(privatePath, testCase.permissions));
        Testing::LogCapture log;
        QString publicKey;
        QString privateKey;
        EXPECT_EQ(CommonDRELM::Connections::ReadSshKeyPair(folder.path(), publicKey, privateKey),
                  testCase.accepted);
        EXPECT_EQ(privateKey.contains(QStringLiteral("secret")), testCase.accepted);
        EXPECT_EQ(log.contains(QStringLiteral("refusing the private key file=") + privatePath),
                  !testCase.accepted);
        EXPECT_FALSE(log.contains(QStringLiteral("secret")));
    }
}

} // namespace
} // namespace TrastorTests
