// The test selection on real SQLite measurement files in a temporary folder: the file opened
// through "dac-analysis-file", its tests listed by creation time, the preview, the analysis
// request, and the pages of empty and invalid files reached by clicks in the file view.
#include "AnalysisPageTestSupport.h"

#include "../../../Analysis/MeasurementFileSupport.h"

#include <Catalog/DacCatalogStorage.h>
#include <LayoutElements/Analysis/Pages/DacTestSelection.h>
#include <LayoutElements/Analysis/Pages/PageIdentifiers.h>
#include <LayoutElements/Analysis/Widgets/DacTestInformationWidget.h>
#include <Tasks/DacAnalysisRequestHandlerTask.h>

#include <CommonDRELM/DAC/DacEnumerations.h>
#include <CommonDRELM/Entries/Test/MetaInformationV1.h>

#include <Utilities/Conversion/SpecificationLoader.h>
#include <Utilities/Conversion/TimeValueConverter.h>

#include <Testing/EventLoopStall.h>

#include <QFileSystemModel>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QUuid>

namespace PellwickTests {
namespace {

using LayoutElements::Analysis::DacTestSelection;
using Request = Tasks::DacAnalysisRequestHandlerTask::Request;

// Each test writes its files between beginFile() and endFile(), then calls show() and waits for
// the list or page it expects. The helpers that look into the element dereference selection and
// the children they find without a check, so they may run only after show() has returned with the
// element built.
class TestSelectionTest : public MeasurementFileTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the lines after it use the inherited context and
        // AppConfig().
        MeasurementFileTest::SetUp();
        Utilities::Conversion::SpecificationLoader::LoadSpecificationsFromDirectories(
            context, {QStringLiteral(PELLWICK_TEST_CONVERSIONS_DIR)});
        // The request attribute starts with an invalid QVariant. request() then yields a default
        // Request with an empty reference, which the tests read as "nothing requested yet". A
        // failed ASSERT here keeps the test body from running.
        ASSERT_TRUE(Testing::CreateAttribute(AppConfig(), requestPath(), QVariant()));
    }
    void TearDown() override
    {
        // The element goes first, then the files are closed, and the base class is torn down last.
        // The element was built on the base's context, so it must not outlive it.
        selection.reset();
        closeOpenedFiles();
        MeasurementFileTest::TearDown();
    }

    QString requestPath() const { return modulesPath({"dac", "analysis", "request"}); }

    // A test of the mode created at the hour of 18 December 2026, with the shots, indexed; a
    // test without shots has an index row whose shot is gone, so the file still lists it.
    QString writeIndexedTest(const QString &mode, const int hour, const int shots)
    {
        CommonDRELM::Entries::Test::MetaInformationV1 meta;
        // The day is the same for all tests, so the hour alone decides the order by creation time
        // and lets a test recognise its row.
        meta.set(QStringLiteral("Create"), QDateTime(QDate(2026, 12, 18), QTime(hour, 0)));
        // The key that write() returns identifies the test from here on: the index rows are
        // written with it, and the tests compare it with getTestUuid() and hash it with
        // RequestId().
        const QString test = write(MakeTestDataEntry<CommonDRELM::Entries::Test::TestV1>(
            {{"MeasureMode", mode}, {"MetaData", QVariant::fromValue(meta)}}));
        // The numbers start at 1000 + hour * 100: hour 9 with one shot gives 1900, hour 10 with
        // twelve gives 2000 to 2011. They stay distinct between the hours of one file up to 100
        // shots per test. The 200 shots at hour 10 reach 2199, but that file holds no other test.
        for (int shot = 0; shot < shots; ++shot)
            writeReference(test, writeShot(test, 1000 + hour * 100 + shot));
        // A fresh UUID matches none of the shots written, so the row names the test without
        // leading to a shot. The list then shows the test without a shot count.
        if (shots == 0)
            writeReference(test, QUuid::createUuid().toString());
        entry<CommonDRELM::Entries::Test::TestShotReferenceV1>();
        return test;
    }

