// The software update of the common settings page against an update server on 127.0.0.1 that
// speaks https with the test's own certificate.

#include "Pages/PagesTestSupport.h"
#include <Testing/TlsTestServer.h>

#include "Testing/LogCapture.h"

#include "SettingsWidgets/CommonSettingsWidget.h"
#include "SoftwareUpdate/DownloadedUpdate.h"
#include "SoftwareUpdate/UpdateChecker.h"
#include "SoftwareUpdate/UpdateDefinition.h"

#include <Shared/ProjectInformation/ProjectInformation.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QNetworkProxy>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>
#include <vector>

namespace SoftwareUpdateTests {
namespace {

using PagesTests::Manipulation;
using PagesTests::ReadText;
using Testing::TlsTestServer;

// Drives the update row of the common settings page, and the checker behind it, against local TLS
// servers. A page test stores a definition on the server, builds a page, prepares the answer to
// the expected message box, presses the check button and waits for the row to show a named page.
// The answer must be prepared before the check, because the box is modal. Links that the page
// opens are collected instead of reaching the desktop, and downloads land below a temporary home
// folder. Three tests without a page cover version order, file names and misbehaving servers.
const QByteArray Installer = QByteArray("installer of version 2.2.10\n").repeated(4000);
const QString UpdatePath = QStringLiteral("/updates/update.json");
// The last segment is the name under which the tests look for the saved file in the download
// folder, so the two must change together.
const QString InstallerPath = QStringLiteral("/downloads/setup.bin");

// Gives lower-case hexadecimal digits. The test of the accepted download turns them into upper
// case to show that the letter case of the published hash does not matter.
QString Sha256(const QByteArray &data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
}

// The URLs the page hands to the desktop services, by scheme.
class OpenedUrls : public QObject
{
    Q_OBJECT

public:
    // URL handlers apply to the whole process and are called by the name of the slot. Renaming the
    // slot without changing these strings would compile but no longer collect anything.
    OpenedUrls()
    {
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open");
    }
    // Without this, later tests in the same process would not get the normal handling of the two
    // schemes back.
    ~OpenedUrls() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    }

    // Holds the URLs in the order they were opened. Tests that loop over cases clear it, since the
    // object lives as long as the fixture.
    QList<QUrl> urls;

public Q_SLOTS:
    void open(const QUrl &url) { urls.append(url); }
};

// Answers the next message box by clicking the button with the text, and keeps what it showed.
class MessageBoxAnswer
{
public:
    // Looks for the box every 10 ms. A modal box blocks the code that opened it but runs its own
    // event loop, in which this timer still fires, so the object must exist before the action that
    // opens the box.
    explicit MessageBoxAnswer(const QString &button)
    {
        // The lambda uses this object, which is fine as the timer is its member: the connection
        // ends with the timer when the object is destroyed.
        QObject::connect(&m_timer, &QTimer::timeout, [this, button] {
            // No modal widget, or one of another kind, means that the box is not there yet, and
            // the next tick tries again.
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            // Read before the click, because the box may be gone once it is answered. Both texts
            // stay empty if no box ever appeared, which a test uses to show that nothing was
            // asked.
            title = box->windowTitle();
            text = box->text();
            for (QAbstractButton *candidate : box->buttons()) {
                // The text must match exactly, including any shortcut mark. If no button matches,
                // the timer keeps trying and the box stays open.
                if (candidate->text() == button) {
                    // Stopped before the click, which can itself run further code and open another
                    // box. One object thus answers a single box.
                    m_timer.stop();
                    candidate->click();
                    return;
                }
            }
        });
        m_timer.start(10);
    }

