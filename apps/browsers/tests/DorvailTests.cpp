/*
 * Drives the storages, data and elements pages of the Dorvail application through their own
 * widgets and compares what the pages show with what the AppData repository, and in one test a
 * peer process, holds. A test opens the pages, brings one up by writing its state name to the
 * configuration, fills fields, clicks buttons, then reads back line edits, boxes and table models.
 * Much of the work behind a click finishes later, so the tests wait on a condition or a signal
 * before they check. An entry goes from the data page to the elements page in two steps: its row
 * is selected, then confirmed with btnSelectUuid. Two further tests compare the widget trees with
 * the expected forms, and the last measures whether buttons fit a narrow main widget.
 */
#include "BrowsersTestSupport.h"

#include "Testing/FormTree.h"
#include "Testing/StoragePlugin.h"

#include <Bramlet/AppData/Interfaces/DataEntryCategoryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryDataEntryInterface.h>

#include <QCheckBox>
#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace BrowsersTests {
namespace {

// Collects the display text of one column in the model's own row order, from the top level only.
// An empty model gives an empty list, and a cell without text gives an empty string, so list
// positions stay equal to row numbers. Callers use that to turn a found text into a row; those
// that compare contents without relying on the order sort the list first.
QStringList DorvailTestsColumn(const QAbstractItemModel *model, int column)
{
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, column).data().toString();
    return texts;
}

// Bundles one loaded application with the pages the tests work on. The page pointers are found
// beneath application.main and not created here, so they are of use only as long as that widget
// lives.
struct DorvailPages
{
    LoadedApplication application;
    // The page pointers are null until Open() has looked them up. The tests that dereference a
    // page or depend on several assert them first.
    QWidget *storages = nullptr;
    QWidget *data = nullptr;
    QWidget *elements = nullptr;

    // Loads the application and finds its pages without showing any of them; a test calls show()
    // for the page it wants to see. The elements page is searched for inside the data page, so
    // data has to be set before elements.
    static DorvailPages Open()
    {
        DorvailPages pages;
        pages.application = LoadApplicationOf(QStringLiteral("Dorvail"));
        pages.storages = Find<QWidget>(pages.application.main, "pageStorages");
        pages.data = Find<QWidget>(pages.application.main, "pageData");
        pages.elements = Find<QWidget>(pages.data, "wElements");
        return pages;
    }

    // Brings a page up the way the application's state does it: the state name is written to the
    // configuration and the page stack is expected to follow. The switch need not happen within
    // the write, so the method waits until the stack's current widget is the given page and
    // returns false if that does not come about in time. The state and the page have to belong
    // together, as "data" and the data page do.
    bool show(const QString &state, QWidget *page)
    {
        Testing::WriteAttribute(Testing::AppConfig(), StatePath(application.context, "Dorvail"),
                                state);
        auto *stack = Find<QStackedWidget>(application.main, "appDataPages");
        return Testing::WaitUntil([&] { return stack->currentWidget() == page; });
    }

    // Fills in the form and presses the create button, without waiting for the storage to appear;
    // callers wait for its name in a storage box. The method returns void because a fatal
    // GoogleTest assertion may only stand in such a function. A failure here leaves this method,
    // not the calling test.
    void createStorage(const QString &type, const QString &name, const QString &data,
                       const QString &mode)
    {
        auto *types = Find<QComboBox>(storages, "cbStoragesTypes");
        // A combo box that is not editable keeps its selection when setCurrentText() gets a text
        // it does not list. Without this check a missing type would go unnoticed and a storage of
        // whichever type was selected before would be created.
        ASSERT_GE(types->findText(type), 0) << qPrintable(type);
        types->setCurrentText(type);
        Find<QLineEdit>(storages, "edtStorageName")->setText(name);
        Find<QLineEdit>(storages, "edtStorageConnectionData")->setText(data);
        Find<QComboBox>(storages, "cbOpenMode")->setCurrentText(mode);
        Click(storages, "btnCreateStorage");
    }

    // Asks the view for its model at each call, so callers read what the table shows at that
    // moment and need not keep a model pointer across queries.
    QAbstractItemModel *elementRows() const
    {
        return Find<QTableView>(elements, "tableElementsView")->model();
    }
};

