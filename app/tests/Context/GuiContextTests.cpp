/*
 * Checks the helpers that build attribute paths below "gui", extend separated lists, and find
 * application objects in the repository. The fixture GuiContext needs a loaded core and clears
 * "gui" after each case, so its cases write real attributes and read them back. The case without a
 * repository runs in a child process, because it needs another core library than this process has.
 * InstallApplications publishes fake applications through ReleasedInGuiThread, whose release
 * behaviour has a test of its own, and the lookup tests then search for them.
 */
#include "Context/ContextTestSupport.h"

#include "FrameworkGuiContextUser.h"
#include "GetApplications.h"
#include "GetSettingsListElements.h"
#include <Utilities/AttributeLists.h>

#include "Testing/ChildProcess.h"
#include "Testing/Helpers.h"
#include "Testing/LogCapture.h"

#include <QProcess>

#include <thread>

namespace ContextTests {
namespace {

using Utilities::ApplicationPlugins::ApplicationPluginInterfacePtr;

// A failed assertion here leaves only this function; the calling test is marked as failed but goes
// on.
void CreateText(const QString &path, const QString &value)
{
    ASSERT_TRUE(CreateTextAttribute(path, value));
}

// Each case starts without "gui" and leaves none behind.
class GuiContext : public ::testing::Test
{
protected:
    // A fatal failure here skips the test body, but TearDown still runs.
    void SetUp() override { ASSERT_TRUE(FrameworkCoreLoaded()); }
    void TearDown() override { DeleteGuiAndWait(); }
};

TEST_F(GuiContext, PathsBeginWithGuiAndTheKindName)
{
    FrameworkGuiContextUser user;
    // Kinds are held as int so that the table can also carry plain 0, which yields the bare root
    // "gui"; the loop casts each one back to the enumeration.
    const QList<QPair<int, QString>> expected{
        {0, "gui"},
        {Shared::GuiContexts::Versions, "gui.versions"},
        {Shared::GuiContexts::Widgets, "gui.widgets"},
        {Shared::GuiContexts::Navigation, "gui.navigation"},
        {Shared::GuiContexts::Modules, "gui.modules"},
        {Shared::GuiContexts::Settings, "gui.settings"},
        {Shared::GuiContexts::Resources, "gui.resources"},
        {Shared::GuiContexts::Applications, "gui.applications"}};
    for (const auto &[kind, path] : expected) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(user.getContext(Shared::GuiContexts::Type(kind)), path);
    }
    // The placeholders must pass through getAttributePath unchanged, so that a caller can build a
    // pattern first and fill it later. Here "%1" becomes "Device" and "%2" becomes "active". The
    // two-argument arg() replaces both in one pass, so a "%2" inside the first value would not be
    // replaced again.
    EXPECT_EQ(user.getAttributePath(Shared::GuiContexts::Applications,
                                    ApplicationInstancesElement(), "%1", "%2")
                  .arg("Device", ApplicationActiveEntry()),
              "gui.applications.instances.Device.active");

    // The paths that several parts of the main program use, spelled out.
    const QList<QPair<QString, QString>> sharedPaths{
        {ApplicationInstancesPath(user), "gui.applications.instances"},
        {ApplicationListPath(user, DefaultApplicationList()), "gui.applications.instances.default"},
        {ApplicationListPath(user, ServiceApplicationList()), "gui.applications.instances.service"},
        {ApplicationListPath(user, BackgroundApplicationList()),
         "gui.applications.instances.background"},
        {ApplicationInstancePath(user, "Device"), "gui.applications.instances.Device"},
        {ApplicationInstancePath(user, "Device", ApplicationActiveEntry()),
         "gui.applications.instances.Device.active"},
        {ApplicationInstancePath(user, "Device", ApplicationObjectEntry()),
         "gui.applications.instances.Device.application"},
        {GuiStatusPath(user), "gui.status"},
        {NavigationModePath(user), "gui.navigation.mode"},
        {NavigationStylePath(user), "gui.navigation.style"},
        {NavigationActivePath(user), "gui.navigation.active"},
        {MainSelectionPath(user), "gui.modules.main.current_selection"},
        {MainCanClosePath(user), "gui.modules.main.can_close"},
        {AdvancedSettingsPasswordPath(user), "gui.settings.advanced_settings_password"},
    };
    for (const auto &[path, expectedPath] : sharedPaths)
        EXPECT_EQ(path, expectedPath);