    // The element as the analysis application shows it, with the option naming the file.
    void show(const QString &optionFile = QString())
    {
        // The option has to be in the configuration before the element is constructed. With an
        // empty name no attribute is created, and the element starts from its data folder instead
        // of a file.
        if (!optionFile.isEmpty()) {
            ASSERT_TRUE(Testing::CreateAttribute(
                AppConfig(),
                path(Shared::GuiContexts::Type(0), {"command_line", "u", "dac-analysis-file"}),
                optionFile));
        }
        selection = std::make_unique<DacTestSelection>(
            context, AnalysisPageTests::PageOrientation(QStringLiteral("DacTestSelection")));
        // The clicks of the tests aim at the centres of item rectangles, so the element needs a
        // real size and has to be shown, not merely constructed.
        selection->resize(1100, 600);
        selection->show();
        // The widgets are looked up by object name and used unchecked, so the wait ends only once
        // the element reports its user interface as initialized.
        ASSERT_TRUE(Testing::WaitUntil([&] { return selection->isUiInitialized(); }));
    }
    QString testsPage() const
    {
        return selection->findChild<QStackedWidget *>("swTests")->currentWidget()->objectName();
    }
    QListWidget *testList() const
    {
        return selection->findChild<QListWidget *>("lwTestsFoundInFile");
    }
    // Clicks the file's entry in the file view once the model has listed it.
    void clickFile(const QString &fileName)
    {
        auto *view = selection->findChild<QListView *>("lwFiles");
        auto *model = static_cast<QFileSystemModel *>(view->model());
        QModelIndex index;
        // QFileSystemModel fills its folders in the background, so a file just written may not
        // have a row yet. Each round looks the index up afresh, because rows can move while the
        // model loads. The parent check makes sure the entry belongs to the folder on view, and
        // scrollTo() brings it into the viewport, where the click can reach it.
        ASSERT_TRUE(Testing::WaitUntil([&] {
            index = model->index(filePath(fileName));
            view->scrollTo(index);
            return index.isValid() && index.parent() == view->rootIndex() &&
                   view->visualRect(index).isValid();
        }));
        // Item views receive their mouse events through the viewport, and visualRect() is given in
        // the viewport's coordinates.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    }
    // One preview, laid out on its page.
    bool previewShown() const
    {
        // Exactly one preview has to be visible with a height above zero, and its page must be the
        // current one. If an old and a new preview are both visible the count is 2 and the wait
        // goes on; a hidden one does not count. A timeout makes the function return false.
        return Testing::WaitUntil([&] {
            int shown = 0;
            for (const auto *preview :
                 selection->findChildren<
                     LayoutElements::Analysis::Widgets::DacTestInformationWidget *>())
                shown += preview->isVisible() && preview->height() > 0 ? 1 : 0;
            return selection->findChild<QStackedWidget *>("swTestInformation")
                           ->currentWidget()
                           ->objectName() == QStringLiteral("pageTestInformation") &&
                   shown == 1;
        });
    }
    // An invalid variant converts to a default Request, so this can be called before the first
    // click on the button.
    Request request() const { return Read(requestPath()).value<Request>(); }

    // Null until show() builds the element, and null again after the reset in TearDown() or
    // between two measured openings.
    std::unique_ptr<DacTestSelection> selection;
};

// The braces of the key are part of the hashed text, and the id is lowercase hexadecimal.
// AnalyzeRequestsTheCurrentEntryEveryTime takes its expected ids from RequestId() itself, so the
// fixed digests here are what pins the algorithm.
TEST_F(TestSelectionTest, RequestIdIsTheSha3OfTheTestKey)
{
    // hashlib.sha3_256("{5b3c0e6a-1f2d-4c8b-9a7e-2d4f6b8c0a1e}".encode()).hexdigest()
    EXPECT_EQ(DacTestSelection::RequestId(QStringLiteral("{5b3c0e6a-1f2d-4c8b-9a7e-2d4f6b8c0a1e}")),
              QStringLiteral("4715f061944007f8bb94ffa7aa8ab2df71ee8aeddc243bbf38387afcaed68d3e"));
    // hashlib.sha3_256("".encode()).hexdigest()
    EXPECT_EQ(DacTestSelection::RequestId(QString()),
              QStringLiteral("a7ffc6f8bf1ed76651c14756a061d662f580ff4de43b49fa82d80a4b80f8434a"));
}

TEST_F(TestSelectionTest, OptionFileListsItsTestsByCreationTime)
{
    ASSERT_TRUE(beginFile(QStringLiteral("three.tdac")));
    // A braced list is evaluated from left to right, so the tests are written in the order 10, 9,
    // 11 and a list in writing order would fail. The hash leads from a test's key back to its
    // hour; an unknown key gives 0, which matches no row.
    const QHash<QString, int> hours{{writeIndexedTest(QStringLiteral("dac_mode"), 10, 12), 10},
                                    {writeIndexedTest(QStringLiteral("odd_mode"), 9, 1), 9},
                                    {writeIndexedTest(QStringLiteral("dac_mode"), 11, 0), 11}};
    ASSERT_TRUE(endFile());
    show(filePath(QStringLiteral("three.tdac")));

    ASSERT_TRUE(Testing::WaitUntil([&] { return testList()->count() == 3; }))
        << qPrintable(testsPage()) << " " << testList()->count();
    EXPECT_EQ(testsPage(), QStringLiteral("pageDisplayTests"));
    EXPECT_EQ(selection->findChild<QLabel *>("lblTestsFoundInFile")->text(),
              QStringLiteral("Found 3 measurements in this file"));
    CommonDRELM::DAC::DacEnumerationValueInfo dac;
    // The expected name of the known mode comes from the conversion, while "odd_mode" is expected
    // in the list exactly as it was written.
    ASSERT_TRUE(CommonDRELM::DAC::utils::ConvertStringToDacDeviceModeInfo(
        QStringLiteral("dac_mode"), dac, CommonDRELM::DAC::LongDacString));
    // The rows by creation time. The wording stays " with 1 shots" for a single shot, and the test
    // whose only index row leads to no shot has no suffix at all.
    const struct
    {
        int hour;
        QString mode;
        QString shots;
    } rows[] = {{9, QStringLiteral("odd_mode"), QStringLiteral(" with 1 shots")},
                {10, dac.translator(), QStringLiteral(" with 12 shots")},
                {11, dac.translator(), QString()}};
    for (int row = 0; row < 3; ++row) {
        QListWidgetItem *item = testList()->item(row);
        const auto test = item->data(LayoutElements::Analysis::PageIdentifiers::TestInformationRole)
                              .value<Analysis::DacTestInformation>();
        EXPECT_EQ(hours.value(test.getTestUuid()), rows[row].hour) << row;
        // The expected time goes through the converter with the system's short format, so the
        // comparison holds under any locale of the machine.
        const QString when = Utilities::Conversion::TimeValueConverter::ConvertDateTimeToString(
            QDateTime(QDate(2026, 12, 18), QTime(rows[row].hour, 0)),
            Shared::Conversion::DateTime::SystemLocaleShortFormatting, QString());
        // Numbered by the start of the test, the same in every run.
        const QString text = item->text();
        // The text is split at its first colon only: section() from 1 runs to the end and keeps
        // later colons, such as those of a time. The first row gives "#1" and " odd_mode on",
        // followed by the time and " with 1 shots".
        EXPECT_EQ(text.section(QLatin1Char(':'), 0, 0), QStringLiteral("#%1").arg(row + 1));
        EXPECT_EQ(text.section(QLatin1Char(':'), 1),
                  QStringLiteral(" %1 on %2%3").arg(rows[row].mode, when, rows[row].shots))
            << row;
        EXPECT_EQ(item->toolTip(), text);
    }
    // The oldest test is previewed at once.
    EXPECT_TRUE(previewShown());
    AnalysisPageTests::Screenshot(*selection, QStringLiteral("TestSelectionThreeTests"));
}

// A timer on the GUI thread ticks every 5 ms while a file of 200 shots opens, its test is listed
// and previewed: no gap between two ticks may reach 100 ms (the waits for the file's entries
// serve the event loop).
TEST_F(TestSelectionTest, OpeningAFileNeverBlocksTheGuiThreadFor100Ms)
{
    // Under a loaded machine a single gap can be the scheduler's: the shortest of the openings of a
    // few files counts, each file written before its opening is measured.
    int attempt = 0;
    bool listed = true;
    const qint64 stall = Testing::FewestEventLoopStallMs(
        [&](Testing::EventLoopStallMeter &meter) {
            // A new name for every attempt makes each measured opening the first one of its file,
            // so no result of an earlier opening can shorten it.
            const QString fileName = QStringLiteral("large%1.tdac").arg(attempt++);
            if (!beginFile(fileName))
                return listed = false;
            writeIndexedTest(QStringLiteral("dac_mode"), 10, 200);
            if (!endFile())
                return listed = false;
            // The assignment in show() would construct the new element before destroying the old
            // one. Resetting here, before the meter restarts, keeps the old element's destruction
            // out of the measured time, just as the writing of the file is.
            selection.reset();
            meter.restart();
            show(filePath(fileName));
            // The result is kept in listed as well as returned, so that the test can tell a file
            // that never appeared from a stall that was too long.
            listed = Testing::WaitUntil([&] { return testList()->count() == 1; }, 30000);
            return listed;
        },
        100 * Testing::cStallBoundFactor);
    ASSERT_TRUE(listed) << qPrintable(testsPage());
    EXPECT_TRUE(previewShown());
    EXPECT_LT(stall, 100 * Testing::cStallBoundFactor)
        << "the GUI thread stood still for " << stall << " ms";
    AnalysisPageTests::Screenshot(*selection, QStringLiteral("TestSelectionOpenedWithoutBlocking"));
}

TEST_F(TestSelectionTest, ADamagedFileSaysSoAboveWhatItStillShows)
{
    ASSERT_TRUE(beginFile(QStringLiteral("damaged.tdac")));
    writeIndexedTest(QStringLiteral("dac_mode"), 10, 2);
    writeIndexedTest(QStringLiteral("dac_mode"), 11, 1);
    ASSERT_TRUE(endFile());
    {
        // The handle lives in its own block because removeDatabase() expects that no QSqlDatabase
        // or query still uses the connection. The named connection also leaves the default one
        // alone.
        QSqlDatabase database =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("damage"));
        database.setDatabaseName(filePath(QStringLiteral("damaged.tdac")));
        ASSERT_TRUE(database.open());
        // One element's time stamp as a bit flip in its sign makes it.
        ASSERT_TRUE(QSqlQuery(database).exec(
            QStringLiteral("UPDATE elements SET timestamp = -9223372036854775808 WHERE id = 1")));
        database.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("damage"));
    show(filePath(QStringLiteral("damaged.tdac")));

