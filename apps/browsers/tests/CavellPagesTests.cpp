/*
 * Drives the tests page, the backends page and the backend creation dialog through clicks, then
 * checks widgets, attributes, log lines and files. Creating and saving backends run on after the
 * click returns, so the cases first look at the busy indicator and then wait for the result.
 * `CavellPagesTestsDatabaseHold` keeps an SQLite file locked to stretch that time as long as a
 * case needs. The cases share one temporary folder and the global log level, which a case raising
 * it to DEBUG sets to LOG again after its wait.
 */
#include "CavellPageSupport.h"

#include "Testing/FormTree.h"
#include "Testing/LogCapture.h"
#include "Testing/StoragePlugin.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace BrowsersTests {
namespace {

// Backend files that outlive the cases: the backends save into them when the core unloads.
const QTemporaryDir &CavellPagesTestsFolder()
{
    // Built at the first call and removed at normal program exit. All cases write into this one
    // folder, so their file names must not clash.
    static const QTemporaryDir folder;
    return folder;
}

// Goes through three rounds on the same page: a count that is no number, ten attributes, then one
// attribute with the wildcard box checked.
TEST(CavellLoadTests, CreateAndUpdateDemoAttributesAndCountTheirUpdates)
{
    ASSERT_TRUE(Testing::AppConfig());
    CavellPage tests = CavellPage::Open("tests", "pageTests");
    ASSERT_TRUE(tests.page);
    auto *number = Find<QLineEdit>(tests.page, "edtNumber");
    auto *status = Find<QLabel>(tests.page, "lblStatus");
    auto *counter = Find<QLabel>(tests.page, "lblCounter");
    EXPECT_EQ(number->text(), "1000");

    number->setText("abc");
    Click(tests.page, "btnCreate");
    EXPECT_EQ(status->text(), "Invalid count entered");
    Click(tests.page, "btnUpdate");
    EXPECT_EQ(status->text(), "Invalid count entered");

    number->setText("10");
    Click(tests.page, "btnCreate");
    // The duration and the counter vary from run to run, so only their form is checked. The two
    // spaces after "counter =" belong to the text.
    EXPECT_TRUE(QRegularExpression("^Created 10 attributes in \\d+ ms \\(counter =  \\d+\\)$")
                    .match(status->text())
                    .hasMatch())
        << qPrintable(status->text());
    // Attributes may turn up after the click has returned, so each of demo.0 to demo.9 gets its
    // own wait.
    for (int index = 0; index < 10; ++index)
        EXPECT_TRUE(Testing::WaitUntil([index] {
            return Testing::ReadAttribute(Testing::AppConfig(),
                                          QStringLiteral("demo.%1").arg(index))
                .isValid();
        }));
    // Numbering starts at 0, so ten attributes end at demo.9 and demo.10 would be an eleventh.
    EXPECT_FALSE(Testing::ReadAttribute(Testing::AppConfig(), "demo.10").isValid());
    Click(tests.page, "btnUpdate");
    EXPECT_TRUE(QRegularExpression("^Update 10 attributes in \\d+ ms \\(counter =  \\d+\\)$")
                    .match(status->text())
                    .hasMatch());
    // Each round clicks again to read the counter afresh, since updates may still be arriving. Ten
    // attributes updated once make 10.
    EXPECT_TRUE(Testing::WaitUntil([&] {
        Click(tests.page, "btnReadCounter");
        return counter->text() == "Counter: 10";
    }));
    EXPECT_EQ(Testing::ReadAttribute(Testing::AppConfig(), "demo.9").toInt(), 9);

    // With the wildcard examiners an update reaches two examiners.
    number->setText("1");
    Find<QCheckBox>(tests.page, "chkWildcard")->setChecked(true);
    Click(tests.page, "btnCreate");
    Click(tests.page, "btnUpdate");
    // One attribute seen by two examiners makes 2. It is not 12, so the 10 of the round before
    // must not be carried over.
    EXPECT_TRUE(Testing::WaitUntil([&] {
        Click(tests.page, "btnReadCounter");
        return counter->text() == "Counter: 2";
    }));
    Screenshot(tests.application.main, QStringLiteral("Cavell-tests"));
}

// Saves through the "All backends" entry, counts the log lines, then creates a backend past the
// page to see the box refilled.
TEST(CavellBackends, SavesAllBackendsAfterRefreshAndTheBoxFollowsTheList)
{
    ASSERT_TRUE(Testing::AppConfig());
    CavellPage backends = CavellPage::Open("backends", "pageBackends");
    ASSERT_TRUE(backends.page);
    auto *types = Find<QComboBox>(backends.page, "cbBackendTypes");
    EXPECT_GT(types->count(), 0);
    EXPECT_EQ(types->currentIndex(), 0);
    auto *names = Find<QComboBox>(backends.page, "cbBackendNames");
    EXPECT_EQ(names->findText("All backends"), -1);

    Click(backends.page, "btnRefreshBackendList");
    EXPECT_EQ(names->itemText(0), "All backends");
    EXPECT_EQ(names->currentText(), "All backends");
    // The count includes the "All backends" entry, which is no backend itself: a box of 4 entries
    // stands for 3 backends and so 3 log lines. That is why `listed - 1` is compared below.
    const int listed = names->count();
    // Capture and log level have to be in place before the click, or early save lines would be
    // missed.
    Testing::LogCapture capture;
    Shared::Logging::LogHandler::SetLogLevel(Shared::Logging::DEBUG);
    Click(backends.page, "btnSaveBackend");
    // Counts anew over all captured messages at each call. Both results, 0 and 1, match, so a
    // backend that fails to save is counted as well.
    const auto lines = [&capture] {
        int found = 0;
        for (const auto &message : capture.messages())
            found +=
                message.text.contains(QRegularExpression("^Backend .* saved with result [01]$"));
        return found;
    };
    EXPECT_TRUE(Testing::WaitUntil([&] { return lines() == listed - 1; }));
    Shared::Logging::LogHandler::SetLogLevel(Shared::Logging::LOG);
    // The wait yields only true or false; this comparison shows the actual number when it fails,
    // and notices a line too many.
    EXPECT_EQ(lines(), listed - 1);

    // A backend made elsewhere refills the box without "All backends".
    QFile json(CavellPagesTestsFolder().filePath("made.json"));
    ASSERT_TRUE(json.open(QIODevice::WriteOnly));
    json.write(R"({"k":1})");
    // Closing flushes the content to disk before the backend is created from the file.
    json.close();
    const QString name = Testing::UniqueName("made") + "z";
    Bramlet::AppConfig::Backends::BackendCreateDataDetails details;
    details.data = json.fileName();
    // Created through the interface, not with the page's button, so the page has to learn of the
    // new backend by itself.
    ASSERT_TRUE(Testing::AppConfig()->getBackendInterface()->createBackend(
        "json", name, details, Bramlet::Notification::PostCreate));
    // Once the new name is in the box, the refill has happened, so the next check does not look at
    // the old entries.
    EXPECT_TRUE(Testing::WaitUntil([&] { return names->findText(name) >= 0; }));
    EXPECT_EQ(names->findText("All backends"), -1);
}

// The visible busy indicators.
QList<QWidget *> CavellPagesTestsBusy()
{
    return ShownWindows(QStringLiteral("BusyWidget"));
}

// The creation dialog that "New Backend" opens on the node; null when none shows.
QDialog *CavellPagesTestsCreateDialog(AttributesPage &page, const QString &node)
{
    // The script answers only the menu. The creation dialog stays open for the caller to drive and
    // close.
    page.menu(node, {ChooseMenu("New Backend")});
    QDialog *dialog = nullptr;
    Testing::WaitUntil([&] {
        const QList<QWidget *> shown = ShownWindows(QStringLiteral("Widgets__BackendCreateWidget"));
        // Takes the last of the shown windows. The pointer is set anew in each round, so it is
        // null after a wait that found nothing.
        dialog = shown.isEmpty() ? nullptr : qobject_cast<QDialog *>(shown.last());
        return dialog != nullptr;
    });
    return dialog;
}

// Checks the dialog as built: which object holds which, the grid rows, some texts and the tab
// order. No backend is created.
TEST(CavellBackends, CreationDialogHoldsItsFormTree)
{
    ASSERT_TRUE(Testing::AppConfig());
    const QString root = Testing::UniqueName("dialogform") + "z";
    ASSERT_TRUE(Testing::CreateAttribute(Testing::AppConfig(), root + ".node", 1));
    AttributesPage page = AttributesPage::Open();
    // The node has to be in the tree before its context menu can be opened.
    page.read(root + ".*");
    QDialog *dialog = CavellPagesTestsCreateDialog(page, root + ".node");
    ASSERT_NE(dialog, nullptr);
    // Each entry names an object, its class and what holds it: `lblBackendType` is a `QLabel` in
    // `horizontalLayout`, which itself sits in `gridLayout`. The result lists the entries that do
    // not hold, so an empty list passes.
    EXPECT_EQ(Testing::FormObjectsNotHeld(
                  *dialog, {{"gridLayout", "QGridLayout", "Widgets__BackendCreateWidget"},
                            {"lblCreateBackend", "QLabel", "gridLayout"},
                            {"horizontalLayout", "QHBoxLayout", "gridLayout"},
                            {"lblBackendType", "QLabel", "horizontalLayout"},
                            {"cbBackendType", "QComboBox", "horizontalLayout"},
                            {"horizontalLayout_2", "QHBoxLayout", "gridLayout"},
                            {"lblRelativePath", "QLabel", "horizontalLayout_2"},
                            {"edtRelativePath", "QLineEdit", "horizontalLayout_2"},
                            {"horizontalLayout_3", "QHBoxLayout", "gridLayout"},
                            {"lblBackendFile", "QLabel", "horizontalLayout_3"},
                            {"edtBackendFile", "QLineEdit", "horizontalLayout_3"},
                            {"btnBackendFileBrowse", "QPushButton", "horizontalLayout_3"},
                            {"horizontalLayout_4", "QHBoxLayout", "gridLayout"},
                            {"lblAccessMode", "QLabel", "horizontalLayout_4"},
                            {"cbAccessMode", "QComboBox", "horizontalLayout_4"},
                            {"horizontalLayout_5", "QHBoxLayout", "gridLayout"},
                            {"lblBackendDesc", "QLabel", "horizontalLayout_5"},
                            {"edtBackendDesc", "QLineEdit", "horizontalLayout_5"},
                            {"horizontalLayout_6", "QHBoxLayout", "gridLayout"},
                            {"btnCancel", "QPushButton", "horizontalLayout_6"},
                            {"btnCreate", "QPushButton", "horizontalLayout_6"}}),
              QStringList());
    // The rows by number, row 2 left empty.
    auto *grid = Find<QGridLayout>(dialog, "gridLayout");
    const QList<QPair<int, QString>> rows{{0, "lblCreateBackend"},   {1, "horizontalLayout"},
                                          {3, "horizontalLayout_2"}, {4, "horizontalLayout_3"},
                                          {5, "horizontalLayout_4"}, {6, "horizontalLayout_5"},
                                          {7, "horizontalLayout_6"}};
    for (const auto &row : rows) {
        QLayoutItem *item = grid->itemAtPosition(row.first, 0);
        ASSERT_NE(item, nullptr) << row.first;
        // A grid cell holds either a widget, like the label in row 0, or a nested layout, like row
        // 1. The casts give both branches the common type `QObject *`.
        const QObject *held = item->widget() ? static_cast<QObject *>(item->widget())
                                             : static_cast<QObject *>(item->layout());
        EXPECT_EQ(held->objectName(), row.second) << row.first;
    }
    EXPECT_EQ(grid->itemAtPosition(2, 0), nullptr);
    // Row 8 holds only a spacer, which has no object name to compare, so it is checked apart from
    // the rows above.
    ASSERT_NE(grid->itemAtPosition(8, 0), nullptr);
    EXPECT_NE(grid->itemAtPosition(8, 0)->spacerItem(), nullptr);
    // The trailing spaces are part of the label's text.
    EXPECT_EQ(Find<QLabel>(dialog, "lblBackendType")->text(), "Backend Type     ");
    EXPECT_EQ(Find<QLabel>(dialog, "lblBackendDesc")->styleSheet(),
              "font: 10pt \"MS Shell Dlg 2\";");
    auto *modes = Find<QComboBox>(dialog, "cbAccessMode");
    ASSERT_EQ(modes->count(), 3);
    EXPECT_EQ(modes->itemText(0), "read-only");
    EXPECT_EQ(modes->itemText(2), "read-write");
    // The tab order of the form.
    const QStringList chain{
        "cbBackendType",        "edtBackendDesc", "edtRelativePath", "edtBackendFile",
        "btnBackendFileBrowse", "cbAccessMode",   "btnCancel",       "btnCreate"};
    // Compares neighbours, so the eight names make seven pairs and the last one has no successor
    // to check.
    for (int index = 0; index + 1 < chain.size(); ++index) {
        QWidget *next = Find<QWidget>(dialog, chain.at(index))->nextInFocusChain();
        // The focus chain also runs through widgets that Tab does not reach, such as labels; these
        // are skipped to get to the next real Tab stop.
        while (!(next->focusPolicy() & Qt::TabFocus))
            next = next->nextInFocusChain();
        // Compared as `std::string`, which the test framework prints readably on failure.
        EXPECT_EQ(next->objectName().toStdString(), chain.at(index + 1).toStdString());
    }
    Screenshot(dialog, QStringLiteral("Cavell-backend-create-form"));
    // Closes the dialog, so that `CavellPagesTestsCreateDialog` does not come upon it in a later
    // case.
    Click(dialog, "btnCancel");
}

// The click starts the creation and returns; the busy indicator shows until the result comes
// back, a click meanwhile is refused, a failure warns and keeps the dialog.
TEST(CavellBackends, CreationDialogCreatesBelowTheNodeOrWarns)
{
    ASSERT_TRUE(Testing::AppConfig());
    const QString root = Testing::UniqueName("created") + "z";
    ASSERT_TRUE(Testing::CreateAttribute(Testing::AppConfig(), root + ".node", 1));
    // The one key of this file comes back at the end as the attribute `root.node.made.k` with the
    // value 1.
    QFile json(CavellPagesTestsFolder().filePath(root + ".json"));
    ASSERT_TRUE(json.open(QIODevice::WriteOnly));
    json.write(R"({"k":1})");
    json.close();

    AttributesPage page = AttributesPage::Open();
    page.read(root + ".*");
    QDialog *dialog = CavellPagesTestsCreateDialog(page, root + ".node");
    ASSERT_NE(dialog, nullptr);
    // The dialog may be deleted once the creation succeeds; this pointer then turns null where
    // `dialog` would dangle.
    const QPointer<QDialog> guarded(dialog);
    auto *path = Find<QLineEdit>(dialog, "edtRelativePath");
    // The dialog starts with the node's path and a closing dot, ready for the new name to be
    // appended.
    EXPECT_EQ(path->text(), root + ".node.");
    EXPECT_EQ(Find<QComboBox>(dialog, "cbBackendType")->currentText(), "json");
    Screenshot(dialog, QStringLiteral("Cavell-backend-create"));
    // The dialog is known here only as a `QDialog`, so its signal is named by string and looked up
    // at run time.
    QSignalSpy created(dialog, SIGNAL(backendCreatedSuccess()));

    // A backend without a name: the warning, and the dialog stays.
    Find<QLineEdit>(dialog, "edtBackendFile")->setText(json.fileName());
    path->setText(QString());
    {
        QString warning;
        // Set up before the click, so that the warning finds its answer. The answer writes into
        // `warning` by reference, which is why that string is declared first and outlives the
        // script.
        ModalScript script({[&warning](QWidget *widget) {
            auto *box = qobject_cast<QMessageBox *>(widget);
            ASSERT_NE(box, nullptr);
            warning = box->text();
            box->accept();
        }});
        Click(dialog, "btnCreate");
        // The indicator is already there when the click returns, even for a creation that is going
        // to fail.
        EXPECT_EQ(CavellPagesTestsBusy().size(), 1);
        EXPECT_TRUE(Testing::WaitUntil([&] { return script.answered() == 1; }));
        EXPECT_EQ(warning, "Backend Creation Failed");
        EXPECT_EQ(script.unexpected(), 0);
    }
    // After the warning everything is as before the click: no indicator, the dialog open and no
    // success signalled. The second attempt below goes on in the same dialog.
    EXPECT_TRUE(CavellPagesTestsBusy().isEmpty());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(created.count(), 0);

    Find<QLineEdit>(dialog, "edtBackendFile")->setText(json.fileName());
    Find<QComboBox>(dialog, "cbAccessMode")->setCurrentText("read-write");
    path->setText(root + ".node.made");
    // Starts after the failed attempt, so only lines of the second creation are captured.
    Testing::LogCapture capture;
    Click(dialog, "btnCreate");
    // Still running when the click has returned: busy, the dialog open, no result yet.
    const QList<QWidget *> busy = CavellPagesTestsBusy();
    // An assertion that stops the case, because the lines below take the first element of the
    // list.
    ASSERT_EQ(busy.size(), 1);
    EXPECT_EQ(Find<QLabel>(busy.first(), "lblStatus")->text(), "Creating Backend. Please Wait...");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(created.count(), 0);
    // This click must start nothing: still one indicator here, and just one success signal at the
    // end.
    Click(dialog, "btnCreate");
    EXPECT_EQ(CavellPagesTestsBusy().size(), 1);
    EXPECT_TRUE(Testing::FormObjectsNotHeld(*busy.first(),
                                            {{"gridLayout", "QGridLayout", "BusyWidget"},
                                             {"horizontalLayout", "QHBoxLayout", "gridLayout"},
                                             {"lblImage", "QLabel", "horizontalLayout"},
                                             {"horizontalLayout_2", "QHBoxLayout", "gridLayout"},
                                             {"lblStatus", "QLabel", "horizontalLayout_2"}})
                    .isEmpty());
    EXPECT_EQ(busy.first()->minimumSize(), QSize(600, 400));
    EXPECT_EQ(busy.first()->windowModality(), Qt::ApplicationModal);
    Screenshot(busy.first(), QStringLiteral("Cavell-backend-create-busy"));

    // `wait` runs the event loop and counts only a signal that comes from now on, so the check
    // above that none has come yet matters.
    ASSERT_TRUE(created.wait(15000));
    EXPECT_EQ(created.count(), 1);
    EXPECT_TRUE(CavellPagesTestsBusy().isEmpty());
    // Both ways of going away are accepted: the dialog deleted or merely hidden.
    EXPECT_TRUE(!guarded || !guarded->isVisible());
    EXPECT_TRUE(capture.contains("Backend \"" + root + ".node.made\" Created With Result 1"));
    // The backend hangs below the node under its full name, so the file's key k is read through
    // that path.
    EXPECT_EQ(Testing::ReadAttribute(Testing::AppConfig(), root + ".node.made.k").toInt(), 1);
    // The page read its tree again.
    EXPECT_TRUE(Testing::WaitUntil([&] { return page.cell(root + ".node.made.k").isValid(); }));
}

// A second connection to a backend's SQLite file that takes it for itself: a backend working on
// the file waits for it (up to SQLite's busy time-out) until the connection gives it back.
class CavellPagesTestsDatabaseHold
{
public:
    // Gives the connection a unique name, so it neither replaces the default connection nor meets
    // another one. A failed `open` is not reported here but shows as false from `take`.
    explicit CavellPagesTestsDatabaseHold(const QString &file)
        : m_name(Testing::UniqueName(QStringLiteral("hold")))
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        database.setDatabaseName(file);
        database.open();
    }
    ~CavellPagesTestsDatabaseHold()
    {
        // The temporary handle is gone at the end of this statement; removing a connection while a
        // handle to it lives makes Qt complain. Closing also ends a transaction still open, so the
        // file is released even when a case stops between `take` and `giveBack`.
        QSqlDatabase::database(m_name).close();
        QSqlDatabase::removeDatabase(m_name);
    }