// Goes through the life of a linked storage: create it, wait for the mirrored entries, list them,
// append to one and see the value arrive at the peer, then remove the link. The steps build on
// each other, so failures that would make later ones pointless are fatal.
TEST(Dorvail, BrowsesTheMirroredStorageOfAnotherProcessAndAppendsElements)
{
    ASSERT_TRUE(Testing::AppConfig());
    // createStorage() needs "sqlite" among the listed types, so the plugin is loaded before the
    // pages are opened.
    ASSERT_TRUE(Testing::LoadSqliteStoragePlugin());
    Peer &peer = RunningPeer();
    // The port becomes part of the connection address further down, and 0 would mean that the peer
    // has none to connect to.
    ASSERT_NE(peer.storagePort, 0);
    DorvailPages pages = DorvailPages::Open();
    ASSERT_TRUE(pages.storages && pages.data && pages.elements);
    ASSERT_TRUE(pages.show("storages", pages.storages));
    // The preset values are checked first, as createStorage() overwrites the name, the connection
    // data and the open mode.
    EXPECT_EQ(Find<QLineEdit>(pages.storages, "edtStorageName")->text(), "test_storage");
    EXPECT_EQ(Find<QLineEdit>(pages.storages, "edtStorageConnectionData")->text(),
              "appdata.sqlite");
    EXPECT_EQ(Find<QComboBox>(pages.storages, "cbOpenMode")->currentText(), "Create");
    EXPECT_EQ(Find<QComboBox>(pages.storages, "cbLoadDataHint")->currentText(),
              "Automatically load entries");

    // An SQLite storage in a folder of the test's own.
    QTemporaryDir folder;
    // A name made for this run keeps the wait below from being met by a storage that was listed
    // already.
    const QString local = Testing::UniqueName("local");
    pages.createStorage("sqlite", local, folder.filePath("local.sqlite"), "Create");
    // The creation returns before the storage is connected; the box shows it then.
    auto *storageBox = Find<QComboBox>(pages.storages, "cbStorage");
    ASSERT_TRUE(Testing::WaitUntil([&] { return storageBox->findText(local) >= 0; }, 15000));
    // The client storage named like the served one is the mirror: its writes go to the peer.
    const QString link = Testing::RepositoryPeerStorageName();
    pages.createStorage("remote-storage-client", link,
                        QStringLiteral("ws://127.0.0.1:%1?path=%2&id=%3")
                            .arg(peer.storagePort)
                            .arg(link, Testing::UniqueName("link")),
                        "Read write");
    auto *queryBox = Find<QComboBox>(pages.data, "cbStorage");
    auto *createBox = Find<QComboBox>(pages.data, "cbStorageCreate");
    // Both pages have to learn of a new storage: one box for removing, one for querying, one for
    // creating entries. Only the link is waited for; the local storage was created earlier and has
    // been seen in the first box.
    for (QComboBox *box : {storageBox, queryBox, createBox}) {
        EXPECT_TRUE(Testing::WaitUntil([&] { return box->findText(link) >= 0; }));
        EXPECT_GE(box->findText(local), 0);
    }
    Screenshot(pages.application.main, QStringLiteral("Dorvail-storages"));
    // The mirror is complete once both entries hold their element; a write to an entry before
    // would wait for the mirroring that waits for it.
    const auto entries = Utilities::GetAppDataRepositoryInterface()->getDataEntryInterface();
    // Asks the repository itself and not the page, since nothing has been listed yet. The
    // condition turns false at the first entry that is missing or does not hold exactly one
    // element, so it is met only when "voltage" and "note" are both there.
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            for (const QString name : {"voltage", "note"}) {
                const auto entry = entries->getDataEntryByName("peer", name);
                if (!entry || entry->getQueryInterface()->getNumberOfDataElements(
                                  Bramlet::AppData::AllElements) != 1)
                    return false;
            }
            return true;
        },
        15000));

    // Listing the storage and selecting a row makes that entry the current one.
    ASSERT_TRUE(pages.show("data", pages.data));
    queryBox->setCurrentText(Testing::RepositoryPeerStorageName());
    Click(pages.data, "btnListStorageEntries");
    auto *table = Find<QTableView>(pages.data, "tableDataView");
    const QAbstractItemModel *rows = table->model();
    // The order of the listed entries is not part of the check, so the names are sorted. The
    // classifications need no sorting, as both are "peer".
    QStringList names = DorvailTestsColumn(rows, 2);
    names.sort();
    EXPECT_EQ(names, QStringList({"note", "voltage"}));
    EXPECT_EQ(DorvailTestsColumn(rows, 1), QStringList({"peer", "peer"}));
    // The row has to come from the unsorted column: in the sorted names "voltage" is second,
    // whichever row it has in the table.
    const int voltageRow = DorvailTestsColumn(rows, 2).indexOf("voltage");
    const QString uuid = rows->index(voltageRow, 0).data().toString();
    table->selectRow(voltageRow);
    // Selecting the row alone fills in the name and the category and enables btnSelectUuid. The
    // UUID reaches edtCurrentUUid only with the click on that button.
    EXPECT_EQ(Find<QLineEdit>(pages.data, "edtName")->text(), "voltage");
    EXPECT_EQ(Find<QComboBox>(pages.data, "cbCategoryCreate")->currentText(), "Unit");
    EXPECT_TRUE(Find<QAbstractButton>(pages.data, "btnSelectUuid")->isEnabled());
    Click(pages.data, "btnSelectUuid");
    EXPECT_EQ(Find<QLineEdit>(pages.data, "edtCurrentUUid")->text(), uuid);

    // A unit entry takes "1.5e3" as 1500, which reaches the peer, and refuses a decimal comma.
    auto *data = Find<QLineEdit>(pages.elements, "edtData");
    data->setText("1.5e3");
    Find<QLineEdit>(pages.elements, "edtTimestamp")->setText("5");
    // The spy has to exist before the click, or a signal emitted during the click would be lost.
    QSignalSpy appended(pages.elements, SIGNAL(elementsAppended(QStringList)));
    Click(pages.elements, "btnAppendElement");
    // wait() only notices a signal that arrives while it runs. The count is looked at first, so a
    // signal that has already come does not lead to a wait for a second one.
    ASSERT_TRUE(appended.count() == 1 || appended.wait(10000));
    // The peer may report its own first element too.
    QString reached;
    // Takes values until one differs from the entry's first element. If the peer reports "230" and
    // then "1500", the loop runs twice; if it reports "1500" at once, it runs once.
    do
        reached = peer.nextValueOf(Testing::RepositoryPeerStorageName() + ":peer.voltage");
    while (reached == "230");
    EXPECT_EQ(reached, "1500");
    Click(pages.elements, "btnElementsByMask");
    QStringList values = DorvailTestsColumn(pages.elementRows(), 3);
    // The values are sorted as text, not as numbers, which puts "1500" before "230".
    values.sort();
    EXPECT_EQ(values, QStringList({"1500", "230"}));
    // Column 1 of the listing is kept to compare it after the refused input. "1,5" must add no
    // row, so a fresh query has to give the same list, in length and in order.
    const QStringList before = DorvailTestsColumn(pages.elementRows(), 1);
    data->setText("1,5");
    Click(pages.elements, "btnAppendElement");
    Click(pages.elements, "btnElementsByMask");
    EXPECT_EQ(DorvailTestsColumn(pages.elementRows(), 1), before);
    Screenshot(pages.application.main, QStringLiteral("Dorvail-data"));

    // Removing the link takes its name out of the boxes.
    ASSERT_TRUE(pages.show("storages", pages.storages));
    // The button acts on the storage selected in this box, so the link has to be chosen before the
    // click.
    storageBox->setCurrentText(link);
    // The removal runs off the GUI thread: the button stays disabled until its result comes.
    QSignalSpy removed(pages.storages, SIGNAL(storageRemoved(QString, bool)));
    Click(pages.storages, "btnDeleteStorage");
    // This has to be checked before the wait below, because the wait runs the event loop through
    // which the result arrives and the button is enabled again.
    EXPECT_FALSE(Find<QAbstractButton>(pages.storages, "btnDeleteStorage")->isEnabled());
    ASSERT_TRUE(removed.count() == 1 || removed.wait(10000));
    // The signal carries the storage's name and whether the removal succeeded; both are compared
    // at once.
    EXPECT_EQ(removed.at(0), QVariantList({link, true}));
    EXPECT_TRUE(Find<QAbstractButton>(pages.storages, "btnDeleteStorage")->isEnabled());
    // findText() gives -1 for a text that is not listed. Each box is waited for by itself, so the
    // test does not depend on when the boxes are updated relative to the signal.
    for (QComboBox *box : {storageBox, queryBox, createBox})
        EXPECT_TRUE(Testing::WaitUntil([&] { return box->findText(link) < 0; }));
}