    // Copies share the one context.
    const FrameworkGuiContextUser other = user;
    EXPECT_EQ(other.getContext(), user.getContext());
}

// Empty parts already stored are dropped and given elements are compared with what is there, but
// stored repeats are not cleaned up. Uniqueness thus holds for what is added, not for the whole
// list.
TEST_F(GuiContext, AppendUniqueElementsKeepsOrderAndSkipsWhatIsThere)
{
    struct Case
    {
        const char *name;
        QString stored; // "<missing>": no attribute
        QStringList elements;
        QString expected;
    };
    // In the first row "a;;c" yields a and c; b is appended and a is already there, so "a;c;b" is
    // written. An empty element that is given does count: "a" with two of them becomes "a;", one
    // empty element at the end. The second row shows that such an end is lost again at the next
    // append.
    const QList<Case> cases{
        {"empty parts vanish, present not repeated", "a;;c", {"b", "a"}, "a;c;b"},
        {"nothing given rewrites the current elements", "a;;c;", {}, "a;c"},
        {"given repeats are added once", "", {"x", "y", "x"}, "x;y"},
        {"empty element is added once", "a", {"", ""}, "a;"},
        {"stored repeats stay", "a;a", {"b", "a"}, "a;a;b"},
        {"comparison is case-sensitive", "a", {"A"}, "a;A"},
    };
    const QString path = QStringLiteral("gui.tests.list");
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        CreateText(path, testCase.stored);
        EXPECT_TRUE(Utilities::AppendUniqueElementsToAttributeList(
            path, testCase.elements, Bramlet::Notification::PostUpdate));
        EXPECT_EQ(ReadText(path), testCase.expected);
        // Every row creates the same path anew, so it must be gone before the next one.
        Manipulation()->deleteAttribute(path, Bramlet::Notification::PostDelete);
    }
}

// Two outcomes pass: true with "x;y" stored, or false with anything else read back. A claimed
// success without the list, or a stored list reported as a failure, does not.
TEST_F(GuiContext, AppendUniqueElementsToMissingPathReportsTheWrite)
{
    const QString path = QStringLiteral("gui.tests.missing");
    const bool written = Utilities::AppendUniqueElementsToAttributeList(
        path, {"x", "y"}, Bramlet::Notification::PostUpdate);
    // The result is the repository's verdict on the write, whatever that is.
    EXPECT_EQ(written, ReadText(path) == "x;y") << ReadText(path).toStdString();
}

// Registered during static initialisation under the name that StartChild is given below; the two
// strings must match. The returned number is the child's exit code, the one result the parent
// checks.
const Testing::ChildMainRegistration
    AppendWithoutCore("AppendUniqueWithoutCore", [](const QStringList &) {
        // The capture has to exist before the call whose message it is to hold.
        Testing::LogCapture capture;
        const bool written = Utilities::AppendUniqueElementsToAttributeList(
            "gui.any", {"a"}, Bramlet::Notification::PostUpdate);
        FrameworkGuiContextUser user;
        // All four conditions must hold: the append reports failure, it logs why, and both lookups
        // accept a null repository, one with an empty list and the other with a null pointer.
        const bool ok = !written &&
                        capture.contains("Utilities::AppendUniqueElementsToAttributeList() could "
                                         "not get application repository") &&
                        GetApplications(user, nullptr, true).isEmpty() &&
                        !GetApplicationByIdentification("a", user, nullptr);
        return ok ? 0 : 1;
    });

