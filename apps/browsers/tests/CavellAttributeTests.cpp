/*
 * Drives the attributes page through its own widgets and checks the effect on the attribute
 * repository. Apart from the form check, the cases work below a unique root, so attributes left by
 * one case do not meet those of another. A typical case creates attributes, opens a page, reads
 * the root into the tree and then edits, exports, filters or monitors them. Results are compared
 * on two sides, what the widgets show and what Testing::AppConfig() returns, and the mirror case
 * adds the lines printed by the peer process. Menus and dialogs run event loops of their own, so
 * their answers are queued before the action that opens them.
 */
#include "CavellPageSupport.h"

#include "Testing/FormTree.h"
#include "Testing/LogCapture.h"
#include "Testing/TimeZone.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDateTimeEdit>
#include <QDialog>
#include <QFile>
#include <QFocusEvent>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTextStream>

namespace BrowsersTests {
namespace {

// Returns a marker instead of an empty string when the file cannot be opened, so a missing export
// is not mistaken for an empty one and the marker shows up in the failure message.
QString CavellAttributeTestsRead(const QString &file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return QStringLiteral("<unreadable>");
    return QString::fromUtf8(in.readAll());
}

// A root of its own, ending in a letter so that a trailing "*" matches it alone.
QString CavellAttributeTestsRoot(const QString &name)
{
    // If a unique name ended in a number, a search for "name1*" would also find "name12". With the
    // added letter the search is "name1z*", which does not match "name12z".
    return Testing::UniqueName(name) + QStringLiteral("z");
}

// Mirrors the peer's tree through a backend made on the backends page; the mirror's root.
QString CavellAttributeTestsMirror()
{
    // The first call starts the process and waits for its line with two ports. Both ports stay 0
    // when that line does not come in the expected form, and the empty string returned then stops
    // the caller at its ASSERT_FALSE.
    Peer &peer = RunningPeer();
    if (peer.backendPort == 0)
        return QString();
    CavellPage backends = CavellPage::Open("backends", "pageBackends");
    if (!backends.page)
        return QString();
    // One name serves three purposes: it is the backend's name, the id in its address, and the
    // first element of the mirrored paths, such as mirror + ".count".
    const QString mirror = CavellAttributeTestsRoot(QStringLiteral("mirror"));
    Find<QComboBox>(backends.page, "cbBackendTypes")->setCurrentText("remote-backend-client");
    Find<QLineEdit>(backends.page, "edtBackendName")->setText(mirror);
    // The first arg() puts the port in place of %1. The arg() with two strings then fills %2 and
    // %3 in a single pass, so a percent sign inside the tree path is not taken for another
    // placeholder.
    Find<QLineEdit>(backends.page, "edtBackendFile")
        ->setText(QStringLiteral("ws://127.0.0.1:%1?path=%2&id=%3&timeout=10000")
                      .arg(peer.backendPort)
                      .arg(Testing::RepositoryPeerTreePath(), mirror));
    Find<QComboBox>(backends.page, "cbAccessMode")->setCurrentText("Read-Write");
    Click(backends.page, "btnCreateBackend");
    // The tree comes from another process and arrives some time after the click. The count
    // attribute serves as the sign of its arrival. A wait that runs out is not reported here but
    // by the caller, which expects count to read 7.
    Testing::WaitUntil(
        [&] { return Testing::ReadAttribute(Testing::AppConfig(), mirror + ".count").isValid(); },
        15000);
    // The backend's name reaches the name box through the list of backend names.
    auto *names = Find<QComboBox>(backends.page, "cbBackendNames");
    // findText() gives -1 as long as the name is not listed. Waiting for it also means that the
    // screenshot below shows the finished page.
    Testing::WaitUntil([&] { return names->findText(mirror) >= 0; });
    Screenshot(backends.application.main, QStringLiteral("Cavell-backends"));
    return mirror;
}

// Checks the form as it is built, before anything is read: which object sits in which container,
// and the property values that the page starts with.
TEST(CavellAttributes, PageHoldsItsFormTree)
{
    ASSERT_TRUE(Testing::AppConfig());
    AttributesPage attributes = AttributesPage::Open();
    ASSERT_TRUE(attributes.page);
    QWidget &page = *attributes.page;
    EXPECT_EQ(page.windowTitle(), "Form");
    // Each entry gives an object's name, its class and the layout or widget that holds it. Qt
    // makes a widget the QObject parent of a widget in a layout, never the layout itself, so this
    // checks more than the parent chain. The result lists the entries that were not met, so a
    // failure names them.
    EXPECT_EQ(Testing::FormObjectsNotHeld(
                  page, {{"verticalLayout_4", "QVBoxLayout", "pageAttributes"},
                         {"frame", "QFrame", "verticalLayout_4"},
                         {"verticalLayout_2", "QVBoxLayout", "frame"},
                         {"horizontalLayoutQueryInput", "QHBoxLayout", "verticalLayout_2"},
                         {"edtSearchPath", "Shared::Completer::LineEditCompleter",
                          "horizontalLayoutQueryInput"},
                         {"chkAutoCompletion", "QCheckBox", "horizontalLayoutQueryInput"},
                         {"btnReadAttribute", "QPushButton", "verticalLayout_2"},
                         {"labelFilter", "QLabel", "verticalLayout_4"},
                         {"horizontalLayoutFilter", "QHBoxLayout", "verticalLayout_4"},
                         {"cbFilter1", "QComboBox", "horizontalLayoutFilter"},
                         {"cbFilter2", "QComboBox", "horizontalLayoutFilter"},
                         {"cbFilter3", "QComboBox", "horizontalLayoutFilter"},
                         {"cbFilter4", "QComboBox", "horizontalLayoutFilter"},
                         {"splitter", "QSplitter", "verticalLayout_4"},
                         {"widget", "QWidget", "splitter"},
                         {"verticalLayoutTree", "QVBoxLayout", "widget"},
                         {"labelTree", "QLabel", "verticalLayoutTree"},
                         {"treeView", "QTreeView", "verticalLayoutTree"},
                         {"widget1", "QWidget", "splitter"},
                         {"verticalLayoutData", "QVBoxLayout", "widget1"},
                         {"lblAttributeDetails", "QLabel", "verticalLayoutData"},
                         {"txtAttributeDetails", "QTextBrowser", "verticalLayoutData"},
                         {"labelMonitors", "QLabel", "verticalLayoutData"},
                         {"appConfigDataAccessWidget", "AppConfigDataAccessWidget",
                          "verticalLayoutData"}}),
              QStringList());
    // The space at the end is part of the label's text.
    EXPECT_EQ(Find<QLabel>(&page, "labelFilter")->text(), "Hierarchy Level Filtering ");
    EXPECT_EQ(attributes.search->text(), "*");
    auto *completion = Find<QCheckBox>(&page, "chkAutoCompletion");
    EXPECT_TRUE(completion->isChecked());
    EXPECT_EQ(completion->toolTip(), "Auto Completion Enabled");
    auto *read = Find<QPushButton>(&page, "btnReadAttribute");
    // Outside a dialog a QPushButton has autoDefault switched off unless it is set, so the form
    // has to set it.
    EXPECT_TRUE(read->autoDefault());
    EXPECT_FALSE(read->icon().isNull());
    // Qt lets splitter panes collapse by default; here neither the tree nor the data side may be
    // dragged to nothing.
    EXPECT_FALSE(Find<QSplitter>(&page, "splitter")->childrenCollapsible());
    EXPECT_EQ(Find<QTextBrowser>(&page, "txtAttributeDetails")->maximumHeight(), 200);
    // The filters wait for a tree to read.
    for (const char *filter : {"cbFilter1", "cbFilter2", "cbFilter3", "cbFilter4"})
        EXPECT_FALSE(Find<QComboBox>(&page, filter)->isEnabled()) << filter;
    Screenshot(attributes.application.main, QStringLiteral("Cavell-attributes-form"));
}

// The blocks build on one another. The refused text must leave count at 7, because the next block
// starts from that value, and the peer's output is read in the order of the writes.
TEST(CavellAttributes, EditsTheMirroredTreeOfAnotherProcessInPlace)
{
    ASSERT_TRUE(Testing::AppConfig());
    const QString mirror = CavellAttributeTestsMirror();
    ASSERT_FALSE(mirror.isEmpty());
    ASSERT_EQ(Testing::ReadAttribute(Testing::AppConfig(), mirror + ".count").toInt(), 7);

    AttributesPage page = AttributesPage::Open();
    ASSERT_TRUE(page.page);
    page.read(mirror + ".*");
    EXPECT_EQ(page.valueText(mirror + ".count"), "7");
    EXPECT_EQ(page.valueText(mirror + ".label"), "cable");
    EXPECT_TRUE(page.cell(mirror + ".phases").isValid());
    EXPECT_TRUE(page.cell(mirror + ".start").isValid());
    EXPECT_TRUE(page.cell(mirror + ".serial").isValid());
    Screenshot(page.application.main, QStringLiteral("Cavell-attributes"));

    // A bool gets a check box in the cell, a time the date-time editor; Escape leaves them.
    EXPECT_TRUE(qobject_cast<QCheckBox *>(page.edit(mirror + ".enabled")));
    // Column 1 holds the value and therefore the editor. page.cell() without a column gives the
    // cell of the name.
    QTest::keyClick(page.tree->indexWidget(page.cell(mirror + ".enabled", 1)), Qt::Key_Escape);
    // The editor need not be gone when the key press returns, so the cell is polled until it has
    // no widget.
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return !page.tree->indexWidget(page.cell(mirror + ".enabled", 1)); }));
    EXPECT_TRUE(page.edit(mirror + ".start")->inherits("QDateTimeEdit"));
    QTest::keyClick(page.tree->indexWidget(page.cell(mirror + ".start", 1)), Qt::Key_Escape);

    {
        // Text that is no int: a warning, nothing written.
        Testing::LogCapture capture;
        auto *editor = qobject_cast<QLineEdit *>(page.edit(mirror + ".count"));
        ASSERT_NE(editor, nullptr);
        // The text starts with digits on purpose. A conversion that stopped at the first letter
        // would store 12, while the whole text is no int and has to leave the 7 in place.
        editor->setText("12a");
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_TRUE(capture.contains("Cannot Convert Attribute Value to Variant Type int"));
        // A refused text still closes the editor; it does not stay open for a correction.
        EXPECT_TRUE(Testing::WaitUntil(
            [&] { return !page.tree->indexWidget(page.cell(mirror + ".count", 1)); }));
        EXPECT_EQ(Testing::ReadAttribute(Testing::AppConfig(), mirror + ".count").toInt(), 7);
    }
    {
        // The first Return is the view's own; the second writes, and the peer has it.
        auto *editor = qobject_cast<QLineEdit *>(page.edit(mirror + ".count"));
        ASSERT_NE(editor, nullptr);
        editor->setText("42");
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_EQ(Testing::ReadAttribute(Testing::AppConfig(), mirror + ".count").toInt(), 7);
        QTest::keyClick(editor, Qt::Key_Return);
        // Lines about other paths are read and dropped until one starts with this path and "=".
        // The line for ".count=42" yields "42". Dropped lines are lost to later calls, so values
        // have to be asked for in the order in which they are written.
        EXPECT_EQ(RunningPeer().nextValueOf(Testing::RepositoryPeerTreePath() + ".count"), "42");
        // The tree's own display is polled, since it may follow the write with a delay.
        EXPECT_TRUE(Testing::WaitUntil([&] { return page.valueText(mirror + ".count") == "42"; }));
    }
    {
        // Removing every row of the list window writes the empty list.
        page.edit(mirror + ".phases");
        // A string list is edited in a window of its own, not in a widget in the cell. It is
        // therefore searched for among the top-level widgets, and the wait goes on until a visible
        // dialog with this object name exists.
        QDialog *list = nullptr;
        ASSERT_TRUE(Testing::WaitUntil([&] {
            for (QWidget *widget : QApplication::topLevelWidgets())
                if (widget->objectName() == "Widgets__ListWidget" && widget->isVisible())
                    list = qobject_cast<QDialog *>(widget);
            return list != nullptr;
        }));
        EXPECT_EQ(Find<QTableWidget>(list, "tblListType")->rowCount(), 3);
        // There are three rows and four presses. The last press meets an empty table, and the row
        // count must still be 0 afterwards.
        for (int press = 0; press < 4; ++press)
            Click(list, "btnMinus");
        EXPECT_EQ(Find<QTableWidget>(list, "tblListType")->rowCount(), 0);
        // The window deletes itself after the write, so the guarded pointer has to be taken before
        // the click. The plain pointer must not be used once DeletedOnClose() has run the posted
        // deletions.
        const QPointer<QWidget> closed = list;
        Click(list, "btnWrite");
        EXPECT_TRUE(DeletedOnClose(closed));
        EXPECT_EQ(RunningPeer().nextValueOf(Testing::RepositoryPeerTreePath() + ".phases"), "");
        // The attribute stays and holds a list without entries. An attribute that had been removed
        // would read as an invalid value, which is not equal to an empty list.
        EXPECT_EQ(Testing::ReadAttribute(Testing::AppConfig(), mirror + ".phases"), QStringList());
    }
}