    // The wait asks for any test at all, not for both: how many of them outlast the damaged
    // element is left open. One row was changed, hence the "1 elements" in the message.
    ASSERT_TRUE(Testing::WaitUntil([&] { return testList()->count() > 0; }))
        << qPrintable(testsPage());
    auto *damage = selection->findChild<QLabel *>("lblFileDamaged");
    ASSERT_TRUE(damage);
    EXPECT_TRUE(damage->isVisible());
    EXPECT_EQ(damage->text(), QStringLiteral("This file is damaged, what it shows may be "
                                             "incomplete: 1 elements with a time stamp before "
                                             "1970 or after 9999"));
}

// A file its writer left open: its tests are listed with the shots its log holds, and the page
// says that it was not closed.
TEST_F(TestSelectionTest, AFileLeftOpenSaysSoAboveItsTests)
{
    ASSERT_TRUE(beginLoggedFile(QStringLiteral("written.tdac")));
    writeIndexedTest(QStringLiteral("dac_mode"), 10, 3);
    // The copy has to be taken before endFile() finishes the original, so that left.tdac keeps the
    // state of a file still being written. Only the copy is opened in the element.
    ASSERT_TRUE(copyLeftOpen(QStringLiteral("left.tdac")));
    ASSERT_TRUE(endFile());
    show(filePath(QStringLiteral("left.tdac")));

    ASSERT_TRUE(Testing::WaitUntil([&] { return testList()->count() == 1; }))
        << qPrintable(testsPage());
    EXPECT_TRUE(testList()->item(0)->text().endsWith(QStringLiteral(" with 3 shots")))
        << qPrintable(testList()->item(0)->text());
    // The label that reports damage also carries the note about a file that was not closed.
    auto *note = selection->findChild<QLabel *>("lblFileDamaged");
    ASSERT_TRUE(note);
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), QStringLiteral("This file was not closed: it is shown read-only with "
                                           "every shot it holds, and made whole when a "
                                           "measurement opens it again."));
}