// Creates an entry that belongs to no storage, makes it the current one and lets the elements page
// append a numbered series to it. It needs neither the SQLite plugin nor the peer.
TEST(Dorvail, CreatesAVolatileEntryAndASeriesOfNumberedElements)
{
    ASSERT_TRUE(Testing::AppConfig());
    DorvailPages pages = DorvailPages::Open();
    ASSERT_TRUE(pages.show("data", pages.data));
    auto *category = Find<QComboBox>(pages.data, "cbCategoryCreate");
    EXPECT_EQ(category->currentText(), "Binary");
    // isHidden() tells whether the field itself was hidden, while isVisible() would also be false
    // for a field on a tab that is not in front. The check therefore holds whichever tab is shown.
    EXPECT_TRUE(Find<QLineEdit>(pages.data, "edtDetailCreate")->isHidden());
    category->setCurrentText("Text");
    Click(pages.data, "cbVolatile");
    // A volatile entry is kept in no storage, so ticking the box takes away the choice of one. The
    // empty storage name checked below is the other side of this.
    EXPECT_FALSE(Find<QComboBox>(pages.data, "cbStorageCreate")->isEnabled());
    const QString name = Testing::UniqueName("series");
    Find<QLineEdit>(pages.data, "edtClassificationCreate")->setText("browsers");
    Find<QLineEdit>(pages.data, "edtNameCreate")->setText(name);
    Click(pages.data, "btnCreate");
    // After a creation the new UUID stands in the query field edtUuid. This gives the test its key
    // for the repository and lets btnFindByUuid find the entry without further input.
    const QString uuid = Find<QLineEdit>(pages.data, "edtUuid")->text();
    ASSERT_FALSE(uuid.isEmpty());
    const auto entry =
        Utilities::GetAppDataRepositoryInterface()->getDataEntryInterface()->getDataEntryByUuid(
            uuid);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->getPersistence(), Bramlet::AppData::Volatile);
    EXPECT_EQ(entry->getStorageName(), QString());
    EXPECT_EQ(entry->getName(), name);
    const QAbstractItemModel *rows = Find<QTableView>(pages.data, "tableDataView")->model();
    // Only asks whether the new entry is among the rows, not whether it is the only one.
    EXPECT_TRUE(DorvailTestsColumn(rows, 0).contains(uuid));

    // The search fills the table anew and leaves no row selected, so the button is disabled until
    // row 0 is selected. That row is the entry just created, because its UUID is still in the
    // search field.
    Click(pages.data, "btnFindByUuid");
    EXPECT_FALSE(Find<QAbstractButton>(pages.data, "btnSelectUuid")->isEnabled());
    Find<QTableView>(pages.data, "tableDataView")->selectRow(0);
    Click(pages.data, "btnSelectUuid");
    EXPECT_EQ(Find<QLineEdit>(pages.data, "edtCurrentUUid")->text(), uuid);
    Find<QLineEdit>(pages.elements, "edtCreateNumberOfElements")->setText("3");
    Find<QComboBox>(pages.elements, "cbCreatePoint")->setCurrentText("Post Create");
    // The appends run off the GUI thread; the buttons stay disabled until their result comes.
    QSignalSpy appended(pages.elements, SIGNAL(elementsAppended(QStringList)));
    Click(pages.elements, "btnCreateNumberOfElements");
    // Appending does not list anything by itself: the table stays empty until btnElementsByMask
    // queries the elements. The two buttons have to be checked before the wait, which lets the
    // result in and enables them again.
    EXPECT_EQ(pages.elementRows()->rowCount(), 0);
    EXPECT_FALSE(Find<QAbstractButton>(pages.elements, "btnCreateNumberOfElements")->isEnabled());
    EXPECT_FALSE(Find<QAbstractButton>(pages.elements, "btnAppendElement")->isEnabled());
    ASSERT_TRUE(appended.count() == 1 || appended.wait(10000));
    // The first argument of the first emission holds the identifications of the new elements:
    // three for the three requested, none of them empty.
    const QStringList identifications = appended.at(0).at(0).toStringList();
    EXPECT_EQ(identifications.size(), 3);
    EXPECT_FALSE(identifications.contains(QString()));
    EXPECT_TRUE(Find<QAbstractButton>(pages.elements, "btnCreateNumberOfElements")->isEnabled());
    Click(pages.elements, "btnElementsByMask");
    QStringList values = DorvailTestsColumn(pages.elementRows(), 3);
    // Sorting as text gives the counting order only while the numbers have one digit. With eleven
    // elements "Number 10" would come before "Number 2", so a larger count needs another expected
    // list.
    values.sort();
    EXPECT_EQ(values, QStringList({"Number 0", "Number 1", "Number 2"}));
    Click(pages.elements, "btnNumberOfElements");
    EXPECT_EQ(Find<QLabel>(pages.elements, "lblNumberElements")->text(), "3 elements");
}

