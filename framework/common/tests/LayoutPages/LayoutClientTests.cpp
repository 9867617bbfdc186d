/*
 * Checks a LayoutClient and its helpers against the real application configuration repository. The
 * fixture publishes what a client needs below a prefix of its own, builds the client, and the
 * tests then watch three sides of it: the attributes under modules.layouts.App, the widgets it
 * hands out and the controller that carries its selections. Attributes are readable as soon as the
 * client is built, but entries, pages and the settings widget come from the event loop, so those
 * checks wait. The controller and mapper tests need no fixture and call their subjects directly.
 */
#include <Utilities/Layout/LayoutClient.h>

#include "Framework/FrameworkCore.h"

#include <Shared/GuiContexts/GuiContexts.h>
#include <Shared/Layout/LayoutElementsFactory.h>

#include <Utilities/Layout/LayoutClientControl.h>
#include <Utilities/Layout/LayoutClientController.h>
#include <Utilities/Layout/LayoutClientMain.h>
#include <Utilities/Layout/LayoutClientSettings.h>

#include "Testing/Attributes.h"
#include "Testing/Helpers.h"
#include "Testing/LogCapture.h"
#include "Testing/Repositories.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPixmap>
#include <QStackedWidget>
#include <QThread>

#include <memory>
#include <vector>

namespace LayoutPagesTests {
namespace {

using Controller = Utilities::ApplicationPlugins::ApplicationPluginController;
using Mapper = Utilities::ApplicationPlugins::ApplicationInstanceToContextMapper<
    Utilities::Layout::LayoutClient>;
using Shared::Layout::LayoutApplication;
using Utilities::ApplicationPlugins::ApplicationPluginControllerPtr;
using Utilities::Layout::LayoutClient;

// The identifier also serves as the default name. A tag makes a second, separately selectable
// entry of the same identifier: "Device" with tag "Debug" is addressed as "Device#Debug" in the
// tests below.
std::shared_ptr<const Shared::Layout::LayoutApplicationEntry>
ClientEntry(const QString &identifier, const QString &tag = QString(), bool settings = false)
{
    // A grid of a single cell. The key "main" must be the same here and in the instance below,
    // since it ties the place in the grid to the element put there.
    const Shared::Layout::LayoutSpecification specification(
        {100}, {100},
        {{"main", Shared::Layout::LayoutSpecificationElement(QRect(0, 0, 1, 1), 0, {})}});
    const Shared::Layout::LayoutInstance instance(
        {{"main", Shared::Layout::LayoutInstanceElement("Unregistered", "", {})}});
    return std::make_shared<const Shared::Layout::LayoutApplicationEntry>(
        identifier, QMap<QString, QString>{{"default", identifier}},
        std::make_shared<const Shared::Layout::Layout>(specification, instance), QIcon(), 1, tag,
        QMap<QString, QString>(), QIcon(), true, QString(), QMap<QString, QString>(), QIcon(),
        settings);
}

// The properties that tests vary. The defaults describe a valid application, so a test sets just
// the field it is about.
struct ApplicationShape
{
    int order = 5;
    // Has to name one of the entries added by ClientApplication; with any other text the client
    // publishes an empty default and an empty current entry.
    QString defaultEntry = "Device";
    QMap<QString, QString> names{{"default", "Devices"}};
    bool settingsEntry = false;
};

// Builds an application with two entries, "Device" and "Device#Debug", and a third one, "Options",
// on request. The entry counts 2 and 3 expected further down come from here.
std::shared_ptr<const LayoutApplication> ClientApplication(const ApplicationShape &shape)
{
    // The logo must be a real image, because a test checks that the published logo and icon are
    // not null. A new pixmap has undefined content until it is filled.
    QPixmap logo(4, 4);
    logo.fill(Qt::red);
    auto application = std::make_shared<LayoutApplication>(
        "App", shape.names, QIcon(logo), logo, shape.order, shape.defaultEntry, QJsonObject());
    application->addNewLayoutApplicationEntry(ClientEntry("Device"));
    application->addNewLayoutApplicationEntry(ClientEntry("Device", "Debug"));
    if (shape.settingsEntry)
        application->addNewLayoutApplicationEntry(ClientEntry("Options", QString(), true));
    return application;
}

// Called anew for each client, so that attributes created in one round of a loop do not meet those
// of the round before.
QString ClientPrefix()
{
    return Testing::UniqueName(QStringLiteral("layoutclient_tests"));
}

QVariant ReadAttribute(const QString &path)
{
    return Testing::ReadAttribute(Testing::AppConfig(), path);
}

bool WriteAttribute(const QString &path, const QVariant &value)
{
    return Testing::WriteAttribute(Testing::AppConfig(), path, value);
}

// A client of its own below a prefix of its own.
class LayoutClientTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(FrameworkTests::FrameworkCoreLoaded()); }

