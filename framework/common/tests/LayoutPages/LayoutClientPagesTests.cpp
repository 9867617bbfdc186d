/*
 * Checks how the main area and the settings area turn layout entries into pages. The fixture
 * publishes an element factory and an instance list as attributes below its own prefix, then puts
 * both areas on one controller. Tests add or remove entries in the list and post selections to the
 * controller; they then inspect the widget tree, the orientations recorded by the "Label" creator
 * and the captured log. Most tests publish before they make the areas, while one covers a list
 * that arrives later. Pages, cells and elements are found by their object names, so those names
 * are part of what is checked.
 */
#include <Utilities/Layout/LayoutClientMain.h>
#include <Utilities/Layout/LayoutClientSettings.h>

#include "Framework/FrameworkCore.h"

#include <Shared/GuiContexts/GuiContexts.h>
#include <Shared/Layout/LayoutElementsFactory.h>

#include <Utilities/Layout/LayoutClientNavigationWidget.h>
#include <Utilities/Layout/LayoutClientPageBuilder.h>
#include <Utilities/Layout/LayoutElementContext.h>
#include <Utilities/Layout/LayoutInstanceList.h>

#include "Testing/Attributes.h"
#include "Testing/Helpers.h"
#include "Testing/LogCapture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QGridLayout>
#include <QLabel>
#include <QMetaMethod>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace LayoutPagesTests {
namespace {

using Controller = Utilities::ApplicationPlugins::ApplicationPluginController;
using Shared::Layout::LayoutApplicationEntryConstPtr;
using Utilities::ApplicationPlugins::ApplicationPluginControllerPtr;
using Utilities::ApplicationWidgets::ApplicationWidget;
using Utilities::Layout::LayoutClientMain;
using Utilities::Layout::LayoutClientNavigationWidget;
using Utilities::Layout::LayoutClientSettings;
using Utilities::Layout::LayoutInstanceList;
using Utilities::Layout::LayoutInstanceListPtr;

struct Position
{
    QString name;
    // Column and row, then column span and row span: QRect(0, 1, 2, 1) is column 0, row 1, two
    // columns wide and one row high.
    QRect rectangle;
    // Cells with a higher value come earlier in the focus chain.
    int tabOrder;
};

// The defaults describe the smallest page that can be built: one cell "main" that holds a "Label".
// Tests change just the part they are about.
struct EntryShape
{
    QList<Position> positions{{"main", QRect(0, 0, 1, 1), 0}};
    // Position name to element name.
    QMap<QString, QString> elements{{"main", "Label"}};
    QList<int> rows{100};
    QList<int> columns{100};
    // Sends the entry to the settings area instead of the main area.
    bool settings = false;
    // When false, the entry carries a null layout.
    bool withLayout = true;
};

LayoutApplicationEntryConstPtr PagesEntry(const QString &identification,
                                          const EntryShape &shape = EntryShape())
{
    QMap<QString, Shared::Layout::LayoutSpecificationElement> positions;
    for (const Position &position : shape.positions)
        positions.insert(position.name, Shared::Layout::LayoutSpecificationElement(
                                            position.rectangle, position.tabOrder, {}));
    QMap<QString, Shared::Layout::LayoutInstanceElement> elements;
    for (auto it = shape.elements.cbegin(); it != shape.elements.cend(); ++it)
        elements.insert(it.key(), Shared::Layout::LayoutInstanceElement(it.value(), "", {}));
    const auto layout =
        shape.withLayout
            ? std::make_shared<const Shared::Layout::Layout>(
                  Shared::Layout::LayoutSpecification(shape.rows, shape.columns, positions),
                  Shared::Layout::LayoutInstance(elements))
            : nullptr;
    // "Device#Debug" gives the identifier "Device" and the tag "Debug". "Device" gives a single
    // part, for which value(1) returns an empty tag where at(1) would be out of range.
    const QStringList parts = identification.split('#');
    return std::make_shared<const Shared::Layout::LayoutApplicationEntry>(
        parts.at(0), QMap<QString, QString>{{"default", parts.at(0)}}, layout, QIcon(), 1,
        parts.value(1), QMap<QString, QString>(), QIcon(), true, QString(),
        QMap<QString, QString>(), QIcon(), shape.settings);
}

// Recomputes the object name of a cell: the hex SHA-512 of application, entry and position joined
// in this order without separators. "App" must match the application name that the fixture gives
// its areas.
QString PagesCellName(const QString &entryIdentification, const QString &position)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(("App" + entryIdentification + position).toUtf8(),
                                 QCryptographicHash::Sha512)
            .toHex());
}