// Each row makes a change in the editor without finishing it, presses Escape, and then lets the
// editor lose the focus. Losing the focus normally ends an edit, so a write at that point would
// bring the abandoned value back.
TEST(CavellAttributes, EscapeAbandonsTheEditEvenWhenTheEditorLosesTheFocusAfterIt)
{
    ASSERT_TRUE(Testing::AppConfig());
    const QString root = CavellAttributeTestsRoot(QStringLiteral("escape"));
    const QDateTime start(QDate(2024, 5, 1), QTime(8, 30), Qt::UTC);
    ASSERT_TRUE(Testing::CreateAttribute(Testing::AppConfig(), root + ".flag", false));
    ASSERT_TRUE(Testing::CreateAttribute(Testing::AppConfig(), root + ".count", 7));
    ASSERT_TRUE(Testing::CreateAttribute(Testing::AppConfig(), root + ".start", start));
    AttributesPage page = AttributesPage::Open();
    page.read(root + ".*");
    // Each row pairs a change with the value the attribute was created with: the check box is
    // toggled to true, the number becomes 9 and the time moves by one day, while false, 7 and the
    // first time must remain stored.
    const struct
    {
        const char *name;
        std::function<void(QWidget *)> change;
        QVariant unchanged;
    } rows[] = {
        {"flag", [](QWidget *editor) { QTest::keyClick(editor, Qt::Key_Space); }, false},
        {"count",
         [](QWidget *editor) {
             // Only one Return follows, since a second one would write the 9. The edit is thus as
             // far along as it can be when Escape comes.
             static_cast<QLineEdit *>(editor)->setText("9");
             QTest::keyClick(editor, Qt::Key_Return);
         },
         7},
        {"start", [start](QWidget *editor) { editor->setProperty("dateTime", start.addDays(1)); },
         start},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = root + "." + row.name;
        // Escape may delete the editor at once, so it is held by a guarded pointer and tested
        // again before the focus event is sent.
        QPointer<QWidget> editor = page.edit(path);
        ASSERT_TRUE(editor);
        row.change(editor);
        QTest::keyClick(editor, Qt::Key_Escape);
        // The editor closes, and the focus it had leaves it.
        if (editor) {
            // The event is sent by hand so that the order, Escape first and loss of focus second,
            // does not depend on whether the window system gives the window the focus.
            QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
            QApplication::sendEvent(editor, &out);
        }
        EXPECT_TRUE(
            Testing::WaitUntil([&] { return !page.tree->indexWidget(page.cell(path, 1)); }));
        // A write could still be queued after the editor has left the cell. This extra round of
        // events lets it happen before the value is compared.
        QApplication::processEvents();
        EXPECT_EQ(Testing::ReadAttribute(Testing::AppConfig(), path), row.unchanged);
    }

    // Space, then Return writes the toggled value once.
    QWidget *box = page.edit(root + ".flag");
    ASSERT_TRUE(box);
    // The loop above must have left the flag at false for this toggle to give true. Had the
    // abandoned toggle been stored, this one would turn it back to false and the wait would fail.
    QTest::keyClick(box, Qt::Key_Space);
    // The check box writes on its first Return, unlike the line editor, which needs two.
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return Testing::ReadAttribute(Testing::AppConfig(), root + ".flag") == QVariant(true);
    }));
}

