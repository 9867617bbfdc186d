/*
 * Runs the launcher against the test repository and reads back what it publishes: resource file
 * lists, status, navigation defaults, supported languages and layout elements. It also checks the
 * cycle of splash messages and the way ProjectInformationProxy combines two sources. Preconditions
 * such as the resource folders or the translation resource are set up before the launcher needs
 * them. Some attributes are written with a delay, so these checks poll instead of reading once.
 */
#include "Pages/PagesTestSupport.h"

#include "FrameworkGuiLauncher.h"
#include "ProjectInformationProxy.h"

#include <Testing/Catalogues.h>
#include <Testing/LogCapture.h>

#include <Shared/ProjectInformation/ProjectInformation.h>

#include <Utilities/Conversion/SpecificationLoader.h>

#include <QFile>
#include <QResource>
#include <QSignalSpy>
#include <QTemporaryDir>

// The program's catalogues are a resource of its static library, registered by the program.
static void LauncherTestsInitTranslations()
{
    // Q_INIT_RESOURCE declares an external function and therefore cannot be used inside a
    // namespace, which is why this helper stands outside LauncherTests.
    Q_INIT_RESOURCE(FrameworkGuiTranslations);
}

namespace LauncherTests {
namespace {

using PagesTests::ReadText;

class Launcher : public PagesTests::PagesTest
{
protected:
    // The last argument is empty here; the language test passes ":/Translations" in its place and
    // so builds its own launcher.
    std::unique_ptr<FrameworkGuiLauncher> create()
    {
        return std::make_unique<FrameworkGuiLauncher>(QPixmap(), Qt::AlignHCenter | Qt::AlignBottom,
                                                      Qt::white, QStringList());
    }
};

// A resource file: the test's compiled resource padded with zeros (a sparse file) to the size,
// or an empty file.
QString ResourceFile(const QTemporaryDir &folder, const QString &name, qint64 size)
{
    const QString path = folder.filePath(name);
    if (size == 0) {
        // Opening for writing creates the file, and the temporary QFile closes it at the end of
        // the statement, leaving zero bytes.
        QFile(path).open(QIODevice::WriteOnly);
        return path;
    }
    EXPECT_TRUE(QFile::copy(Testing::BuildPath("lib/test/launcher/Sample.rcc"), path));
    QFile file(path);
    // QFile::copy() also copies the permissions, so the copy of a read-only file could not be
    // resized without this.
    file.setPermissions(file.permissions() | QFile::WriteOwner);
    EXPECT_TRUE(file.resize(size));
    return path;
}

TEST_F(Launcher, ResourceFilesBelowTheLimitAreRegisteredOthersOnlyListed)
{
    QTemporaryDir folder;
    const QString empty = ResourceFile(folder, "empty.frf", 0);
    // The two sizes lie on either side of the limit: "100MB" counts as 100000000 bytes and is
    // itself excluded. The file of exactly that size is only listed as available, the one of
    // 99999999 bytes is loaded.
    const QString atLimit = ResourceFile(folder, "at-limit.frf", 100000000);
    const QString below = ResourceFile(folder, "below.frf", 99999999);
    // Small enough to load, but without the ending .frf of the other files; it is expected in
    // neither list.
    ResourceFile(folder, "other.rcc", 1000);
    const QString missing = folder.filePath("missing");
    // The folders are separated by ";". The second one does not exist, to bring about the log
    // message checked below, and the attribute has to stand before launch() looks at it.
    ASSERT_TRUE(PagesTests::CreateTextAttribute("gui.settings.resource-files-directories",
                                                folder.path() + ";" + missing));

    const auto launcher = create();
    // The limit "100MB" is read through the program's file-size conversion, as at start-up.
    Utilities::Conversion::SpecificationLoader::LoadSpecificationsFromDirectories(
        launcher->getContext(), {":/Conversions"});
    // Without this conversion the limit could not be turned into bytes, so the test stops here
    // rather than failing later on the lists.
    ASSERT_TRUE(Utilities::Conversion::SpecificationLoader::GetPublishedSpecificationLoader(
                    launcher->getContext())
                    ->hasSpecification("DrelmFileSizeConversion"));
    Testing::LogCapture capture;
    launcher->launch();
    // The lists are written without waiting for their end (any update point).
    const auto sortedAvailable = [] {
        // The order of the entries is not part of the check. Once sorted, "at-limit.frf" comes
        // before "empty.frf", the order in which the expected list is written.
        QStringList available = ReadText("gui.resources.available").split(';');
        available.sort();
        return available;
    };
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return ReadText("gui.resources.loaded") == below &&
               sortedAvailable() == QStringList({atLimit, empty});
    })) << ReadText("gui.resources.loaded").toStdString()
        << " / " << sortedAvailable().join(';').toStdString();
    // Shows that the file was really registered, since its content is now reachable as a resource,
    // and not just named in the list.
    EXPECT_TRUE(QFile::exists(":/LauncherTests/Sample.txt"));
    EXPECT_TRUE(capture.contains(
        "FrameworkGuiLauncher::launch() ignoring non-existent resource file directory=" + missing));

    // A second launch lists nothing twice.
    launcher->launch();
    EXPECT_EQ(ReadText("gui.resources.loaded"), below);
    // Two files are available; had the second launch added them again, there would be four
    // entries.
    EXPECT_EQ(ReadText("gui.resources.available").split(';').size(), 2);
    // A registration holds for the whole process and outlives the launcher, so it is undone before
    // the temporary folder deletes the file.
    EXPECT_TRUE(QResource::unregisterResource(below));
}