    // `BEGIN EXCLUSIVE` locks the file at once, while a plain `BEGIN` would wait for the first
    // access. Nothing is written before `COMMIT`, so holding the file leaves its content
    // unchanged.
    bool take() { return run(QStringLiteral("BEGIN EXCLUSIVE")); }
    bool giveBack() { return run(QStringLiteral("COMMIT")); }
    // The stored value of an attribute of the backend; invalid when it has none.
    QVariant stored(const QString &name)
    {
        QSqlQuery query(QSqlDatabase::database(m_name));
        query.prepare(QStringLiteral("SELECT value FROM attributes WHERE name = ?"));
        query.addBindValue(name);
        // A statement that fails, for instance because the table does not exist, gives an invalid
        // value too.
        return query.exec() && query.next() ? query.value(0) : QVariant();
    }

private:
    bool run(const QString &statement)
    {
        QSqlQuery query(QSqlDatabase::database(m_name));
        return query.exec(statement);
    }

    // Only the name is kept; each use fetches the connection by it, so no handle is left when the
    // destructor removes it.
    const QString m_name;
};

// The one busy indicator right after a click, with its status; null when there is none or more.
QWidget *CavellPagesTestsOneBusy(const QString &status)
{
    const QList<QWidget *> busy = CavellPagesTestsBusy();
    if (busy.size() != 1)
        return nullptr;
    auto *label = Find<QLabel>(busy.first(), "lblStatus");
    // One indicator with another status gives null as well, so callers check number and text in
    // one step.
    return label && label->text() == status ? busy.first() : nullptr;
}