TEST(CavellAttributes, DateTimeEditorKeepsAUtcValueInEveryTimeZone)
{
    ASSERT_TRUE(Testing::AppConfig());
    // With UTC as the local zone, a mix-up of local time and UTC stays unseen. Kolkata is 5:30
    // ahead, so even the minutes would differ, and New York adds a change to summer time.
    for (const char *zone : {"UTC", "Asia/Kolkata", "America/New_York"}) {
        SCOPED_TRACE(zone);
        // The object needs a name: a temporary would be destroyed at the end of its statement.
        // Declared before the page, it is also destroyed after it.
        const Testing::TimeZone timeZone(zone);
        const QString root = CavellAttributeTestsRoot(QStringLiteral("utc"));
        const QString path = root + ".start";
        // In New York this instant's digits fall into the hour that local time skips.
        const QDateTime start(QDate(2024, 3, 10), QTime(2, 30, 15, 250), Qt::UTC);
        ASSERT_TRUE(Testing::CreateAttribute(Testing::AppConfig(), path, start));
        AttributesPage page = AttributesPage::Open();
        page.read(root + ".*");
        // Reads the repository anew on each call, which the wait further down relies on.
        const auto stored = [&] {
            return Testing::ReadAttribute(Testing::AppConfig(), path).toDateTime();
        };

        // Opened and left with Return or the focus: nothing is written.
        for (const bool byReturn : {true, false}) {
            QPointer<QWidget> editor = page.edit(path);
            ASSERT_TRUE(editor);
            // The digits are those of UTC. Shown in local time, the same instant would read 08:00
            // in Kolkata and 21:30 of the day before in New York. The milliseconds are part of the
            // text too, so the 250 is visible in the editor.
            EXPECT_EQ(qobject_cast<QDateTimeEdit *>(editor.data())->text(),
                      "2024-03-10 T02:30:15.250Z");
            if (byReturn) {
                QTest::keyClick(editor, Qt::Key_Return);
            } else {
                QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
                QApplication::sendEvent(editor, &out);
            }
            EXPECT_TRUE(
                Testing::WaitUntil([&] { return !page.tree->indexWidget(page.cell(path, 1)); }));
            EXPECT_EQ(stored(), start);
            // QDateTime compares instants, so a value stored in local time could still equal
            // start. The time specification therefore needs a check of its own.
            EXPECT_EQ(stored().timeSpec(), Qt::UTC);
        }

        // An edited value is written at the instant its digits show, still UTC.
        auto *editor = qobject_cast<QDateTimeEdit *>(page.edit(path));
        ASSERT_NE(editor, nullptr);
        // These are the same digits one day later. A UTC day has exactly 24 hours, so the value
        // equals start.addDays(1) in each of the three zones, although New York's local day before
        // it is an hour short.
        editor->setDateTime(QDateTime(QDate(2024, 3, 11), QTime(2, 30, 15, 250), Qt::UTC));
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_TRUE(Testing::WaitUntil([&] { return stored() == start.addDays(1); }));
        EXPECT_EQ(stored().timeSpec(), Qt::UTC);
    }
}

