/*
 * Checks the about page, the version formatter and the lookup of project information in the GUI
 * context. The fixture tests publish a fake information object under gui.project_information, make
 * the page read it through a status change, its own construction or a language change, and read
 * the outcome from labels found by object name. Updates that may arrive later are awaited with a
 * time limit instead of being checked at once. The licensing test redirects file links to a
 * recorder and moves a real folder beside the executable, so it takes a lock first and puts the
 * folder back at its end.
 */
#include "Pages/PagesTestSupport.h"

#include "ApplicationWidgets/ApplicationAboutWidget.h"
#include "GetProjectInformation.h"

#include "Testing/Helpers.h"
#include "Testing/LogCapture.h"
#include "Testing/Screenshot.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QLockFile>
#include <QSet>
#include <QUrl>

namespace PagesTests {
namespace {

using Shared::ProjectInformation::ProjectInformationDetail;
using Shared::ProjectInformation::ProjectInformationInterfaceConstPtr;
using Shared::ProjectInformation::SuffixedVersionNumber;

// Project information whose texts carry a generation number, so a refill can be told apart.
class FakeProjectInformation : public Shared::ProjectInformation::ProjectInformationInterface
{
public:
    int getPriority() const override { return 0; }
    QString getProductName() override { return QStringLiteral("Cable Suite"); }
    QString getMainWindowTitle() override { return QString(); }
    std::shared_ptr<QPixmap> getApplicationLogo() override { return nullptr; }
    SuffixedVersionNumber getVersionNumber() override
    {
        // With the pattern "%1%2%3" these parts read as dotted number, separator and suffix, which
        // gives "4.2.1-rc1" on the page.
        return {QVersionNumber(4, 2, 1), QStringLiteral("rc1"), QStringLiteral("-"),
                QStringLiteral("%1%2%3")};
    }
    std::function<QString()> getDetailProvider(const ProjectInformationDetail &detail) override
    {
        // The comparison relies on the order of the enumeration: Phone and whatever follows it
        // count as contacts. An empty function, not a function returning empty text, stands for a
        // detail that is not provided.
        if (detail >= ProjectInformationDetail::Phone && !withContacts)
            return nullptr;
        // The generation is read when the provider is called, not when it is handed out, so a
        // later change shows up on the next call. The captured pointer is raw: the provider must
        // not be called after this object is gone.
        return
            [this, detail] { return QStringLiteral("detail %1 v%2").arg(detail).arg(generation); };
    }