TEST_F(TestSelectionTest, AnalyzeRequestsTheCurrentEntryEveryTime)
{
    ASSERT_TRUE(beginFile(QStringLiteral("two.tdac")));
    const QString first = writeIndexedTest(QStringLiteral("dac_mode"), 8, 2);
    const QString second = writeIndexedTest(QStringLiteral("dac_mode"), 9, 3);
    ASSERT_TRUE(endFile());
    show(filePath(QStringLiteral("two.tdac")));
    ASSERT_TRUE(Testing::WaitUntil([&] { return testList()->count() == 2; }));
    auto *start = selection->findChild<QPushButton *>("btnStartAnalysis");
    ASSERT_TRUE(Testing::WaitUntil([&] { return start->isVisible() && start->isEnabled(); }));
    using LayoutElements::Analysis::Widgets::DacTestInformationWidget;
    // A QPointer turns null when its widget is deleted. It is checked again after the key press,
    // to show that the preview was neither replaced nor removed while the current entry moved on.
    const QPointer<DacTestInformationWidget> firstPreview =
        selection->findChild<DacTestInformationWidget *>();
    ASSERT_TRUE(firstPreview);

    // The keyboard moves the current entry but not the preview; the request is the entry's.
    testList()->setFocus();
    QTest::keyClick(testList(), Qt::Key_Down);
    ASSERT_EQ(testList()->currentRow(), 1);
    QTest::mouseClick(start, Qt::LeftButton);
    // The reference is empty until the click, since SetUp() created the attribute without a value.
    // The second test has 3 shots and the first 2, so the shot count also tells whose request
    // arrived.
    ASSERT_TRUE(Testing::WaitUntil([&] { return !request().reference.isEmpty(); }));
    EXPECT_EQ(request().testInformation.getTestUuid(), second);
    EXPECT_EQ(request().reference, DacTestSelection::RequestId(second));
    EXPECT_EQ(request().testDataInformation.getShotCount(), 3);
    EXPECT_TRUE(firstPreview);
    EXPECT_EQ(selection->findChildren<DacTestInformationWidget *>().size(), 1);

    // A click makes the first test current and previews it; two requests carry the same id.
    QListWidgetItem *item = testList()->item(0);
    QTest::mouseClick(testList()->viewport(), Qt::LeftButton, {},
                      testList()->visualItemRect(item).center());
    EXPECT_TRUE(previewShown());
    AnalysisPageTests::Screenshot(*selection, QStringLiteral("TestSelectionPreview"));
    for (int click = 0; click < 2; ++click) {
        // Both clicks request the same test and so give the same id. Without clearing the
        // attribute and seeing it cleared, the wait after the click would be met by the previous
        // request, and a second click without effect would go unnoticed.
        ASSERT_TRUE(Testing::WriteAttribute(AppConfig(), requestPath(), QVariant()));
        ASSERT_TRUE(Testing::WaitUntil([&] { return !Read(requestPath()).isValid(); }));
        QTest::mouseClick(start, Qt::LeftButton);
        ASSERT_TRUE(Testing::WaitUntil([&] { return !request().reference.isEmpty(); }));
        EXPECT_EQ(request().testInformation.getTestUuid(), first);
        EXPECT_EQ(request().reference, DacTestSelection::RequestId(first));
    }
}

