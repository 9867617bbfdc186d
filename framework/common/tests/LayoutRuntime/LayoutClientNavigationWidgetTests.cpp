/*
 * Checks the navigation row from outside: entries built from JSON go in through addLayoutEntry,
 * and the resulting buttons are read back through the widget tree. Buttons are looked up by a hash
 * of their identification and listed by their "entry_id" property. The row and the tests share a
 * controller, so an event posted there reaches the row, and a click on a button comes back as a
 * posted event. Table tests build a fresh row per case on the same controller and leave the
 * fixture's row empty. The retranslation test also needs the framework core and published entry
 * attributes.
 */
#include <Utilities/Layout/LayoutClientNavigationWidget.h>

#include "Framework/FrameworkCore.h"

#include <Shared/GuiContexts/GuiContexts.h>
#include <Shared/Layout/LayoutApplicationEntryConverter.h>

#include "Testing/Attributes.h"
#include "Testing/FormTree.h"
#include "Testing/Helpers.h"
#include "Testing/LogCapture.h"
#include "Testing/Screenshot.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QPointer>
#include <QPushButton>

namespace LayoutRuntimeTests {
namespace {

using Controller = Utilities::ApplicationPlugins::ApplicationPluginController;
using Utilities::ApplicationPlugins::ApplicationPluginControllerPtr;
using Utilities::Layout::LayoutClientNavigationWidget;

// Builds an entry from the short form used in the tests: "Device#Debug" becomes the identifier
// "Device" with the tag "Debug", and "Device" gets no tag member at all. Order and tag are
// inserted after the extra members are copied, so they replace members of the same name there.
// Parts after a second "#" are dropped.
Shared::Layout::LayoutApplicationEntryConstPtr
NavigationEntry(const QString &identification, int order, const QJsonObject &extra = {})
{
    const QStringList parts = identification.split('#');
    QJsonObject object = extra;
    object.insert("order", order);
    if (parts.size() > 1)
        object.insert("tag", parts.at(1));
    return Shared::Layout::LayoutApplicationEntryConverter::
        ConvertJsonToLayoutApplicationEntryInstance(parts.at(0),
                                                    QVariant::fromValue(QJsonDocument(object)));
}

// Gives the object name under which the row registers a button: the SHA-512 of the UTF-8
// identification as lower-case hex. The 64 bytes of the hash give 128 characters. The tests
// compute it on their own, so a change of the naming scheme in the widget makes each lookup by
// Button() return null.
QString NavigationDigest(const QString &identification)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(identification.toUtf8(), QCryptographicHash::Sha512).toHex());
}

// A row on its own controller, with the order of its buttons as the layout holds them.
class LayoutClientNavigationWidgetTest : public ::testing::Test
{
protected:
    // The initializers rely on the declaration order of the members: prefix has its value before
    // context takes it, and both controller and context exist before row is built from them.
    LayoutClientNavigationWidgetTest()
        : controller(new Controller())
        , context(std::make_shared<Shared::GuiContexts::PrefixedGuiContexts>(QStringList{prefix}))
        , row(context, controller, "App", nullptr)
    {}

    // ASSERT_TRUE returns only from this helper, not from the calling test, so a refused entry is
    // reported as a failure but the test body goes on.
    void Add(const QString &identification, int order, const QJsonObject &extra = {})
    {
        ASSERT_TRUE(row.addLayoutEntry(NavigationEntry(identification, order, extra)));
    }

    // Reads the identifications in layout order, which findChildren could not give, as it follows
    // the order of the child objects. A missing buttons layout gives an empty list instead of a
    // crash. Each item must hold a widget, since widget() is used without a check.
    QStringList LayoutOrder() const
    {
        const auto *buttons = row.findChild<QHBoxLayout *>("horizontalLayoutButtons");
        QStringList identifications;
        for (int index = 0; buttons && index < buttons->count(); ++index)
            identifications << buttons->itemAt(index)->widget()->property("entry_id").toString();
        return identifications;
    }

    // Returns null if the row has no button for exactly this identification, so tests that go on
    // to use the result assert it first or have just added the entry.
    QPushButton *Button(const QString &identification) const
    {
        return row.findChild<QPushButton *>(NavigationDigest(identification));
    }

