/*
 * Checks the selection panel of a layout application, LayoutClientControl, through its two inputs:
 * the published instance list, which makes and removes buttons, and the controller, which checks,
 * disables and hides them. The fixture publishes the list first, then constructs the control and
 * installs the controller, and from then on records the selections sent. Buttons are found by a
 * digest of their identifier; ungrouped ones are direct children of the control, grouped ones sit
 * on a tool box page. Apart from late binding and retranslation, effects are expected at once,
 * without waiting for the event loop.
 */
#include <Utilities/Layout/LayoutClientControl.h>

#include "Framework/FrameworkCore.h"

#include <Shared/GuiContexts/GuiContexts.h>
#include <Shared/Layout/LayoutApplicationEntryConverter.h>

#include "Testing/Attributes.h"
#include "Testing/Helpers.h"
#include "Testing/LogCapture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace LayoutRuntimeTests {
namespace {

using Controller = Utilities::ApplicationPlugins::ApplicationPluginController;
using Shared::Layout::LayoutApplicationEntryConstPtr;
using Utilities::ApplicationPlugins::ApplicationPluginControllerPtr;
using Utilities::Layout::LayoutClientControl;
using Utilities::Layout::LayoutInstanceList;
using Utilities::Layout::LayoutInstanceListPtr;

// Takes the short form used in the tests, so "X#a" gives an entry "X" with tag "a", and builds it
// through the JSON converter. Further keys such as "group" or "allow_manual_close" come in through
// extra.
LayoutApplicationEntryConstPtr ControlEntry(const QString &identification, int order = 1,
                                            const QJsonObject &extra = {})
{
    const QStringList parts = identification.split('#');
    QJsonObject object = extra;
    // Replaces an "order" in extra, so the parameter decides. A "name" in extra, on the other
    // hand, is kept, and the identifier serves as the default name only where there is none.
    object.insert("order", order);
    if (!object.contains("name"))
        object.insert("name", QJsonObject{{"default", parts.at(0)}});
    if (parts.size() > 1)
        object.insert("tag", parts.at(1));
    return Shared::Layout::LayoutApplicationEntryConverter::
        ConvertJsonToLayoutApplicationEntryInstance(parts.at(0),
                                                    QVariant::fromValue(QJsonDocument(object)));
}

// A button's object name is the hexadecimal SHA-512 of its identifier in UTF-8. The identifier
// goes in without its tag, because entries that differ only in their tag share a button.
QString ControlDigest(const QString &identifier)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(identifier.toUtf8(), QCryptographicHash::Sha512).toHex());
}

// A control on its application's published instance list and its own controller, below a
// prefix of its own; every posted event is recorded.
class LayoutClientControlTest : public ::testing::Test
{
protected:
    // The order matters: the control looks for the list of "App" below the prefix, so the list is
    // published before the control is constructed.
    void SetUp() override
    {
        ASSERT_TRUE(FrameworkTests::FrameworkCoreLoaded());
        prefix = Testing::UniqueName(QStringLiteral("control_tests"));
        context = std::make_shared<Shared::GuiContexts::PrefixedGuiContexts>(QStringList{prefix});
        // Letting go of the last reference only schedules the deletion, so the list is not
        // destroyed in the middle of one of its own signals.
        list = LayoutInstanceListPtr(new LayoutInstanceList(context, "App"),
                                     [](LayoutInstanceList *object) { object->deleteLater(); });
        ASSERT_TRUE(Create("layout.entries.instances", QVariant::fromValue(list)));
        control = std::make_unique<LayoutClientControl>(context, "App", nullptr);
        ASSERT_TRUE(control->installApplicationPluginController(controller));
        // Keeps selections only; enable, disable, hide and show events pass unrecorded. The
        // recorder sees events posted by the tests as well as those sent by the control, so tests
        // clear the list before they count.
        QObject::connect(controller.get(), &Controller::applicationEvent,
                         [this](const Controller::ApplicationEvent &event) {
                             if (event.type == Controller::EntrySelected)
                                 selections << event.data.toString();
                         });
    }

    // Covers paths of the application "App" only; a test with another application has to write out
    // the full path.
    bool Create(const QString &below, const QVariant &value)
    {
        return Testing::CreateAttribute(Utilities::GetAppConfigRepositoryInterface(),
                                        prefix + ".modules.layouts.App." + below, value);
    }

