// The SSH console against a real OpenSSH server on 127.0.0.1, one server for the executable. The
// installation's key pair is made by the key script and offered by the device-update module.
#include "ToolsTestSupport.h"

#include "Testing/LogCapture.h"
#include "Testing/SshServer.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTextEdit>
#include <QUrl>

namespace ToolsTests {
namespace {

const QString AdHocDevice = QStringLiteral("4815T7?362");

// The server and the installation, made before the framework core loads the modules.
struct SkelvarServer
{
    Testing::SshServer server;
    std::unique_ptr<TestInstallation> installation;
    QString skipReason;

    QString overrideFolder() const { return server.folder() + QStringLiteral("/override"); }
    QString knownHosts() const { return server.folder() + QStringLiteral("/known_hosts"); }
};

std::unique_ptr<SkelvarServer> &Server()
{
    static std::unique_ptr<SkelvarServer> server;
    return server;
}

QString StartSkelvarServer(SkelvarServer &shared)
{
    const QString reason = Testing::SshServer::SkipReason();
    if (!reason.isEmpty())
        return reason;
    if (!shared.server.start())
        return QStringLiteral("the SSH server did not start: ") + shared.server.error();
    const QString keys = shared.server.folder() + QStringLiteral("/keys");
    QProcess script;
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("RCC"), QStringLiteral(TOOLS_TEST_RCC));
    script.setProcessEnvironment(environment);
    script.start(QStringLiteral(TOOLS_TEST_KEY_SCRIPT), {keys});
    if (!script.waitForFinished(60000) || script.exitCode() != 0)
        return QStringLiteral("the key script failed: ") +
               QString::fromLocal8Bit(script.readAllStandardError());
    // The device accepts the installation's new public key.
    QFile authorized(shared.server.folder() + QStringLiteral("/authorized_keys"));
    if (!authorized.open(QIODevice::Append) ||
        authorized.write(script.readAllStandardOutput()) <= 0)
        return QStringLiteral("cannot authorize the installation's key");
    authorized.close();
    if (!QDir().mkpath(shared.overrideFolder()) ||
        !QFile::setPermissions(shared.overrideFolder(),
                               QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return QStringLiteral("cannot make the override folder");
    shared.installation = std::make_unique<TestInstallation>(
        shared.server.folder() + QStringLiteral("/installation"),
        QMap<QString, QVariant>{{"SSH/KeyDirectory", keys},
                                {"SSH/KnownHostsFile", shared.knownHosts()},
                                {"SSH/User", Testing::SshServer::userName()},
                                {"SSH/OverrideDirectory", shared.overrideFolder()}});
    return QString();
}

class SkelvarEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        Server() = std::make_unique<SkelvarServer>();
        Server()->skipReason = StartSkelvarServer(*Server());
    }
    void TearDown() override { Server().reset(); }
};

[[maybe_unused]] ::testing::Environment *const SkelvarEnvironmentInstance =
    ::testing::AddGlobalTestEnvironment(new SkelvarEnvironment);

// The console's page of a new context.
class SkelvarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!Server()->skipReason.isEmpty())
            GTEST_SKIP() << Server()->skipReason.toStdString();
        ASSERT_TRUE(Testing::AppConfig());
        // The key pair is offered from the moment the device-update module is loaded.
        ASSERT_TRUE(Module(QStringLiteral("Wexlin")).isLoaded());
        ASSERT_TRUE(QFile::exists(QStringLiteral(":/DeviceUpdates/SshKeys/private_key")));
        ASSERT_TRUE(Skelvar().isLoaded()) << Skelvar().library->errorString().toStdString();
        openPage();
    }

    static const ToolModule &Skelvar() { return Module(QStringLiteral("Skelvar")); }
    // A new page of a new context: the console reads keys and manifests when it is made.
    void openPage()
    {
        if (context)
            Skelvar().unloadApplication(context, QStringLiteral("Skelvar"));
        application.reset();
        context = NewContext();
        ASSERT_TRUE(Skelvar().loadApplication(context, QStringLiteral("Skelvar"), &application));
        main = application->getWidgetByType(Utilities::Main);
        ASSERT_TRUE(main);
    }

    template<typename T> T *find(const char *name) const { return main->findChild<T *>(name); }
    QStringList responses() const { return Paragraphs(find<QTextEdit>("responseEdit")); }
    void click(const char *button) { find<QPushButton>(button)->click(); }
    void connectByIp()
    {
        find<QLineEdit>("ipEdit")->setText(QStringLiteral("127.0.0.1"));
        find<QLineEdit>("portEdit")->setText(QString::number(Server()->server.port()));
        click("btnConnect");
    }
    QString modulesPath(const QStringList &elements) const
    {
        return ContextPath(context, Shared::GuiContexts::Modules, elements);
    }

    ContextPtr context;
    ApplicationPtr application;
    QPointer<Utilities::ApplicationWidgets::ApplicationWidget> main;
};