// The detail field follows the category the user picks, not one set by the page; only a custom
// category sends its detail.
TEST(Dorvail, CategoryDetailFollowsTheCategoryTheUserPicks)
{
    ASSERT_TRUE(Testing::AppConfig());
    DorvailPages pages = DorvailPages::Open();
    ASSERT_TRUE(pages.show("data", pages.data));
    auto *category = Find<QComboBox>(pages.data, "cbCategoryCreate");
    auto *detail = Find<QLineEdit>(pages.data, "edtDetailCreate");
    // The key presses below count from this category: one step down leads to "Custom", the next to
    // "Text". With another start they would land elsewhere, hence the fatal check.
    ASSERT_EQ(category->currentText(), "Binary");
    // Put into the field while it is hidden, so that the empty text seen after the first key press
    // proves that picking "Custom" clears it.
    detail->setText("left over");
    // A key press changes the box as a user does and makes it emit activated(). setCurrentText()
    // emits no such signal, so it could not stand in for the user's pick here.
    QTest::keyClick(category, Qt::Key_Down);
    EXPECT_EQ(category->currentText(), "Custom");
    EXPECT_FALSE(detail->isHidden());
    EXPECT_EQ(detail->text(), QString());
    detail->setText("kept");
    QTest::keyClick(category, Qt::Key_Down);
    EXPECT_EQ(category->currentText(), "Text");
    // Leaving "Custom" hides the field but does not clear it. The text "kept" thus remains in
    // place for the creation below, where it must not end up in the entry.
    EXPECT_TRUE(detail->isHidden());
    EXPECT_EQ(detail->text(), "kept");

    Click(pages.data, "cbVolatile");
    Find<QLineEdit>(pages.data, "edtClassificationCreate")->setText("browsers");
    Find<QLineEdit>(pages.data, "edtNameCreate")->setText(Testing::UniqueName("detail"));
    Click(pages.data, "btnCreate");
    const auto entry =
        Utilities::GetAppDataRepositoryInterface()->getDataEntryInterface()->getDataEntryByUuid(
            Find<QLineEdit>(pages.data, "edtUuid")->text());
    ASSERT_TRUE(entry);
    // The entry is read back from the repository: a text category with an empty detail, although
    // the hidden field still holds "kept".
    EXPECT_EQ(entry->getCategory()->getCategoryType(), Bramlet::AppData::Text);
    EXPECT_EQ(entry->getCategory()->getCategoryDetail(), QString());
}

// Every button of the page that is shown, whole within the main widget; the ones cut, by name.
QStringList DorvailTestsCutButtons(QWidget *main)
{
    QStringList cut;
    for (QAbstractButton *button : main->findChildren<QAbstractButton *>()) {
        // isVisible() is true only if the button and its parents up to the window are shown, so
        // buttons on other tabs or pages are passed over. A caller has to bring up the tab it
        // wants measured. A button without an object name could not be reported by name and is
        // skipped as well.
        if (!button->isVisible() || button->objectName().isEmpty())
            continue;
        // mapTo() turns the button's own top left corner into the coordinates of the main widget,
        // however deeply the button is nested, so that the rectangle can be compared with
        // main->rect().
        const QRect placed(button->mapTo(main, QPoint()), button->size());
        // A button counts as cut if it is narrower than its size hint or if part of it lies
        // outside the main widget. In a main widget 768 pixels wide, a button 80 wide placed at
        // 700 reaches to 779, past the last column 767, and is reported.
        if (button->width() < button->sizeHint().width() || !main->rect().contains(placed))
            cut << button->objectName();
    }
    return cut;
}

// An SQLite storage named like a whole file path, with an entry of a custom category and an
// element in it: listing the storage fills every column of the entry's row, the element's row
// shows its time stamp as a date and hands it to the time stamp edit as the number that takes,
// and in a main widget as narrow as the main area beside the navigation on a 1280- or a
// 1024-pixel screen every tab of both pages shows its buttons whole.
TEST(Dorvail, StoragesPageHoldsItsFormTree)
{
    ASSERT_TRUE(Testing::AppConfig());
    DorvailPages pages = DorvailPages::Open();
    ASSERT_TRUE(pages.storages);
    // The pointer is dereferenced here, which is why the page was asserted just before.
    QWidget &page = *pages.storages;
    EXPECT_EQ(page.windowTitle(), "Form");
    // Each row gives an object's name, its class and what holds it. For a widget placed by a
    // layout the holder is that layout, not the parent widget. The function returns the rows it
    // did not find, so an empty list means that the whole tree is there, and a failure names what
    // is missing.
    EXPECT_EQ(Testing::FormObjectsNotHeld(
                  page, {{"verticalLayout", "QVBoxLayout", "pageStorages"},
                         {"frame", "QFrame", "verticalLayout"},
                         {"verticalLayout_2", "QVBoxLayout", "frame"},
                         {"lblCreateStorage", "QLabel", "verticalLayout_2"},
                         {"horizontalLayout", "QHBoxLayout", "verticalLayout_2"},
                         {"lblStorageType", "QLabel", "horizontalLayout"},
                         {"cbStoragesTypes", "QComboBox", "horizontalLayout"},
                         {"horizontalLayout_2", "QHBoxLayout", "verticalLayout_2"},
                         {"lblStorageName", "QLabel", "horizontalLayout_2"},
                         {"edtStorageName", "QLineEdit", "horizontalLayout_2"},
                         {"horizontalLayout_3", "QHBoxLayout", "verticalLayout_2"},
                         {"lblOpenMode", "QLabel", "horizontalLayout_3"},
                         {"cbOpenMode", "QComboBox", "horizontalLayout_3"},
                         {"horizontalLayout_5", "QHBoxLayout", "verticalLayout_2"},
                         {"lblLoadDataHint", "QLabel", "horizontalLayout_5"},
                         {"cbLoadDataHint", "QComboBox", "horizontalLayout_5"},
                         {"horizontalLayout_4", "QHBoxLayout", "verticalLayout_2"},
                         {"lblStorageConnectionData", "QLabel", "horizontalLayout_4"},
                         {"edtStorageConnectionData", "QLineEdit", "horizontalLayout_4"},
                         {"btnCreateStorage", "QPushButton", "verticalLayout_2"},
                         {"horizontalLayout_6", "QHBoxLayout", "verticalLayout"},
                         {"lblStorage", "QLabel", "horizontalLayout_6"},
                         {"cbStorage", "QComboBox", "horizontalLayout_6"},
                         {"btnDeleteStorage", "QPushButton", "verticalLayout"}}),
              QStringList());
    EXPECT_EQ(Find<QLineEdit>(&page, "edtStorageName")->text(), "test_storage");
    EXPECT_EQ(Find<QLineEdit>(&page, "edtStorageConnectionData")->text(), "appdata.sqlite");
    // The tree can be compared without showing the page, but the screenshot needs it in front.
    ASSERT_TRUE(pages.show("storages", pages.storages));
    Screenshot(pages.application.main, QStringLiteral("Dorvail-storages-form"));
}