    // Looks at direct children only, so a grouped button is not found through the control and its
    // page has to be passed as container. Returns null if there is no such button, which tests use
    // to check for removal.
    QPushButton *Button(const QString &identifier, QWidget *container = nullptr) const
    {
        return (container ? container : control.get())
            ->findChild<QPushButton *>(ControlDigest(identifier), Qt::FindDirectChildrenOnly);
    }

    QToolBox *ToolBox() const { return control->findChild<QToolBox *>("tbLayoutGroupElements"); }

    // The identifiers of the ungrouped list in layout order, "|" for a stretch.
    QStringList EntriesLayout(const LayoutClientControl *of = nullptr) const
    {
        // Without an argument the fixture's own control is inspected; a test that makes a second
        // control passes it in.
        const auto *layout = (of ? of : control.get())->findChild<QVBoxLayout *>("layoutEntries");
        QStringList items;
        for (int index = 0; index < layout->count(); ++index) {
            // A layout item that is a spacer has no widget, which is how the stretch is told from
            // a button.
            const QWidget *widget = layout->itemAt(index)->widget();
            items << (widget ? widget->property("entry_id").toString() : QStringLiteral("|"));
        }
        return items;
    }

    Testing::LogCapture capture;
    QString prefix;
    std::shared_ptr<Shared::GuiContexts::PrefixedGuiContexts> context;
    LayoutInstanceListPtr list;
    // Created together with the fixture, so that it is ready when SetUp installs it.
    ApplicationPluginControllerPtr controller{new Controller()};
    // Declared after the list and the controller, and therefore destroyed before them.
    std::unique_ptr<LayoutClientControl> control;
    QStringList selections;
};

// Entries with the same identifier are gathered on one button, which lists their full
// identifications in the order of arrival and goes away with the last of them.
TEST_F(LayoutClientControlTest, TaggedEntriesShareOneButtonUntilTheLastGoes)
{
    list->addLayoutEntry(ControlEntry("X#a"));
    list->addLayoutEntry(ControlEntry("X#b"));
    // The same identification a second time is listed again, not merged. Removing "X#a" once takes
    // out both occurrences and leaves just "X#b".
    list->addLayoutEntry(ControlEntry("X#a"));
    // An entry for settings gets no button in the control.
    list->addLayoutEntry(ControlEntry("S", 1, {{"is_settings_entry", true}}));

    const QPushButton *button = Button("X");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(control->objectName(), "LayoutClientControl");
    EXPECT_EQ(button->property("entry_id").toString(), "X");
    EXPECT_EQ(button->property("entry_ids").toStringList(), QStringList({"X#a", "X#b", "X#a"}));
    EXPECT_TRUE(button->isFlat() && button->isCheckable() && button->autoExclusive());
    EXPECT_EQ(button->text(), "X");
    EXPECT_EQ(Button("S"), nullptr);
    EXPECT_EQ(EntriesLayout(), QStringList({"X", "|"}));

    EXPECT_TRUE(list->removeLayoutEntry("X#a"));
    // Compares the pointer: the button must be the same object and not a new one built for the
    // remaining tag.
    ASSERT_EQ(Button("X"), button);
    EXPECT_EQ(button->property("entry_ids").toStringList(), QStringList({"X#b"}));
    EXPECT_TRUE(list->removeLayoutEntry("X#b"));
    EXPECT_EQ(Button("X"), nullptr);
    EXPECT_EQ(EntriesLayout(), QStringList({"|"}));
    EXPECT_TRUE(selections.isEmpty());
}

// A new button is put in its sorted place, by order first and by identifier among equals. C with
// order 2, then B and A with order 1, end up as A, B, C, and the stretch stays last.
TEST_F(LayoutClientControlTest, ButtonsStandInOrderThenIdentifierFollowedByAStretch)
{
    struct Case
    {
        const char *name;
        QList<QPair<QString, int>> added;
        QStringList expected;
    };
    const QList<Case> cases{
        {"order then identifier", {{"C", 2}, {"B", 1}, {"A", 1}}, {"A", "B", "C", "|"}},
        {"first entry", {{"E", 5}}, {"E", "|"}},
        {"same order in turn", {{"A", 1}, {"B", 1}, {"C", 1}}, {"A", "B", "C", "|"}}};
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // A new control for each case, bound to the same list as the fixture's control.
        const LayoutClientControl fresh(context, "App", nullptr);
        for (const auto &[identifier, order] : testCase.added)
            list->addLayoutEntry(ControlEntry(identifier, order));
        EXPECT_EQ(EntriesLayout(&fresh), testCase.expected);
        // Empties the shared list, since the next case would otherwise start with these entries.
        for (const auto &[identifier, order] : testCase.added)
            list->removeLayoutEntry(identifier);
    }
}