// One application "App" below a prefix of its own: the host's factory with the element "Label"
// (a label in its cell) and "Nothing" (a creator that makes nothing), the published instance
// list, and both areas on one controller.
class LayoutClientPagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FrameworkTests::FrameworkCoreLoaded());
        // TearDown does not remove the published attributes, so each set-up takes a new prefix;
        // with an old one, Create would meet paths that exist already.
        prefix = Testing::UniqueName(QStringLiteral("layoutpages_tests"));
        context = std::make_shared<Shared::GuiContexts::PrefixedGuiContexts>(QStringList{prefix});
        // Records its arguments for the tests. When SetUp runs again on the same fixture, the name
        // is taken and the first creator stays, which does no harm because it captured the same
        // fixture.
        factory->registerLayoutElement(
            "Label", [this](const Shared::GuiContexts::ReaderInterface::ConstPtr &elementContext,
                            const Shared::Layout::Orientation &orientation) {
                created << orientation;
                contexts << elementContext;
                return Shared::Layout::QWidgetPtr(new QLabel(orientation.container));
            });
        // Stands for a creator that refuses, which the areas must report differently from a name
        // that is not registered.
        factory->registerLayoutElement(
            "Nothing",
            [](const Shared::GuiContexts::ReaderInterface::ConstPtr &,
               const Shared::Layout::Orientation &) { return Shared::Layout::QWidgetPtr(); });
        // deleteLater leaves the destruction to the event loop, so the list is not destroyed
        // inside whichever call drops the last reference.
        list = LayoutInstanceListPtr(new LayoutInstanceList(context, "App"),
                                     [](LayoutInstanceList *object) { object->deleteLater(); });
    }

    void TearDown() override
    {
        main.reset();
        settings.reset();
        // No event loop runs between tests, so the pending deleteLater calls are carried out here,
        // after both areas have gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // With the prefix "p", "factory" becomes "p.modules.layouts.factory".
    QString Path(const QString &rest) const { return prefix + ".modules.layouts." + rest; }

    bool Create(const QString &rest, const QVariant &value)
    {
        return Testing::CreateAttribute(Utilities::GetAppConfigRepositoryInterface(), Path(rest),
                                        value);
    }

    // Leaving out the factory gives the areas a list of entries but nothing to make elements with.
    // A failed ASSERT ends this method only; the calling test goes on.
    void Publish(bool withFactory = true)
    {
        if (withFactory) {
            ASSERT_TRUE(Create("factory", QVariant::fromValue(factory)));
        }
        ASSERT_TRUE(Create("App.layout.entries.instances", QVariant::fromValue(list)));
    }

    void MakeClients()
    {
        main = std::make_unique<LayoutClientMain>(context, "App", nullptr);
        settings = std::make_unique<LayoutClientSettings>(context, "App", nullptr);
        // Both areas share the controller, so one selection reaches both and each has to decide
        // whether the entry is its own.
        main->installApplicationPluginController(controller);
        settings->installApplicationPluginController(controller);
    }

    // Tests look at the pages right after this call, so they rely on the selection being handled
    // before it returns.
    void Select(const QString &identification)
    {
        controller->postApplicationEvent({Controller::EntrySelected, identification});
    }

    // Each area has two stacks: the default one holds the pages, "stackedWidgetNavigation" the
    // navigation rows.
    static QStackedWidget *Stack(QWidget *client, const char *name = "stackedWidget")
    {
        return client->findChild<QStackedWidget *>(name);
    }
    // A page bears the identification of its entry as object name. The result is null when the
    // entry has no page in this area.
    static QWidget *Page(QWidget *client, const QString &identification)
    {
        return Stack(client)->findChild<QWidget *>(identification);
    }
    // An empty stack has no current widget and gives an empty string.
    static QString Current(QWidget *client)
    {
        QWidget *page = Stack(client)->currentWidget();
        return page ? page->objectName() : QString();
    }

    // Declared first, so it is constructed before the other members and destroyed after them.
    Testing::LogCapture capture;
    QString prefix;
    std::shared_ptr<Shared::GuiContexts::PrefixedGuiContexts> context;
    ApplicationPluginControllerPtr controller{new Controller()};
    Shared::Layout::LayoutElementsFactoryPtr factory =
        std::make_shared<Shared::Layout::LayoutElementsFactory>();
    LayoutInstanceListPtr list;
    std::unique_ptr<LayoutClientMain> main;
    std::unique_ptr<LayoutClientSettings> settings;
    // Filled together with contexts by the "Label" creator, one item in both per label, so equal
    // indexes belong to the same element. SetUp does not clear them.
    QList<Shared::Layout::Orientation> created;
    QList<Shared::GuiContexts::ReaderInterface::ConstPtr> contexts;
};

