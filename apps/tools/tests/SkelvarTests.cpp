// The SSH console against a real OpenSSH server on 127.0.0.1, one server for the executable. The
// installation's key pair is made by the key script in the installation's key folder, which the
// connection manager reads too. The session works off the GUI thread: a step is waited for until
// the console's buttons are enabled again.
#include "SkelvarTestServer.h"
#include "ToolsTestSupport.h"

#include "Testing/EventLoopStall.h"
#include "Testing/FormTree.h"
#include "Testing/LogCapture.h"
#include "Testing/ResettingListener.h"
#include "Testing/Screenshot.h"
#include "Testing/SshServer.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTcpServer>
#include <QTextEdit>
#include <QUrl>

namespace ToolsTests {
namespace {

const QString AdHocDevice = QStringLiteral("4815T7?362");

// An update manifest for the ad-hoc device class, applying to any software below 2.0.
QByteArray SkelvarManifest(const QJsonArray &preCommands, const QJsonArray &postCommands)
{
    const QJsonObject manifest{
        {"deviceClass", "ssh"},
        {"priority", 1},
        {"conditions", QJsonObject{{"software", QJsonObject{{"path", "software"},
                                                            {"version", "2.0"},
                                                            {"comparison", "<"},
                                                            {"primary", "true"}}}}},
        {"preCommands", preCommands},
        {"postCommands", postCommands}};
    return QJsonDocument(manifest).toJson();
}

std::unique_ptr<SkelvarServer> &Server()
{
    static std::unique_ptr<SkelvarServer> server;
    return server;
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
    // The page goes with its case: its session thread, whose keep-alive may still be talking to
    // the server, never runs into the process's exit handlers.
    void TearDown() override
    {
        if (context)
            Skelvar().unloadApplication(context, QStringLiteral("Skelvar"));
        application.reset();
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
    // Clicks and waits, bounded, until the step it started is done.
    void click(const char *button)
    {
        find<QPushButton>(button)->click();
        EXPECT_TRUE(Testing::WaitUntil([&] { return idle(); }, 30000)) << button;
    }
    bool idle() const
    {
        const auto buttons = main->findChildren<QPushButton *>();
        return std::all_of(buttons.cbegin(), buttons.cend(),
                           [](const QPushButton *button) { return button->isEnabled(); });
    }
    void connectTo(const quint16 &port)
    {
        find<QLineEdit>("ipEdit")->setText(QStringLiteral("127.0.0.1"));
        find<QLineEdit>("portEdit")->setText(QString::number(port));
        click("btnConnect");
    }
    void connectByIp() { connectTo(Server()->server.port()); }
    // After a failure: the page as it shows it, then Disconnect and Connect log in.
    void screenshotAndConnectAgain(const QString &name)
    {
        Testing::SaveScreenshot(*main, QStringLiteral("SkelvarTests"), name);
        click("btnDisconnect");
        connectByIp();
        EXPECT_EQ(responses().last(), "Connect to Host result: 1");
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
    // A failed command says why: its exit status and what it wrote to standard error.
    find<QLineEdit>("commandEdit")->setText("echo half; echo no such thing >&2; exit 3");
    click("sendButton");
    EXPECT_EQ(responses().mid(4), QStringList({"Cmd=echo half; echo no such thing >&2; exit 3 "
                                               "Result=half",
                                               "Run Command failed: exit status 3: no such thing; "
                                               "output: half"}));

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
    // The device is forgotten with the connection.
    click("btnDisconnect");
    EXPECT_EQ(responses().last(), "Disconnecting from Device: ");
}

TEST_F(SkelvarTest, ForcedUpdateRunsTheOverrideManifestsCommandsOnTheDevice)
{
    // The manifest was not there when the page was made: a new page lists it.
    const QString folder = Server()->server.folder();
    // A command is listed with its output, or once with none when it prints nothing.
    const QString pre = "touch " + folder + "/pre-ran";
    const QString post = "touch " + folder + "/post-ran && echo post";
    ASSERT_TRUE(Testing::WriteTestFile(Server()->overrideFolder() + "/nested/update.up",
                                       SkelvarManifest({pre}, {post})));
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
              QStringList({"Starting update", "Run command " + pre + " with result: ",
                           "Run command " + post + " with result: post", "Finished update"}));
    EXPECT_TRUE(QFile::exists(folder + "/pre-ran"));
    EXPECT_TRUE(QFile::exists(folder + "/post-ran"));
}

// A failed log-in keeps its connection object: Connect does nothing until Disconnect, and the
// steps fail on it.
TEST_F(SkelvarTest, AFailedConnectionSaysSoAndIsHeldUntilDisconnect)
{
    const quint16 nobody = Testing::RefusingLoopbackPort();
    connectTo(nobody);
    const QStringList failed = responses();
    ASSERT_EQ(failed.size(), 3);
    EXPECT_EQ(failed.at(1), QStringLiteral("Could not connect: Nothing answers at 127.0.0.1:%1: "
                                           "the port is closed.")
                                .arg(nobody));
    EXPECT_EQ(failed.at(2), "Connect to Host result: 0");
    connectByIp();
    EXPECT_EQ(responses(), failed);
    find<QLineEdit>("commandEdit")->setText("echo hi");
    click("sendButton");
    ASSERT_EQ(responses().size(), 4) << responses().join('\n').toStdString();
    EXPECT_TRUE(responses().last().startsWith("Run Command failed: "))
        << responses().last().toStdString();
    click("btnDisconnect");
    EXPECT_EQ(responses().last(), "Disconnecting from Device: " + AdHocDevice);
    connectByIp();
    EXPECT_EQ(responses().last(), "Connect to Host result: 1");
}

// Without a chosen manifest "Perform Update" only logs that it has no file.
TEST_F(SkelvarTest, AnUpdateWithoutManifestAddsNothingToTheView)
{
    find<QComboBox>("updateComboBox")->setCurrentIndex(-1);
    connectByIp();
    const QStringList connected = responses();
    Testing::LogCapture capture;
    click("updateButton");
    EXPECT_EQ(responses(), connected);
    EXPECT_TRUE(capture.contains(
        QStringLiteral("SkelvarMain::onUpdateButtonClicked() update manifest filepath is empty")))
        << capture.lines().join('\n').toStdString();
}

// The console reads the connection manager's key files, and a private key that others may read
// is refused on screen with the remedy.
TEST_F(SkelvarTest, APrivateKeyOthersMayReadIsRefusedOnScreen)
{
    const QString key = Server()->server.folder() + "/keys/private_key";
    const auto owned = QFile::permissions(key);
    ASSERT_TRUE(QFile::setPermissions(key, owned | QFile::ReadGroup | QFile::ReadOther));
    connectByIp();
    ASSERT_TRUE(QFile::setPermissions(key, owned));
    EXPECT_EQ(responses().mid(1),
              QStringList({"Could not connect: The private key " + key +
                               " may be read by others: make it readable by its owner only "
                               "(chmod 600 " +
                               key + ").",
                           "Connect to Host result: 0"}));
    screenshotAndConnectAgain(QStringLiteral("Skelvar-exposed-key"));
}

TEST_F(SkelvarTest, RefusesAHostWhoseKeyChanged)
{
    connectByIp();
    ASSERT_EQ(responses().last(), "Connect to Host result: 1");
    click("btnDisconnect");
    ASSERT_TRUE(Server()->server.restartWithNewHostKey()) << Server()->server.error().toStdString();
    connectByIp();
    EXPECT_EQ(responses().last(), "Connect to Host result: 0");
    EXPECT_TRUE(responses()
                    .at(responses().size() - 2)
                    .startsWith("Could not connect: The host key of 127.0.0.1:" +
                                QString::number(Server()->server.port()) +
                                " differs from the one recorded in " + Server()->knownHosts() +
                                "."))
        << responses().join('\n').toStdString();
    // The next cases meet the new key as a new host.
    QFile::remove(Server()->knownHosts());
}

// The device's server ends the session: the next step fails with its reason, and the console
// says the session is lost and logs in again on Connect.
TEST_F(SkelvarTest, ASessionTheDeviceEndedIsShownLost)
{
    connectByIp();
    ASSERT_EQ(responses().last(), "Connect to Host result: 1");
    ASSERT_GT(Server()->server.endSessions(), 0);
    find<QLineEdit>("commandEdit")->setText("echo hi");
    click("sendButton");
    // The socket's own words follow the reason.
    const QStringList lines = responses().mid(2);
    ASSERT_EQ(lines.size(), 2) << responses().join('\n').toStdString();
    EXPECT_TRUE(lines.first().startsWith("Run Command failed: the device did not open a channel: "))
        << lines.first().toStdString();
    EXPECT_EQ(lines.last(), "The session to the device has ended. Press Connect to log in again.");
    screenshotAndConnectAgain(QStringLiteral("Skelvar-lost-session"));
}

// The device's server stops answering (its session processes are stopped, not killed): with no
// step of the operator's, the console's own check notices it within the time-out and says so.
TEST_F(SkelvarTest, ASessionThatStopsAnsweringIsShownLostByTheConsolesCheck)
{
    connectByIp();
    ASSERT_EQ(responses().last(), "Connect to Host result: 1");
    ASSERT_GT(Server()->server.stopSessions(), 0);
    // Each check waits half the time-out, not the whole of it.
    const QString lost = QStringLiteral("The device did not answer within %1 s. Press Connect to "
                                        "log in again.")
                             .arg(SkelvarTimeoutSeconds / 2);
    EXPECT_TRUE(Testing::WaitUntil([&] { return responses().last() == lost; },
                                   4 * SkelvarTimeoutSeconds * 1000))
        << responses().join('\n').toStdString();
    EXPECT_EQ(responses().size(), 3) << responses().join('\n').toStdString();
    Server()->server.continueSessions();
    Server()->server.endSessions();
    screenshotAndConnectAgain(QStringLiteral("Skelvar-silent-session"));
}

// The view keeps the last 10,000 paragraphs, appended in batches in their order, and of a very
// long one its beginning.
TEST_F(SkelvarTest, KeepsABoundedScrollBackOfEveryResponseInOrder)
{
    const int count = 12000;
    for (int index = 0; index < count; ++index) {
        ASSERT_TRUE(QMetaObject::invokeMethod(main, "appendResponse",
                                              Q_ARG(QString, QString::number(index))));
    }
    const QString longLine = QStringLiteral("Run Command result: ") + QString(150000, 'x');
    ASSERT_TRUE(QMetaObject::invokeMethod(main, "appendResponse", Q_ARG(QString, longLine)));
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            const QStringList shown = responses();
            return !shown.isEmpty() && shown.last().startsWith("Run Command result: ");
        },
        30000));
    const QStringList shown = responses();
    ASSERT_EQ(shown.size(), 10000);
    QStringList expected;
    for (int index = count - 9999; index < count; ++index)
        expected << QString::number(index);
    EXPECT_EQ(shown.mid(0, 9999), expected);
    EXPECT_EQ(shown.last(), longLine.left(100000) + " ... (50020 more characters)");
}