TEST_F(Launcher, LaunchPublishesTheDefaultProjectInformationAndTheNavigationDefaults)
{
    const auto launcher = create();
    launcher->launch();
    EXPECT_EQ(ReadText("gui.status"), "launched");
    EXPECT_EQ(ReadText("gui.navigation.mode"), "complete");
    EXPECT_EQ(ReadText("gui.navigation.style"), "normal");
    const auto information =
        std::const_pointer_cast<Shared::ProjectInformation::ProjectInformationInterface>(
            launcher->getProjectInformation());
    EXPECT_EQ(information->getPriority(), 0);
    EXPECT_EQ(information->getMainWindowTitle(),
              information->getProductName() + " - " +
                  information->getVersionNumber().versionNumber.toString());
    const auto published =
        Utilities::GetAppConfigRepositoryInterface()->getAttributesQueryInterface()->getAttribute(
            "gui.project_information");
    ASSERT_TRUE(published);
}

// The Parts give the main program's own texts no translations: its catalogues hold none, but
// carry each language into the list the operator chooses from.
TEST_F(Launcher, OffersEveryLanguageItsCataloguesCarry)
{
    // Has to run before the launcher below is built, because that launcher looks for catalogues
    // under ":/Translations".
    LauncherTestsInitTranslations();
    QStringList expected;
    for (const char *locale : {"de_DE", "en_US", "es_ES", "ru_RU", "zh_CN"}) {
        EXPECT_TRUE(Testing::CatalogueHoldsNoMessages("FrameworkGui", locale)) << locale;
        // A locale equal to the system's is not expected in the list. The others are compared by
        // their short names, such as "de" for de_DE.
        if (QLocale(locale) != QLocale::system())
            expected << QLocale(locale).bcp47Name();
    }
    // launch() is not called in this test: building the launcher is enough to publish the
    // languages.
    FrameworkGuiLauncher launcher(QPixmap(), Qt::AlignHCenter | Qt::AlignBottom, Qt::white,
                                  {QStringLiteral(":/Translations")});
    expected.sort();
    const auto offered = [] {
        QStringList languages = ReadText("gui.supported_languages").split(';');
        languages.sort();
        return languages;
    };
    EXPECT_TRUE(Testing::WaitUntil([&] { return offered() == expected; }))
        << ReadText("gui.supported_languages").toStdString();
}

TEST_F(Launcher, LayoutElementsAreListedWhileTheyAreRegistered)
{
    const auto launcher = create();
    launcher->launch();
    // The factory is fetched through the repository, not from the launcher. If the attribute holds
    // no factory, getValue() returns the null default and the assertion below ends the test before
    // it is used.
    const auto factory = Utilities::GetAppConfigRepositoryInterface()
                             ->getAttributesQueryInterface()
                             ->getAttribute("gui.modules.layouts.factory")
                             ->getValue<Shared::Layout::LayoutElementsFactoryPtr>(nullptr);
    ASSERT_TRUE(factory);
    // Returns no widget; the test is about the names under which elements are registered, not
    // about what they create.
    const auto creator = [](const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &,
                            const Shared::Layout::Orientation &) {
        return Shared::Layout::QWidgetPtr();
    };
    factory->registerLayoutElement("ElementA", creator);
    factory->registerLayoutElement("ElementB", creator);
    EXPECT_EQ(ReadText("gui.modules.layouts.elements"), "ElementA;ElementB");
    EXPECT_EQ(ReadText("gui.modules.layouts.elements.ElementA"), "ElementA");
    factory->unregisterLayoutElement("ElementA");
    EXPECT_EQ(ReadText("gui.modules.layouts.elements"), "ElementB");
    // The list has already changed at this point, but the removal of the element's own attribute
    // may come later, so it is waited for. ReadText() gives "<missing>" once the attribute is
    // gone.
    EXPECT_TRUE(Testing::WaitUntil(
        [] { return ReadText("gui.modules.layouts.elements.ElementA") == "<missing>"; }));
    EXPECT_EQ(ReadText("gui.modules.layouts.elements.ElementB"), "ElementB");
}