    // Collects all checked buttons, not just the first, so that two checked at once show up as a
    // list of two. Sorting makes the result independent of the order in which the buttons were
    // created.
    QStringList Checked() const
    {
        QStringList checked;
        for (const auto *button : row.findChildren<QPushButton *>())
            if (button->isChecked())
                checked << button->property("entry_id").toString();
        checked.sort();
        return checked;
    }

    static QString NextPrefix() { return Testing::UniqueName(QStringLiteral("navigation_tests")); }

    // Declared first, so it is constructed before the row and destroyed after it, and messages
    // logged during either step fall within its lifetime.
    Testing::LogCapture capture;
    const QString prefix = NextPrefix();
    ApplicationPluginControllerPtr controller;
    std::shared_ptr<Shared::GuiContexts::PrefixedGuiContexts> context;
    // Declared last, so it is destroyed first, while the context and the controller handed to it
    // are still held by the fixture.
    LayoutClientNavigationWidget row;
};

TEST_F(LayoutClientNavigationWidgetTest, FormAndButtonsCarryTheirNamesAndProperties)
{
    EXPECT_EQ(row.objectName(), "Utilities__Layout__LayoutClientNavigationWidget");
    EXPECT_TRUE(row.property("ldTopBorder").toBool());
    // qt_metacast returns a void pointer, so it must already point at the interface part of the
    // object. With several base classes that address can differ from &row, hence the cast to the
    // interface before the cast to void.
    EXPECT_EQ(row.qt_metacast("Utilities::GuiContextVisitor"),
              static_cast<void *>(static_cast<Utilities::GuiContextVisitor *>(&row)));

    // The untagged entry takes its text from "name", the tagged one from "tag_name". Each entry
    // carries just the member it needs, so a mix-up of the two would show in the texts checked
    // below.
    Add("Device", 1, {{"name", QJsonObject{{"default", "Device"}}}});
    Add("Device#Debug", 2, {{"tag_name", QJsonObject{{"default", "Debugging"}}}});

    const QPushButton *plain = Button("Device");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->objectName().size(), 128);
    EXPECT_EQ(plain->property("order").toInt(), 1);
    EXPECT_EQ(plain->property("tag_id").toString(), "");
    EXPECT_EQ(plain->property("subStyle").toString(), "flatStyle");
    EXPECT_TRUE(plain->isFlat());
    EXPECT_TRUE(plain->isCheckable());
    EXPECT_FALSE(plain->isChecked());
    EXPECT_EQ(plain->minimumWidth(), 110);
    EXPECT_EQ(plain->iconSize(), QSize(24, 24));
    EXPECT_EQ(plain->text(), "Device");
    const QPushButton *tagged = Button("Device#Debug");
    ASSERT_NE(tagged, nullptr);
    EXPECT_EQ(tagged->property("tag_id").toString(), "Debug");
    EXPECT_EQ(tagged->text(), "Debugging");
    EXPECT_EQ(row.getEntryIdentifications(), QStringList({"Device", "Device#Debug"}));
    // A null entry is refused with false, not dereferenced.
    EXPECT_FALSE(row.addLayoutEntry(nullptr));
}

