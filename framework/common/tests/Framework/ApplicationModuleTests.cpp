/*
 * Exercises application widgets and the plugin module that ties them together, inside a loaded
 * framework core. Recording widgets append what reaches them to a journal owned by the test, so
 * one list comparison checks both the receivers and their order. Events go from a controller to
 * the widgets it is installed on, while delete events come from a provider when it is destroyed.
 * Widgets handed to a module are deleted late, so those cases pump deferred deletes before the
 * journal goes out of scope.
 */
#include "Framework/FrameworkCore.h"

#include <Shared/GuiContexts/GuiContexts.h>

#include <Utilities/ApplicationPlugins/ApplicationPlugin.h>
#include <Utilities/ApplicationWidgets/ApplicationWidget.h>
#include <Utilities/ApplicationWidgets/DeleteEventProvider.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include "Testing/Helpers.h"

#include <QCoreApplication>
#include <QEvent>

namespace FrameworkTests {
namespace {

using namespace Utilities::ApplicationPlugins;
using namespace Utilities::ApplicationWidgets;
using ApplicationEvent = ApplicationPluginController::ApplicationEvent;

// Builds a new context on each call. Its "gui" prefix is the first part of the attribute path that
// the repository check reads.
Shared::GuiContexts::ReaderInterface::ConstPtr Context()
{
    return std::make_shared<Shared::GuiContexts::PrefixedGuiContexts>(QStringList{"gui"});
}

// Writes down what reaches it, in a journal shared by several widgets.
class RecordingWidget : public ApplicationMainWidget
{
public:
    // The journal is borrowed, not owned. It must outlive the widget, since the handlers write
    // through the pointer without a check.
    RecordingWidget(const QString &name, QStringList *journal, QWidget *parent = nullptr)
        : ApplicationMainWidget(Context(), QStringLiteral("FrameworkTestModule"), parent)
        , m_name(name)
        , m_journal(journal)
    {}

    using ApplicationWidget::getApplicationPluginController;

private:
    // An event with text "one" on widget "w" becomes "w:event:one". The event type is not written,
    // so the journal cannot tell types apart.
    void handleApplicationEvent(const ApplicationEvent &event) override
    {
        *m_journal << m_name + ":event:" + event.data.toString();
    }
    void handleDeleteEvent() override { *m_journal << m_name + ":delete"; }
    void retranslateUi() override { *m_journal << m_name + ":retranslate"; }

    QString m_name;
    QStringList *m_journal;
};

// Either widget may be null, as the cases below show. The module path is just a QFileInfo value,
// for which no file has to exist.
class TestModule : public ApplicationPlugin
{
public:
    TestModule(const WidgetPtr &control, const WidgetPtr &main, const QString &versionResource)
        : ApplicationPlugin(Context(), Utilities::ModuleApplication,
                            QStringLiteral("FrameworkTestModule"), QIcon(), control, main,
                            versionResource, QFileInfo("/modules/libFrameworkTestModule.so"))
    {}

    QString getApplicationName() override { return QStringLiteral("Test module"); }
    using ApplicationPlugin::setWidgetByType;
};

// Fixes the type to EntrySelected, so that cases differ in the text alone.
void Post(const ApplicationPluginControllerPtr &controller, const QString &text)
{
    controller->postApplicationEvent({ApplicationPluginController::EntrySelected, text});
}

TEST(ApplicationWidget, KindsNameThemselvesAndShowPropertiesInTheRepository)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    const auto context = Context();
    ApplicationControlWidget control(context, "FrameworkTestWidgets", nullptr);
    ApplicationMainWidget main(context, "FrameworkTestWidgets", nullptr);
    ApplicationSettingsWidget settings(context, "FrameworkTestWidgets", nullptr);
    EXPECT_EQ(control.getWidgetType(), "control");
    EXPECT_EQ(main.getWidgetType(), "main");
    EXPECT_EQ(settings.getWidgetType(), "settings");
    EXPECT_EQ(main.getApplicationIdentification(), "FrameworkTestWidgets");
    // qt_metacast looks the type up by name at run time and returns null for a name the object
    // does not answer to.
    EXPECT_TRUE(main.qt_metacast("Utilities::GuiContextVisitor"));