TEST_F(LayoutClientPagesTest, BothAreasCarryTheirFormAndSlots)
{
    Publish();
    MakeClients();
    const QList<QPair<ApplicationWidget *, QString>> areas{
        {main.get(), "LayoutClientMain"}, {settings.get(), "LayoutClientSettings"}};
    for (const auto &[area, name] : areas) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(area->objectName(), "Utilities__Layout__" + name);
        EXPECT_EQ(area->getWidgetType(), "main");
        EXPECT_EQ(area->windowTitle(), "Form");
        EXPECT_EQ(area->size(), QSize(596, 447));
        const auto *vertical = qobject_cast<QVBoxLayout *>(area->layout());
        ASSERT_NE(vertical, nullptr);
        EXPECT_EQ(vertical->objectName(), "verticalLayout");
        EXPECT_EQ(vertical->contentsMargins(), QMargins());
        ASSERT_EQ(vertical->count(), 2);
        EXPECT_EQ(vertical->itemAt(0)->widget(), Stack(area));
        EXPECT_EQ(vertical->itemAt(1)->widget(), Stack(area, "stackedWidgetNavigation"));
        // Spare height goes to the pages; the navigation row keeps the height it asks for.
        EXPECT_EQ(vertical->stretch(0), 1);
        EXPECT_EQ(vertical->stretch(1), 0);

        const QMetaObject *meta = area->metaObject();
        EXPECT_EQ(QString(meta->className()), "Utilities::Layout::" + name);
        QStringList slotNames;
        // Starting at methodOffset() leaves out inherited methods. The comparison covers the order
        // as well, and the full spelling of argument types, because Qt matches signatures as text
        // when slots are looked up by name.
        for (int index = meta->methodOffset(); index < meta->methodCount(); ++index)
            slotNames << QString::fromLatin1(meta->method(index).methodSignature());
        EXPECT_EQ(slotNames,
                  QStringList({"onLayoutEntryInstanceAdded(Shared::Layout::"
                               "LayoutApplicationEntryConstPtr)",
                               "onLayoutEntryInstanceRemoved(QString)", "onEntrySelected(QString)",
                               "requestEntrySelection(QString)"}));
    }

    // No entry "X#Y" exists, and none is needed: the slot has to pass the request on to the
    // controller, where it is read back as the last selection.
    QMetaObject::invokeMethod(main.get(), "requestEntrySelection", Q_ARG(QString, "X#Y"));
    EXPECT_EQ(controller->getLastEventByType(Controller::EntrySelected).data.toString(), "X#Y");
}