// A plain TEST, since the work happens in the child and the fixture's demand for a loaded core in
// this process has no bearing on it.
TEST(GuiContextWithoutCore, AppendUniqueElementsReportsMissingRepository)
{
    QProcess process;
    // The child keeps the rest of the environment; only the library search path is replaced. The
    // dynamic loader reads that variable when a process starts, so setting it in the running test
    // would come too late.
    auto environment = QProcessEnvironment::systemEnvironment();
    // A framework core refused for its interface hash: no repository.
    environment.insert("LD_LIBRARY_PATH", Testing::BuildPath("lib/test/fake-core-foreign-hash"));
    process.setProcessEnvironment(environment);
    // With merged channels readAll() also returns what the child wrote to standard error, which
    // the failure message below needs.
    process.setProcessChannelMode(QProcess::MergedChannels);
    Testing::StartChild(process, "AppendUniqueWithoutCore");
    // The exit code means something only once the child has finished, so a timeout ends the test
    // here. The destructor of QProcess then kills a child that still runs.
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAll().toStdString();
}

TEST_F(GuiContext, SettingsListElementsReadsTheSettingsList)
{
    // The empty parts between and after the separators must not come back as elements: four parts,
    // two results. A list whose attribute does not exist reads as empty.
    CreateText("gui.settings.config-directories", "plugins;;apps;");
    FrameworkGuiContextUser user;
    EXPECT_EQ(GetSettingsListElements(user, "config-directories"),
              QStringList({"plugins", "apps"}));
    EXPECT_EQ(GetSettingsListElements(user, "layout-directories"), QStringList());
}

// Installs the applications as the loader does, beside their enable attributes.
void InstallApplications(const QList<ApplicationPluginInterfacePtr> &applications)
{
    // The object is created before its active flag. The flag is stored as the text "true", not as
    // a boolean.
    for (const auto &application : applications) {
        const QString identification = application->getApplicationIdentification();
        ASSERT_TRUE(Manipulation()->createAttribute(
            ApplicationPath(identification, ApplicationObjectEntry()),
            QVariant::fromValue(ReleasedInGuiThread(application)),
            Bramlet::Notification::PostCreate, Bramlet::AppConfig::ReadWriteAccess));
        CreateText(ApplicationPath(identification, ApplicationActiveEntry()), "true");
    }
}

// Keeps the order of its input, so the result can be used to check sorting.
QStringList Identifications(const QList<ApplicationPluginInterfacePtr> &applications)
{
    QStringList identifications;
    for (const auto &application : applications)
        identifications << application->getApplicationIdentification();
    return identifications;
}

// The published copy of an application releases it in the GUI thread: at once there, else by an
// event to the GUI thread. An event dropped unrun (the program ends before its event loop gets to
// it) neither leaks the application nor releases it under Qt's event-queue lock, where a
// destructor that posts events would deadlock: it is kept for the process's end.
TEST(ReleasedInGuiThread, ApplicationIsReleasedInTheGuiThreadOrKeptForTheEndWhenItsEventIsDropped)
{
    struct Case
    {
        const char *name;
        bool fromOtherThread;
        bool dropEvent;
        bool releasedNow;
    };
    // The last row expects the application to stay alive: with its event dropped there is no later
    // point at which the GUI thread would release it.
    const Case cases[] = {
        {"last reference dropped in the GUI thread", false, false, true},
        {"last reference dropped in another thread", true, false, true},
        {"event to the GUI thread dropped unrun", true, true, false},
    };
    for (const Case &entry : cases) {
        SCOPED_TRACE(entry.name);
        auto application = std::make_shared<FakeApplication>("Released", 1);
        // The weak pointer observes without owning. Once the local pointer is reset, the published
        // copy holds the last reference, so expired() tells whether the application has been
        // released.
        const std::weak_ptr<FakeApplication> watch = application;
        ApplicationPluginInterfacePtr published = ReleasedInGuiThread(application);
        application.reset();
        // In the GUI thread the release happens within reset(), so no event needs to be sent or
        // dropped.
        if (!entry.fromOtherThread) {
            published.reset();
            EXPECT_TRUE(watch.expired());
            continue;
        }
        // Moving leaves the local copy empty, so the last reference falls inside the thread. The
        // lambda is mutable because reset() changes the captured pointer. After join() the thread
        // has done its part, and the application must still be waiting for the GUI thread.
        std::thread([released = std::move(published)]() mutable { released.reset(); }).join();
        EXPECT_FALSE(watch.expired()) << "released outside the GUI thread";
        // No event loop runs here, so the test decides the event's fate itself: it is either
        // removed from the queue unrun or delivered at once. Both calls are limited to MetaCall
        // events of the application object and leave other events queued.
        if (entry.dropEvent)
            QCoreApplication::removePostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
        else
            QCoreApplication::sendPostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
        EXPECT_EQ(watch.expired(), entry.releasedNow);
    }
}