    QString title;
    QString text;

private:
    QTimer m_timer;
};

// The fields of one platform's entry in the update definition, as far as the tests vary them.
struct PlatformBlock
{
    QString latestVersion;
    QString openUrl;
    QString downloadUrl;
    // When empty, the member is left out of the definition altogether, whereas empty URLs are
    // written as empty strings.
    QString sha256;
};

// Builds the document that the server delivers: an "updates" object with one member named after
// the platform, which holds the fields. The checker has to find its own platform's name there, so
// another name tests an offer meant for someone else.
QByteArray Definition(const QString &platform, const PlatformBlock &block)
{
    QJsonObject fields{{"latest-version", block.latestVersion},
                       {"open-url", block.openUrl},
                       {"download-url", block.downloadUrl},
                       {"changelog", "Fixes"}};
    if (!block.sha256.isEmpty())
        fields.insert("download-sha256", block.sha256);
    return QJsonDocument(QJsonObject{{"updates", QJsonObject{{platform, fields}}}}).toJson();
}

class SoftwareUpdatePage : public PagesTests::PagesTest
{
protected:
    void SetUp() override
    {
        PagesTest::SetUp();
        // A proxy configured on the machine could otherwise receive the requests meant for the
        // loopback address.
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        ASSERT_TRUE(m_home.isValid());
        ASSERT_TRUE(server.start()) << "no TLS server on 127.0.0.1";
        // Comes after the start of the server, whose address it uses, and before a page is built.
        SoftwareUpdate::SetUpdateDefinitionUrl(server.url(UpdatePath).toString());
        // The download folder lies below the home folder, here a temporary one.
        m_previousHome = qgetenv("HOME");
        // TearDown puts the earlier value back, as the environment belongs to the whole process.
        qputenv("HOME", m_home.path().toLocal8Bit());
        // Redirects the system-wide settings as well, so that an installation type written by a
        // test stays in the temporary folder. It affects QSettings objects created later, not
        // existing ones.
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope,
                           m_home.filePath("system"));

        // The version here is the base of the expectations: 2.2.9 and 2.2.8 are no updates, 2.2.10
        // is one. The product name and the company set next are also the names under which the
        // installation-type test writes its setting.
        auto information = std::make_shared<Shared::ProjectInformation::ProjectInformation>(
            0, "Ulvo Suite", "Ulvo Suite", QPixmap(), QVersionNumber(2, 2, 9), "", "-", "%1%2%3");
        information->setDetailProvider(Shared::ProjectInformation::Company,
                                       [] { return QStringLiteral("Ulvo"); });
        ASSERT_TRUE(Manipulation()->createAttribute(
            QStringLiteral("gui.project_information"),
            QVariant::fromValue(
                Shared::ProjectInformation::ProjectInformationInterfaceConstPtr(information)),
            Bramlet::Notification::PostCreate, Bramlet::AppConfig::ReadWriteAccess));
        // The starting value lets a test tell whether an installation asked the program to close,
        // which changes it to "close".
        ASSERT_TRUE(
            PagesTests::CreateAttribute(QStringLiteral("gui.modules.main.current_selection"),
                                        QStringLiteral("mainApplication")));
    }
    void TearDown() override
    {
        // The definition URL is process-wide too and would keep pointing to a server that ends
        // with this fixture.
        SoftwareUpdate::SetUpdateDefinitionUrl(QString());
        qputenv("HOME", m_previousHome);
        PagesTest::TearDown();
    }

    // Just names the path; it does not create the folder.
    QString downloadFolder() const { return m_home.filePath("Downloads"); }