// Fills the creation row of the backends page for an SQLite backend; false when the type is not
// offered.
bool CavellPagesTestsFillSqliteCreation(QWidget *page, const QString &name, const QString &file)
{
    // The SQLite backends come with the core's plug-in; the type list shows them once read again.
    if (!Testing::LoadSqliteStoragePlugin())
        return false;
    Click(page, "btnRefreshBackendTypeList");
    auto *types = Find<QComboBox>(page, "cbBackendTypes");
    // In a box that cannot be edited, a text that is not in the list leaves the selection as it
    // was. The return value therefore compares what is really selected.
    types->setCurrentText("sqlite");
    Find<QLineEdit>(page, "edtBackendName")->setText(name);
    Find<QLineEdit>(page, "edtBackendFile")->setText(file);
    return types->currentText() == "sqlite";
}

// The page's clicks start the work and return while the backend waits for its file: the busy
// indicator shows, further clicks are refused, the result comes when the file is given back.
TEST(CavellBackends, PageCreatesAndSavesBehindTheBusyIndicatorWhileTheFileIsHeld)
{
    ASSERT_TRUE(Testing::AppConfig());
    CavellPage backends = CavellPage::Open("backends", "pageBackends");
    ASSERT_TRUE(backends.page);
    QWidget *page = backends.page;
    auto *names = Find<QComboBox>(page, "cbBackendNames");
    const QString name = Testing::UniqueName("held") + "z";
    const QString file = CavellPagesTestsFolder().filePath(name + ".sqlite");
    // Connects without locking yet; the file is held only between `take` and `giveBack`.
    CavellPagesTestsDatabaseHold hold(file);

    ASSERT_TRUE(CavellPagesTestsFillSqliteCreation(page, name, file));
    // Taken right before the click: without the lock the creation could be over before the checks
    // below see it running.
    ASSERT_TRUE(hold.take());
    Click(page, "btnCreateBackend");
    // Turns null when the indicator is deleted, which the wait below uses as the sign that the
    // work has ended.
    const QPointer<QWidget> creating =
        CavellPagesTestsOneBusy(QStringLiteral("Creating Backend. Please Wait..."));
    ASSERT_TRUE(creating);
    EXPECT_EQ(creating->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(names->findText(name), -1);
    Click(page, "btnCreateBackend");
    Click(page, "btnSaveBackend");
    // Compares the widget itself, not just the number, so an indicator replaced by a new one would
    // fail too.
    EXPECT_EQ(CavellPagesTestsBusy(), QList<QWidget *>{creating.data()});
    Screenshot(creating, QStringLiteral("Cavell-backends-busy"));
    // The checks since `take` have to fit into SQLite's busy time-out; held longer, the creation
    // would fail.
    ASSERT_TRUE(hold.giveBack());
    EXPECT_TRUE(Testing::WaitUntil([&] { return !creating; }, 15000));
    EXPECT_TRUE(CavellPagesTestsBusy().isEmpty());
    // The indicator goes when the backend is there, not before.
    EXPECT_TRUE(Testing::AppConfig()->getBackendInterface()->getBackendNames().contains(name));
    EXPECT_TRUE(Testing::WaitUntil([&] { return names->findText(name) >= 0; }));
    // Puts something into the new backend, so that the save below has a value to write.
    ASSERT_TRUE(Testing::CreateAttribute(Testing::AppConfig(), name + ".k", 7));

    // With this name selected the save concerns just this backend, not the whole list.
    names->setCurrentIndex(names->findText(name));
    Testing::LogCapture capture;
    Shared::Logging::LogHandler::SetLogLevel(Shared::Logging::DEBUG);
    // Ends before the result digit, so it matches a good and a failed save alike; adding "1" below
    // asks for success.
    const QString saved = "Backend " + name + " saved with result ";
    ASSERT_TRUE(hold.take());
    Click(page, "btnSaveBackend");
    const QPointer<QWidget> saving =
        CavellPagesTestsOneBusy(QStringLiteral("Saving Backends. Please Wait..."));
    EXPECT_TRUE(saving);
    Click(page, "btnSaveBackend");
    Click(page, "btnCreateBackend");
    EXPECT_EQ(CavellPagesTestsBusy().size(), 1);
    // With the file still held the save cannot have finished, so no result may be logged yet.
    EXPECT_FALSE(capture.contains(saved));
    ASSERT_TRUE(hold.giveBack());
    EXPECT_TRUE(Testing::WaitUntil([&] { return capture.contains(saved); }, 15000));
    Shared::Logging::LogHandler::SetLogLevel(Shared::Logging::LOG);
    EXPECT_TRUE(CavellPagesTestsBusy().isEmpty());
    EXPECT_TRUE(capture.contains(saved + "1"));
    // Exactly one line shows that the second click on save was refused, not queued for later.
    int lines = 0;
    for (const auto &message : capture.messages())
        lines += message.text.startsWith(saved);
    EXPECT_EQ(lines, 1);
    // Reads the file itself, not the running configuration. The backend stores names without its
    // own, so the attribute `name.k` is found there as k with the value 7.
    EXPECT_EQ(hold.stored("k").toInt(), 7);
}

// A failed creation shows nothing on the page and adds no name; a failed save shows in its log
// line, which ends in 0.
TEST(CavellBackends, PageFailuresEndTheBusyIndicator)
{
    ASSERT_TRUE(Testing::AppConfig());
    CavellPage backends = CavellPage::Open("backends", "pageBackends");
    ASSERT_TRUE(backends.page);
    QWidget *page = backends.page;
    auto *names = Find<QComboBox>(page, "cbBackendNames");

    const QString broken = Testing::UniqueName("notadatabase") + "z";
    QFile text(CavellPagesTestsFolder().filePath(broken + ".sqlite"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    // These bytes do not begin with the header of an SQLite file, so SQLite refuses to open it as
    // a database.
    text.write(QByteArray(4096, 'x'));
    text.close();
    ASSERT_TRUE(CavellPagesTestsFillSqliteCreation(page, broken, text.fileName()));
    Click(page, "btnCreateBackend");
    // No lock is needed here: the indicator is up when the click returns, and the failure arrives
    // only later.
    const QPointer<QWidget> creating =
        CavellPagesTestsOneBusy(QStringLiteral("Creating Backend. Please Wait..."));
    ASSERT_TRUE(creating);
    EXPECT_TRUE(Testing::WaitUntil([&] { return !creating; }, 15000));
    // The indicator has gone, so the creation is over and a missing name means failure, not a
    // result still to come.
    EXPECT_FALSE(Testing::AppConfig()->getBackendInterface()->getBackendNames().contains(broken));
    EXPECT_EQ(names->findText(broken), -1);

    // A backend whose folder is gone cannot save.
    const QString gone = Testing::UniqueName("gone") + "z";
    const QString folder = CavellPagesTestsFolder().filePath(gone);
    // The backend gets a folder of its own, because removing it must not touch the files of other
    // cases.
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile json(folder + "/gone.json");
    ASSERT_TRUE(json.open(QIODevice::WriteOnly));
    json.write(R"({"k":1})");
    json.close();
    Bramlet::AppConfig::Backends::BackendCreateDataDetails details;
    details.data = json.fileName();
    ASSERT_TRUE(Testing::AppConfig()->getBackendInterface()->createBackend(
        "json", gone, details, Bramlet::Notification::PostCreate));
    // Removed only after the creation, which reads the file; the later save then finds no folder
    // to write into.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    // Stops the case when the name never appears, since selecting index -1 would leave the box
    // without a backend.
    ASSERT_TRUE(Testing::WaitUntil([&] { return names->findText(gone) >= 0; }));
    names->setCurrentIndex(names->findText(gone));
    Testing::LogCapture capture;
    Shared::Logging::LogHandler::SetLogLevel(Shared::Logging::DEBUG);
    Click(page, "btnSaveBackend");
    EXPECT_NE(CavellPagesTestsOneBusy(QStringLiteral("Saving Backends. Please Wait...")), nullptr);
    // Waits for the line ending in 0, so a save that succeeds against expectation runs into the
    // time-out and fails here.
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return capture.contains("Backend " + gone + " saved with result 0"); }, 15000));
    Shared::Logging::LogHandler::SetLogLevel(Shared::Logging::LOG);
    // The indicator has to go after a failed save too, or the page would go on refusing clicks.
    EXPECT_TRUE(CavellPagesTestsBusy().isEmpty());
}

} // namespace
} // namespace BrowsersTests