TEST_F(GuiContext, GetApplicationsListsInstalledApplicationsAndSkipsBrokenOnes)
{
    FrameworkGuiContextUser user;
    const auto repository = Utilities::GetAppConfigRepositoryInterface();
    EXPECT_TRUE(GetApplications(user, repository, false).isEmpty());

    // The orders -5, 3 and 20 give Early, Middle, Late, while the names sort as Early, Late,
    // Middle. The two expectations below differ, so sorting by name cannot pass for sorting by
    // order.
    InstallApplications({std::make_shared<FakeApplication>("Late", 20),
                         std::make_shared<FakeApplication>("Early", -5),
                         std::make_shared<FakeApplication>("Middle", 3)});
    CreateText(ApplicationPath("Broken", ApplicationObjectEntry()), "not an application");

    // Starts after the first, empty query, so just the two calls below can add to the count.
    Testing::LogCapture capture;
    // Without the sort flag the test relies on no order and sorts the names itself before
    // comparing.
    QStringList unsorted = Identifications(GetApplications(user, repository, false));
    unsorted.sort();
    EXPECT_EQ(unsorted, QStringList({"Early", "Late", "Middle"}));

    const auto sorted = GetApplications(user, repository, true);
    EXPECT_EQ(Identifications(sorted), QStringList({"Early", "Middle", "Late"}));

    // The full path of the broken node is part of the match, so a warning about another node would
    // not be counted. One broken node and two calls make 2.
    int warnings = 0;
    for (const auto &message : capture.messages()) {
        if (message.text.contains("GetApplications() found invalid application node instance "
                                  "under path=" +
                                  ApplicationPath("Broken", ApplicationObjectEntry()))) {
            ++warnings;
            EXPECT_EQ(message.context.module, "Ostrel");
        }
    }
    EXPECT_EQ(warnings, 2) << "once per call";
}

TEST_F(GuiContext, GetApplicationByIdentificationFindsOnlyInstalledApplications)
{
    FrameworkGuiContextUser user;
    const auto repository = Utilities::GetAppConfigRepositoryInterface();
    const auto device = std::make_shared<FakeApplication>("Device", 1);
    InstallApplications({device});
    CreateText(ApplicationPath("Broken", ApplicationObjectEntry()), "not an application");

    struct Case
    {
        QString identification;
        std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface> repository;
        ApplicationPluginInterfacePtr expected;
    };
    // Each null row has its own cause: an unknown identification, a node that holds text, an empty
    // identification, and no repository. The last one repeats "Device", which the first row finds,
    // so only the missing repository can explain the null.
    const QList<Case> cases{{"Device", repository, device},
                            {"Other", repository, nullptr},
                            {"Broken", repository, nullptr},
                            {"", repository, nullptr},
                            {"Device", nullptr, nullptr}};
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.identification.toStdString());
        // Shared pointers compare by address, so the lookup must return the very object that was
        // installed, although it was published through a wrapped copy.
        EXPECT_EQ(
            GetApplicationByIdentification(testCase.identification, user, testCase.repository),
            testCase.expected);
    }
}

} // namespace
} // namespace ContextTests