    // Identifies the state of the update row by the object name of the visible page in the stack.
    // The widget must exist in the page given, as the result of the search is used directly.
    static QString currentPage(const QWidget &page)
    {
        return page.findChild<QStackedWidget *>("swUpdatePages")->currentWidget()->objectName();
    }
    static QString label(const QWidget &page, const char *name)
    {
        return page.findChild<QLabel *>(name)->text();
    }
    static void click(const QWidget &page, const char *name)
    {
        // Runs the directly connected slots before it returns, so tests can look at the opened
        // URLs right after it.
        page.findChild<QPushButton *>(name)->click();
    }
    // Presses "Check for updates" and waits until the checker has answered the page.
    void check(SettingsWidgets::CommonSettingsWidget &page)
    {
        // Created before the click to observe the answer from the start. The wait below needs a
        // signal that arrives after it begins, so it relies on the checker answering later and not
        // within the click.
        QSignalSpy answered(SoftwareUpdate::UpdateChecker::getInstance(),
                            &SoftwareUpdate::UpdateChecker::checkingFinished);
        click(page, "btnCheckForUpdates");
        // Inside a helper, a failed assertion leaves just the helper. The test continues and
        // normally fails at its next check of the page.
        ASSERT_TRUE(answered.wait(10000)) << "no answer to the update check";
        QCoreApplication::processEvents();
    }
    // Waits until the update row shows the page.
    static ::testing::AssertionResult shows(const QWidget &page, const QString &name)
    {
        // Polls while events are processed, for at most 10 s. This covers a download that follows
        // the check, which the wait for the checker does not.
        if (Testing::WaitUntil([&] { return currentPage(page) == name; }, 10000))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "the update row shows " << currentPage(page).toStdString() << ", not "
               << name.toStdString();
    }

    TlsTestServer server;
    // Being a member, it catches links from the moment the fixture is built, so no test can open a
    // real browser by accident through https or file URLs.
    OpenedUrls opened;

private:
    // Deleted with the fixture, after TearDown has restored the earlier home folder.
    QTemporaryDir m_home;
    QByteArray m_previousHome;
};

TEST(SoftwareUpdateVersions, NewerIsDecidedByNumericComponentsFromTheLeft)
{
    // Components compare as numbers: 10 is greater than 9, though "10" sorts before "9" as text.
    // With equal beginnings the longer version is newer, so 1.3.0 beats 1.3. A component that is
    // not a number counts like 0: 1.x.1 is newer than 1.0, but 1.x is not.
    const struct
    {
        const char *latest;
        const char *local;
        bool newer;
    } cases[] = {
        {"1.2.10", "1.2.9", true}, {"1.2.9", "1.2.10", false}, {"1.3.0", "1.3", true},
        {"1.3", "1.3.0", false},   {"2.2.3", "2.2.3", false},  {"2.0", "1.99.99", true},
        {"1.x.1", "1.0", true},    {"1.x", "1.0", false},
    };
    for (const auto &row : cases) {
        EXPECT_EQ(SoftwareUpdate::IsVersionNewer(row.latest, row.local), row.newer)
            << row.latest << " against " << row.local;
    }
}

TEST(SoftwareUpdateFileName, OnlyAPlainBaseNameReachesTheDisk)
{
    // Both kinds of slash separate folders, whatever the platform, and just the last part remains.
    // Names that would denote a folder, such as ".." or one that ends with a slash, become empty.
    const struct
    {
        const char *name;
        const char *plain;
    } cases[] = {
        {"setup.bin", "setup.bin"},
        {"../../etc/profile", "profile"},
        {"..\\..\\setup.exe", "setup.exe"},
        {"..", ""},
        {".", ""},
        {"downloads/", ""},
        {"", ""},
    };
    // QString treats null and empty as equal, so the function may return either for a refused
    // name.
    for (const auto &row : cases)
        EXPECT_EQ(SoftwareUpdate::PlainUpdateFileName(row.name), QString(row.plain)) << row.name;
}