    // The backend is there as soon as the widget is made.
    main.setWindowTitle("Shown title");
    QVariant title;
    const auto query = Utilities::GetAppConfigRepositoryInterface()->getAttributesQueryInterface();
    // The path joins the context prefix, "widgets", the identification, the widget type and the
    // property name, so the value set on the main widget is not mixed with those of the other two.
    ASSERT_TRUE(query->readAttributeValue("gui.widgets.FrameworkTestWidgets.main.windowTitle",
                                          title, QMetaType::QString));
    EXPECT_EQ(title.toString(), "Shown title");
}

TEST(ApplicationWidget, InstalledControllerReplacesThePreviousOne)
{
    QStringList journal;
    RecordingWidget widget("w", &journal);
    ApplicationPluginControllerPtr first(new ApplicationPluginController);
    ApplicationPluginControllerPtr second(new ApplicationPluginController);

    // An empty controller is refused before and after a real one is installed. The second refusal
    // must leave the first controller connected, which "one" arriving proves.
    EXPECT_FALSE(widget.installApplicationPluginController({}));
    EXPECT_TRUE(widget.installApplicationPluginController(first));
    EXPECT_FALSE(widget.installApplicationPluginController({}));
    Post(first, "one");
    EXPECT_TRUE(widget.installApplicationPluginController(second));
    // The first controller is still alive here, so "lost" is missing from the journal because the
    // widget was disconnected, not because the sender had gone.
    Post(first, "lost");
    Post(second, "two");
    EXPECT_EQ(journal, QStringList({"w:event:one", "w:event:two"}));
    EXPECT_EQ(widget.getApplicationPluginController(), second);
}

TEST(ApplicationWidget, DeleteEventReachesLiveWidgetsInRegistrationOrder)
{
    QStringList journal;
    auto provider = std::make_shared<DeleteEventProvider>();
    // Built in the opposite order to their registration, so the expected "first", "second" can
    // come from the registration order but not from construction.
    RecordingWidget second("second", &journal);
    RecordingWidget first("first", &journal);
    // On the heap, so that it can be destroyed while still registered.
    auto *gone = new RecordingWidget("gone", &journal);
    auto other = std::make_shared<DeleteEventProvider>();

    EXPECT_TRUE(first.registerDeleteEventProvider(provider));
    EXPECT_TRUE(gone->registerDeleteEventProvider(provider));
    EXPECT_TRUE(second.registerDeleteEventProvider(provider));
    EXPECT_FALSE(first.registerDeleteEventProvider(nullptr));
    EXPECT_FALSE(first.unregisterDeleteEventProvider(other));
    EXPECT_EQ(provider->getDeleteEventConsumer().size(), 3);
    // Destroying a widget takes its consumer out of the provider, 3 down to 2. A consumer left
    // behind would be called on a dead widget by the reset below.
    delete gone;
    EXPECT_EQ(provider->getDeleteEventConsumer().size(), 2);

    // Dropping this handle must destroy the provider, which sends the delete events. If a widget
    // kept an owning pointer to it, the journal would stay empty.
    provider.reset();
    EXPECT_EQ(journal, QStringList({"first:delete", "second:delete"}));
}

TEST(ApplicationWidget, UnregisteredProviderNoLongerCallsTheWidget)
{
    QStringList journal;
    auto provider = std::make_shared<DeleteEventProvider>();
    RecordingWidget widget("w", &journal);
    widget.registerDeleteEventProvider(provider);
    EXPECT_TRUE(widget.unregisterDeleteEventProvider(provider));
    // The first call already removed the registration, so repeating it reports false.
    EXPECT_FALSE(widget.unregisterDeleteEventProvider(provider));
    const QString a = provider->registerDeleteEventConsumer([] {});
    const QString b = provider->registerDeleteEventConsumer([] {});
    EXPECT_NE(a, b);
    EXPECT_TRUE(provider->unregisterDeleteEventConsumer(a));
    // Of the two consumers added here one remains; the count of 1 also shows that the widget's own
    // consumer is gone.
    EXPECT_EQ(provider->getDeleteEventConsumer().size(), 1);
    provider.reset();
    EXPECT_TRUE(journal.isEmpty());
}

TEST(ApplicationWidget, LanguageChangeRetranslatesOnlyWidgetsWithParent)
{
    QStringList journal;
    QWidget parent;
    // The parent is declared first so that the child is destroyed before it and detaches itself.
    // In the other order the parent would try to delete an object on the stack.
    RecordingWidget child("child", &journal, &parent);
    RecordingWidget alone("alone", &journal);
    QEvent languageChange(QEvent::LanguageChange);
    // sendEvent delivers at once, so no event loop is needed. The widget without a parent gets the
    // event too, but must not write an entry.
    QCoreApplication::sendEvent(&alone, &languageChange);
    QCoreApplication::sendEvent(&child, &languageChange);
    EXPECT_EQ(journal, QStringList({"child:retranslate"}));
}

TEST(ApplicationPlugin, TiesItsWidgetsToOneController)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    QStringList journal;
    // QPointer turns null when the widget is deleted, which is what the wait at the end looks for.
    QPointer<RecordingWidget> control = new RecordingWidget("control", &journal);
    QPointer<RecordingWidget> main = new RecordingWidget("main", &journal);
    auto owner = std::make_unique<TestModule>(control.data(), main.data(), QString());
    TestModule &module = *owner;