TEST_F(TestSelectionTest, EmptyAndInvalidFilesShowTheirPages)
{
    ASSERT_TRUE(beginFile(QStringLiteral("empty.tdac")));
    // This file gets the entry for shot references but no test. unindexed.tdac is the opposite
    // case: a test with a shot, but no reference written for it.
    entry<CommonDRELM::Entries::Test::TestShotReferenceV1>();
    ASSERT_TRUE(endFile());
    ASSERT_TRUE(beginFile(QStringLiteral("unindexed.tdac")));
    writeShot(writeTest(), 10);
    ASSERT_TRUE(endFile());
    {
        // An SQLite file begins with a fixed header text, so 4096 times 'x' cannot be opened as a
        // database. The block closes the file, which writes its content out before the element
        // sees it.
        QFile invalid(filePath(QStringLiteral("invalid.tdac")));
        ASSERT_TRUE(invalid.open(QIODevice::WriteOnly));
        invalid.write(QByteArray(4096, 'x'));
    }
    ASSERT_TRUE(Testing::CreateAttribute(
        AppConfig(), modulesPath({"dac", "settings", "data_directory"}), home.path()));
    show();
    EXPECT_EQ(selection->findChild<QLabel *>("lblDataPath")->text(), home.path());

    // Neighbouring rows expect different pages, so each wait has to see the page change and cannot
    // be met by what the click before it left on display.
    const struct
    {
        const char *file;
        const char *page;
        const char *screenshot;
    } rows[] = {{"empty.tdac", "pageEmptyFile", "TestSelectionEmptyFile"},
                {"invalid.tdac", "pageInvalidFile", "TestSelectionInvalidFile"},
                // Its one test is listed once the index is built.
                {"unindexed.tdac", "pageDisplayTests", nullptr},
                // A second visit reuses the loader's result.
                {"empty.tdac", "pageEmptyFile", nullptr}};
    for (const auto &row : rows) {
        // A failed ASSERT inside clickFile() only returns from clickFile(); this wrapper ends the
        // test as well.
        ASSERT_NO_FATAL_FAILURE(clickFile(QString::fromLatin1(row.file)));
        // For the page with the tests, the list must also hold its one entry, as the page alone
        // does not show that the test was found.
        EXPECT_TRUE(Testing::WaitUntil([&] {
            return testsPage() == QLatin1String(row.page) &&
                   (testsPage() != QLatin1String("pageDisplayTests") || testList()->count() == 1);
        })) << row.file
            << " shows " << qPrintable(testsPage());
        if (row.screenshot)
            AnalysisPageTests::Screenshot(*selection, QString::fromLatin1(row.screenshot));
    }
}