// The row's form: the buttons layout, then the spacer that keeps the buttons left, below a top
// margin for the border the style sheet draws.
TEST_F(LayoutClientNavigationWidgetTest, FormHoldsItsLayoutsAndSpacer)
{
    // The size is read before any button is added or the row is shown, so it is the one the form
    // itself sets.
    EXPECT_EQ(row.size(), QSize(148, 16));
    EXPECT_EQ(row.windowTitle(), "Form");
    EXPECT_EQ(Testing::FormObjectsNotHeld(
                  row, {{"horizontalLayoutNavigation", "QHBoxLayout",
                         "Utilities__Layout__LayoutClientNavigationWidget"},
                        {"horizontalLayoutButtons", "QHBoxLayout", "horizontalLayoutNavigation"}}),
              QStringList());
    const auto *navigation = qobject_cast<QHBoxLayout *>(row.layout());
    ASSERT_NE(navigation, nullptr);
    EXPECT_EQ(navigation->spacing(), 6);
    EXPECT_EQ(navigation->contentsMargins(), QMargins(0, 10, 0, 0));
    // Two items are expected, the nested buttons layout at index 0 and the spacer at index 1. The
    // checks below address them by these positions.
    ASSERT_EQ(navigation->count(), 2);
    EXPECT_EQ(navigation->itemAt(0)->layout(),
              row.findChild<QHBoxLayout *>("horizontalLayoutButtons"));
    // The buttons layout has no stretch and the spacer expands horizontally, so spare width goes
    // to the spacer and the buttons stay together at the left.
    EXPECT_EQ(navigation->stretch(0), 0);
    const QSpacerItem *spacer = navigation->itemAt(1)->spacerItem();
    ASSERT_NE(spacer, nullptr);
    EXPECT_EQ(spacer->sizeHint(), QSize(11, 0));
    EXPECT_EQ(spacer->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    EXPECT_EQ(spacer->sizePolicy().verticalPolicy(), QSizePolicy::Minimum);

    Add("Device", 1, {{"name", QJsonObject{{"default", "Device"}}}});
    Add("Device#Debug", 2, {{"tag_name", QJsonObject{{"default", "Debugging"}}}});
    // New buttons go into the nested layout, so the outer one still has its two items. A button
    // added to the outer layout would land beside or behind the spacer.
    EXPECT_EQ(navigation->count(), 2);
    Testing::SaveScreenshot(row, QStringLiteral("QuenbyTests"),
                            QStringLiteral("LayoutClientNavigationWidget"));
}

TEST_F(LayoutClientNavigationWidgetTest, ButtonsStandInOrderThenIdentification)
{
    // One insertion: the entries already in the row, in the order they are added, the entry to
    // add, and the identifications expected afterwards from left to right.
    struct Case
    {
        const char *name;
        QList<QPair<QString, int>> existing;
        QPair<QString, int> added;
        QStringList expected;
    };
    // Order decides first and the identification only breaks ties. "Device#z" with order 0 goes
    // before "Device#b" with order 1, though z sorts after b. "D#a" with order 5 goes between 3
    // and 7, at index 1. The last case adds 7 before 3, so its existing buttons must already have
    // been sorted on insertion.
    const QList<Case> cases{
        {"smaller identification first",
         {{"Device#b", 1}, {"Device#c", 1}},
         {"Device#a", 1},
         {"Device#a", "Device#b", "Device#c"}},
        {"greater identification last",
         {{"Device#b", 1}, {"Device#c", 1}},
         {"Device#d", 1},
         {"Device#b", "Device#c", "Device#d"}},
        {"smaller order first",
         {{"Device#b", 1}, {"Device#c", 1}},
         {"Device#z", 0},
         {"Device#z", "Device#b", "Device#c"}},
        {"between orders", {{"D#x", 3}, {"D#y", 7}}, {"D#a", 5}, {"D#x", "D#a", "D#y"}},
        {"greatest order last", {{"D#x", 3}, {"D#y", 7}}, {"D#a", 9}, {"D#x", "D#y", "D#a"}},
        {"added out of order", {{"D#y", 7}, {"D#x", 3}}, {"D#a", 5}, {"D#x", "D#a", "D#y"}}};
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        LayoutClientNavigationWidget fresh(context, controller, "App", nullptr);
        for (const auto &[identification, order] : testCase.existing)
            fresh.addLayoutEntry(NavigationEntry(identification, order));
        // The index is asked for before the entry is added, as it refers to the row without the
        // new button. It must equal the place of the new identification in the expected list, for
        // example 2 for "Device#d" after b and c.
        EXPECT_EQ(fresh.findWidgetIndexToInsert(testCase.added.second, testCase.added.first),
                  testCase.expected.indexOf(testCase.added.first));
        fresh.addLayoutEntry(NavigationEntry(testCase.added.first, testCase.added.second));

        const auto *buttons = fresh.findChild<QHBoxLayout *>("horizontalLayoutButtons");
        QStringList order;
        for (int index = 0; index < buttons->count(); ++index)
            order << buttons->itemAt(index)->widget()->property("entry_id").toString();
        EXPECT_EQ(order, testCase.expected);
        // Tab goes along the row as it is shown.
        QStringList tabbed;
        // The focus chain is a ring, so the walk ends when it is back at the row. It follows
        // creation order unless the widget changes it, so a button inserted in the middle needs
        // its tab order set as well as its layout index.
        for (QWidget *next = fresh.nextInFocusChain(); next && next != &fresh;
             next = next->nextInFocusChain()) {
            // The policy is a set of flags, so the bit is tested instead of comparing for
            // equality. Widgets in the chain that Tab does not stop at are left out.
            if (next->focusPolicy() & Qt::TabFocus)
                tabbed << next->property("entry_id").toString();
        }
        EXPECT_EQ(tabbed, testCase.expected);
    }
}