    // Also called directly by tests that build several clients in a loop. Resetting an empty
    // pointer does nothing, so the call before the first client is harmless.
    void TearDown() override
    {
        client.reset();
        // Objects given to deleteLater go away only when their deferred delete event is delivered.
        // No event loop runs between tests, so the events are sent by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Replaces prefix, context and client together. The factory has to be published before the
    // client is constructed, and the prefix has to be set before both. Returns void because
    // ASSERT_TRUE can only be used in such a function.
    void MakeClient(const ApplicationShape &shape = ApplicationShape())
    {
        prefix = ClientPrefix();
        context = std::make_shared<Shared::GuiContexts::PrefixedGuiContexts>(QStringList{prefix});
        // The host's factory, so that the main widget builds pages.
        ASSERT_TRUE(Testing::CreateAttribute(
            Testing::AppConfig(), prefix + ".modules.layouts.factory",
            QVariant::fromValue(std::make_shared<Shared::Layout::LayoutElementsFactory>())));
        client = std::make_shared<LayoutClient>(context, ClientApplication(shape), "Quenby",
                                                QFileInfo());
    }

    // Leads to an attribute of the client under test: "current_entry" becomes the prefix followed
    // by ".modules.layouts.App.current_entry". "App" is the identification given in
    // ClientApplication.
    QString Path(const QString &rest) const { return prefix + ".modules.layouts.App." + rest; }

    // Members are destroyed in reverse order, so the capture, declared first, outlives the client
    // and its context.
    Testing::LogCapture capture;
    QString prefix;
    std::shared_ptr<Shared::GuiContexts::PrefixedGuiContexts> context;
    std::shared_ptr<LayoutClient> client;
};

// The controller remembers the last tagged selection for each identifier and puts it in place of a
// later selection without a tag. In "later tag wins", Debug and then Trace are posted, so the
// plain "Device" that follows is stored as "Device#Trace".
TEST(LayoutClientController, LeadsAnIdentifierToItsLastTaggedSelection)
{
    struct Case
    {
        const char *name;
        QStringList posted;
        // The stored selection after each post, hence one element for each element of posted.
        QStringList current;
    };
    // A text with a hash but just one non-empty part counts as untagged: "Device#" and "#Device"
    // both lead to the remembered "Device#Debug". Where nothing is remembered, as for "Other#" or
    // "#", the text is stored as posted.
    const QList<Case> cases{
        {"plain first", {"Device"}, {"Device"}},
        {"tagged then plain", {"Device#Debug", "Device"}, {"Device#Debug", "Device#Debug"}},
        {"later tag wins",
         {"Device#Debug", "Device#Trace", "Device"},
         {"Device#Debug", "Device#Trace", "Device#Trace"}},
        {"one part with hash",
         {"Device#Debug", "Device#", "#Device"},
         {"Device#Debug", "Device#Debug", "Device#Debug"}},
        {"unknown part with hash", {"Other#"}, {"Other#"}},
        {"hash only", {"#"}, {"#"}},
        {"identifiers kept apart", {"Device#Debug", "Other"}, {"Device#Debug", "Other"}},
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // A fresh controller for each case, since tags remembered from one case would change the
        // result of the next.
        const ApplicationPluginControllerPtr controller(
            new Utilities::Layout::LayoutClientController());
        QStringList current;
        for (const QString &posted : testCase.posted) {
            controller->postApplicationEvent({Controller::EntrySelected, posted});
            // Read straight after the post, without turning the event loop: the last event has to
            // be up to date when postApplicationEvent returns.
            current << controller->getLastEventByType(Controller::EntrySelected).data.toString();
        }
        EXPECT_EQ(current, testCase.current);
    }

    // Only selections are led to a tag. Disabling "Device" keeps its plain text although
    // "Device#Debug" was selected just before.
    const ApplicationPluginControllerPtr controller(
        new Utilities::Layout::LayoutClientController());
    controller->postApplicationEvent({Controller::EntrySelected, "Device#Debug"});
    controller->postApplicationEvent({Controller::EntryDisabled, "Device"});
    EXPECT_EQ(controller->getLastEventByType(Controller::EntryDisabled).data.toString(), "Device");
}

// Selections arrive on the GUI thread and on the repository's worker threads at once: each is led
// to the tagged selection of its own identifier, none is lost.
TEST(LayoutClientController, SelectionsFromSeveralThreadsAtOnceKeepTheirTags)
{
    const ApplicationPluginControllerPtr controller(
        new Utilities::Layout::LayoutClientController());
    // Four threads with two events a round make 160000 events on 80000 different identifiers.
    const int rounds = 20000;
    const auto tagged = [](const QString &identifier) { return identifier + "#tag"; };
    // Each thread works with its own letter, so no two threads touch the same identifier and the
    // expected tag does not depend on how they interleave. The lambda captures by reference, so
    // the controller and the other locals must outlive the threads.
    const auto select = [&](const QString &prefix) {
        for (int round = 0; round < rounds; ++round) {
            const QString identifier = prefix + QString::number(round);
            // The tagged selection comes first, so that the plain one after it has a tag to be led
            // to.
            controller->acceptApplicationEvent({Controller::EntrySelected, tagged(identifier)});
            controller->acceptApplicationEvent({Controller::EntrySelected, identifier});
        }
    };
    std::vector<std::unique_ptr<QThread>> threads;
    for (const char *prefix : {"A", "B", "C"})
        threads.emplace_back(QThread::create(select, QString::fromLatin1(prefix)));
    for (const auto &thread : threads)
        thread->start();
    // The test's own thread takes the fourth share while the three workers are running, which puts
    // the calling thread among the competitors.
    select(QStringLiteral("D"));
    // The checks below need the finished state, and a QThread must not be destroyed while it runs.
    // The wait is limited to 30 seconds for each thread.
    for (const auto &thread : threads)
        ASSERT_TRUE(thread->wait(30000));
    for (const char *prefix : {"A", "B", "C", "D"}) {
        // Samples the first, middle and last round, 0, 10000 and 19999. A plain selection comes
        // back with its tag only if the entry made by the thread survived the others.
        for (const int round : {0, rounds / 2, rounds - 1}) {
            const QString identifier = QString::fromLatin1(prefix) + QString::number(round);
            controller->postApplicationEvent({Controller::EntrySelected, identifier});
            EXPECT_EQ(controller->getLastEventByType(Controller::EntrySelected).data.toString(),
                      tagged(identifier));
        }
    }
}

TEST_F(LayoutClientTest, PublishesTheApplicationAndBuildsItsWidgets)
{
    for (const bool settingsEntry : {false, true}) {
        SCOPED_TRACE(settingsEntry ? "with settings entry" : "without settings entry");
        // Removes the client of the round before; the one of the last round is left to the
        // fixture.
        TearDown();
        ApplicationShape shape;
        shape.settingsEntry = settingsEntry;
        MakeClient(shape);

        EXPECT_EQ(client->getApplicationType(), Utilities::LayoutApplication);
        EXPECT_EQ(client->getApplicationIdentification(), "App");
        EXPECT_EQ(client->getApplicationName(), "Devices");
        EXPECT_EQ(ReadAttribute(Path("current_entry")).toString(), "Device");
        EXPECT_EQ(ReadAttribute(Path("default_entry")).toString(), "Device");
        EXPECT_FALSE(ReadAttribute(Path("layout.logo_instance")).value<QPixmap>().isNull());
        EXPECT_FALSE(ReadAttribute(Path("layout.icon_instance")).value<QIcon>().isNull());
        const auto list = ReadAttribute(Path("layout.entries.instances"))
                              .value<Utilities::Layout::LayoutInstanceListPtr>();
        // An assertion rather than an expectation, because the list is dereferenced below.
        ASSERT_NE(list, nullptr);
        // qobject_cast gives null for a null widget as well as for one of another class, so one
        // check covers existence and type.
        EXPECT_NE(qobject_cast<Utilities::Layout::LayoutClientMain *>(
                      client->getWidgetByType(Utilities::Main).data()),
                  nullptr);
        EXPECT_NE(qobject_cast<Utilities::Layout::LayoutClientControl *>(
                      client->getWidgetByType(Utilities::Control).data()),
                  nullptr);
        // Holds in both rounds: the settings widget comes with the settings entry, which has not
        // reached the list yet.
        EXPECT_EQ(client->getWidgetByType(Utilities::Settings), nullptr);

        // The entries reach the list from the event loop, after the widgets exist.
        EXPECT_TRUE(list->entries().isEmpty());
        // Waits for two or more and leaves the exact number to the next line, so a surplus entry
        // shows up as a wrong count and not as a timeout. In the round with settings, the third
        // entry must be there by then too.
        ASSERT_TRUE(Testing::WaitUntil([&] { return list->entries().size() >= 2; }));
        EXPECT_EQ(list->entries().size(), settingsEntry ? 3 : 2);
        EXPECT_EQ(client->getWidgetByType(Utilities::Settings).isNull(), !settingsEntry);
        if (settingsEntry) {
            EXPECT_NE(qobject_cast<Utilities::Layout::LayoutClientSettings *>(
                          client->getWidgetByType(Utilities::Settings).data()),
                      nullptr);
        }
    }
}

// Builds the client without MakeClient, because the hidden parent has to be published below the
// prefix before the client makes its widgets.
TEST_F(LayoutClientTest, WidgetsTakeTheHiddenParent)
{
    QWidget hiddenParent;
    prefix = ClientPrefix();
    ASSERT_TRUE(Testing::CreateAttribute(Testing::AppConfig(),
                                         prefix + ".widgets.main.hidden_parent",
                                         QVariant::fromValue(QPointer<QWidget>(&hiddenParent))));
    context = std::make_shared<Shared::GuiContexts::PrefixedGuiContexts>(QStringList{prefix});
    ApplicationShape shape;
    shape.settingsEntry = true;
    client =
        std::make_shared<LayoutClient>(context, ClientApplication(shape), "Quenby", QFileInfo());
    EXPECT_EQ(client->getWidgetByType(Utilities::Main)->parentWidget(), &hiddenParent);
    EXPECT_EQ(client->getWidgetByType(Utilities::Control)->parentWidget(), &hiddenParent);
    // The main and control widgets exist from construction, whereas the settings widget has to be
    // waited for.
    ASSERT_TRUE(
        Testing::WaitUntil([&] { return !client->getWidgetByType(Utilities::Settings).isNull(); }));
    EXPECT_EQ(client->getWidgetByType(Utilities::Settings)->parentWidget(), &hiddenParent);
    // hiddenParent is a local and dies before TearDown runs. The client has to let go of its
    // widgets first, or the parent would delete them as its children while the client still
    // exists.
    client.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A write to current_entry passes through the installed controller, and the attribute then shows
// what the controller made of it. The same write of "Device" therefore reads back as
// "Device#Debug" at first and as "Device" once a controller without tag memory is installed.
TEST_F(LayoutClientTest, CurrentEntryAttributeSelectsThroughTheController)
{
    MakeClient();
    // The main widget shows the default entry once the list has its entries.
    auto *pages =
        client->getWidgetByType(Utilities::Main)->findChild<QStackedWidget *>("stackedWidget");
    // The stack has no current widget until the first page is added, hence the null check. A page
    // bears the identification of its entry as object name.
    ASSERT_TRUE(Testing::WaitUntil([&] {
        return pages->currentWidget() && pages->currentWidget()->objectName() == "Device";
    }));

    ASSERT_TRUE(WriteAttribute(Path("current_entry"), "Device#Debug"));
    EXPECT_EQ(ReadAttribute(Path("current_entry")).toString(), "Device#Debug");
    // The attribute can be read back at once, but the page is given time to follow through the
    // event loop.
    const auto shows = [pages](const QString &page) {
        return Testing::WaitUntil([&] { return pages->currentWidget()->objectName() == page; });
    };
    EXPECT_TRUE(shows("Device#Debug"));
    ASSERT_TRUE(WriteAttribute(Path("current_entry"), "Device"));
    EXPECT_EQ(ReadAttribute(Path("current_entry")).toString(), "Device#Debug");

    // A null controller is refused with false.
    EXPECT_FALSE(client->installApplicationController(ApplicationPluginControllerPtr()));
    // The base class controller does not lead a plain identifier to a remembered tag.
    const ApplicationPluginControllerPtr replacement(new Controller());
    ASSERT_TRUE(client->installApplicationController(replacement));
    ASSERT_TRUE(WriteAttribute(Path("current_entry"), "Device"));
    EXPECT_EQ(replacement->getLastEventByType(Controller::EntrySelected).data.toString(), "Device");
    EXPECT_EQ(ReadAttribute(Path("current_entry")).toString(), "Device");
    EXPECT_TRUE(shows("Device"));
}

// A handler may itself need the attribute from another thread, so the event must not be sent while
// the write still holds it. The handler here proves this by starting a reader thread and waiting
// for its result.
TEST_F(LayoutClientTest, SelectionHandlersRunOnceTheWriteHasReleasedTheAttribute)
{
    MakeClient();
    const ApplicationPluginControllerPtr controller(new Controller());
    ASSERT_TRUE(client->installApplicationController(controller));
    QStringList handled;
    bool heldWhileHandled = false;
    // Keeps the reader threads until the end of the test, so that none is destroyed within the
    // handler that started it.
    std::vector<std::unique_ptr<Testing::AttributeReaderThread>> readers;
    QObject::connect(controller.get(), &Controller::applicationEvent, controller.get(),
                     [&](const Controller::ApplicationEvent &event) {
                         readers.push_back(std::make_unique<Testing::AttributeReaderThread>(
                             Testing::AppConfig(), Path("current_entry")));
                         // The |= keeps a failure of the first event even if the second one
                         // succeeds, and the read is carried out each time.
                         heldWhileHandled |= !readers.back()->readWithin(5000);
                         handled << event.data.toString();
                     });

    ASSERT_TRUE(WriteAttribute(Path("current_entry"), "Device#Debug"));
    // The new value is visible directly after the write, whether or not the handler has run yet.
    EXPECT_EQ(ReadAttribute(Path("current_entry")).toString(), "Device#Debug");
    // A selection posted directly afterwards is broadcast after the written one.
    controller->postApplicationEvent({Controller::EntrySelected, "Device#Trace"});
    // Both events must have arrived before the order is compared; an earlier look could find a
    // list of one.
    ASSERT_TRUE(Testing::WaitUntil([&] { return handled.size() == 2; }));
    EXPECT_EQ(handled, QStringList({"Device#Debug", "Device#Trace"}));
    EXPECT_FALSE(heldWhileHandled);
}

// "Missing" matches no entry, and the client does not fall back to the first one. An attribute
// that does not exist would read as an empty text too, so the test does not tell the two apart.
TEST_F(LayoutClientTest, WithoutValidDefaultEntryNothingIsCurrent)
{
    ApplicationShape shape;
    shape.defaultEntry = "Missing";
    MakeClient(shape);
    EXPECT_EQ(ReadAttribute(Path("default_entry")).toString(), "");
    EXPECT_EQ(ReadAttribute(Path("current_entry")).toString(), "");
}

// The order is kept as a signed eight-bit number and wraps by 256: 200 becomes 200 - 256 = -56,
// 300 becomes 300 - 256 = 44, and 5 fits unchanged.
TEST_F(LayoutClientTest, OrderIsCutToEightBits)
{
    for (const auto &[order, expected] : QList<QPair<int, int>>{{5, 5}, {200, -56}, {300, 44}}) {
        SCOPED_TRACE(order);
        TearDown();
        ApplicationShape shape;
        shape.order = order;
        MakeClient(shape);
        EXPECT_EQ(client->getApplicationOrder(), expected);
    }
}

// The name is looked up under the current language, then under "default", and at last the
// identification "App" stands in.
TEST_F(LayoutClientTest, NameFollowsTheCurrentLanguage)
{
    struct Case
    {
        const char *name;
        QMap<QString, QString> names;
        QString language;
        QString expected;
    };
    const QList<Case> cases{
        {"matching locale", {{"default", "Devices"}, {"de_DE", "Geräte"}}, "de_DE", "Geräte"},
        {"default", {{"default", "Devices"}, {"de_DE", "Geräte"}}, "fr_FR", "Devices"},
        {"no language", {{"default", "Devices"}, {"de_DE", "Geräte"}}, "", "Devices"},
        {"nothing matches", {{"en_US", "Devices"}}, "fr_FR", "App"},
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The client answers translations for the context "App", so the one of the round before
        // has to be gone before the next is asked.
        TearDown();
        ApplicationShape shape;
        shape.names = testCase.names;
        MakeClient(shape);
        // An empty language leaves the attribute out altogether. It is created after the client,
        // so the name has to be looked up at the time of the call.
        if (!testCase.language.isEmpty()) {
            ASSERT_TRUE(Testing::CreateAttribute(Testing::AppConfig(), prefix + ".current_language",
                                                 testCase.language));
        }
        EXPECT_EQ(client->getApplicationName(), testCase.expected);
        // Installed: the application's translation chain asks it first.
        EXPECT_EQ(QCoreApplication::translate("App", "name"), testCase.expected);
        // The client knows the key "name" here; for another key, Qt returns the source text.
        EXPECT_EQ(QCoreApplication::translate("App", "other"), "other");
    }
}

// The mapper hands out the same client for the same key, made of the joined context elements and
// the identification. The lists {prefix, "a"} and {prefix + "a"} join to one text and therefore
// share a client.
TEST(LayoutClientMapper, KeepsOneClientPerContextAndIdentification)
{
    const QString prefix = ClientPrefix();
    const auto context =
        std::make_shared<Shared::GuiContexts::PrefixedGuiContexts>(QStringList{prefix, "a"});
    // Its type-0 elements join to the same text.
    const auto sameJoin =
        std::make_shared<Shared::GuiContexts::PrefixedGuiContexts>(QStringList{prefix + "a"});
    // Counts the runs of the creator, which tells a new client from one that was already kept.
    int created = 0;
    // Makes a distinct client each time by calling createContext again from within the outer call.
    // These inner clients are registered too, as "fallback-1", "fallback-2" and so on, and need
    // their own release at the end.
    const Mapper::Creator creator =
        [&created](const Shared::GuiContexts::ReaderInterface::ConstPtr &c) {
            ++created;
            return std::shared_ptr<Utilities::ApplicationPlugins::ApplicationPluginInterface>(
                Mapper::createContext(c, "fallback-" + QString::number(created), {}));
        };

    const auto first = Mapper::createContext(context, "App", creator);
    EXPECT_EQ(Mapper::createContext(context, "App", creator), first);
    EXPECT_EQ(Mapper::createContext(sameJoin, "App", creator), first);
    EXPECT_EQ(created, 1);
    EXPECT_NE(Mapper::createContext(context, "Other", creator), first);
    EXPECT_EQ(created, 2);

    // The first release removes the shared entry, so the second one, which leads to the same key,
    // finds nothing and returns false.
    EXPECT_TRUE(Mapper::releaseContext(context, "App"));
    EXPECT_FALSE(Mapper::releaseContext(sameJoin, "App"));
    // The variable first still holds the released client, so its address cannot be reused and a
    // different pointer really means a new client.
    EXPECT_NE(Mapper::createContext(context, "App", creator), first);
    EXPECT_EQ(created, 3);

    // Without creator: a client without application, widgets or order.
    const auto fallback = Mapper::createContext(context, "Empty", {});
    ASSERT_NE(fallback, nullptr);
    // The identification given to createContext is only the key; the client made without a creator
    // does not take it over as its own.
    EXPECT_EQ(fallback->getApplicationIdentification(), "");
    EXPECT_EQ(fallback->getApplicationOrder(), 0);
    EXPECT_EQ(fallback->getApplicationType(), Utilities::LayoutApplication);
    for (const auto type : {Utilities::Control, Utilities::Main, Utilities::Settings})
        EXPECT_EQ(fallback->getWidgetByType(type), nullptr);

    // The mapper is used through static calls, so its clients would outlast this test. Three were
    // requested by name and three more came from the creator.
    for (const char *identification : {"App", "Other", "Empty"})
        Mapper::releaseContext(context, identification);
    for (int index = 1; index <= created; ++index)
        Mapper::releaseContext(context, "fallback-" + QString::number(index));
}

} // namespace
} // namespace LayoutPagesTests