// A command's output of more lines than the scroll-back, read in thousands of blocks: the view
// ends with its last lines in order and the result line.
TEST_F(SkelvarTest, ALongOutputEndsWithItsLastLinesAndItsResult)
{
    connectByIp();
    find<QLineEdit>("commandEdit")->setText("seq 1 30000");
    click("sendButton");
    const QStringList shown = responses();
    ASSERT_EQ(shown.size(), 10000);
    EXPECT_TRUE(shown.last().startsWith("Run Command result: 1 2 3 "));
    // The first line of a block carries the block's prefix, and a block may end within a line:
    // the digits of the lines shown are the end of the output's digits.
    QString shownDigits;
    for (const QString &line : shown.mid(0, shown.size() - 1))
        shownDigits += line.section(QLatin1Char('='), -1);
    QString outputDigits;
    for (int number = 1; number <= 30000; ++number)
        outputDigits += QString::number(number);
    EXPECT_TRUE(shownDigits.endsWith("2999930000"));
    EXPECT_TRUE(outputDigits.endsWith(shownDigits));
}

// A server that takes the connection and never answers: the window goes on while the console
// waits for it, and then says why the log-in failed.
TEST_F(SkelvarTest, WaitingForASilentServerLeavesTheWindowResponsive)
{
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    const qint64 stall = Testing::FewestEventLoopStallMs(
        [&](Testing::EventLoopStallMeter &meter) {
            const int before = responses().size();
            find<QLineEdit>("ipEdit")->setText(QStringLiteral("127.0.0.1"));
            find<QLineEdit>("portEdit")->setText(QString::number(silent.serverPort()));
            meter.restart();
            find<QPushButton>("btnConnect")->click();
            const bool ended = Testing::WaitUntil([&] { return idle(); }, 30000);
            EXPECT_TRUE(ended);
            EXPECT_EQ(responses().mid(before),
                      QStringList({"Connecting to IP: 127.0.0.1",
                                   QStringLiteral("Could not connect: The server at "
                                                  "127.0.0.1:%1 took the connection but did not "
                                                  "answer within %2 s.")
                                       .arg(silent.serverPort())
                                       .arg(SkelvarTimeoutSeconds),
                                   "Connect to Host result: 0"}));
            return ended;
        },
        100 * Testing::cStallBoundFactor);
    EXPECT_LT(stall, 100 * Testing::cStallBoundFactor)
        << "the window stood still while the console connected";
}