// The first entry of a group creates the page and the next ones join it. The page stays in the
// tool box when its last button is gone.
TEST_F(LayoutClientControlTest, GroupedEntriesShareATranslatedPageThatStays)
{
    const QJsonObject group{{"group", "G"}, {"group_name", QJsonObject{{"default", "Gruppe G"}}}};
    list->addLayoutEntry(ControlEntry("P", 2, group));
    list->addLayoutEntry(ControlEntry("Q", 1, group));

    QToolBox *toolBox = ToolBox();
    ASSERT_EQ(toolBox->count(), 1);
    QWidget *page = toolBox->widget(0);
    EXPECT_EQ(page->objectName(), "G");
    // The page keeps the identifier of the entry that created it, "P", although "Q" has the lower
    // order.
    EXPECT_EQ(page->property("entry_id").toString(), "P");
    EXPECT_EQ(toolBox->itemText(0), "Gruppe G");
    ASSERT_NE(Button("P", page), nullptr);
    ASSERT_NE(Button("Q", page), nullptr);
    EXPECT_EQ(Button("P"), nullptr);

    list->removeLayoutEntry("P");
    list->removeLayoutEntry("Q");
    EXPECT_EQ(toolBox->count(), 1);
    EXPECT_EQ(Button("P", page), nullptr);
}

// A selection with a tag checks the button of its identifier, and the button checked before is
// released.
TEST_F(LayoutClientControlTest, SelectionChecksTheButtonOfTheIdentifier)
{
    list->addLayoutEntry(ControlEntry("X#a"));
    list->addLayoutEntry(ControlEntry("Y"));
    controller->postApplicationEvent({Controller::EntrySelected, QString("X#a")});
    EXPECT_TRUE(Button("X")->isChecked());
    EXPECT_FALSE(Button("Y")->isChecked());

    // Selected before its entry exists: the control has to remember the selection and check the
    // button when the entry arrives.
    controller->postApplicationEvent({Controller::EntrySelected, QString("Z")});
    list->addLayoutEntry(ControlEntry("Z"));
    EXPECT_TRUE(Button("Z")->isChecked());
    EXPECT_FALSE(Button("X")->isChecked());

    // Drops the selections posted above, so that what remains comes from the click alone.
    selections.clear();
    Button("Y")->click();
    EXPECT_EQ(selections, QStringList({"Y"}));
    EXPECT_TRUE(Button("Y")->isChecked());
}

// Turning to a page sends the selection of its checked button again, and a page without a checked
// button sends nothing.
TEST_F(LayoutClientControlTest, ToolBoxPageChangeSelectsTheCheckedButtonOfThePage)
{
    list->addLayoutEntry(ControlEntry("P", 1, {{"group", "G"}}));
    list->addLayoutEntry(ControlEntry("R", 1, {{"group", "H"}}));
    controller->postApplicationEvent({Controller::EntrySelected, QString("R")});
    // Brings the tool box to a known page. Whatever this or the selection before it sent is then
    // cleared.
    ToolBox()->setCurrentIndex(1);
    selections.clear();

    // Page 0 holds "P", which was never selected.
    ToolBox()->setCurrentIndex(0);
    EXPECT_TRUE(selections.isEmpty());
    // "R" kept its check while the other page was open, so returning to its page selects it once
    // more.
    ToolBox()->setCurrentIndex(1);
    EXPECT_EQ(selections, QStringList({"R"}));
}