    EXPECT_EQ(module.getApplicationType(), Utilities::ModuleApplication);
    EXPECT_EQ(module.getApplicationIdentification(), "FrameworkTestModule");
    // The order a module reports when, like TestModule, it sets none itself.
    EXPECT_EQ(module.getApplicationOrder(), 127);
    EXPECT_EQ(module.getWidgetByType(Utilities::Control), control.data());
    EXPECT_EQ(module.getWidgetByType(Utilities::Main), main.data());
    // None of these values has a widget in this module, and asking for one gives a null pointer.
    for (int type : {0, 3, 4})
        EXPECT_TRUE(module.getWidgetByType(Utilities::ApplicationWidgetType(type)).isNull())
            << type;

    // A single post reaches both widgets through the controller they share, control before main.
    Post(module.getApplicationPluginController(), "hello");
    EXPECT_EQ(journal, QStringList({"control:event:hello", "main:event:hello"}));

    ApplicationPluginControllerPtr replacement(new ApplicationPluginController);
    // An empty controller is refused; a valid one is passed on to both widgets, not just kept by
    // the module.
    EXPECT_FALSE(module.installApplicationController({}));
    EXPECT_TRUE(module.installApplicationController(replacement));
    EXPECT_EQ(main->getApplicationPluginController(), replacement);
    EXPECT_EQ(control->getApplicationPluginController(), replacement);

    // The module's end deletes its widgets later: they go before the journal they write to, or a
    // later case's language change reaches them.
    owner.reset();
    // A plain processEvents call does not deliver deferred deletes posted at the same loop level,
    // so the condition sends them itself on each try.
    EXPECT_TRUE(Testing::WaitUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return control.isNull() && main.isNull();
    }));
}

TEST(ApplicationPlugin, ReplacedWidgetIsCutOffFromTheModule)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    QStringList journal;
    QPointer<RecordingWidget> oldMain = new RecordingWidget("old", &journal);
    QPointer<RecordingWidget> newMain = new RecordingWidget("new", &journal);
    auto module = std::make_unique<TestModule>(nullptr, oldMain.data(), QString());

    // Both values are refused, and the refusal leaves the main widget as it was.
    for (int type : {0, 4})
        EXPECT_FALSE(
            module->setWidgetByType(Utilities::ApplicationWidgetType(type), newMain.data()));
    EXPECT_EQ(module->getWidgetByType(Utilities::Main), oldMain.data());

    EXPECT_TRUE(module->setWidgetByType(Utilities::Main, newMain.data()));
    EXPECT_EQ(module->getWidgetByType(Utilities::Main), newMain.data());
    // The replaced widget ends up with a controller of its own rather than none: the next line
    // posts through it, and "private" reaches the old widget alone.
    EXPECT_NE(oldMain->getApplicationPluginController(), module->getApplicationPluginController());
    Post(oldMain->getApplicationPluginController(), "private");
    Post(module->getApplicationPluginController(), "shared");
    EXPECT_EQ(journal, QStringList({"old:event:private", "new:event:shared"}));

    // The module's end reaches the current widget only, which is then deleted.
    journal.clear();
    module.reset();
    // Checked before any deferred delete is pumped: the delete event arrives during the reset
    // itself, while the widget object goes later.
    EXPECT_EQ(journal, QStringList({"new:delete"}));
    EXPECT_TRUE(Testing::WaitUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return newMain.isNull();
    }));
    // After the replacement the module no longer deletes the old widget, so the test has to, while
    // the journal still exists.
    EXPECT_FALSE(oldMain.isNull());
    delete oldMain.data();
}

TEST(ApplicationPlugin, ReadsVersionTextNamedAfterResourceOrIdentification)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    using Shared::VersionInformation::CompanyName;
    // With an empty resource name the text is looked up by the identification,
    // "FrameworkTestModule".
    TestModule byIdentification(nullptr, nullptr, QString());
    const auto version = byIdentification.getVersionInformation();
    EXPECT_EQ(version.getVersionInformationByIdentifier(CompanyName), "Framework Test Works");
    EXPECT_EQ(version.getModuleFilePath(), "/modules/libFrameworkTestModule.so");

    // Same identification as above, but a name that matches no text. The empty result shows that a
    // given name does not fall back to the identification.
    TestModule byName(nullptr, nullptr, QStringLiteral("NoSuchVersionText"));
    EXPECT_TRUE(
        byName.getVersionInformation().getVersionInformationByIdentifier(CompanyName).isEmpty());
}

} // namespace
} // namespace FrameworkTests
