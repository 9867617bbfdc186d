// Measurement files written by the storage code and then damaged in their structure, each opened
// in the test selection: the page says that the file is damaged and what could not be read in it.
#include "AnalysisPageTestSupport.h"

#include "../../../Analysis/MeasurementFileSupport.h"

#include <Catalog/CatalogAttributes.h>
#include <LayoutElements/Analysis/Pages/DacTestSelection.h>

#include <QLabel>
#include <QListWidget>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

#include <functional>

namespace PellwickTests {
namespace {

using CommonDRELM::Entries::Test::ShotV1;
using CommonDRELM::Entries::Test::TestShotReferenceV1;
using CommonDRELM::Entries::Test::TestV1;

// Each case writes a file between beginFile() and endFile(), may alter it with Damage() once it is
// closed, and then opens it through shownDamage(). That order matters, as the statements are meant
// for a file the storage code has finished with.
class DamagedFileTest : public MeasurementFileTest
{
protected:
    // The widget goes first, while the context and the opened storages it works on still exist.
    // Left to the member's destructor, it would outlive the base class's TearDown().
    void TearDown() override
    {
        selection.reset();
        closeOpenedFiles();
        MeasurementFileTest::TearDown();
    }

    // A test with its shots, each in the index.
    QString writeIndexedShots(const int shots, const int firstTime = 10)
    {
        // The shots get consecutive times, so three shots from 10 on are at 10, 11 and 12. Each
        // index record is given the identifier that writeShot() returns, which keeps test, shots
        // and index consistent until a case breaks them.
        const QString test = writeTest();
        for (int shot = 0; shot < shots; ++shot)
            writeReference(test, writeShot(test, firstTime + shot));
        return test;
    }
    // Runs the statement on the closed
    static bool Damage(const QString &file, const QString &statement)
    {
        bool done = false;
        {
            // The inner block destroys the connection object and the query before removeDatabase()
            // is called. Qt requires this, since a connection still referenced counts as in use
            // when it is removed.
            QSqlDatabase database =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("damage"));
            database.setDatabaseName(file);
            // False when the file cannot be opened or the statement fails. A statement that runs
            // but matches no row still gives true, so a wrong classification in a statement only
            // shows up later as a missing note.
            done = database.open() && QSqlQuery(database).exec(statement);
            database.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("damage"));
        return done;
    }
    // The text of the damage note once the selection has opened the file; empty when hidden.
    QString shownDamage(const QString &file)
    {
        // Ends the selection of the previous file before the option changes, so only the new one
        // works with the new path.
        selection.reset();
        const QString option =
            path(Shared::GuiContexts::Type(0), {"command_line", "u", "dac-analysis-file"});
        // The first call in a test creates the option and later calls overwrite it. Failures here
        // and below come back as text, which fails a caller whether it expects the damage note or
        // an empty string.
        if (!(Exists(option) ? Testing::WriteAttribute(AppConfig(), option, file)
                             : Testing::CreateAttribute(AppConfig(), option, file)))
            return QStringLiteral("option not written");
        selection = std::make_unique<LayoutElements::Analysis::DacTestSelection>(
            context, AnalysisPageTests::PageOrientation(QStringLiteral("DacTestSelection")));
        selection->show();
        auto *note = selection->findChild<QLabel *>("lblFileDamaged");
        if (!note)
            return QStringLiteral("no note");
        // The note is set once the file's load has ended, before its tests are listed.
        auto *tests = selection->findChild<QListWidget *>("lwTestsFoundInFile");
        // Ends at whichever comes first, a visible note or a listed test, so a sound file does not
        // have to run into the timeout. The result is not checked: after a timeout with the note
        // hidden, the function returns an empty string.
        Testing::WaitUntil([&] { return note->isVisible() || (tests && tests->count() > 0); });
        return note->isVisible() ? note->text() : QString();
    }