TEST(SoftwareUpdateCheck, StalledOrEndlessServersEndTheCheckAsFailed)
{
    using Server = TlsTestServer;
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    const struct
    {
        const char *name;
        Server::Behaviour behaviour;
    } rows[] = {{"silent before the handshake", Server::SilentBeforeHandshake},
                {"silent after the request", Server::SilentAfterRequest},
                {"stalls in the body", Server::StallsInBody},
                {"endless body", Server::EndlessBody}};
    // The checker is a single shared object, so one spy receives the answers to all the checks and
    // they must be told apart by their module name.
    auto *checker = SoftwareUpdate::UpdateChecker::getInstance();
    const QString platform = SoftwareUpdate::UpdateChecker::DefaultPlatformKey();
    QSignalSpy finished(checker, &SoftwareUpdate::UpdateChecker::checkingFinished);
    // The checks run at once.
    std::vector<std::unique_ptr<Server>> servers;
    // Servers are added in the order of the rows, and the loops below rely on the same index. The
    // endless body has to stay last, because its server is later taken from the back.
    for (const auto &row : rows) {
        servers.push_back(std::make_unique<Server>());
        ASSERT_TRUE(servers.back()->start()) << "no TLS server on 127.0.0.1";
        servers.back()->setBehaviour(row.behaviour);
        const QString url = servers.back()->url(UpdatePath).toString();
        // Version 9.9.9 would count as an update over 2.2.9 if the definition were accepted. The
        // missing offer at the end therefore shows that the check failed.
        servers.back()->answer(UpdatePath, Definition(platform, {"9.9.9", url, url, ""}));
        // The URL doubles as the module name. Each server has its own address, so the name is
        // unique and the answers can be matched to their servers.
        checker->setModuleVersion(url, QStringLiteral("2.2.9"));
        checker->checkForUpdates(url);
    }
    // An expectation rather than an assertion, so that after a timeout the loop below still
    // reports which servers got no answer. Running the checks together keeps the total near the
    // longest single timeout.
    EXPECT_TRUE(Testing::WaitUntil([&] { return finished.count() >= int(servers.size()); }, 45000));
    for (std::size_t i = 0; i < servers.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        const QString url = servers.at(i)->url(UpdatePath).toString();
        int answers = 0;
        // Counts the answers for this server alone. Exactly one is required: none means a hanging
        // check, and two would mean that a failure was reported twice.
        for (const QList<QVariant> &signal : finished)
            answers += signal.at(0).toString() == url ? 1 : 0;
        EXPECT_EQ(answers, 1);
        EXPECT_FALSE(checker->getUpdateAvailable(url));
    }
    // The endless body was refused after its first MiB, not read to its end.
    EXPECT_TRUE(Testing::WaitUntil([&] { return servers.back()->endlessBytesSent >= 0; }, 10000));
    // The limit of 16 MiB is generous on purpose: the server can have sent more than the checker
    // read, as data waits in buffers until the closed connection is noticed.
    EXPECT_LT(servers.back()->endlessBytesSent, 16 * 1024 * 1024);
}

TEST_F(SoftwareUpdatePage, CheckWithoutANewerOfferedVersionFindsNoUpdate)
{
    const QString platform = SoftwareUpdate::UpdateChecker::DefaultPlatformKey();
    const QString installer = server.url(InstallerPath).toString();
    // Each case breaks one condition for an offer. The http case has a newer version and the right
    // platform, so it is refused for its links alone.
    const struct
    {
        const char *name;
        QByteArray definition; // empty: the server answers 404
    } cases[] = {
        {"the same version", Definition(platform, {"2.2.9", installer, installer, ""})},
        {"an older version", Definition(platform, {"2.2.8", installer, installer, ""})},
        {"another platform's block", Definition("elsewhere", {"2.2.10", installer, installer, ""})},
        {"no https link", Definition(platform, {"2.2.10", "http://127.0.0.1/update",
                                                "http://127.0.0.1/setup.bin", ""})},
        {"no document", QByteArray()},
        {"not JSON", QByteArray("<html>update</html>")},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        // Replaces the answer of the previous case on the same path; an empty definition is sent
        // with status 404.
        server.answer(UpdatePath, row.definition, row.definition.isEmpty() ? 404 : 200);
        // A new page for each case keeps the label of an earlier failed check from satisfying the
        // expectation.
        SettingsWidgets::CommonSettingsWidget page(nullptr);
        EXPECT_EQ(currentPage(page), QStringLiteral("pageCheck"));
        check(page);
        EXPECT_EQ(currentPage(page), QStringLiteral("pageCheck"));
        EXPECT_EQ(label(page, "labelCheckForUpdateFailed"), QStringLiteral("No update found"));
    }
    // Guards the access to the first request, which needs a list that is not empty.
    ASSERT_FALSE(server.requests.isEmpty());
    EXPECT_EQ(server.requests.first().path, UpdatePath);
    EXPECT_TRUE(server.requests.first().userAgent.contains("(Qt; UpdateChecker)"));
}