// There is no LayoutClient here, so the test creates the two attributes the control goes by.
// Removing "B" leaves the current entry alone; removing "A" sends the default "D", even though the
// list has no such entry.
TEST_F(LayoutClientControlTest, RemovingTheCurrentEntrySelectsTheDefaultEntry)
{
    ASSERT_TRUE(Create("current_entry", QString("A")));
    ASSERT_TRUE(Create("default_entry", QString("D")));
    list->addLayoutEntry(ControlEntry("A"));
    list->addLayoutEntry(ControlEntry("B"));

    list->removeLayoutEntry("B");
    EXPECT_TRUE(selections.isEmpty());
    list->removeLayoutEntry("A");
    EXPECT_EQ(selections, QStringList({"D"}));
}

TEST_F(LayoutClientControlTest, EnableDisableAndHideShowEventsReachUngroupedButtons)
{
    // "X1" and "AX" carry the X at different ends, so that the pattern further down must allow for
    // text on both sides. "GX" fits it too but is grouped.
    for (const QString &identifier : QStringList{"X1", "AX", "Y"})
        list->addLayoutEntry(ControlEntry(identifier));
    list->addLayoutEntry(ControlEntry("GX", 1, {{"group", "G"}}));
    const auto disabled = [this] {
        QStringList names;
        for (const QString &identifier : QStringList{"X1", "AX", "Y"})
            if (!Button(identifier)->isEnabled())
                names << identifier;
        return names;
    };
    const auto post = [this](int type, int scope, const QString &identification) {
        controller->postApplicationEvent(
            {type, QVariant::fromValue(
                       Controller::ApplicationEnableDisableEvent{scope, identification})});
    };

    // An empty identification reaches all three ungrouped buttons, a given one only the button of
    // exactly that identifier.
    post(Controller::EntryDisabled, 3, "");
    EXPECT_EQ(disabled(), QStringList({"X1", "AX", "Y"}));
    post(Controller::EntryEnabled, 3, "Y");
    EXPECT_EQ(disabled(), QStringList({"X1", "AX"}));
    // Neither of the two enables "X1": the first carries a tag that the button's identifier lacks,
    // the second has scope 2 where the events before had 3.
    post(Controller::EntryEnabled, 3, "X1#a");
    post(Controller::EntryEnabled, 2, "X1");
    EXPECT_EQ(disabled(), QStringList({"X1", "AX"}));

    control->show();
    // The pattern hides "X1" and "AX" but not "Y". "GX" would match as well and stays, because its
    // button is on a group page.
    controller->postApplicationEvent(
        {Controller::EntryHidden,
         QVariant::fromValue(Controller::ApplicationHideShowEvent{"*X*", Qt::MatchWildcard})});
    EXPECT_TRUE(Button("X1")->isHidden());
    EXPECT_TRUE(Button("AX")->isHidden());
    EXPECT_FALSE(Button("Y")->isHidden());
    EXPECT_FALSE(Button("GX", ToolBox()->widget(0))->isHidden());
    // An exact match brings back "AX" alone, so showing does not undo the whole pattern.
    controller->postApplicationEvent(
        {Controller::EntryShown,
         QVariant::fromValue(Controller::ApplicationHideShowEvent{"AX", Qt::MatchExactly})});
    EXPECT_FALSE(Button("AX")->isHidden());
    EXPECT_TRUE(Button("X1")->isHidden());
}