// The page of the example connection manager: stretches, cells with their spans, elements in
// their cells, a position without cell and a cell without element, which says why it is empty.
TEST_F(LayoutClientPagesTest, BuildsThePageFromSpecificationAndInstance)
{
    Publish();
    MakeClients();
    EntryShape shape;
    shape.positions = {{"top", QRect(0, 0, 1, 1), 0},
                       {"list", QRect(0, 1, 2, 1), 1},
                       {"connect", QRect(0, 2, 1, 1), 1},
                       {"empty", QRect(1, 0, 1, 2), 0}};
    // "ghost" names no position, "Nothing" is refused by its creator and "Unregistered" is unknown
    // to the factory. Together they cover the ways in which an element can be left out.
    shape.elements = {{"top", "Label"},
                      {"list", "Label"},
                      {"connect", "Nothing"},
                      {"ghost", "Label"},
                      {"empty", "Unregistered"}};
    shape.rows = {0, 0, 90};
    shape.columns = {100, 0};
    list->addLayoutEntry(PagesEntry("ManageConnections", shape));
    Select("ManageConnections");

    QWidget *page = Page(main.get(), "ManageConnections");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Current(main.get()), "ManageConnections");
    // The entry is not marked as a settings entry, so the shared selection must leave the other
    // area without a page.
    EXPECT_EQ(Page(settings.get(), "ManageConnections"), nullptr);
    auto *grid = qobject_cast<QGridLayout *>(page->layout());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->objectName(), "layoutManageConnections");
    EXPECT_EQ(grid->contentsMargins(), QMargins());
    EXPECT_EQ(grid->spacing(), 0);
    EXPECT_EQ(QList<int>({grid->rowStretch(0), grid->rowStretch(1), grid->rowStretch(2)}),
              QList<int>({0, 0, 90}));
    EXPECT_EQ(QList<int>({grid->columnStretch(0), grid->columnStretch(1)}), QList<int>({100, 0}));

    struct Cell
    {
        QString position;
        int row, column, rowSpan, columnSpan;
        QString element;
    };
    // Rectangles turned into grid terms: "empty" is QRect(1, 0, 1, 2), so row 0, column 1, two
    // rows and one column. An element name is "content" followed by the entry and the position; an
    // empty one means that the cell exists but holds no label.
    const QList<Cell> cells{{"top", 0, 0, 1, 1, "contentManageConnectionstop"},
                            {"list", 1, 0, 1, 2, "contentManageConnectionslist"},
                            {"connect", 2, 0, 1, 1, ""},
                            {"empty", 0, 1, 2, 1, ""}};
    for (const Cell &expected : cells) {
        SCOPED_TRACE(expected.position.toStdString());
        // Direct children only, so a widget nested deeper in the page cannot pass for the cell.
        auto *cell = page->findChild<QWidget *>(
            PagesCellName("ManageConnections", expected.position), Qt::FindDirectChildrenOnly);
        ASSERT_NE(cell, nullptr);
        // indexOf() gives -1 for a widget outside the grid, and getItemPosition() then leaves its
        // outputs alone. Starting at -1 turns that case into a mismatch, where 0 could pass for a
        // real position.
        int row = -1, column = -1, rowSpan = -1, columnSpan = -1;
        grid->getItemPosition(grid->indexOf(cell), &row, &column, &rowSpan, &columnSpan);
        EXPECT_EQ(
            QList<int>({row, column, rowSpan, columnSpan}),
            QList<int>({expected.row, expected.column, expected.rowSpan, expected.columnSpan}));
        ASSERT_NE(qobject_cast<QGridLayout *>(cell->layout()), nullptr);
        EXPECT_EQ(cell->layout()->contentsMargins(), QMargins());
        const auto labels = cell->findChildren<QLabel *>();
        if (expected.element.isEmpty()) {
            EXPECT_TRUE(labels.isEmpty());
            continue;
        }
        ASSERT_EQ(labels.size(), 1);
        EXPECT_EQ(labels.first()->objectName(), expected.element);
        EXPECT_EQ(cell->layout()->indexOf(labels.first()), 0);
    }

    EXPECT_TRUE(capture.contains("LayoutClientMain::loadLayoutInstance() layout element=Nothing "
                                 "of position=connect in entry=ManageConnections was refused by "
                                 "its creator"));
    EXPECT_TRUE(capture.contains("LayoutClientMain::loadLayoutInstance() layout "
                                 "element=Unregistered of position=empty in "
                                 "entry=ManageConnections is not registered"));
    // No complaint about a "Label", which includes "ghost": an element without a position is
    // passed over silently.
    EXPECT_FALSE(capture.contains("element=Label"));

    // Elements in ascending position name order, each with its own element context.
    ASSERT_EQ(created.size(), 2);
    EXPECT_EQ(created.at(0).positionName, "list");
    EXPECT_EQ(created.at(1).positionName, "top");
    EXPECT_EQ(created.at(0).applicationIdentification, "App");
    EXPECT_EQ(created.at(0).entryIdentification, "ManageConnections");
    EXPECT_EQ(created.at(0).elementName, "Label");
    EXPECT_EQ(created.at(0).specificationElement.getRectangle(), QRect(0, 1, 2, 1));
    EXPECT_EQ(created.at(0).container.data(),
              page->findChild<QWidget *>(PagesCellName("ManageConnections", "list")));
    ASSERT_EQ(contexts.size(), 2);
    EXPECT_NE(contexts.at(0), contexts.at(1));
    // The context given to an element leads to its application, below the prefix of this test.
    EXPECT_EQ(contexts.at(0)->getGuiContextByType(Shared::GuiContexts::Applications),
              QStringList({prefix, "applications", "instances", "App"}));

    // One entry in the row keeps the navigation stack hidden.
    auto *navigation = Stack(main.get(), "stackedWidgetNavigation")
                           ->findChild<LayoutClientNavigationWidget *>("nav_ManageConnections");
    ASSERT_NE(navigation, nullptr);
    EXPECT_EQ(navigation->getEntryIdentifications(), QStringList({"ManageConnections"}));
    // isHidden() rather than isVisible(), which would be false in any case because the area itself
    // is never shown.
    EXPECT_TRUE(Stack(main.get(), "stackedWidgetNavigation")->isHidden());
}