TEST_F(LayoutClientNavigationWidgetTest, NewButtonIsCheckedOnlyForTheExactCurrentEntry)
{
    // The selection is posted before either button exists, so no event reaches the row after they
    // are added. The checked state has to be settled while a button is being added.
    controller->postApplicationEvent({Controller::EntrySelected, QString("Device")});
    // "Device#a" shares the identifier "Device" with the selected entry but has a tag, so it must
    // stay unchecked. Only the full identification counts.
    Add("Device#a", 1);
    Add("Device", 1);
    EXPECT_EQ(Checked(), QStringList({"Device"}));
}

TEST_F(LayoutClientNavigationWidgetTest, CurrentEntryEventsAndClicksCheckOneButton)
{
    Add("Device#a", 1);
    Add("Device#b", 1);
    QList<Controller::ApplicationEvent> posted;
    // The lambda is connected without a context object, so it runs directly inside the emission
    // and the list is filled by the time click() returns.
    QObject::connect(controller.get(), &Controller::applicationEvent,
                     [&posted](const Controller::ApplicationEvent &event) { posted << event; });

    Button("Device#b")->click();
    // Exactly one event may result from a click. If the row posted again while handling its own
    // selection, the count would be higher.
    ASSERT_EQ(posted.size(), 1);
    EXPECT_EQ(posted.first().type, Controller::EntrySelected);
    EXPECT_EQ(posted.first().data, QVariant(QString("Device#b")));
    EXPECT_EQ(Checked(), QStringList({"Device#b"}));

    controller->postApplicationEvent({Controller::EntrySelected, QString("Device#a")});
    EXPECT_EQ(Checked(), QStringList({"Device#a"}));
    // An empty identification leaves the checked button as it is, unlike the unknown "Other"
    // further down, which unchecks every button of this row.
    controller->postApplicationEvent({Controller::EntrySelected, QString()});
    EXPECT_EQ(Checked(), QStringList({"Device#a"}));
    // Hiding and showing another entry must not move the selection, so "Device#a" stays checked
    // throughout.
    controller->postApplicationEvent({Controller::EntryHidden, QString("Device#b")});
    controller->postApplicationEvent({Controller::EntryShown, QString("Device#b")});
    EXPECT_EQ(Checked(), QStringList({"Device#a"}));
    controller->postApplicationEvent({Controller::EntrySelected, QString("Other")});
    EXPECT_EQ(Checked(), QStringList());
}

TEST_F(LayoutClientNavigationWidgetTest, EnableAndDisableEventsFollowTheirScope)
{
    // One event on a row of four buttons. Both lists name disabled buttons, and the one for
    // afterwards must be sorted, because it is compared with a sorted list.
    struct Case
    {
        const char *name;
        QStringList disabledBefore;
        int type;
        int scope;
        QString identification;
        QStringList disabledAfter;
    };
    const QStringList all{"Device", "Device#a", "Device#b", "Other#a"};
    // For "Device#a", scope 1 reaches that button alone, while scope 3 reaches each button with
    // the identifier "Device", tagged or not, and leaves "Other#a" enabled. Scope 2 is used with
    // an empty identification and reaches all four. Scope 4 matches nothing, so nothing changes.
    const QList<Case> cases{
        {"scope 1 disables the one button",
         {},
         Controller::EntryDisabled,
         1,
         "Device#a",
         {"Device#a"}},
        {"scope 3 disables the identifier",
         {},
         Controller::EntryDisabled,
         3,
         "Device#a",
         {"Device", "Device#a", "Device#b"}},
        {"scope 2 with empty identification enables all", all, Controller::EntryEnabled, 2, "", {}},
        {"scope 1 enables the one button",
         all,
         Controller::EntryEnabled,
         1,
         "Other#a",
         {"Device", "Device#a", "Device#b"}},
        {"other scope changes nothing", {}, Controller::EntryDisabled, 4, "Device", {}}};
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        LayoutClientNavigationWidget fresh(context, controller, "App", nullptr);
        for (const QString &identification : all) {
            fresh.addLayoutEntry(NavigationEntry(identification, 1));
            // The starting state is set on the buttons directly, so that it does not depend on the
            // events being tested.
            fresh.findChild<QPushButton *>(NavigationDigest(identification))
                ->setEnabled(!testCase.disabledBefore.contains(identification));
        }
        // The payload has to be wrapped as an ApplicationEnableDisableEvent, not as the plain
        // string that selection events carry. The fixture's row shares this controller but holds
        // no buttons.
        controller->postApplicationEvent(
            {testCase.type, QVariant::fromValue(Controller::ApplicationEnableDisableEvent{
                                testCase.scope, testCase.identification})});
        QStringList disabled;
        for (const auto *button : fresh.findChildren<QPushButton *>())
            if (!button->isEnabled())
                disabled << button->property("entry_id").toString();
        disabled.sort();
        EXPECT_EQ(disabled, testCase.disabledAfter);
    }
}