// A server that takes the connection and resets it before its greeting: the console says so, not
// that it waited in vain.
TEST_F(SkelvarTest, AConnectionResetDuringTheGreetingIsShownAsSuch)
{
    const Testing::ResettingListener resetting;
    ASSERT_TRUE(resetting.ready());
    connectTo(resetting.port());
    EXPECT_EQ(responses(),
              QStringList({"Connecting to IP: 127.0.0.1",
                           QStringLiteral("Could not connect: The server at 127.0.0.1:%1 closed "
                                          "the connection during the SSH greeting.")
                               .arg(resetting.port()),
                           "Connect to Host result: 0"}));
    screenshotAndConnectAgain(QStringLiteral("Skelvar-reset-greeting"));
}

// A manifest whose file went away after the page listed it: the forced update runs an empty
// manifest, which copies and runs nothing.
TEST_F(SkelvarTest, AnUpdateWhoseFileIsGoneRunsNothing)
{
    const QString manifest = Server()->overrideFolder() + "/gone/gone.up";
    ASSERT_TRUE(Testing::WriteTestFile(manifest, SkelvarManifest({}, {"echo post"})));
    openPage();
    auto *manifests = find<QComboBox>("updateComboBox");
    manifests->setCurrentIndex(manifests->findText("gone.up"));
    ASSERT_EQ(manifests->currentText(), "gone.up");
    ASSERT_TRUE(QFile::remove(manifest));
    connectByIp();
    click("updateButton");
    EXPECT_EQ(responses().mid(2), QStringList({"Starting update", "Finished update"}));
    Testing::SaveScreenshot(*main, QStringLiteral("SkelvarTests"),
                            QStringLiteral("Skelvar-gone-update"));
}