// The order in which the cells of a page are chained for focus.
TEST(LayoutClientTabOrderQueue, GivesTheHighestTabOrderFirstAndTiesInHeapOrder)
{
    struct Case
    {
        const char *name;
        QList<QPair<QString, int>> pushed;
        QStringList popped;
    };
    // The expected ties are not in the order of pushing: a, b, c, d with equal orders come out as
    // a, c, b, d. A queue that kept the order of insertion would fail here, and the focus chain of
    // pages with equal tab orders would change. In the case with "f", the item pushed last leads
    // because its order 3 is the highest.
    const QList<Case> cases{
        {"distinct orders",
         {{"a", 2}, {"b", 8}, {"c", 5}, {"d", 7}, {"e", 6}},
         {"b", "d", "e", "c", "a"}},
        {"equal orders before a lower one",
         {{"connect", 1}, {"list", 1}, {"top", 0}},
         {"connect", "list", "top"}},
        {"all equal", {{"a", 0}, {"b", 0}, {"c", 0}, {"d", 0}}, {"a", "c", "b", "d"}},
        {"ties below a higher one",
         {{"a", 1}, {"b", 1}, {"c", 1}, {"d", 1}, {"e", 1}, {"f", 3}},
         {"f", "a", "c", "e", "b", "d"}},
        {"one", {{"a", 0}}, {"a"}},
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        Utilities::Layout::LayoutClientTabOrderQueue<QString> queue;
        for (const auto &[item, tabOrder] : testCase.pushed)
            queue.push(item, tabOrder);
        QStringList popped;
        while (!queue.isEmpty())
            popped << queue.pop();
        EXPECT_EQ(popped, testCase.popped);
    }
}

TEST_F(LayoutClientPagesTest, SelectionShowsBuiltPagesAndBuildsEachPageOnce)
{
    Publish();
    MakeClients();
    // Neither entry has been selected, yet both get their page as soon as they are added, because
    // the areas already listen to the list.
    list->addLayoutEntry(PagesEntry("A"));
    list->addLayoutEntry(PagesEntry("Device"));
    EXPECT_NE(Page(main.get(), "A"), nullptr);
    // A QPointer turns null when its widget is deleted, so a page that was deleted and rebuilt
    // could not pass for the old one below, even at the same address.
    QPointer<QWidget> pageA = Page(main.get(), "A");

    // Selected before its instance exists: built and shown when it is added.
    Select("B");
    EXPECT_EQ(Page(main.get(), "B"), nullptr);
    list->addLayoutEntry(PagesEntry("B"));
    EXPECT_EQ(Current(main.get()), "B");

    Select("A");
    EXPECT_EQ(Current(main.get()), "A");
    EXPECT_EQ(Page(main.get(), "A"), pageA.data());
    // One page each for "A", "Device" and "B", and one label created for each. Selecting "A" again
    // added neither.
    EXPECT_EQ(Stack(main.get())->count(), 3);
    EXPECT_EQ(created.size(), 3);

    // A tagged identification falls back to the entry published under its identifier.
    Select("Device#Debug");
    EXPECT_EQ(Current(main.get()), "Device");
    // The fallback shows the existing page and builds no second one under the tagged name.
    EXPECT_EQ(Stack(main.get())->count(), 3);
    EXPECT_FALSE(capture.contains("LayoutClientMain::"));
}