TEST(CavellAttributes, LineEditorRefusesAReadOnlyAttribute)
{
    ASSERT_TRUE(Testing::AppConfig());
    const QString root = CavellAttributeTestsRoot(QStringLiteral("readonly"));
    // The attribute is created with read access only. The editor still opens for it; the refusal
    // comes when the text is written.
    ASSERT_TRUE(Testing::CreateAttribute(Testing::AppConfig(), root + ".serial",
                                         QStringLiteral("S-1"), Bramlet::AppConfig::ReadAccess));
    AttributesPage page = AttributesPage::Open();
    page.read(root + ".*");
    Testing::LogCapture capture;
    auto *editor = qobject_cast<QLineEdit *>(page.edit(root + ".serial"));
    ASSERT_NE(editor, nullptr);
    editor->setText("S-2");
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClick(editor, Qt::Key_Return);
    // The two spaces after "To" belong to the logged message.
    EXPECT_TRUE(capture.contains("Write To  " + root + ".serial Failed. Bad Writable, Read Only"));
    EXPECT_EQ(Testing::ReadAttribute(Testing::AppConfig(), root + ".serial").toString(), "S-1");
}

TEST(CavellAttributes, DetailsShowNameTypeAndIndentedJson)
{
    ASSERT_TRUE(Testing::AppConfig());
    const QString root = CavellAttributeTestsRoot(QStringLiteral("details"));
    // The value is a plain string that happens to hold JSON. The details keep the type QString and
    // indent only the text they show.
    ASSERT_TRUE(Testing::CreateAttribute(Testing::AppConfig(), root + ".json",
                                         QStringLiteral("{\"k\":1}")));
    ASSERT_TRUE(
        Testing::CreateAttribute(Testing::AppConfig(), root + ".css", QStringLiteral("a{b;c}")));
    AttributesPage page = AttributesPage::Open();
    page.read(root + ".*");
    auto *details = Find<QTextBrowser>(page.page, "txtAttributeDetails");
    page.select(root + ".json");
    // The signal is emitted directly, so the cell does not have to be visible or be hit at a mouse
    // position.
    Q_EMIT page.tree->clicked(page.cell(root + ".json"));
    // The last line break comes from the indented JSON text, which ends with one.
    EXPECT_EQ(details->toPlainText(),
              "Name : json\nPath : " + root +
                  ".json\nData Type : QString\nValue : {\n    \"k\": 1\n}\n");
    page.select(root + ".css");
    Q_EMIT page.tree->clicked(page.cell(root + ".css"));
    // Text that is not JSON is broken at its braces and semicolons. An opening brace gets a space
    // before it and a new line with a tab after it, a semicolon gets the new line and tab, and a
    // closing brace gets both. "a{b;c}" therefore ends in a line break and a tab.
    EXPECT_TRUE(details->toPlainText().endsWith("Value : a {\n\tb;\n\tc }\n\t"))
        << qPrintable(details->toPlainText());
}