// A tagged entry's button stands for all its tags: closing it removes each of them.
TEST_F(LayoutClientControlTest, CloseButtonRemovesItsEntryWithEveryTag)
{
    list->addLayoutEntry(ControlEntry("A", 1, {{"allow_manual_close", true}}));
    list->addLayoutEntry(ControlEntry("T#t", 1, {{"allow_manual_close", true}}));
    list->addLayoutEntry(ControlEntry("T#u", 1, {{"allow_manual_close", true}}));
    // Begins with the same letter as "T". It must survive the closing of "T", which shows that
    // identifiers are compared whole and not by their beginning.
    list->addLayoutEntry(ControlEntry("TT#t", 1, {{"allow_manual_close", true}}));
    list->addLayoutEntry(ControlEntry("N"));
    EXPECT_EQ(Button("N")->property("close_button_tag").value<QToolButton *>(), nullptr);
    // The button carries its close button in a property, which is null for an entry that may not
    // be closed by hand, like "N".
    auto *closeTagged = Button("T")->property("close_button_tag").value<QToolButton *>();
    auto *closeA = Button("A")->property("close_button_tag").value<QToolButton *>();
    ASSERT_NE(closeA, nullptr);
    ASSERT_NE(closeTagged, nullptr);
    EXPECT_EQ(closeA->parent(), Button("A"));
    EXPECT_EQ(closeA->property("subStyle").toString(), "noStyle");
    EXPECT_FALSE(closeA->icon().pixmap(12, 12).isNull());

    // The positions checked below need real sizes, so the control is shown and its pending layout
    // events are delivered first.
    control->resize(300, 400);
    control->show();
    QCoreApplication::sendPostedEvents();
    QPushButton *buttonA = Button("A");
    // Old and new size are equal: the event changes nothing, but makes the close button be placed
    // for the button's current size.
    QResizeEvent resize(buttonA->size(), buttonA->size());
    QCoreApplication::sendEvent(buttonA, &resize);
    // Two pixels from the right edge and one above the middle. With a button 30 high and a close
    // button 16 high, y would be (30 - 16) / 2 - 1 = 6.
    EXPECT_EQ(closeA->x(), buttonA->width() - closeA->width() - 2);
    EXPECT_EQ(closeA->y(), (buttonA->height() - closeA->height()) / 2 - 1);

    closeTagged->click();
    closeA->click();
    QStringList remaining;
    for (const auto &entry : list->entries())
        remaining << entry->getIdentification();
    EXPECT_EQ(remaining, QStringList({"TT#t", "N"}));
    // The buttons are looked up afresh, since the pointers taken before the clicks may no longer
    // be valid.
    EXPECT_EQ(Button("A"), nullptr);
    EXPECT_EQ(Button("T"), nullptr);
}

// The control is constructed while its list does not exist, and has to pick it up when the
// attribute appears.
TEST_F(LayoutClientControlTest, BindsToAListPublishedLater)
{
    const auto late = std::make_unique<LayoutClientControl>(context, "Later", nullptr);
    const LayoutInstanceListPtr laterList(
        new LayoutInstanceList(context, "Later"),
        [](LayoutInstanceList *object) { object->deleteLater(); });
    ASSERT_TRUE(Testing::CreateAttribute(Utilities::GetAppConfigRepositoryInterface(),
                                         prefix + ".modules.layouts.Later.layout.entries.instances",
                                         QVariant::fromValue(laterList)));
    // The moment of binding is not known, so each attempt adds the entry again. Repeated entries
    // share one button, so the extra ones do no harm.
    EXPECT_TRUE(Testing::WaitUntil([&] {
        laterList->addLayoutEntry(ControlEntry("L"));
        return late->findChild<QPushButton *>(ControlDigest("L"), Qt::FindDirectChildrenOnly);
    }));
}

// Covers the three translated texts: an ungrouped button, a grouped button and the title of the
// group's page.
TEST_F(LayoutClientControlTest, RetranslationFollowsTheLanguage)
{
    const QJsonObject names{{"name", QJsonObject{{"default", "Device"}, {"de_DE", "Gerät"}}}};
    QJsonObject grouped{{"name", QJsonObject{{"default", "Scope"}, {"de_DE", "Oszilloskop"}}},
                        {"group", "G"},
                        {"group_name", QJsonObject{{"default", "Tools"}, {"de_DE", "Werkzeuge"}}}};
    list->addLayoutEntry(ControlEntry("D", 1, names));
    list->addLayoutEntry(ControlEntry("O", 1, grouped));

    const QVariant before = qApp->property("current_language");
    // The language has to be set before the event is sent, because the event itself does not say
    // which language is meant.
    qApp->setProperty("current_language", QLocale(QLocale::German, QLocale::Germany));
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(qApp, &change);
    const bool followed = Testing::WaitUntil([&] { return Button("D")->text() == "Gerät"; });
    // The application object is shared with other tests, so the old value is put back before
    // anything is checked. No language change event follows, so the German texts still stand for
    // the checks below.
    qApp->setProperty("current_language", before);

    EXPECT_TRUE(followed);
    EXPECT_EQ(Button("O", ToolBox()->widget(0))->text(), "Oszilloskop");
    EXPECT_EQ(ToolBox()->itemText(0), "Werkzeuge");
}

} // namespace
} // namespace LayoutRuntimeTests