TEST_F(SoftwareUpdatePage, OfferWithoutDownloadLeadsToTheWebPageWithoutAsking)
{
    const QString web = server.url("/news").toString();
    server.answer(UpdatePath, Definition(SoftwareUpdate::UpdateChecker::DefaultPlatformKey(),
                                         {"2.2.10", web, "", ""}));
    SettingsWidgets::CommonSettingsWidget page(nullptr);
    // No box is expected. Should one appear, this closes it and records its title, so the test
    // fails with a message instead of hanging in a modal loop.
    MessageBoxAnswer answer(QStringLiteral("No"));
    check(page);
    ASSERT_TRUE(shows(page, "pageOpenUpdate"));
    EXPECT_TRUE(answer.title.isEmpty()) << "asked " << answer.text.toStdString();
    EXPECT_EQ(label(page, "labelOpenUpdate"), QStringLiteral("Update to version 2.2.10 available"));
    click(page, "btnOpenUpdate");
    EXPECT_EQ(opened.urls, QList<QUrl>{QUrl(web)});
}

TEST_F(SoftwareUpdatePage, DeclinedDownloadOpensTheWebPageOrElseTheDownload)
{
    const QString web = server.url("/news").toString();
    const QString installer = server.url(InstallerPath).toString();
    // With a web page in the definition the button opens that page; with an empty one it falls
    // back to the address of the installer.
    for (const auto &[openUrl, expected] : {std::pair{web, web}, std::pair{QString(), installer}}) {
        SCOPED_TRACE(openUrl.toStdString());
        opened.urls.clear();
        server.answer(UpdatePath, Definition(SoftwareUpdate::UpdateChecker::DefaultPlatformKey(),
                                             {"2.2.10", openUrl, installer, ""}));
        SettingsWidgets::CommonSettingsWidget page(nullptr);
        MessageBoxAnswer answer(QStringLiteral("No"));
        check(page);
        ASSERT_TRUE(shows(page, "pageOpenUpdate"));
        EXPECT_EQ(answer.title, QStringLiteral("Update found"));
        EXPECT_EQ(answer.text,
                  QStringLiteral("An update to version 2.2.10 is available. Download the update "
                                 "now?"));
        click(page, "btnOpenUpdate");
        EXPECT_EQ(opened.urls, QList<QUrl>{QUrl(expected)});
    }
    // Nothing was downloaded.
    for (const auto &request : qAsConst(server.requests))
        EXPECT_NE(request.path, InstallerPath);
}

TEST_F(SoftwareUpdatePage, AcceptedDownloadIsSavedAndItsInstallationClosesTheProgram)
{
    // The body is 28 bytes repeated 4000 times, 112,000 bytes in all, so the comparison of the
    // saved file covers more than a few bytes.
    server.answer(InstallerPath, Installer);
    server.answer(UpdatePath, Definition(SoftwareUpdate::UpdateChecker::DefaultPlatformKey(),
                                         {"2.2.10", "", server.url(InstallerPath).toString(),
                                          Sha256(Installer).toUpper()}));
    SettingsWidgets::CommonSettingsWidget page(nullptr);
    MessageBoxAnswer answer(QStringLiteral("Yes"));
    check(page);
    // This page appears after the file has been stored, so the file can be read without further
    // waiting.
    ASSERT_TRUE(shows(page, "pageInstallUpdate"));
    EXPECT_EQ(label(page, "labelInstallUpdate"),
              QStringLiteral("Update to version 2.2.10 downloaded"));
    EXPECT_EQ(page.findChild<QProgressBar *>("pbDownloadUpdate")->value(), 100);

    QFile saved(QDir(downloadFolder()).filePath("setup.bin"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), Installer);

    click(page, "btnInstallUpdate");
    // The installer is started by opening the saved file through the desktop services, which the
    // fixture intercepts, so nothing is executed.
    EXPECT_EQ(opened.urls, QList<QUrl>{QUrl::fromLocalFile(saved.fileName())});
    EXPECT_TRUE(Testing::WaitUntil(
        [] { return ReadText("gui.modules.main.current_selection") == "close"; }, 5000));
}