TEST_F(LayoutClientNavigationWidgetTest, RemoveHidesAndDeletesTheButton)
{
    Add("Device#a", 1);
    Add("Device#b", 1);
    // "Device" is only the identifier part of both entries. Removal needs the full identification,
    // so it returns false and both entries stay.
    EXPECT_FALSE(row.removeLayoutEntry("Device"));
    EXPECT_EQ(row.getEntryIdentifications().size(), 2);

    // The guarded pointer turns null when the button is destroyed, which lets the test tell a
    // button that is merely hidden from one that is deleted.
    const QPointer<QPushButton> button = Button("Device#a");
    EXPECT_TRUE(row.removeLayoutEntry("Device#a"));
    EXPECT_TRUE(button->isHidden());
    // Deletion is deferred, so the button still exists, hidden, until this event is delivered. It
    // is sent explicitly because processEvents() does not deliver deferred deletions outside a
    // running event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(button.isNull());
    EXPECT_EQ(row.getEntryIdentifications(), QStringList({"Device#b"}));
    EXPECT_EQ(LayoutOrder(), QStringList({"Device#b"}));
}

TEST_F(LayoutClientNavigationWidgetTest, RetranslationTakesTextsOfPublishedEntries)
{
    // The entries are published in the application configuration below, so the framework core has
    // to be loaded before its repository is requested.
    ASSERT_TRUE(FrameworkTests::FrameworkCoreLoaded());
    const QJsonObject names{{"name", QJsonObject{{"default", "Device"}, {"de_DE", "Gerät"}}}};
    const QJsonObject tagNames{
        {"tag_name", QJsonObject{{"default", "Debug"}, {"de_DE", "Fehlersuche"}}}};
    Add("Device", 1, names);
    Add("Device#Debug", 1, tagNames);
    // "Gone" has the same German name as "Device" but is never published. It shows that new texts
    // come from the published entries, not from the entry the button was made from.
    Add("Gone", 1, names);
    const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
    for (const auto &[identification, extra] :
         QList<QPair<QString, QJsonObject>>{{"Device", names}, {"Device#Debug", tagNames}}) {
        // The path has to match where the row looks: the prefix of its context, then the
        // application name "App" given to its constructor, then the full identification including
        // the tag.
        ASSERT_TRUE(Testing::CreateAttribute(
            appConfig, prefix + ".modules.layouts.App.layout.entries.instances." + identification,
            QVariant::fromValue(NavigationEntry(identification, 1, extra))));
    }

    // The language is a property of the whole application. It is put back right after the
    // retranslation and before the checks, so that other tests in the same process do not run in
    // German.
    const QVariant before = qApp->property("current_language");
    qApp->setProperty("current_language", QLocale(QLocale::German, QLocale::Germany));
    row.retranslateUi();
    qApp->setProperty("current_language", before);

    EXPECT_EQ(Button("Device")->text(), "Gerät");
    EXPECT_EQ(Button("Device#Debug")->text(), "Fehlersuche");
    // Without a published entry the button keeps its earlier text instead of becoming empty.
    EXPECT_EQ(Button("Gone")->text(), "Device");
}

} // namespace
} // namespace LayoutRuntimeTests