TEST_F(SkelvarTest, ConnectsByIpRunsCommandsAndCopiesFilesBothWays)
{
    connectByIp();
    EXPECT_EQ(responses(),
              QStringList({"Connecting to IP: 127.0.0.1", "Connect to Host result: 1"}));
    // The ad-hoc device points at the new connection node with the typed address.
    const QString connection =
        Testing::ReadAttribute(Testing::AppConfig(),
                               modulesPath({"ssh", "devices", AdHocDevice, "connection"}))
            .toString();
    EXPECT_TRUE(connection.startsWith(modulesPath({"drelm", "connections"})));
    EXPECT_EQ(Testing::ReadAttribute(Testing::AppConfig(), connection + ".url").toUrl(),
              QUrl("ssh://127.0.0.1"));

    // A second Connect while connected adds nothing.
    click("btnConnect");
    EXPECT_EQ(responses().size(), 2);

    find<QLineEdit>("commandEdit")->setText("echo hi");
    click("sendButton");
    EXPECT_EQ(responses().mid(2), QStringList({"Cmd=echo hi Result=hi", "Run Command result: hi"}));

    const QString folder = Server()->server.folder();
    const QByteArray bytes = QByteArray("binary\0\x01\xff line\r\n", 17).repeated(300);
    ASSERT_TRUE(Testing::WriteTestFile(folder + "/local/sent.bin", bytes));
    find<QLineEdit>("fileLocalEdit")->setText(folder + "/local/sent.bin");
    find<QLineEdit>("fileRemoteEdit")->setText(folder + "/device/copy.bin");
    click("sendFileButton");
    EXPECT_EQ(responses().last(), "Send file result: success");
    EXPECT_EQ(Testing::ReadTestFile(folder + "/device/copy.bin"), bytes);

    find<QLineEdit>("fileLocalEdit")->setText(folder + "/local/fetched.bin");
    click("getFileButton");
    EXPECT_EQ(responses().last(), "Get file result: 1");
    EXPECT_EQ(Testing::ReadTestFile(folder + "/local/fetched.bin"), bytes);

    // An existing local file is kept.
    ASSERT_TRUE(Testing::WriteTestFile(folder + "/local/kept.bin", "mine"));
    find<QLineEdit>("fileLocalEdit")->setText(folder + "/local/kept.bin");
    click("getFileButton");
    EXPECT_EQ(Testing::ReadTestFile(folder + "/local/kept.bin"), "mine");

    click("btnDisconnect");
    EXPECT_EQ(responses().last(), "Disconnecting from Device: " + AdHocDevice);
}

TEST_F(SkelvarTest, ForcedUpdateRunsTheOverrideManifestsCommandsOnTheDevice)
{
    // The manifest was not there when the page was made: a new page lists it.
    const QString folder = Server()->server.folder();
    // The worker reports a command by its output.
    const QString pre = "touch " + folder + "/pre-ran && echo pre";
    const QString post = "touch " + folder + "/post-ran && echo post";
    const QJsonObject manifest{
        {"deviceClass", "ssh"},
        {"priority", 1},
        {"conditions", QJsonObject{{"software", QJsonObject{{"path", "software"},
                                                            {"version", "2.0"},
                                                            {"comparison", "<"},
                                                            {"primary", "true"}}}}},
        {"preCommands", QJsonArray{pre}},
        {"postCommands", QJsonArray{post}}};
    ASSERT_TRUE(Testing::WriteTestFile(Server()->overrideFolder() + "/nested/update.up",
                                       QJsonDocument(manifest).toJson()));
    ASSERT_TRUE(Testing::WriteTestFile(Server()->overrideFolder() + "/nested/notes.txt", "{}"));
    openPage();
    auto *manifests = find<QComboBox>("updateComboBox");
    ASSERT_TRUE(manifests);
    ASSERT_EQ(manifests->count(), 1);
    EXPECT_EQ(manifests->currentText(), "update.up");

    connectByIp();
    click("updateButton");
    const QStringList lines = responses().mid(2);
    EXPECT_EQ(lines,
              QStringList({"Starting update", "Run command " + pre + " with result: pre",
                           "Run command " + post + " with result: post", "Finished update"}));
    EXPECT_TRUE(QFile::exists(folder + "/pre-ran"));
    EXPECT_TRUE(QFile::exists(folder + "/post-ran"));
}

TEST_F(SkelvarTest, AFailedConnectionSaysSoAndConnectTriesAgain)
{
    find<QLineEdit>("ipEdit")->setText(QStringLiteral("127.0.0.1"));
    find<QLineEdit>("portEdit")->setText(QString::number(Testing::UnusedLoopbackPort()));
    click("btnConnect");
    const QStringList failed = responses();
    ASSERT_EQ(failed.size(), 3);
    EXPECT_TRUE(failed.at(1).startsWith("Could not connect")) << failed.at(1).toStdString();
    EXPECT_EQ(failed.at(2), "Connect to Host result: 0");
    find<QLineEdit>("commandEdit")->setText("echo hi");
    click("sendButton");
    EXPECT_EQ(responses().last(), "Not connected to a device");
    connectByIp();
    EXPECT_EQ(responses().last(), "Connect to Host result: 1");
}

TEST_F(SkelvarTest, AnOverridePrivateKeyOthersMayReadIsRefused)
{
    const QString key = Server()->overrideFolder() + "/private_key";
    ASSERT_TRUE(Testing::WriteTestFile(key, "not a key"));
    ASSERT_TRUE(QFile::setPermissions(key, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                               QFile::ReadOther));
    const Testing::LogCapture capture;
    openPage();
    QFile::remove(key);
    EXPECT_TRUE(capture.contains("SkelvarMain() refusing the override private key=" + key));
    // The installation's key is kept.
    connectByIp();
    EXPECT_EQ(responses().last(), "Connect to Host result: 1");
}

TEST_F(SkelvarTest, RefusesAHostWhoseKeyChanged)
{
    connectByIp();
    ASSERT_EQ(responses().last(), "Connect to Host result: 1");
    click("btnDisconnect");
    ASSERT_TRUE(Server()->server.restartWithNewHostKey()) << Server()->server.error().toStdString();
    connectByIp();
    EXPECT_EQ(responses().last(), "Connect to Host result: 0");
    // The next cases meet the new key as a new host.
    QFile::remove(Server()->knownHosts());
}

} // namespace
} // namespace ToolsTests