TEST_F(SoftwareUpdatePage, DownloadThatCannotBeTrustedOrStoredIsAFailedDownload)
{
    const QString platform = SoftwareUpdate::UpdateChecker::DefaultPlatformKey();
    const QString web = server.url("/news").toString();
    server.answer(InstallerPath, Installer);
    // The parent-folder name is served in its plain and its encoded spelling. Whichever one the
    // request uses, the download itself would succeed and the failure must come from the file
    // name.
    server.answer("/downloads/..", Installer);
    server.answer("/downloads/%2E%2E", Installer);
    // Announces 3 GiB, far more than an installer can need.
    TlsTestServer huge;
    huge.setBehaviour(TlsTestServer::AnnouncesAHugeBody);
    ASSERT_TRUE(huge.start());
    // Each case fails for a different reason but must end alike: a failure text, no saved file and
    // a button that leads to the web page.
    const struct
    {
        const char *name;
        QString downloadUrl;
        QString sha256;
        bool blockTarget; // a folder of the file's name stands where the file would go
    } cases[] = {
        {"another SHA-256", server.url(InstallerPath).toString(), Sha256("other"), false},
        {"an error status", server.url("/downloads/missing.bin").toString(), "", false},
        {"no plain file name", server.url("/downloads/%2E%2E").toString(), "", false},
        {"the file cannot be written", server.url(InstallerPath).toString(), "", true},
        {"a size beyond the bound", huge.url(InstallerPath).toString(), "", false},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        opened.urls.clear();
        // Removes what the previous case left, in particular a blocking folder, so that each case
        // starts without a file.
        QDir(downloadFolder()).removeRecursively();
        if (row.blockTarget) {
            // A folder with the file's name makes opening it for writing fail, even for a user
            // whom file permissions would not stop.
            ASSERT_TRUE(QDir().mkpath(QDir(downloadFolder()).filePath("setup.bin")));
        }
        server.answer(UpdatePath,
                      Definition(platform, {"2.2.10", web, row.downloadUrl, row.sha256}));
        SettingsWidgets::CommonSettingsWidget page(nullptr);
        MessageBoxAnswer answer(QStringLiteral("Yes"));
        check(page);
        ASSERT_TRUE(shows(page, "pageOpenUpdate"));
        EXPECT_EQ(label(page, "labelOpenUpdate"),
                  QStringLiteral("Failed to download version 2.2.10"));
        // Asks for a file and not for mere existence, because in the blocked case a folder of that
        // name is still there.
        EXPECT_FALSE(QFileInfo(QDir(downloadFolder()).filePath("setup.bin")).isFile());
        click(page, "btnOpenUpdate");
        EXPECT_EQ(opened.urls, QList<QUrl>{QUrl(web)});
    }
}

// A server that trickles 2 KiB every 20 s and announces no size would hold the download for
// the bound of the largest installer (over two hours); the rule that every 30 s bring 480 KiB
// ends it after its first 30 s.
TEST_F(SoftwareUpdatePage, ATricklingDownloadFailsAtTheLowSpeedRule)
{
    // Created before the check so that the message about the failed download is recorded.
    Testing::LogCapture capture;
    TlsTestServer trickler;
    trickler.setBehaviour(TlsTestServer::TricklesWithoutLength);
    ASSERT_TRUE(trickler.start());
    const QString web = server.url("/news").toString();
    server.answer(UpdatePath, Definition(SoftwareUpdate::UpdateChecker::DefaultPlatformKey(),
                                         {"2.2.10", web, trickler.url(InstallerPath).toString(),
                                          Sha256(Installer)}));
    SettingsWidgets::CommonSettingsWidget page(nullptr);
    MessageBoxAnswer answer(QStringLiteral("Yes"));
    QElapsedTimer elapsed;
    elapsed.start();
    check(page);
    // Waits longer than the common helper, whose 10 s would run out before the rule can apply at
    // 30 s.
    ASSERT_TRUE(Testing::WaitUntil([&] { return currentPage(page) == "pageOpenUpdate"; }, 60000))
        << "the update row shows " << currentPage(page).toStdString();
    // Lies between one and two periods of 30 s, so the download must end at the first one. By then
    // at most two portions, 4096 bytes, are expected, far below the 491,520 required.
    EXPECT_LT(elapsed.elapsed(), 45000);
    EXPECT_EQ(label(page, "labelOpenUpdate"), QStringLiteral("Failed to download version 2.2.10"));
    EXPECT_TRUE(capture.contains("the download failed: Fewer than 491520 bytes arrived within "
                                 "30000 ms"));
    // Nothing of that name may remain, not even a partial file.
    EXPECT_FALSE(QFileInfo(QDir(downloadFolder()).filePath("setup.bin")).exists());
}