// The console's page and its control widget are the forms of their own names: group boxes of
// their grids and rows, the response view below them. Needs no server.
TEST(SkelvarForm, PageAndControlHoldTheirWidgetTrees)
{
    ASSERT_TRUE(Testing::AppConfig());
    const ToolModule &skelvar = Module(QStringLiteral("Skelvar"));
    ASSERT_TRUE(skelvar.isLoaded()) << skelvar.library->errorString().toStdString();
    const ContextPtr context = NewContext();
    ApplicationPtr application;
    ASSERT_TRUE(skelvar.loadApplication(context, QStringLiteral("Skelvar"), &application));
    const QPointer<Utilities::ApplicationWidgets::ApplicationWidget> main =
        application->getWidgetByType(Utilities::Main);
    const QPointer<Utilities::ApplicationWidgets::ApplicationWidget> control =
        application->getWidgetByType(Utilities::Control);
    ASSERT_TRUE(main && control);

    EXPECT_EQ(main->objectName(), "SkelvarMain");
    EXPECT_EQ(main->size(), QSize(749, 481));
    EXPECT_EQ(
        Testing::FormObjectsNotHeld(*main, {{"verticalLayout_2", "QVBoxLayout", "SkelvarMain"},
                                            {"connectionBox", "QGroupBox", "verticalLayout_2"},
                                            {"gridLayout_2", "QGridLayout", "connectionBox"},
                                            {"deviceLabel", "QLabel", "gridLayout_2"},
                                            {"cbDeviceConnections", "QComboBox", "gridLayout_2"},
                                            {"btnRefreshDevices", "QPushButton", "gridLayout_2"},
                                            {"btnConnect", "QPushButton", "gridLayout_2"},
                                            {"ipLabel", "QLabel", "gridLayout_2"},
                                            {"ipEdit", "QLineEdit", "gridLayout_2"},
                                            {"portLabel", "QLabel", "gridLayout_2"},
                                            {"portEdit", "QLineEdit", "gridLayout_2"},
                                            {"btnDisconnect", "QPushButton", "gridLayout_2"},
                                            {"commandBox", "QGroupBox", "verticalLayout_2"},
                                            {"gridLayout_3", "QGridLayout", "commandBox"},
                                            {"commandLabel", "QLabel", "gridLayout_3"},
                                            {"commandEdit", "QLineEdit", "gridLayout_3"},
                                            {"horizontalLayout", "QHBoxLayout", "gridLayout_3"},
                                            {"sendButton", "QPushButton", "horizontalLayout"},
                                            {"updateBox", "QGroupBox", "verticalLayout_2"},
                                            {"horizontalLayout_2", "QHBoxLayout", "updateBox"},
                                            {"updateComboBox", "QComboBox", "horizontalLayout_2"},
                                            {"updateButton", "QPushButton", "horizontalLayout_2"},
                                            {"fileBox", "QGroupBox", "verticalLayout_2"},
                                            {"gridLayout", "QGridLayout", "fileBox"},
                                            {"localFileLabel", "QLabel", "gridLayout"},
                                            {"fileLocalEdit", "QLineEdit", "gridLayout"},
                                            {"sendBrowseButton", "QPushButton", "gridLayout"},
                                            {"getBrowseButton", "QPushButton", "gridLayout"},
                                            {"remoteFileLabel", "QLabel", "gridLayout"},
                                            {"fileRemoteEdit", "QLineEdit", "gridLayout"},
                                            {"sendFileButton", "QPushButton", "gridLayout"},
                                            {"getFileButton", "QPushButton", "gridLayout"},
                                            {"responseEdit", "QTextEdit", "verticalLayout_2"}}),
        QStringList());
    // Cells and spans of the connection and file grids.
    const auto cell = [&](const char *grid, const char *name) {
        auto *layout = main->findChild<QGridLayout *>(grid);
        int row = -1, column = -1, rows = 0, columns = 0;
        if (layout && main->findChild<QWidget *>(name))
            layout->getItemPosition(layout->indexOf(main->findChild<QWidget *>(name)), &row,
                                    &column, &rows, &columns);
        return QList<int>{row, column, rows, columns};
    };
    EXPECT_EQ(cell("gridLayout_2", "btnRefreshDevices"), QList<int>({0, 3, 1, 2}));
    EXPECT_EQ(cell("gridLayout_2", "btnDisconnect"), QList<int>({1, 10, 1, 1}));
    EXPECT_EQ(cell("gridLayout", "fileLocalEdit"), QList<int>({1, 1, 1, 4}));
    EXPECT_EQ(cell("gridLayout", "fileRemoteEdit"), QList<int>({3, 1, 1, 6}));
    EXPECT_EQ(cell("gridLayout", "getFileButton"), QList<int>({4, 6, 1, 1}));
    EXPECT_EQ(main->findChild<QLineEdit *>("portEdit")->text(), "22");
    Testing::SaveScreenshot(*main, QStringLiteral("SkelvarTests"), QStringLiteral("Skelvar-form"));

    EXPECT_EQ(control->objectName(), "SkelvarControl");
    EXPECT_EQ(control->size(), QSize(639, 286));
    EXPECT_EQ(Testing::FormObjectsNotHeld(*control,
                                          {{"verticalLayout", "QVBoxLayout", "SkelvarControl"}}),
              QStringList());
    EXPECT_TRUE(skelvar.unloadApplication(context, QStringLiteral("Skelvar")));
}

} // namespace
} // namespace ToolsTests