// The operator clicks a row, double-clicks its value and types a new one: the details pane shows
// the new value, and an edit of another row leaves the pane on the row it shows.
TEST(CavellAttributes, DetailsFollowAnEditOfTheAttributeTheyShow)
{
    ASSERT_TRUE(Testing::AppConfig());
    const QString root = CavellAttributeTestsRoot(QStringLiteral("edited"));
    ASSERT_TRUE(Testing::CreateAttribute(Testing::AppConfig(), root + ".count", 7));
    ASSERT_TRUE(Testing::CreateAttribute(Testing::AppConfig(), root + ".other", 1));
    AttributesPage page = AttributesPage::Open();
    // This case sends real mouse events to positions in the tree, so the page needs a size and has
    // to be shown.
    page.application.main->resize(1000, 700);
    page.application.main->show();
    page.read(root + ".*");
    auto *details = Find<QTextBrowser>(page.page, "txtAttributeDetails");
    const auto clickRow = [&](const QString &path) {
        const QModelIndex name = page.cell(path);
        // The rectangle of a row outside the view lies outside the viewport, and a click at its
        // centre would miss. The row is brought into view first.
        page.tree->scrollTo(name);
        QTest::mouseClick(page.tree->viewport(), Qt::LeftButton, {},
                          page.tree->visualRect(name).center());
    };
    const auto typeValue = [&](const QString &path, const QString &value) {
        // This does not scroll by itself; it relies on clickRow() having brought the same row into
        // view.
        const QModelIndex cell = page.cell(path, 1);
        const QPoint centre = page.tree->visualRect(cell).center();
        // A user's double click starts with a single one, so the cell is clicked before the double
        // click that opens the editor.
        QTest::mouseClick(page.tree->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(page.tree->viewport(), Qt::LeftButton, {}, centre);
        auto *editor = qobject_cast<QLineEdit *>(page.tree->indexWidget(cell));
        // A failed ASSERT_ leaves only this lambda and not the test case. The case goes on, and
        // the check of the stored value after the call then fails as well.
        ASSERT_NE(editor, nullptr);
        // The typed text has to replace the old one. Without the selection, typing 9 would add a
        // digit to the 7.
        editor->selectAll();
        QTest::keyClicks(editor, value);
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_TRUE(Testing::WaitUntil([&] { return !page.tree->indexWidget(cell); }));
    };
    // The value stays open as %1, so the same text checks the pane before the edit with 7 and
    // after it with 9.
    const QString countDetails =
        "Name : count\nPath : " + root + ".count\nData Type : int\nValue : %1";
    clickRow(root + ".count");
    EXPECT_EQ(details->toPlainText(), countDetails.arg(7));
    typeValue(root + ".count", "9");
    EXPECT_EQ(Testing::ReadAttribute(Testing::AppConfig(), root + ".count"), QVariant(9));
    EXPECT_EQ(details->toPlainText(), countDetails.arg(9));
    Screenshot(page.application.main, QStringLiteral("Cavell-details-after-edit"));

    // F2 on another row, with the pane left on "count" by a click elsewhere.
    page.select(root + ".other");
    QWidget *other = page.edit(root + ".other");
    ASSERT_NE(qobject_cast<QLineEdit *>(other), nullptr);
    static_cast<QLineEdit *>(other)->setText("2");
    QTest::keyClick(other, Qt::Key_Return);
    QTest::keyClick(other, Qt::Key_Return);
    EXPECT_TRUE(
        Testing::WaitUntil([&] { return !page.tree->indexWidget(page.cell(root + ".other", 1)); }));
    // The write to "other" must neither move the pane to that row nor put its 2 in place of the 9.
    EXPECT_EQ(details->toPlainText(), countDetails.arg(9));

    // A string list is edited in its own window; the pane shows the list it wrote.
    ASSERT_TRUE(
        Testing::CreateAttribute(Testing::AppConfig(), root + ".phases", QStringList{"L1", "L2"}));
    // The attribute was created after the first read, so the tree is read again to get a row for
    // it.
    page.read(root + ".*");
    const QString phasesDetails =
        "Name : phases\nPath : " + root + ".phases\nData Type : QStringList\nValue : %1";
    clickRow(root + ".phases");
    EXPECT_EQ(details->toPlainText(), phasesDetails.arg("L1,L2"));
    page.edit(root + ".phases");
    ASSERT_TRUE(Testing::WaitUntil(
        [] { return !ShownWindows(QStringLiteral("Widgets__ListWidget")).isEmpty(); }));
    QWidget *list = ShownWindows(QStringLiteral("Widgets__ListWidget")).last();
    Click(list, "btnPlus");
    // The two entries fill rows 0 and 1, so the row added by the plus button is row 2. The text of
    // an entry sits in column 1.
    Find<QTableWidget>(list, "tblListType")->item(2, 1)->setText("L3");
    const QPointer<QWidget> closed = list;
    Click(list, "btnWrite");
    EXPECT_TRUE(DeletedOnClose(closed));
    EXPECT_EQ(Testing::ReadAttribute(Testing::AppConfig(), root + ".phases"),
              QVariant(QStringList{"L1", "L2", "L3"}));
    EXPECT_EQ(details->toPlainText(), phasesDetails.arg("L1,L2,L3"));
}

TEST(CavellAttributes, ExportsImportsAndCopiesSubtrees)
{
    ASSERT_TRUE(Testing::AppConfig());
    const QString root = CavellAttributeTestsRoot(QStringLiteral("actions"));
    ASSERT_TRUE(Testing::CreateAttribute(Testing::AppConfig(), root + ".a.b", 1));
    QTemporaryDir folder;
    AttributesPage page = AttributesPage::Open();
    page.read(root + ".*");

    // Export of "a": JSON nested by path, and text lines for a ".txt" name.
    page.menu(root + ".a", {ChooseMenu("Export"), ChooseFile(folder.filePath("out.json"))});
    const QJsonObject exported =
        QJsonDocument::fromJson(CavellAttributeTestsRead(folder.filePath("out.json")).toUtf8())
            .object();
    // The nesting starts at the root of the path, not at the exported node: root, then "a", then
    // "b". A missing key gives an undefined value whose toInt() is 0, so a gap anywhere in the
    // chain fails the comparison with 1.
    EXPECT_EQ(exported.value(root).toObject().value("a").toObject().value("b").toInt(), 1);
    page.menu(root + ".a", {ChooseMenu("Export"), ChooseFile(folder.filePath("out.txt"))});
    // The node "a" itself has a line of its own (no value).
    EXPECT_TRUE(CavellAttributeTestsRead(folder.filePath("out.txt"))
                    .split('\n')
                    .contains(root + ".a.b = (int) 1"));

    // Import below a path given with dots around it.
    {
        // The inner block closes the file, so its text is completely written before the import
        // reads it.
        QFile in(folder.filePath("in.json"));
        ASSERT_TRUE(in.open(QIODevice::WriteOnly));
        in.write(R"({"x":{"y":5}})");
    }
    Testing::LogCapture capture;
    // Three windows are answered in turn: the menu, the file dialog and the question for the path.
    // The answers must stand in the order in which the windows open.
    page.menu(root + ".a", {ChooseMenu("Import"), ChooseFile(folder.filePath("in.json")),
                            EnterText("." + root + ".p.")});
    // The dots around the entered path are dropped, and the nesting of the file is added to it:
    // root.p and x.y give root.p.x.y.
    EXPECT_EQ(Testing::ReadAttribute(Testing::AppConfig(), root + ".p.x.y").toInt(), 5);
    EXPECT_TRUE(capture.contains("Attribute \"" + root + ".p.x.y\" Created With Result 1"));
    EXPECT_EQ(page.valueText(root + ".p.x.y"), "5");

    // Paste is offered only after a copy; the copy survives the read in between.
    bool pasteEnabled = true;
    // The flag starts as true, so a false one shows that the menu entry was found and was
    // disabled. ChooseMenu() closes the menu without triggering a disabled entry.
    page.menu(root + ".p", {ChooseMenu("Paste Subtree", &pasteEnabled)});
    EXPECT_FALSE(pasteEnabled);
    page.menu(root + ".a", {ChooseMenu("Copy Subtree")});
    Click(page.page, "btnReadAttribute");
    page.menu(root + ".p", {ChooseMenu("Paste Subtree"), PasteAs("a", true)});
    EXPECT_EQ(Testing::ReadAttribute(Testing::AppConfig(), root + ".p.a.b").toInt(), 1);
    // The paste has used up the copy, so the entry is disabled again until the next "Copy
    // Subtree".
    page.menu(root + ".p.x", {ChooseMenu("Paste Subtree", &pasteEnabled)});
    EXPECT_FALSE(pasteEnabled);
    page.menu(root + ".a", {ChooseMenu("Copy Subtree")});
    Click(page.page, "btnReadAttribute");
    page.menu(root + ".p.x", {ChooseMenu("Paste Subtree"), PasteAs("c", false)});
    // With false the subtree lands beside the clicked node, not below it: the menu was opened on
    // p.x and the copy is at p.c. The earlier paste with true went below p, to p.a.
    EXPECT_EQ(Testing::ReadAttribute(Testing::AppConfig(), root + ".p.c.b").toInt(), 1);
    EXPECT_TRUE(page.cell(root + ".p.c.b").isValid());

    // New attribute below a node, and deleting a subtree after confirming.
    page.menu(root + ".p", {ChooseMenu("New Attribute"), [](QWidget *widget) {
                                auto *dialog = qobject_cast<QDialog *>(widget);
                                ASSERT_NE(dialog, nullptr);
                                // The fields are taken by position, the first for the name and the
                                // second for the value, which gives p.n = 3. The size is checked
                                // before the second one is used.
                                const auto edits = dialog->findChildren<QLineEdit *>();
                                ASSERT_GE(edits.size(), 2);
                                edits.at(0)->setText("n");
                                edits.at(1)->setText("3");
                                dialog->accept();
                            }});
    EXPECT_EQ(Testing::ReadAttribute(Testing::AppConfig(), root + ".p.n").toInt(), 3);
    page.menu(root + ".p.x", {ChooseMenu("Delete Subtree"), PressButton(QMessageBox::Yes)});
    EXPECT_FALSE(
        Testing::AppConfig()->getAttributesQueryInterface()->getAttribute(root + ".p.x.y"));
    // The node p.x has no attribute of its own, so it leaves the tree together with the last
    // attribute below it.
    EXPECT_FALSE(page.cell(root + ".p.x").isValid());
}

TEST(CavellAttributes, MonitorProjectFileRoundTrip)
{
    ASSERT_TRUE(Testing::AppConfig());
    const QString root = CavellAttributeTestsRoot(QStringLiteral("monitor"));
    ASSERT_TRUE(Testing::CreateAttribute(Testing::AppConfig(), root + ".a", 1));
    ASSERT_TRUE(Testing::CreateAttribute(Testing::AppConfig(), root + ".b", QStringLiteral("x")));
    QTemporaryDir folder;
    {
        QFile project(folder.filePath("in.dap"));
        ASSERT_TRUE(project.open(QIODevice::WriteOnly));
        // The five lines hold an empty one, a path without an attribute and a repeated path.
        // Loading must skip all three, which leaves two rows, ".a" and ".b".
        project.write(
            (root + ".a\n\n" + root + ".missing\n" + root + ".b\n" + root + ".a").toUtf8());
    }
    AttributesPage page = AttributesPage::Open();
    auto *monitor = Find<QTableView>(page.page, "appConfigDataAccessWidget");
    ASSERT_NE(monitor, nullptr);
    // The script has to exist before the signal is emitted. The menu runs its event loop inside
    // the emit, and only the script's timer can answer it there. When the emit returns, the count
    // of unexpected windows is complete.
    const auto run = [monitor](QList<ModalScript::Answer> answers) {
        ModalScript script(std::move(answers));
        Q_EMIT monitor->customContextMenuRequested(QPoint());
        EXPECT_EQ(script.unexpected(), 0);
    };
    run({ChooseMenu("Load"), ChooseFile(folder.filePath("in.dap"))});
    ASSERT_EQ(monitor->model()->rowCount(), 2);
    // Column 4 of the monitor holds the full path of the attribute.
    EXPECT_EQ(monitor->model()->index(0, 4).data().toString(), root + ".a");
    run({ChooseMenu("Save As"), ChooseFile(folder.filePath("out.dap"))});
    // The saved file has one path per row and no line break at the end. The lines skipped on
    // loading do not come back.
    EXPECT_EQ(CavellAttributeTestsRead(folder.filePath("out.dap")), root + ".a\n" + root + ".b");

    // Save writes to the remembered file; Delete removes a row from the monitor only.
    monitor->selectionModel()->select(monitor->model()->index(0, 1),
                                      QItemSelectionModel::ClearAndSelect);
    QTest::keyClick(monitor, Qt::Key_Delete);
    // No file is offered as an answer. If "Save" asked for one, the script would count that dialog
    // as unexpected and the check in run() would fail.
    run({ChooseMenu("Save")});
    EXPECT_EQ(CavellAttributeTestsRead(folder.filePath("out.dap")), root + ".b");
    EXPECT_TRUE(Testing::ReadAttribute(Testing::AppConfig(), root + ".a").isValid());
}

// Edits start only from the value column and pick the editor by the value's type; a load keeps the
// rows already monitored; the keys do only what they are for.
TEST(CavellAttributes, MonitorEditsValuesOnlyAndKeepsRowsOnLoad)
{
    ASSERT_TRUE(Testing::AppConfig());
    const QString root = CavellAttributeTestsRoot(QStringLiteral("monitorEdit"));
    ASSERT_TRUE(Testing::CreateAttribute(Testing::AppConfig(), root + ".flag", true));
    ASSERT_TRUE(Testing::CreateAttribute(Testing::AppConfig(), root + ".bytes", QByteArray("ab")));
    ASSERT_TRUE(Testing::CreateAttribute(Testing::AppConfig(), root + ".number", 4));
    QTemporaryDir folder;
    // The file is closed when the lambda returns, so a load that uses the returned path finds the
    // whole text.
    const auto project = [&folder](const QString &name, const QString &text) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        return file.fileName();
    };
    AttributesPage page = AttributesPage::Open();
    auto *monitor = Find<QTableView>(page.page, "appConfigDataAccessWidget");
    ASSERT_NE(monitor, nullptr);
    const auto load = [monitor](const QString &file) {
        ModalScript script({ChooseMenu("Load"), ChooseFile(file)});
        Q_EMIT monitor->customContextMenuRequested(QPoint());
        EXPECT_EQ(script.unexpected(), 0);
    };
    load(project("first.dap", root + ".number"));
    // The second file lists "number" between two new paths. It keeps row 0 from the first load,
    // and the new paths follow in the order of the file: flag in row 1, bytes in row 2.
    load(project("second.dap", root + ".flag\n" + root + ".number\n" + root + ".bytes"));
    QStringList rows;
    for (int row = 0; row < monitor->model()->rowCount(); ++row)
        rows << monitor->model()->index(row, 4).data().toString();
    // The row numbers in the table of edits below depend on this order, so a different one ends
    // the case here.
    ASSERT_EQ(rows, QStringList({root + ".number", root + ".flag", root + ".bytes"}));

    const auto editorAt = [monitor](int row, int column, bool byDoubleClick) -> QString {
        const QModelIndex index = monitor->model()->index(row, column);
        // select() changes the selection and leaves the current index where it was.
        monitor->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
        if (byDoubleClick)
            QTest::mouseDClick(monitor->viewport(), Qt::LeftButton, {},
                               monitor->visualRect(index).center());
        else
            QTest::keyClick(monitor, Qt::Key_F2);
        // The editor is looked for in column 1 whatever column the edit started from, so an edit
        // from the data type column that opened the value's editor would be noticed. An empty name
        // stands for no editor.
        QWidget *editor = monitor->indexWidget(monitor->model()->index(row, 1));
        return editor ? QString::fromLatin1(editor->metaObject()->className()) : QString();
    };
    // An empty editor name means that none may open: not from the data type column by either way,
    // and not for a byte array, even from its value column.
    const struct
    {
        const char *name;
        int row;
        int column;
        bool byDoubleClick;
        const char *editor;
    } edits[] = {
        {"data type column, F2", 1, 2, false, ""},
        {"data type column, double click", 1, 2, true, ""},
        {"byte array", 2, 1, false, ""},
        {"bool", 1, 1, false, "Widgets::CheckBoxWidget"},
        {"number by double click", 0, 1, true, "Widgets::LineEditWidget"},
    };
    for (const auto &edit : edits) {
        SCOPED_TRACE(edit.name);
        EXPECT_EQ(editorAt(edit.row, edit.column, edit.byDoubleClick),
                  QString::fromLatin1(edit.editor));
        // Resetting the view removes its open editors, so the next entry does not find one left by
        // this entry. Several entries use the same row.
        monitor->reset();
    }

    monitor->clearSelection();
    // With Shift added, the keys must not select anything. The plain combination after it selects
    // all cells, 3 rows of 5 columns.
    QTest::keyClick(monitor, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(monitor->selectionModel()->selectedIndexes().isEmpty());
    QTest::keyClick(monitor, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(monitor->selectionModel()->selectedIndexes().size(), 3 * 5);

    // Two cells of one row: Delete removes that row alone.
    monitor->selectionModel()->select(monitor->model()->index(1, 0),
                                      QItemSelectionModel::ClearAndSelect);
    // This adds a second cell of row 1 to the selection. Deleting once per selected cell would
    // also remove the row that moves up, "bytes", so the rows are compared by name afterwards.
    monitor->selectionModel()->select(monitor->model()->index(1, 3), QItemSelectionModel::Select);
    QTest::keyClick(monitor, Qt::Key_Delete);
    ASSERT_EQ(monitor->model()->rowCount(), 2);
    EXPECT_EQ(monitor->model()->index(0, 4).data().toString(), root + ".number");
    EXPECT_EQ(monitor->model()->index(1, 4).data().toString(), root + ".bytes");
}

// Three levels below the search node: the filters cascade and rebuild the tree for a branch.
TEST(CavellAttributes, FiltersNarrowTheTreeLevelByLevel)
{
    ASSERT_TRUE(Testing::AppConfig());
    const QString root = CavellAttributeTestsRoot(QStringLiteral("filters"));
    // Three of the four paths share d1, yet each filter lists a name once: d1 and d2 on the first
    // level, x1 and x2 below d1, and y1 and y2 below x1.
    for (const char *path : {".d1.x1.y1", ".d1.x1.y2", ".d1.x2", ".d2.x3"})
        ASSERT_TRUE(Testing::CreateAttribute(Testing::AppConfig(), root + path, 1));
    AttributesPage page = AttributesPage::Open();
    QComboBox *filters[4];
    for (int level = 0; level < 4; ++level)
        filters[level] = Find<QComboBox>(page.page, QStringLiteral("cbFilter%1").arg(level + 1));
    EXPECT_FALSE(filters[0]->isEnabled());
    page.read(root + "*");
    const auto items = [](QComboBox *box) {
        QStringList texts;
        for (int row = 0; row < box->count(); ++row)
            texts << box->itemText(row);
        return texts;
    };
    EXPECT_EQ(items(filters[0]), QStringList({"*", "d1", "d2"}));
    EXPECT_TRUE(filters[0]->isEnabled());
    // A filter is usable only once the one above it has chosen a branch; "*" in the first leaves
    // the second disabled.
    EXPECT_FALSE(filters[1]->isEnabled());

    filters[0]->setCurrentText("d1");
    EXPECT_EQ(items(filters[1]), QStringList({"*", "x1", "x2"}));
    EXPECT_TRUE(filters[1]->isEnabled());
    EXPECT_FALSE(page.cell(root + ".d2").isValid());
    EXPECT_TRUE(page.cell(root + ".d1.x2").isValid());
    // The tree is rebuilt for the branch, and it must come back expanded down to the chosen node.
    EXPECT_TRUE(page.tree->isExpanded(page.cell(root)));
    EXPECT_TRUE(page.tree->isExpanded(page.cell(root + ".d1")));

    filters[1]->setCurrentText("x1");
    EXPECT_EQ(items(filters[2]), QStringList({"*", "y1", "y2"}));
    EXPECT_TRUE(page.cell(root + ".d1.x1.y2").isValid());
    EXPECT_FALSE(page.cell(root + ".d1.x2").isValid());
    Screenshot(page.application.main, QStringLiteral("Cavell-filters"));

    // "*" in the first filter empties those below.
    filters[0]->setCurrentIndex(0);
    // Index 0 is the "*" entry. The second filter then loses all its entries, its own "*"
    // included.
    EXPECT_EQ(filters[1]->count(), 0);
    EXPECT_FALSE(filters[1]->isEnabled());
}

} // namespace
} // namespace BrowsersTests