TEST_F(LayoutClientPagesTest, RequestsThatBuildNoPage)
{
    struct Case
    {
        const char *name;
        QString selected;
        EntryShape shape;
        bool withFactory;
        QString warning;
    };
    EntryShape withoutLayout;
    withoutLayout.withLayout = false;
    EntryShape invalid;
    // The element for "main" remains but no position does, which makes the layout invalid.
    invalid.positions.clear();
    // An empty warning means that the areas must stay silent, not that the log goes unchecked.
    const QList<Case> cases{
        {"empty identification", "", EntryShape(), true,
         "LayoutClientMain::onEntrySelected() received an empty layout entry identification"},
        {"unknown entry", "Unknown#Tag", EntryShape(), true, ""},
        {"no identifier", "##", EntryShape(), true, ""},
        {"no layout", "X", withoutLayout, true, ""},
        {"invalid layout", "X", invalid, true, ""},
        {"no factory", "X", EntryShape(), false, ""},
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Every case starts with new areas, a new list and a new prefix. TearDown has to come
        // first, so that the areas of the previous case are gone before their list is replaced.
        // The log capture, the controller and the factory carry over.
        TearDown();
        SetUp();
        Publish(testCase.withFactory);
        // In the list before the areas exist, so that only the selection could build a page.
        list->addLayoutEntry(PagesEntry("X", testCase.shape));
        MakeClients();
        // Drops what setting up the case has logged, so that the checks below see the messages of
        // the selection alone.
        capture.clear();
        Select(testCase.selected);
        EXPECT_EQ(Stack(main.get())->count(), 0);
        // A refused request must not leave an empty navigation row behind either.
        EXPECT_EQ(Stack(main.get(), "stackedWidgetNavigation")->count(), 0);
        if (testCase.warning.isEmpty())
            EXPECT_FALSE(capture.contains("LayoutClient"));
        else
            EXPECT_TRUE(capture.contains(testCase.warning));
    }
}

TEST_F(LayoutClientPagesTest, BindsToTheInstanceListOnceItIsPublished)
{
    // Publish() would create the list attribute as well, which has to be absent when the areas are
    // made.
    ASSERT_TRUE(Create("factory", QVariant::fromValue(factory)));
    MakeClients();
    // No area listens to the list yet, so this addition passes unnoticed.
    list->addLayoutEntry(PagesEntry("Early"));
    // The attribute first appears with a null list. The areas have to accept that and keep waiting
    // for the real one, which is written next.
    ASSERT_TRUE(
        Create("App.layout.entries.instances", QVariant::fromValue(LayoutInstanceListPtr())));
    ASSERT_EQ(Utilities::GetAppConfigRepositoryInterface()
                  ->getAttributesManipulationInterface()
                  ->writeAttributeValue(Path("App.layout.entries.instances"),
                                        QVariant::fromValue(list),
                                        Bramlet::Notification::PostUpdate),
              Bramlet::Notification::UpdateSucceeded);

    int added = 0;
    // The areas may bind some time after the write, so this polls. An entry added too early gets
    // no page by itself, as "Early" shows, so a single entry would not do: each try adds a new
    // one, "Late0", "Late1" and so on, until one gets its page.
    const bool bound = Testing::WaitUntil([&] {
        const QString identification = QStringLiteral("Late%1").arg(added++);
        list->addLayoutEntry(PagesEntry(identification));
        return Page(main.get(), identification) != nullptr;
    });
    ASSERT_TRUE(bound);
    // Entries that were in the list before get their pages when selected.
    EXPECT_EQ(Page(main.get(), "Early"), nullptr);
    // Selecting looks the entry up in the list, so it does not depend on having seen the addition.
    Select("Early");
    EXPECT_EQ(Current(main.get()), "Early");
}