    // Kept after shownDamage() returns, so that a test can go on watching the note of the same
    // widget.
    std::unique_ptr<LayoutElements::Analysis::DacTestSelection> selection;
};

TEST_F(DamagedFileTest, EachStructuralDamageIsShownWithWhatCouldNotBeRead)
{
    const QString damaged =
        QStringLiteral("This file is damaged, what it shows may be incomplete: ");
    const struct
    {
        const char *name;
        // Writes the content between beginFile() and endFile(); returning false stops the test.
        std::function<bool()> write;
        // Run on the closed file; none for damage the storage code writes itself.
        QString statement;
        // Only a part of the note's text is given, because one kind of damage may lead to further
        // findings in the same note.
        QString finding;
    } rows[] = {
        {"one byte of the tests' classification flipped",
         [this] {
             // Stored under a classification that differs in one letter, by calling write()
             // directly. The shots still name this test, but it is not found among the tests, so
             // the finding is a missing test and not an unknown entry.
             const QString test =
                 write(MakeTestDataEntry<TestV1>({{"MeasureMode", QStringLiteral("dac_mode")}}),
                       1000, QStringLiteral("drelm_dac_test_c5mplete"));
             for (const int time : {10, 20})
                 writeReference(test, writeShot(test, time));
             return !test.isEmpty();
         },
         QString(), QStringLiteral("1 tests named by its shots that are missing")},
        {"shots of an unknown version", [this] { return !writeIndexedShots(3).isEmpty(); },
         QStringLiteral("UPDATE entries SET type = 'custom:drelm_dac_shot_v99' WHERE "
                        "classification = '%1'")
             .arg(ShotV1::Category()),
         QStringLiteral("an entry of shots of the unknown type 'drelm_dac_shot_v99'")},
        {"the classifications of shots and index swapped",
         [this] {
             const QString test = writeTest();
             for (const int time : {10, 20}) {
                 // The shot goes under the category of the index, and the reference below goes
                 // under that of the shots.
                 ShotV1 shot;
                 shot.set("TestRef", test);
                 shot.set("CoreName", QStringLiteral("L1"));
                 const QString shotUuid = write(shot, time, TestShotReferenceV1::Category());
                 // The reference still names the right test and shot, so the links are intact and
                 // only the classifications are wrong.
                 write(MakeTestDataEntry<TestShotReferenceV1>(
                           {{"TestRef", test}, {"ShotDataRef", shotUuid}}),
                       time, ShotV1::Category());
             }
             return true;
         },
         QString(),
         QStringLiteral(
             "an entry of shots of the unknown type 'drelm_dac_test_shot_reference_v1'")},
        {"a test element missing",
         [this] {
             writeIndexedShots(2);
             // A fresh identifier that no test in the file has. Both shots written next name it,
             // yet the finding says 1, because it counts missing tests and not the shots that name
             // them. The intact test with its two shots stays beside it.
             const QString gone = QUuid::createUuid().toString(QUuid::WithoutBraces);
             for (const int time : {30, 40})
                 writeReference(gone, writeShot(gone, time));
             return true;
         },
         QString(), QStringLiteral("1 tests named by its shots that are missing")},
        {"half the index records missing",
         [this] {
             // Two shots are indexed and the two after them are not, so 2 of 4 are reported.
             const QString test = writeIndexedShots(2);
             writeShot(test, 30);
             writeShot(test, 40);
             return true;
         },
         QString(), QStringLiteral("2 shots that are not in its index")},
        {"a shot element missing",
         [this] {
             const QString test = writeIndexedShots(2);
             // The opposite case: an index record that names a shot which was never written.
             writeReference(test, QUuid::createUuid().toString(QUuid::WithoutBraces));
             return true;
         },
         QString(), QStringLiteral("1 shots named by its index that are missing")},
        {"empty shot elements", [this] { return !writeIndexedShots(3).isEmpty(); },
         QStringLiteral("UPDATE elements SET data = x'' WHERE entry = (SELECT id FROM entries "
                        "WHERE classification = '%1')")
             .arg(ShotV1::Category()),
         QStringLiteral("3 shots that cannot be read")},
        {"empty test elements", [this] { return !writeIndexedShots(3).isEmpty(); },
         QStringLiteral("UPDATE elements SET data = x'' WHERE entry = (SELECT id FROM entries "
                        "WHERE classification = '%1')")
             .arg(TestV1::Category()),
         QStringLiteral("1 tests that cannot be read")},
        {"time stamps of tests as text", [this] { return !writeIndexedShots(3).isEmpty(); },
         QStringLiteral("UPDATE elements SET timestamp = 'late' WHERE entry = (SELECT id FROM "
                        "entries WHERE classification = '%1')")
             .arg(TestV1::Category()),
         QStringLiteral("1 tests named by its shots that are missing")},
    };
    int row = 0;
    for (const auto &each : rows) {
        SCOPED_TRACE(each.name);
        // Each row gets its own file, damaged-1.tdac and so on, so no row can meet the content or
        // an already opened storage of an earlier one.
        const QString fileName = QStringLiteral("damaged-%1.tdac").arg(++row);
        ASSERT_TRUE(beginFile(fileName));
        ASSERT_TRUE(each.write());
        entry<TestShotReferenceV1>();
        ASSERT_TRUE(endFile());
        if (!each.statement.isEmpty()) {
            // Comes after endFile(), because the statement runs over a separate SQLite connection.
            ASSERT_TRUE(Damage(filePath(fileName), each.statement));
        }
        const QString shown = shownDamage(filePath(fileName));
        EXPECT_TRUE(shown.startsWith(damaged)) << qPrintable(shown);
        EXPECT_TRUE(shown.contains(each.finding)) << qPrintable(shown);
    }

    // The same file undamaged says nothing.
    ASSERT_TRUE(beginFile(QStringLiteral("sound.tdac")));
    writeIndexedShots(3);
    entry<TestShotReferenceV1>();
    ASSERT_TRUE(endFile());
    // The counter-check to the rows above: it shows that the note depends on the damage and is not
    // simply always there.
    EXPECT_EQ(shownDamage(filePath(QStringLiteral("sound.tdac"))), QString());
}

// The storage checks a large file in the background: what it finds there comes after the load
// and is shown when it comes.
TEST_F(DamagedFileTest, DamageFoundAfterTheLoadIsShownWhenFound)
{
    ASSERT_TRUE(beginFile(QStringLiteral("checked.tdac")));
    writeIndexedShots(2);
    entry<TestShotReferenceV1>();
    ASSERT_TRUE(endFile());
    const QString file = filePath(QStringLiteral("checked.tdac"));
    // Must be empty here, otherwise the note seen later could stem from the load and not from the
    // report made below.
    ASSERT_EQ(shownDamage(file), QString());

    // The name is derived from the file's path, which leads to the storage that the selection has
    // opened. Its id is needed for the path under which damage is reported.
    const auto opened = storage(Catalog::DacCatalogStorage::StorageName(file));
    ASSERT_TRUE(opened);
    // As the storage's check reports what it found.
    ASSERT_TRUE(Testing::CreateAttribute(AppConfig(), Catalog::StorageDamagePath(opened->getId()),
                                         QStringLiteral("row 3 missing from index")));
    // Looks at the selection that is already open. Calling shownDamage() again would make a new
    // one and load the file anew, which is not the case tested here.
    auto *note = selection->findChild<QLabel *>("lblFileDamaged");
    EXPECT_TRUE(Testing::WaitUntil([&] { return note->isVisible(); }));
    // Compared in full: the reported text is appended unchanged to the fixed sentence.
    EXPECT_EQ(note->text(), QStringLiteral("This file is damaged, what it shows may be "
                                           "incomplete: row 3 missing from index"));
}

} // namespace
} // namespace PellwickTests