// The side files of a file open elsewhere or left by a crash, and files of other kinds, stay
// listed but disabled: only folders and measurement files can be chosen.
TEST_F(TestSelectionTest, FilesOfOtherKindsAreListedButDisabled)
{
    ASSERT_TRUE(beginFile(QStringLiteral("kept.tdac")));
    writeIndexedTest(QStringLiteral("dac_mode"), 10, 1);
    ASSERT_TRUE(endFile());
    for (const char *name :
         {"kept.tdac-wal", "kept.tdac-shm", "kept.tdac-journal", "notes.txt", "kept.tdac.bak"}) {
        QFile side(filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(side.open(QIODevice::WriteOnly));
        side.write("side");
    }
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("folder")));
    ASSERT_TRUE(Testing::CreateAttribute(
        AppConfig(), modulesPath({"dac", "settings", "data_directory"}), home.path()));
    show();
    auto *view = selection->findChild<QListView *>("lwFiles");
    // Reads the names from the model under the view's root at each call, so the waits follow the
    // rows as they are loaded.
    const auto listed = [&] {
        QStringList names;
        const QModelIndex root = view->rootIndex();
        for (int row = 0; row < view->model()->rowCount(root); ++row)
            names << view->model()->index(row, 0, root).data().toString();
        return names;
    };
    ASSERT_TRUE(Testing::WaitUntil([&] {
        return listed().contains(QStringLiteral("kept.tdac")) &&
               listed().contains(QStringLiteral("folder"));
    })) << qPrintable(listed().join(", "));
    // Seven entries are due: the measurement file, the five side files and the folder. The loop
    // over the flags needs them all, or a late one would go unchecked.
    ASSERT_TRUE(Testing::WaitUntil([&] { return listed().size() == 7; }))
        << qPrintable(listed().join(", "));
    const QModelIndex root = view->rootIndex();
    for (int row = 0; row < view->model()->rowCount(root); ++row) {
        const QModelIndex index = view->model()->index(row, 0, root);
        const QString name = index.data().toString();
        // Only the end of the name counts: "kept.tdac-wal" and "kept.tdac.bak" contain ".tdac" but
        // do not end with it. Of the seven entries, kept.tdac and the folder are the two expected
        // to be enabled.
        const bool choosable = name.endsWith(QLatin1String(".tdac")) ||
                               name.endsWith(QLatin1String(".db")) ||
                               QFileInfo(filePath(name)).isDir();
        EXPECT_EQ(bool(view->model()->flags(index) & Qt::ItemIsEnabled), choosable)
            << qPrintable(name);
    }
    // A click on a disabled file leaves the page without a selection.
    const QModelIndex side = qobject_cast<QFileSystemModel *>(view->model())
                                 ->index(filePath(QStringLiteral("kept.tdac-wal")));
    view->scrollTo(side);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(side).center());
    // The click is expected to change nothing, so there is no condition to wait for. Handling the
    // pending events gives a wrongly accepted click the chance to show before the page is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(testsPage(), QStringLiteral("pageNoSelection"));
    AnalysisPageTests::Screenshot(*selection, QStringLiteral("test_selection_disabled_files"));
}