TEST_F(Launcher, PeriodicMessagesCycleFromTheFirstTimeout)
{
    const auto launcher = create();
    QSignalSpy shown(launcher.get(), &FrameworkGuiLauncher::newSplashMessageRequested);
    // Neither call may start a cycle: the first has no messages, the second has an interval of 0.
    // A running timer with interval 0 would fire in the processEvents() below.
    launcher->startPeriodicSplashMessages({}, 20);
    launcher->startPeriodicSplashMessages({"one"}, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(shown.count(), 0);

    launcher->startPeriodicSplashMessages({"one", "two", "three"}, 20);
    ASSERT_TRUE(Testing::WaitUntil([&] { return shown.count() >= 4; }));
    QStringList messages;
    for (const auto &arguments : shown)
        messages << arguments.at(0).toString();
    // After the third message the cycle wraps to the first, so the fourth is "one" again. More
    // than four may have arrived by now, hence the cut.
    EXPECT_EQ(messages.mid(0, 4), QStringList({"one", "two", "three", "one"}));

    // The signal, emitted here by the test, ends the running cycle. The next start then has to
    // begin with its own first message, whatever position the old cycle had reached.
    Q_EMIT launcher->periodicSplashMessagesStopped();
    shown.clear();
    launcher->startPeriodicSplashMessages({"again", "more"}, 20);
    ASSERT_TRUE(Testing::WaitUntil([&] { return shown.count() >= 1; }));
    EXPECT_EQ(shown.first().at(0).toString(), "again");
    Q_EMIT launcher->periodicSplashMessagesStopped();
}

TEST(ProjectInformationProxy, AnswersFromTheBetterAndFillsInFromTheOther)
{
    using Shared::ProjectInformation::ProjectInformation;
    // Builds an information object from three values that matter here. An empty version string
    // gives a null version number, which is written out as an empty text.
    const auto information = [](int priority, const QString &name, const QString &version) {
        return std::make_shared<ProjectInformation>(priority, name, name + " title", QPixmap(),
                                                    QVersionNumber::fromString(version), "", "-",
                                                    "%1%2%3");
    };
    const auto fallback = information(0, "Default", "2.2.3.320");
    // The custom information wins only with a strictly higher priority: at 0 against 0 the default
    // answers, although the custom version is "9", while at 100 "Custom" and 9.1 come through. In
    // the last row the custom priority of 100 stands, but its empty name and version are filled in
    // from the default.
    const struct
    {
        const char *name;
        ProjectInformationProxy::InformationPtr custom;
        int priority;
        const char *product;
        const char *version;
    } rows[] = {
        {"no custom", nullptr, 0, "Default", "2.2.3.320"},
        {"equal priority keeps the default", information(0, "Custom", "9"), 0, "Default",
         "2.2.3.320"},
        {"higher priority wins", information(100, "Custom", "9.1"), 100, "Custom", "9.1"},
        {"empty texts filled in", information(100, "", ""), 100, "Default", "2.2.3.320"},
    };
    for (const auto &row : rows) {
        ProjectInformationProxy proxy(fallback, row.custom);
        EXPECT_EQ(proxy.getPriority(), row.priority) << row.name;
        EXPECT_EQ(proxy.getProductName(), row.product) << row.name;
        EXPECT_EQ(proxy.getVersionNumber().versionNumber.toString(), row.version) << row.name;
        // The provider is called straight away, so the proxy has to return something callable even
        // where neither side has a phone number to give.
        EXPECT_EQ(proxy.getDetailProvider(Shared::ProjectInformation::Phone)(), "") << row.name;
    }
    // With neither source the proxy still answers: its priority of -1 lies below the default's 0,
    // and the separator is "-".
    ProjectInformationProxy none(nullptr, nullptr);
    EXPECT_EQ(none.getPriority(), -1);
    EXPECT_EQ(none.getVersionNumber().separator, "-");
}

} // namespace
} // namespace LauncherTests