TEST_F(LayoutClientPagesTest, RemovalDeletesThePageAndItsButton)
{
    Publish();
    MakeClients();
    auto *navigationStack = Stack(main.get(), "stackedWidgetNavigation");
    list->addLayoutEntry(PagesEntry("Device"));
    EXPECT_TRUE(navigationStack->isHidden());
    // Shows "Device" as the fallback for now. The selection is remembered, so the exact entry
    // takes over once it is added.
    Select("Device#Debug");
    list->addLayoutEntry(PagesEntry("Device#Debug"));
    EXPECT_EQ(Current(main.get()), "Device#Debug");
    EXPECT_FALSE(navigationStack->isHidden());
    auto *navigation = navigationStack->findChild<LayoutClientNavigationWidget *>("nav_Device");
    ASSERT_NE(navigation, nullptr);
    // Both entries share the identifier "Device" and so one navigation widget. With two entries in
    // the row it becomes visible.
    EXPECT_EQ(navigationStack->count(), 1);

    // Both pointers turn null on deletion, which lets the test tell a page taken out of the stack
    // from a page destroyed.
    QPointer<QWidget> page = Page(main.get(), "Device#Debug");
    QPointer<QLabel> element = page->findChild<QLabel *>("contentDevice#Debugmain");
    ASSERT_NE(element, nullptr);
    ASSERT_TRUE(list->removeLayoutEntry("Device#Debug"));
    // Removal works in two steps: the page leaves the stack at once, but the widget lives until
    // the deferred deletion is carried out below.
    EXPECT_EQ(Stack(main.get())->indexOf(page), -1);
    EXPECT_TRUE(navigationStack->isHidden());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(page.isNull());
    EXPECT_TRUE(element.isNull());
    EXPECT_EQ(navigation->getEntryIdentifications(), QStringList({"Device"}));
    EXPECT_FALSE(capture.contains("LayoutClientMain::onLayoutEntryInstanceRemoved()"));
    // The settings area never held the page.
    EXPECT_TRUE(capture.contains("LayoutClientSettings::onLayoutEntryInstanceRemoved() "
                                 "entry=Device#Debug already removed"));

    // Calls the slot directly for a page that is already gone. Now the main area logs the message
    // that it did not log for the real removal.
    QMetaObject::invokeMethod(main.get(), "onLayoutEntryInstanceRemoved",
                              Q_ARG(QString, "Device#Debug"));
    EXPECT_TRUE(capture.contains(
        "LayoutClientMain::onLayoutEntryInstanceRemoved() entry=Device#Debug already removed"));

    // Added again before the old page is gone: it gets a page of its own that stays.
    ASSERT_TRUE(list->removeLayoutEntry("Device"));
    list->addLayoutEntry(PagesEntry("Device"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_NE(Page(main.get(), "Device"), nullptr);
    // "Device#Debug" was removed earlier, so the new "Device" page is the only one.
    EXPECT_EQ(Stack(main.get())->count(), 1);
}

TEST_F(LayoutClientPagesTest, SettingsEntriesGetPagesInTheSettingsAreaOnly)
{
    Publish();
    MakeClients();
    EntryShape settingsShape;
    settingsShape.settings = true;
    // Selected before it exists, so the settings area must remember the selection just as the main
    // area does.
    Select("Options");
    list->addLayoutEntry(PagesEntry("Options", settingsShape));
    list->addLayoutEntry(PagesEntry("Plain"));
    EXPECT_EQ(Current(settings.get()), "Options");
    EXPECT_EQ(Page(settings.get(), "Plain"), nullptr);
    EXPECT_EQ(Page(main.get(), "Options"), nullptr);
    EXPECT_NE(Page(main.get(), "Plain"), nullptr);
    Select("Options");
    // The one page is "Plain"; selecting a settings entry adds nothing to the main area.
    EXPECT_EQ(Stack(main.get())->count(), 1);
    // An area passes over additions and selections meant for the other one without logging.
    EXPECT_FALSE(capture.contains("LayoutClient"));

    // Unlike additions, a removal is reported by the area that has no page for it. The
    // identification alone does not tell which area the entry belonged to, so the main area logs
    // it while the settings area stays silent.
    ASSERT_TRUE(list->removeLayoutEntry("Options"));
    EXPECT_EQ(Stack(settings.get())->count(), 0);
    EXPECT_TRUE(capture.contains(
        "LayoutClientMain::onLayoutEntryInstanceRemoved() entry=Options already removed"));
    EXPECT_FALSE(capture.contains("LayoutClientSettings::"));
}

} // namespace
} // namespace LayoutPagesTests