TEST_F(TestSelectionTest, FoldersFollowTheSettingAndEndAtTheComputerLevel)
{
    show();
    auto *view = selection->findChild<QListView *>("lwFiles");
    // Asks the view for its root folder at each call, so the same lambda serves the waits and the
    // climb, where the folder changes.
    const auto root = [&] {
        return static_cast<QFileSystemModel *>(view->model())->filePath(view->rootIndex());
    };
    // Without a setting the default folder shows; while it is missing, the computer level.
    const QString defaultFolder = selection->findChild<QLabel *>("lblDataPath")->text();
    EXPECT_TRUE(defaultFolder.endsWith(QStringLiteral("/DAC Measurements")))
        << qPrintable(defaultFolder);
    EXPECT_TRUE(QFileInfo(defaultFolder).dir().exists());
    // The next check depends on this: the view stands at "/" only because the default folder does
    // not exist.
    EXPECT_FALSE(QFileInfo::exists(defaultFolder));
    EXPECT_EQ(root(), QStringLiteral("/"));

    // Here the setting is created after show(), unlike in the tests that click files, so the view
    // has to follow a change while it is open. The wait allows for the change to arrive later.
    ASSERT_TRUE(Testing::CreateAttribute(
        AppConfig(), modulesPath({"dac", "settings", "data_directory"}), home.path()));
    ASSERT_TRUE(Testing::WaitUntil([&] { return root() == home.path(); })) << qPrintable(root());
    EXPECT_EQ(selection->findChild<QLabel *>("lblDataPath")->text(), home.path());

    AnalysisPageTests::ClimbToTheComputerLevel(
        selection->findChild<QToolButton *>("buttonFolderUp"), home.path(), root);
    AnalysisPageTests::Screenshot(*selection, QStringLiteral("TestSelectionComputerLevel"));
}

} // namespace
} // namespace PellwickTests