TEST(Dorvail, EntriesAndElementsPagesHoldTheirFormTrees)
{
    ASSERT_TRUE(Testing::AppConfig());
    DorvailPages pages = DorvailPages::Open();
    ASSERT_TRUE(pages.data && pages.elements);
    QWidget &page = *pages.data;
    // The main widget names the page after its place in the stack.
    EXPECT_EQ(page.objectName(), "pageData");
    EXPECT_EQ(page.windowTitle(), "Form");
    // The page starts on its second tab, as tab indices count from 0.
    EXPECT_EQ(Find<QTabWidget>(&page, "actionTabs")->currentIndex(), 1);
    // The tab pages "query", "create" and "tabCurrentEntry" appear only as holders, so renaming
    // one breaks the rows that refer to it. The last row checks the class of the nested elements
    // page, whose own contents are compared separately below.
    EXPECT_EQ(Testing::FormObjectsNotHeld(
                  page, {{"verticalLayout_6", "QVBoxLayout", "pageData"},
                         {"actionTabs", "QTabWidget", "verticalLayout_6"},
                         {"verticalLayout", "QVBoxLayout", "query"},
                         {"frameQueryInput", "QFrame", "verticalLayout"},
                         {"verticalLayout_2", "QVBoxLayout", "frameQueryInput"},
                         {"gridLayout", "QGridLayout", "verticalLayout_2"},
                         {"lblStorage", "QLabel", "gridLayout"},
                         {"cbStorage", "QComboBox", "gridLayout"},
                         {"btnListStorageEntries", "QPushButton", "gridLayout"},
                         {"lblDataEntryClassification", "QLabel", "gridLayout"},
                         {"edtClassification", "QLineEdit", "gridLayout"},
                         {"lblName", "QLabel", "gridLayout"},
                         {"edtName", "QLineEdit", "gridLayout"},
                         {"btnFindByName", "QPushButton", "gridLayout"},
                         {"lblUuid", "QLabel", "gridLayout"},
                         {"edtUuid", "QLineEdit", "gridLayout"},
                         {"btnFindByUuid", "QPushButton", "gridLayout"},
                         {"lblSearchPath", "QLabel", "gridLayout"},
                         {"edtSearchPath", "QLineEdit", "gridLayout"},
                         {"btnFindBySearchPath", "QPushButton", "gridLayout"},
                         {"frameQueryResults", "QFrame", "verticalLayout"},
                         {"verticalLayout_3", "QVBoxLayout", "frameQueryResults"},
                         {"tableDataView", "QTableView", "verticalLayout_3"},
                         {"horizontalLayout", "QHBoxLayout", "verticalLayout_3"},
                         {"btnSelectUuid", "QPushButton", "horizontalLayout"},
                         {"btnSelectClassificationName", "QPushButton", "horizontalLayout"},
                         {"verticalLayout_4", "QVBoxLayout", "create"},
                         {"frameCreate", "QFrame", "verticalLayout_4"},
                         {"verticalLayout_5", "QVBoxLayout", "frameCreate"},
                         {"gridLayoutCreate", "QGridLayout", "verticalLayout_5"},
                         {"lblDataEntryCategoryCreate", "QLabel", "gridLayoutCreate"},
                         {"cbCategoryCreate", "QComboBox", "gridLayoutCreate"},
                         {"edtDetailCreate", "QLineEdit", "gridLayoutCreate"},
                         {"lblStorageCreate", "QLabel", "gridLayoutCreate"},
                         {"cbStorageCreate", "QComboBox", "gridLayoutCreate"},
                         {"cbVolatile", "QCheckBox", "gridLayoutCreate"},
                         {"lblDataEntryClassificationCreate", "QLabel", "gridLayoutCreate"},
                         {"edtClassificationCreate", "QLineEdit", "gridLayoutCreate"},
                         {"lblNameCreate", "QLabel", "gridLayoutCreate"},
                         {"edtNameCreate", "QLineEdit", "gridLayoutCreate"},
                         {"lblUuidCreate", "QLabel", "gridLayoutCreate"},
                         {"edtUuidCreate", "QLineEdit", "gridLayoutCreate"},
                         {"btnCreate", "QPushButton", "verticalLayout_5"},
                         {"verticalLayout_8", "QVBoxLayout", "tabCurrentEntry"},
                         {"horizontalLayout_3", "QHBoxLayout", "verticalLayout_8"},
                         {"lblUuidSelected", "QLabel", "horizontalLayout_3"},
                         {"edtCurrentUUid", "QLineEdit", "horizontalLayout_3"},
                         {"frame", "QFrame", "verticalLayout_8"},
                         {"verticalLayout_7", "QVBoxLayout", "frame"},
                         {"horizontalLayout_2", "QHBoxLayout", "verticalLayout_7"},
                         {"lblDataEntryLoadDataHint", "QLabel", "horizontalLayout_2"},
                         {"cbLoadDataHint", "QComboBox", "horizontalLayout_2"},
                         {"btnLoadUuidFromStorage", "QPushButton", "verticalLayout_7"},
                         {"wElements", "Widgets::DataElementControlWidget", "verticalLayout_8"}}),
              QStringList());
    // The create grid's lower line edits span the last two columns.
    auto *grid = Find<QGridLayout>(&page, "gridLayoutCreate");
    for (const char *name : {"edtClassificationCreate", "edtNameCreate", "edtUuidCreate"}) {
        // getItemPosition() writes through these pointers. For a widget that is not in the grid
        // indexOf() gives -1 and the values stay as they are, so the start values are ones that
        // cannot pass the comparison.
        int row = -1, column = -1, rows = 0, columns = 0;
        grid->getItemPosition(grid->indexOf(Find<QWidget>(&page, name)), &row, &column, &rows,
                              &columns);
        // Column 1, one row high and two columns wide, so the edit covers columns 1 and 2. The row
        // itself is left out of the comparison; the name tells which of the three edits failed.
        EXPECT_EQ(QList<int>({column, rows, columns}), QList<int>({1, 1, 2})) << name;
    }
    EXPECT_EQ(Find<QLineEdit>(&page, "edtSearchPath")->text(), "*");
    EXPECT_TRUE(Find<QLineEdit>(&page, "edtUuidCreate")->isReadOnly());
    ASSERT_TRUE(pages.show("data", pages.data));
    Screenshot(pages.application.main, QStringLiteral("Dorvail-entries-form"));

    QWidget &elements = *pages.elements;
    EXPECT_EQ(elements.windowTitle(), "Form");
    EXPECT_EQ(elements.font().pointSize(), 11);
    EXPECT_EQ(Find<QTabWidget>(&elements, "tabCurrentEntryActions")->currentIndex(), 0);
    // The elements page is compared from its own root, because names recur: "frame" is held by
    // "verticalLayout_8" in the data page but by "gridLayoutManipulation" here.
    EXPECT_EQ(Testing::FormObjectsNotHeld(
                  elements, {{"verticalLayout_2", "QVBoxLayout", "wElements"},
                             {"tabCurrentEntryActions", "QTabWidget", "verticalLayout_2"},
                             {"tableElementsView", "QTableView", "verticalLayout_2"},
                             {"verticalLayout_9", "QVBoxLayout", "tabQueryCurrentEntry"},
                             {"gridLayoutSearch", "QGridLayout", "verticalLayout_9"},
                             {"edtSearchInput", "QLineEdit", "gridLayoutSearch"},
                             {"btnElementsByUuid", "QPushButton", "gridLayoutSearch"},
                             {"btnElementsByIndex", "QPushButton", "gridLayoutSearch"},
                             {"lblActivationMask", "QLabel", "gridLayoutSearch"},
                             {"cbActivationMask", "QComboBox", "gridLayoutSearch"},
                             {"btnElementsByMask", "QPushButton", "gridLayoutSearch"},
                             {"btnTimeSpan", "QPushButton", "gridLayoutSearch"},
                             {"btnElementsByTimeSpan", "QPushButton", "gridLayoutSearch"},
                             {"lblNumberElements", "QLabel", "gridLayoutSearch"},
                             {"btnNumberOfElements", "QPushButton", "gridLayoutSearch"},
                             {"lblStartTime", "QLabel", "gridLayoutSearch"},
                             {"edtStartTime", "QLineEdit", "gridLayoutSearch"},
                             {"lblEndTime", "QLabel", "gridLayoutSearch"},
                             {"edtEndTime", "QLineEdit", "gridLayoutSearch"},
                             {"verticalLayout_11", "QVBoxLayout", "tabManipulateElement"},
                             {"gridLayoutDataInput", "QGridLayout", "verticalLayout_11"},
                             {"lblData", "QLabel", "gridLayoutDataInput"},
                             {"edtData", "QLineEdit", "gridLayoutDataInput"},
                             {"lblIdentification", "QLabel", "gridLayoutDataInput"},
                             {"edtIdentification", "QLineEdit", "gridLayoutDataInput"},
                             {"lblTimeStamp", "QLabel", "gridLayoutDataInput"},
                             {"edtTimestamp", "QLineEdit", "gridLayoutDataInput"},
                             {"cbActivation", "QCheckBox", "gridLayoutDataInput"},
                             {"gridLayoutManipulation", "QGridLayout", "verticalLayout_11"},
                             {"lblElementManipulation", "QLabel", "gridLayoutManipulation"},
                             {"btnAppendElement", "QPushButton", "gridLayoutManipulation"},
                             {"frame", "QFrame", "gridLayoutManipulation"},
                             {"verticalLayout", "QVBoxLayout", "frame"},
                             {"rbIdBased", "QRadioButton", "verticalLayout"},
                             {"rbIndexBased", "QRadioButton", "verticalLayout"},
                             {"btnChangeData", "QPushButton", "gridLayoutManipulation"},
                             {"btnChangeActivation", "QPushButton", "gridLayoutManipulation"},
                             {"btnChangeTimestamp", "QPushButton", "gridLayoutManipulation"},
                             {"lblCreateNumberOfElements", "QLabel", "gridLayoutManipulation"},
                             {"edtCreateNumberOfElements", "QLineEdit", "gridLayoutManipulation"},
                             {"btnCreateNumberOfElements", "QPushButton", "gridLayoutManipulation"},
                             {"cbCreatePoint", "QComboBox", "gridLayoutManipulation"}}),
              QStringList());
    auto *count = Find<QLabel>(&elements, "lblNumberElements");
    EXPECT_TRUE(count->font().bold());
    EXPECT_EQ(count->font().pointSize(), 11);
    EXPECT_EQ(count->alignment(), Qt::AlignCenter);
    auto *byId = Find<QRadioButton>(&elements, "rbIdBased");
    EXPECT_TRUE(byId->isChecked());
    // The two radio buttons have to exclude each other: choosing the index must release the
    // identification, which is chosen at the start.
    Find<QRadioButton>(&elements, "rbIndexBased")->click();
    EXPECT_FALSE(byId->isChecked());
    // The elements page sits inside this tab, which is not the one shown at the start. It has to
    // be brought to the front for the screenshot to show the form.
    Find<QTabWidget>(&page, "actionTabs")
        ->setCurrentWidget(Find<QWidget>(&page, "tabCurrentEntry"));
    Screenshot(pages.application.main, QStringLiteral("Dorvail-elements-form"));
}