TEST_F(SoftwareUpdatePage, MissingInstallerIsReportedAndTheProgramStays)
{
    server.answer(InstallerPath, Installer);
    server.answer(UpdatePath, Definition(SoftwareUpdate::UpdateChecker::DefaultPlatformKey(),
                                         {"2.2.10", "", server.url(InstallerPath).toString(), ""}));
    SettingsWidgets::CommonSettingsWidget page(nullptr);
    {
        // The inner block ends the first answer before the second is created, so the two never
        // watch for a box at the same time.
        MessageBoxAnswer answer(QStringLiteral("Yes"));
        check(page);
        ASSERT_TRUE(shows(page, "pageInstallUpdate"));
    }
    ASSERT_TRUE(QFile::remove(QDir(downloadFolder()).filePath("setup.bin")));
    MessageBoxAnswer notFound(QStringLiteral("Ok"));
    // Returns once the box has been answered, so its title and text can be compared directly
    // afterwards.
    click(page, "btnInstallUpdate");
    EXPECT_EQ(notFound.title, QStringLiteral("File not found"));
    EXPECT_EQ(notFound.text,
              QStringLiteral("Downloaded update could not be found, aborting installation."));
    // Neither the missing file nor a web page may be opened, and the selection below must still
    // have its starting value.
    EXPECT_TRUE(opened.urls.isEmpty());
    EXPECT_EQ(ReadText("gui.modules.main.current_selection"), QStringLiteral("mainApplication"));
    EXPECT_EQ(currentPage(page), QStringLiteral("pageInstallUpdate"));
}

TEST_F(SoftwareUpdatePage, InstallationTypeSelectsItsOwnBlockOfTheDefinition)
{
    {
        // The block matters: the destructor of QSettings writes the value to disk, and this has to
        // happen before the page is built and reads it.
        QSettings installation(QSettings::NativeFormat, QSettings::SystemScope, "Ulvo",
                               "Ulvo Suite");
        installation.setValue("InstallationType", "field-kit");
    }
    const QString web = server.url("/field-kit").toString();
    // The ordinary platform block offers 2.2.9, the local version, and so no update. An offer can
    // come just from the block added below, where 2.3 is newer than 2.2.9 because 3 exceeds 2 in
    // the second component.
    QJsonObject updates =
        QJsonDocument::fromJson(
            Definition(SoftwareUpdate::UpdateChecker::DefaultPlatformKey(), {"2.2.9", "", "", ""}))
            .object()
            .value("updates")
            .toObject();
    // Without a download URL the page asks no question, which is why this test prepares no answer
    // to a message box.
    updates.insert("field-kit", QJsonObject{{"latest-version", "2.3"}, {"open-url", web}});
    server.answer(UpdatePath, QJsonDocument(QJsonObject{{"updates", updates}}).toJson());

    SettingsWidgets::CommonSettingsWidget page(nullptr);
    check(page);
    ASSERT_TRUE(shows(page, "pageOpenUpdate"));
    EXPECT_EQ(label(page, "labelOpenUpdate"), QStringLiteral("Update to version 2.3 available"));
}

} // namespace
} // namespace SoftwareUpdateTests

#include "SoftwareUpdateTests.moc"