    bool withContacts = true;
    int generation = 1;
};

// A missing label yields a marker text, so it cannot pass for a label that is merely empty.
QString LabelText(const QWidget &page, const char *name)
{
    const auto *label = page.findChild<QLabel *>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<no label>");
}

// The position in this array is the numeric value of the detail shown by the label: index 0 shows
// "detail 0", index 7, labelWeb, shows "detail 7". The tests compute expected texts from the
// index, so the order must follow the enumeration.
const char *const AboutDetailLabels[] = {"labelCopyRight", "labelLicense",  "labelCompany",
                                         "labelAddress1",  "labelAddress2", "labelAddress3",
                                         "labelPhone",     "labelWeb",      "labelEMail"};

// Records the local files that the page asks the desktop to open.
class OpenedFiles : public QObject
{
    Q_OBJECT

public:
    // The handler is global to the process and is called by slot name through the meta-object,
    // hence Q_OBJECT and the slot section. The destructor unregisters it, as otherwise the desktop
    // services would keep pointing at a destroyed object.
    OpenedFiles() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~OpenedFiles() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    QStringList paths;

public Q_SLOTS:
    void open(const QUrl &url) { paths.append(url.toLocalFile()); }
};

class AboutPage : public PagesTest
{
protected:
    // The pointer is converted to the interface type before it is wrapped, because a QVariant
    // remembers the exact type it was given. A failed assertion leaves only this function; the
    // calling test goes on.
    static void Publish(const std::shared_ptr<FakeProjectInformation> &information)
    {
        ASSERT_TRUE(Manipulation()->createAttribute(
            QStringLiteral("gui.project_information"),
            QVariant::fromValue(ProjectInformationInterfaceConstPtr(information)),
            Bramlet::Notification::PostCreate, Bramlet::AppConfig::ReadWriteAccess));
    }
};

TEST(AboutPageVersion, FormatsDottedVersionAndSuffixWithPattern)
{
    struct Case
    {
        const char *name;
        SuffixedVersionNumber version;
        QString expected;
    };
    // In the patterns %1 is the dotted number, %2 the separator and %3 the suffix, so "%3%2(%1)"
    // with 2.0, a space and "b7" gives "b7 (2.0)". Without a suffix the separator must vanish too:
    // "3.1.4", not "3.1.4-". The last case shows that an empty pattern does no harm when there is
    // no suffix.
    const QList<Case> cases{
        {"no suffix: dotted only", {QVersionNumber(3, 1, 4), "", "-", "%1%2%3"}, "3.1.4"},
        {"suffix joined by separator",
         {QVersionNumber(3, 1, 4), "beta", "-", "%1%2%3"},
         "3.1.4-beta"},
        {"pattern decides the order", {QVersionNumber(2, 0), "b7", " ", "%3%2(%1)"}, "b7 (2.0)"},
        {"single component", {QVersionNumber(7), "", "", ""}, "7"},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(FormatVersionNumber(testCase.version), testCase.expected);
    }
}

TEST_F(AboutPage, ProjectInformationIsReadFromGuiContextOrEmpty)
{
    FrameworkGuiContextUser user;
    EXPECT_EQ(GetProjectInformation(user.getContext()), nullptr);

    // An attribute that exists but holds text must give the same null result as an absent one. It
    // is deleted afterwards so that the real pointer can be created under the same path.
    ASSERT_TRUE(CreateTextAttribute(QStringLiteral("gui.project_information"), "not a pointer"));
    EXPECT_EQ(GetProjectInformation(user.getContext()), nullptr);
    Manipulation()->deleteAttribute(QStringLiteral("gui.project_information"),
                                    Bramlet::Notification::PostDelete);

    const auto information = std::make_shared<FakeProjectInformation>();
    Publish(information);
    // Shared pointers compare by address, so this demands the published object itself and not an
    // equal copy.
    EXPECT_EQ(GetProjectInformation(user.getContext()), information);
}

TEST_F(AboutPage, FillsLabelsOnceReadyAndInformationIsPublished)
{
    ApplicationWidgets::ApplicationAboutWidget page(nullptr);
    for (const char *name : AboutDetailLabels) {
        SCOPED_TRACE(name);
        // This label carries a default text before any information arrives, so it is left out here
        // and checked on its own below.
        if (QLatin1String(name) != QLatin1String("labelLicense")) {
            EXPECT_EQ(LabelText(page, name), QString());
        }
    }
    EXPECT_EQ(LabelText(page, "labelLicense"), "Application licensing text goes here.");
    EXPECT_TRUE(LabelText(page, "labelLicenseDetails").contains("Licensing details"));
    // The page is never shown in this test, so isVisible would be false for every child.
    // isVisibleTo tells whether the label would appear if the page were shown.
    EXPECT_FALSE(page.findChild<QLabel *>("labelExternalLicenseDownload")->isVisibleTo(&page));

    const auto information = std::make_shared<FakeProjectInformation>();
    information->withContacts = false;
    Publish(information);
    // Only "ready" refreshes the page.
    for (const char *status : {"", "loading", "Ready", "ready "}) {
        // The near misses differ from the accepted word by case or a trailing space, so the match
        // has to be exact.
        SCOPED_TRACE(status);
        page.onApplicationStatusChanged(QLatin1String(status));
        EXPECT_EQ(LabelText(page, "labelProduct"), QString());
    }

    // This time the status travels through the attribute instead of a direct call, so the test
    // waits for the first label to change before it reads the others.
    ASSERT_TRUE(CreateTextAttribute(GuiStatusPath(FrameworkGuiContextUser()), "ready"));
    ASSERT_TRUE(
        Testing::WaitUntil([&] { return LabelText(page, "labelProduct") == "Cable Suite"; }, 5000));
    EXPECT_EQ(LabelText(page, "labelVersion"), "4.2.1-rc1");
    for (int detail = 0; detail < 9; ++detail) {
        SCOPED_TRACE(AboutDetailLabels[detail]);
        // Indexes 6 to 8 are the contacts that the fake withholds, so their labels stay empty;
        // index 5, for example, must read "detail 5 v1".
        EXPECT_EQ(LabelText(page, AboutDetailLabels[detail]),
                  detail >= 6 ? QString() : QStringLiteral("detail %1 v1").arg(detail));
    }
    const auto *logo = page.findChild<QLabel *>("labelLogo");
    EXPECT_FALSE(logo->pixmap(Qt::ReturnByValue).isNull()) << "the built-in logo stands in";
}

TEST_F(AboutPage, LanguageChangeRefillsFromKeptInformation)
{
    const auto information = std::make_shared<FakeProjectInformation>();
    Publish(information);
    ApplicationWidgets::ApplicationAboutWidget page(nullptr);
    // The information was published before the page was built, so the labels are filled by
    // construction, without a status change from this test.
    EXPECT_EQ(LabelText(page, "labelWeb"), "detail 7 v1");

    // Later publications do not reach the page; the kept information is asked again.
    Manipulation()->deleteAttribute(QStringLiteral("gui.project_information"),
                                    Bramlet::Notification::PostDelete);
    // The same object now answers with a new generation, so "v2" can appear only if the page calls
    // the providers again.
    information->generation = 2;
    QEvent change(QEvent::LanguageChange);
    // The event goes to the application object and not to the page, which is why the refill is
    // awaited.
    QCoreApplication::sendEvent(qApp, &change);
    ASSERT_TRUE(
        Testing::WaitUntil([&] { return LabelText(page, "labelWeb") == "detail 7 v2"; }, 5000));
    EXPECT_EQ(LabelText(page, "labelCopyRight"), "detail 0 v2");
}

// The operator clicks "Licensing details": the licence documents shipped beside the program
// open; without them the program's directory opens and a warning is logged per click.
TEST_F(AboutPage, LicensingLinkOpensEntryBesideExecutableOrItsDirectory)
{
    const QDir applicationDirectory(QCoreApplication::applicationDirPath());
    const QString licensing = applicationDirectory.absoluteFilePath("licensing");
    const QString aside = applicationDirectory.absoluteFilePath(".licensing-aside");
    // Runs of this executable at the same time share the folder beside it: one at a time.
    QLockFile folderLock(applicationDirectory.absoluteFilePath(".licensing-test.lock"));
    // Waits up to 60000 ms for another run to finish. The lock is held until the test returns,
    // when the lock object is destroyed.
    ASSERT_TRUE(folderLock.tryLock(60000));
    ASSERT_TRUE(QFileInfo(licensing).isDir()) << "not shipped: " << licensing.toStdString();
    EXPECT_TRUE(QFileInfo::exists(licensing + "/THIRD-PARTY-NOTICES.txt"));
    ApplicationWidgets::ApplicationAboutWidget page(nullptr);
    page.resize(700, 500);
    page.show();
    auto *link = page.findChild<QLabel *>("labelLicenseDetails");
    OpenedFiles opened;
    // Emitting the label's signal stands in for a mouse click on the link.
    Q_EMIT link->linkActivated(QStringLiteral("."));
    EXPECT_EQ(opened.paths, QStringList{licensing});
    EXPECT_TRUE(
        Testing::SaveScreenshot(page, QStringLiteral("OstrelTests"), QStringLiteral("about-page")));

    // Without the shipped folder (put aside for the moment).
    ASSERT_TRUE(QDir().rename(licensing, aside));
    // Forgets the first click, so the list holds only what is opened while the folder is away.
    // Until the folder is renamed back only EXPECT checks are used, since a failing ASSERT would
    // return and leave it aside.
    opened.paths.clear();
    {
        // The scope limits the capture to these two clicks.
        Testing::LogCapture capture;
        Q_EMIT link->linkActivated(QStringLiteral("."));
        Q_EMIT link->linkActivated(QStringLiteral("."));
        int warnings = 0;
        // Each matching message adds a true, counted as 1, so two clicks must give exactly 2; a
        // warning logged only once would fail.
        for (const auto &message : capture.messages())
            warnings += message.text.contains("missing license file, falling back to directory "
                                              "licenseFilePath=" +
                                              licensing);
        EXPECT_EQ(warnings, 2);
    }
    ASSERT_TRUE(QDir().rename(aside, licensing));
    EXPECT_EQ(opened.paths, (QStringList{applicationDirectory.absolutePath(),
                                         applicationDirectory.absolutePath()}));
}

// The product logo is a picture, not a plain bar: it holds several colours.
TEST_F(AboutPage, TheBuiltInLogoIsAPicture)
{
    const QImage logo = QPixmap(QStringLiteral(":/FrameworkGui/Icons/logo.png")).toImage();
    ASSERT_FALSE(logo.isNull());
    EXPECT_GE(logo.width(), 350);
    QSet<QRgb> colours;
    // Every second pixel in both directions is sampled, a quarter of the picture, which is enough
    // to count colours.
    for (int y = 0; y < logo.height(); y += 2)
        for (int x = 0; x < logo.width(); x += 2)
            colours.insert(logo.pixel(x, y));
    EXPECT_GT(colours.size(), 10);
    // hsvHue returns -1 for colours without a hue, such as black, white and grey.
    const auto hue = [&](int x, int y) { return QColor(logo.pixel(x, y)).hsvHue(); };
    EXPECT_NE(hue(50, 20), -1) << "the mark is coloured";
    EXPECT_TRUE(logo.save(
        Testing::ScreenshotFile(QStringLiteral("OstrelTests"), QStringLiteral("about-logo"))));
}

} // namespace
} // namespace PagesTests

#include "AboutPageTests.moc"