// Works with a storage whose name is far longer than a box or a table cell has room for. It
// compares the short rows of a storage listing with the full rows of a search, follows a time
// stamp from the table into its edit, and finally checks every tab at two widths with the long
// name still listed in the boxes.
TEST(Dorvail, ListsStorageEntriesFindsWholeRowsDatedElementsAndWholeButtonsWithLongNames)
{
    ASSERT_TRUE(Testing::AppConfig());
    ASSERT_TRUE(Testing::LoadSqliteStoragePlugin());
    QTemporaryDir folder;
    // The long path and the forty extra letters give a text that would widen the storage boxes,
    // and with them the whole page, if the boxes took their minimum width from their contents.
    const QString storage = Testing::UniqueName(
        QStringLiteral("/home/operator/measurements/2026/substation-north/feeder-12/") +
        QString(40, QLatin1Char('n')));
    {
        // The storage is there before the pages are made, as the program's storages are.
        DorvailPages before = DorvailPages::Open();
        ASSERT_TRUE(before.show("storages", before.storages));
        before.createStorage("sqlite", storage, folder.filePath("long.sqlite"), "Create");
        auto *box = Find<QComboBox>(before.storages, "cbStorage");
        // The scope may end only when the storage is listed; the pages opened afterwards have to
        // meet a storage that exists already.
        ASSERT_TRUE(Testing::WaitUntil([&] { return box->findText(storage) >= 0; }, 15000));
    }
    DorvailPages pages = DorvailPages::Open();
    ASSERT_TRUE(pages.storages && pages.data && pages.elements);
    auto *queryBox = Find<QComboBox>(pages.data, "cbStorage");
    ASSERT_TRUE(Testing::WaitUntil([&] { return queryBox->findText(storage) >= 0; }, 15000));

    ASSERT_TRUE(pages.show("data", pages.data));
    // Creates one entry in the test's storage and returns its UUID from the query field. The
    // category is set before the detail, so a change of category cannot affect a detail already
    // entered. Each call makes a new name under the same classification.
    const auto create = [&](const QString &category, const QString &detail) {
        Find<QComboBox>(pages.data, "cbCategoryCreate")->setCurrentText(category);
        Find<QLineEdit>(pages.data, "edtDetailCreate")->setText(detail);
        Find<QComboBox>(pages.data, "cbStorageCreate")->setCurrentText(storage);
        Find<QLineEdit>(pages.data, "edtClassificationCreate")->setText("browsers");
        Find<QLineEdit>(pages.data, "edtNameCreate")->setText(Testing::UniqueName("listed"));
        Click(pages.data, "btnCreate");
        return Find<QLineEdit>(pages.data, "edtUuid")->text();
    };
    const QString custom = create("Custom", "cable");
    // The text entry is created last on purpose: its UUID is then the one left in edtUuid, and the
    // search below finds it and not the custom entry.
    const QString text = create("Text", QString());
    ASSERT_FALSE(custom.isEmpty() || text.isEmpty());
    // The text entry becomes the current one and gets an element.
    Click(pages.data, "btnFindByUuid");
    auto *table = Find<QTableView>(pages.data, "tableDataView");
    table->selectRow(0);
    Click(pages.data, "btnSelectUuid");
    // The date is taken in local time, so the number depends on the machine's time zone; the
    // checks compare with this variable and not with a fixed number. The seconds and the 589
    // milliseconds would reveal a stamp that was rounded on its way.
    const qint64 stamp = QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53, 589)).toMSecsSinceEpoch();
    Find<QLineEdit>(pages.elements, "edtData")->setText("first");
    Find<QLineEdit>(pages.elements, "edtTimestamp")->setText(QString::number(stamp));
    QSignalSpy appended(pages.elements, SIGNAL(elementsAppended(QStringList)));
    Click(pages.elements, "btnAppendElement");
    ASSERT_TRUE(appended.count() == 1 || appended.wait(10000));

    // The storage's list tells only the UUID, the classification and the name.
    queryBox->setCurrentText(storage);
    Click(pages.data, "btnListStorageEntries");
    const QAbstractItemModel *rows = table->model();
    // The storage was made for this test, so the two entries created above are all it can list.
    // The count is fatal because the rows are read next.
    ASSERT_EQ(rows->rowCount(), 2);
    for (const QString &uuid : {custom, text}) {
        // The rows are found by their UUID, as the listing's order is not assumed. Columns 3 to 6
        // have to be empty here; the same columns are filled after a search.
        const int row = DorvailTestsColumn(rows, 0).indexOf(uuid);
        ASSERT_GE(row, 0);
        EXPECT_EQ(rows->index(row, 1).data().toString(), "browsers");
        EXPECT_FALSE(rows->index(row, 2).data().toString().isEmpty());
        for (int column = 3; column < 7; ++column)
            EXPECT_EQ(rows->index(row, column).data().toString(), QString()) << column;
    }
    // A found entry fills the whole row; the text entry, found last, stays the element page's.
    const struct
    {
        // Pairs a UUID with the texts expected in columns 3 to 6. The custom entry has no
        // elements, the text entry has the one appended above. The storage name is shown as its
        // first ten characters and three dots: one that starts with "/home/operator" would read
        // "/home/oper...".
        QString uuid;
        QStringList columns; // Category, Category detail, Number of elements, Storage name
    } found[] = {{custom, {"Custom", "cable", "0", storage.left(10) + "..."}},
                 {text, {"Text", "", "1", storage.left(10) + "..."}}};
    for (const auto &entry : found) {
        Find<QLineEdit>(pages.data, "edtUuid")->setText(entry.uuid);
        Click(pages.data, "btnFindByUuid");
        // The search result replaces the two listed rows with a single one, so row 0 is the entry
        // that was asked for.
        ASSERT_EQ(rows->rowCount(), 1);
        EXPECT_EQ(rows->index(0, 0).data().toString(), entry.uuid);
        for (int column = 3; column < 7; ++column) {
            // Adds the column's heading to a failure message. The expected texts start at column
            // 3, hence the subtraction: column 5, the number of elements, is compared with the
            // text at position 2.
            SCOPED_TRACE(rows->headerData(column, Qt::Horizontal).toString().toStdString());
            EXPECT_EQ(rows->index(0, column).data().toString(), entry.columns.at(column - 3));
        }
        // The cell shortens the storage name, so the tool tip has to carry it in full.
        EXPECT_EQ(rows->index(0, 6).data(Qt::ToolTipRole).toString(), storage);
    }

    Click(pages.elements, "btnElementsByMask");
    ASSERT_EQ(pages.elementRows()->rowCount(), 1);
    const QModelIndex shownStamp = pages.elementRows()->index(0, 0);
    EXPECT_EQ(shownStamp.data().toString(), QString::number(stamp));
    auto *elementsView = Find<QTableView>(pages.elements, "tableElementsView");
    // The edit still holds the stamp typed for the append. It is cleared so that the number found
    // afterwards can only have come from the click on the row.
    Find<QLineEdit>(pages.elements, "edtTimestamp")->clear();
    // Emitting the view's signal hands over the index directly, without working out where the cell
    // lies on the screen for a mouse click.
    Q_EMIT elementsView->clicked(shownStamp);
    EXPECT_EQ(Find<QLineEdit>(pages.elements, "edtTimestamp")->text(), QString::number(stamp));
    Find<QTabWidget>(pages.data, "actionTabs")
        ->setCurrentWidget(Find<QWidget>(pages.data, "tabCurrentEntry"));
    Screenshot(pages.application.main, QStringLiteral("Dorvail-element-stamps"));

    QWidget *main = pages.application.main;
    auto *actions = Find<QTabWidget>(pages.data, "actionTabs");
    auto *elementActions = Find<QTabWidget>(pages.elements, "tabCurrentEntryActions");
    ASSERT_TRUE(actions && elementActions);
    // The main area beside the navigation on a 1280- and on a 1024-pixel screen.
    for (const int width : {1000, 768}) {
        SCOPED_TRACE(width);
        ASSERT_TRUE(pages.show("data", pages.data));
        main->resize(width, 700);
        // Brings one tab to the front and checks the main widget at the current width. The name
        // goes into the failure messages and into the screenshot's name. The lambda takes its
        // variables by reference, so it uses the width of the running loop pass.
        const auto visit = [&](QTabWidget *tabs, int index, const QString &name) {
            tabs->setCurrentIndex(index);
            // Layout changes are delivered as posted events, and handling one can post the next
            // for an enclosing widget. A few rounds let nested layouts settle before sizes are
            // read.
            for (int round = 0; round < 3; ++round)
                QCoreApplication::processEvents();
            // The size hint tells whether the contents would fit at all. The actual width is
            // checked too, since a window can be widened to its layout's minimum: contents needing
            // 1040 pixels would make the 1000 asked for untrue.
            EXPECT_LE(main->minimumSizeHint().width(), width) << name.toStdString();
            EXPECT_EQ(main->width(), width) << name.toStdString();
            EXPECT_EQ(DorvailTestsCutButtons(main), QStringList()) << name.toStdString();
            Screenshot(main, QStringLiteral("Dorvail-%1-").arg(width) + name);
        };
        for (int tab = 0; tab < actions->count(); ++tab)
            visit(actions, tab, actions->widget(tab)->objectName());
        // The inner tabs lie inside this outer one. If another outer tab were in front, their
        // buttons would not be visible, and the search for cut buttons would pass over them
        // without a word.
        actions->setCurrentWidget(Find<QWidget>(pages.data, "tabCurrentEntry"));
        for (int tab = 0; tab < elementActions->count(); ++tab)
            visit(elementActions, tab, elementActions->widget(tab)->objectName());
        // The storages page has no tabs, so the same three measurements are made on it directly.
        // It comes last in each pass; the next pass starts by returning to the data page.
        ASSERT_TRUE(pages.show("storages", pages.storages));
        for (int round = 0; round < 3; ++round)
            QCoreApplication::processEvents();
        EXPECT_LE(main->minimumSizeHint().width(), width);
        EXPECT_EQ(main->width(), width);
        EXPECT_EQ(DorvailTestsCutButtons(main), QStringList());
    }
}

} // namespace
} // namespace BrowsersTests
