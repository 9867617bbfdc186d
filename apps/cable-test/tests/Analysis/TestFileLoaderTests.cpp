// The loader of a measurement file for the test selection: its statuses, the background index
// build of a file without test-to-shot index, and what a failed build leaves in the file.
#include "MeasurementFileSupport.h"

#include <Analysis/DacTestFileLoader.h>
#include <Analysis/TestDataTables.h>

#include <CommonDRELM/Entries/Test/VlfVoltageOverTimeV1.h>

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace PellwickTests {
namespace {

using Analysis::DacTestFileLoader;
using CommonDRELM::Entries::Test::ShotV1;
using CommonDRELM::Entries::Test::TestShotReferenceV1;

// Runs loaders on files that the tests write themselves, mostly between beginFile and endFile. The
// fixture keeps a reference to each loader it creates, so that TearDown can still ask it for the
// storage it opened.
class TestFileLoaderTest : public MeasurementFileTest
{
protected:
    void TearDown() override
    {
        // The loaders' storages are closed with the others.
        for (const auto &loader : loaders)
            if (loader->getTestFile()->hasStorage())
                storages << loader->getTestFile()->getStorage()->getName();
        // The names are collected first, then the loaders are released, and only then does the
        // base class close the storages. In this order no loader of the list still holds a storage
        // while closeStorage waits for it to disappear. A name that is already listed does no
        // harm, as closing it a second time succeeds.
        loaders.clear();
        MeasurementFileTest::TearDown();
    }
    std::shared_ptr<DacTestFileLoader> newLoader()
    {
        loaders << std::make_shared<DacTestFileLoader>();
        return loaders.last();
    }
    // setFile and startLoading as the test selection does; waits for the end of the load.
    bool activate(DacTestFileLoader &loader, const QFileInfo &info)
    {
        // The spy has to exist before the load starts, or an early signal would be lost.
        QSignalSpy finished(&loader, &DacTestFileLoader::fileLoadingFinished);
        loader.setFile(info);
        // A refused load sends no end signal, so waiting for one would only use up the whole
        // timeout.
        if (!loader.startLoading())
            return false;
        // True says that the load ended, not that it succeeded: a damaged file gives true as well,
        // with the status Failed. wait() notices only signals that arrive while it runs, so the
        // end must come through the event loop.
        return finished.wait(cWaitMilliseconds);
    }
    // Builds the index and waits for its end; the number of shots to index that it returned.
    int buildIndex(DacTestFileLoader &loader)
    {
        QSignalSpy finished(&loader, &DacTestFileLoader::indexBuildingFinished);
        const int shots = loader.buildIndex();
        // The count is looked at first, since wait() would miss a signal that was sent before
        // buildIndex returned.
        EXPECT_TRUE(finished.count() > 0 || finished.wait(cWaitMilliseconds));
        return shots;
    }
    QByteArray fileBytes() const
    {
        QFile file(fileInfo().absoluteFilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Tells two cases apart: -1 when the storage has no reference entry at all, 0 when the entry
    // exists but is empty. A failed build must give -1. Only the first entry found is counted.
    int referenceCount(const DacTestFileLoader &loader) const
    {
        const auto entryOf = CommonDRELM::DAC::utils::GetDataEntriesFromStorageByClassificationName(
            loader.getTestFile()->getStorage(), TestShotReferenceV1::Category(),
            QStringLiteral("drelm"), 5000, Bramlet::AppData::LoadData);
        return entryOf.isEmpty()
                   ? -1
                   : int(entryOf.first()->getQueryInterface()->getNumberOfDataElements(
                         Bramlet::AppData::AllElements));
    }

    // Shared ownership with the local pointers of the tests; an entry here keeps its loader alive
    // until TearDown or until a test clears the list.
    QList<std::shared_ptr<DacTestFileLoader>> loaders;
};

TEST_F(TestFileLoaderTest, StatusFollowsTheFile)
{
    const auto write = [this](const QString &name, const bool &tests, const bool &index,
                              const bool &timeData) {
        if (!beginFile(name))
            return false;
        if (tests) {
            const QString test = writeTest();
            const QString shot = writeShot(test, 10);
            if (index)
                writeReference(test, shot);
            // Qualified, because the lambda has the same name as the fixture's write. One element
            // in a single category, the voltage overview, is enough for isTimeDataMissing to
            // become false.
            if (timeData)
                MeasurementFileTest::write(
                    MakeTestDataEntry<CommonDRELM::Entries::Test::VlfVoltageOverTimeV1>(
                        {{"TestRef", test}}),
                    1, Analysis::TimeDataCategories.at(1), test);
        }
        // Also reached when no reference was written: empty.tdac asks for the index without tests
        // and is expected to end as NoTests, not as IndexMissing.
        if (index)
            entry<TestShotReferenceV1>();
        return endFile();
    };
    ASSERT_TRUE(write("ready.tdac", true, true, false));
    ASSERT_TRUE(write("unindexed.tdac", true, false, true));
    ASSERT_TRUE(write("empty.tdac", false, true, false));
    ASSERT_TRUE(write("damaged.tdac", true, true, false));
    {
        // The damage is done in two ways: two thirds of the content are cut off, and the first 64
        // bytes, which include SQLite's identifying header text, are overwritten. The block closes
        // the file, so the changes are on disk before a loader opens it.
        QFile damaged(filePath("damaged.tdac"));
        ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
        ASSERT_TRUE(damaged.resize(damaged.size() / 3));
        damaged.seek(0);
        damaged.write(QByteArray(64, 'x'));
    }

    const struct
    {
        const char *file;
        DacTestFileLoader::LoadStatus status;
        bool timeDataMissing;
        int loadingFinished;
    } rows[] = {{"ready.tdac", DacTestFileLoader::Ready, true, 1},
                {"unindexed.tdac", DacTestFileLoader::IndexMissing, false, 1},
                {"empty.tdac", DacTestFileLoader::NoTests, true, 1},
                // Cancelled and finished each end the load.
                {"damaged.tdac", DacTestFileLoader::Failed, true, 2},
                {"missing.tdac", DacTestFileLoader::Failed, true, 2}};
    for (const auto &row : rows) {
        const auto loader = newLoader();
        // A new loader already reports Failed and missing time data. For the two failing files it
        // is therefore the end signal, not the status, that shows a load has run.
        EXPECT_EQ(loader->getStatus(), DacTestFileLoader::Failed) << row.file;
        EXPECT_TRUE(loader->isTimeDataMissing()) << row.file;
        // A second spy beside the one in activate, which returns after the first signal. A failing
        // load sends two, and the later one may still be on its way.
        QSignalSpy finished(loader.get(), &DacTestFileLoader::fileLoadingFinished);
        EXPECT_TRUE(activate(*loader, QFileInfo(filePath(row.file)))) << row.file;
        EXPECT_TRUE(Testing::WaitUntil([&] { return finished.count() >= row.loadingFinished; }));
        // The wait above accepts more signals than expected, so the exact number is checked
        // separately.
        EXPECT_EQ(finished.count(), row.loadingFinished) << row.file;
        EXPECT_EQ(loader->getStatus(), row.status) << row.file;
        EXPECT_EQ(loader->isTimeDataMissing(), row.timeDataMissing) << row.file;
        // No second load without a new activation, finished or not.
        EXPECT_FALSE(loader->startLoading()) << row.file;
    }
}

TEST_F(TestFileLoaderTest, AnIndexBuildMakesTheFileReadyAndARebuildAddsNothing)
{
    ASSERT_TRUE(beginFile(QStringLiteral("build.tdac")));
    const QString a = writeTest();
    const QString b = writeTest();
    // Written out of time order on purpose. A braced list is evaluated from left to right, so
    // shots 0 and 1 belong to test a at times 30 and 10, and shot 2 to test b at time 20.
    const QStringList shots{writeShot(a, 30), writeShot(a, 10), writeShot(b, 20)};
    ASSERT_TRUE(endFile());

    const auto loader = newLoader();
    // Without a loaded file there is nothing to index.
    QSignalSpy indexFinished(loader.get(), &DacTestFileLoader::indexBuildingFinished);
    // With nothing to index the build still has to announce its end, exactly once, so that a
    // caller waiting for the signal is not left hanging. The status stays what it was.
    EXPECT_EQ(buildIndex(*loader), 0);
    EXPECT_EQ(indexFinished.count(), 1);
    EXPECT_EQ(loader->getStatus(), DacTestFileLoader::Failed);

    ASSERT_TRUE(activate(*loader, fileInfo()));
    ASSERT_EQ(loader->getStatus(), DacTestFileLoader::IndexMissing);
    // Three shots over both tests: two of a and one of b.
    EXPECT_EQ(buildIndex(*loader), 3);
    EXPECT_EQ(loader->getStatus(), DacTestFileLoader::Ready);
    // The index is written into the file: one reference per shot.
    EXPECT_EQ(referenceCount(*loader), 3);

    // Activated again: the same file is reloaded with its new index.
    ASSERT_TRUE(activate(*loader, fileInfo()));
    EXPECT_EQ(loader->getStatus(), DacTestFileLoader::Ready);
    EXPECT_EQ(loader->getTestFile()->getTestCount(), 2);
    // Shots come back by time, not in the order of writing: the one at 10 is shots.at(1), the one
    // at 30 is shots.at(0).
    EXPECT_EQ(loader->getTestFile()->getTestDataInformation(a).getShotUuids(),
              (QStringList{shots.at(1), shots.at(0)}));
    // Fully indexed and loaded: activating it again loads nothing.
    loader->setFile(fileInfo());
    EXPECT_FALSE(loader->startLoading());

    // The returned number is that of the shots looked at, not of the references added, so it is 3
    // again while the stored count does not grow.
    EXPECT_EQ(buildIndex(*loader), 3);
    EXPECT_EQ(loader->getStatus(), DacTestFileLoader::Ready);
    EXPECT_EQ(referenceCount(*loader), 3) << "a rebuild indexes no shot twice";

    // Opened by a new loader, as at the next start of the program: indexed, nothing to build.
    const QString name = loader->getTestFile()->getStorage()->getName();
    // Off the list, so that TearDown does not ask the old loader for a storage that the test
    // closes itself. The local pointer still keeps the loader alive.
    loaders.clear();
    // Only with the old storage gone does the new loader have to read the index from the file,
    // which is what this part proves.
    ASSERT_TRUE(closeStorage(name));
    const auto reopened = newLoader();
    ASSERT_TRUE(activate(*reopened, fileInfo()));
    EXPECT_EQ(reopened->getStatus(), DacTestFileLoader::Ready);
    EXPECT_EQ(reopened->getTestFile()->getTestDataInformation(a).getShotUuids(),
              (QStringList{shots.at(1), shots.at(0)}));
}

// A file left open by its writer, read from a copy, gets its index in memory and stays as it was.
TEST_F(TestFileLoaderTest, AFileLeftOpenIsIndexedInMemory)
{
    ASSERT_TRUE(beginLoggedFile(QStringLiteral("written.tdac")));
    const QString test = writeTest();
    const QStringList shots{writeShot(test, 20), writeShot(test, 10)};
    // The copy has to be taken before endFile, while the writer still has the file open.
    // Afterwards the original is finished normally and plays no further part.
    ASSERT_TRUE(copyLeftOpen(QStringLiteral("left.tdac")));
    ASSERT_TRUE(endFile());
    // From here on fileInfo() and fileBytes() refer to the copy, so the copy is what gets loaded
    // and compared.
    file = QStringLiteral("left.tdac");
    const QByteArray stored = fileBytes();
    const auto loader = newLoader();
    ASSERT_TRUE(activate(*loader, fileInfo()));
    ASSERT_TRUE(loader->getTestFile()->isLeftOpen());
    ASSERT_EQ(loader->getStatus(), DacTestFileLoader::IndexMissing);
    EXPECT_EQ(buildIndex(*loader), 2);
    EXPECT_EQ(loader->getStatus(), DacTestFileLoader::Ready);
    // Loading the file again must not lose the index, although the file itself contains none. The
    // shots are again ordered by time, 10 before 20.
    ASSERT_TRUE(activate(*loader, fileInfo()));
    EXPECT_EQ(loader->getStatus(), DacTestFileLoader::Ready);
    EXPECT_EQ(loader->getTestFile()->getTestDataInformation(test).getShotUuids(),
              (QStringList{shots.at(1), shots.at(0)}));
    EXPECT_EQ(fileBytes(), stored);
}

TEST_F(TestFileLoaderTest, OpeningAFileForAnalysisLeavesItsBytesAsTheyWere)
{
    ASSERT_TRUE(beginFile(QStringLiteral("noindex.tdac")));
    const QString test = writeTest();
    writeReference(test, writeShot(test, 10));
    entry<TestShotReferenceV1>();
    ASSERT_TRUE(endFile());
    {
        // The element index dropped, as a damaged copy may lack it.
        QSqlDatabase database =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("drop-index"));
        database.setDatabaseName(fileInfo().absoluteFilePath());
        ASSERT_TRUE(database.open());
        // The query is a temporary and is gone at the end of the statement, before the connection
        // is closed.
        ASSERT_TRUE(QSqlQuery(database).exec(
            QStringLiteral("DROP INDEX \"elements_id_guid_entry_index\"")));
        database.close();
    }
    // Outside the block, because Qt wants all QSqlDatabase and QSqlQuery objects of a connection
    // destroyed before its name is removed. The other tests that open a database directly follow
    // the same pattern.
    QSqlDatabase::removeDatabase(QStringLiteral("drop-index"));
    // Taken after the index was dropped, so a loader that quietly created it again would change
    // the bytes and fail the comparison.
    const QByteArray stored = fileBytes();
    const auto loader = newLoader();
    ASSERT_TRUE(activate(*loader, fileInfo()));
    EXPECT_EQ(loader->getStatus(), DacTestFileLoader::Ready);
    EXPECT_EQ(loader->getTestFile()->getTestCount(), 1);
    EXPECT_EQ(fileBytes(), stored);
}

TEST_F(TestFileLoaderTest, AFileLeftInTheMiddleOfATransactionStillOpens)
{
    ASSERT_TRUE(beginFile(QStringLiteral("crashing.tdac")));
    const QString test = writeTest();
    writeReference(test, writeShot(test, 10));
    entry<TestShotReferenceV1>();
    ASSERT_TRUE(endFile());
    // A copy taken while a transaction has written into the file: its journal is hot.
    const QString crashed = filePath("crashed.tdac");
    {
        QSqlDatabase database =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("hot-journal"));
        database.setDatabaseName(fileInfo().absoluteFilePath());
        ASSERT_TRUE(database.open());
        QSqlQuery query(database);
        // With almost no page cache SQLite has to write changed pages into the file before the
        // commit. Otherwise the inserts could stay in memory and the copy would hold no unfinished
        // transaction.
        ASSERT_TRUE(query.exec(QStringLiteral("PRAGMA cache_size = 1")));
        ASSERT_TRUE(database.transaction());
        // 200 rows with names of 1000 characters make about 200,000 characters, far more than the
        // tiny cache can keep.
        for (int i = 0; i < 200; ++i)
            ASSERT_TRUE(query.exec(QStringLiteral("INSERT INTO entries (guid, type, name, "
                                                  "classification) VALUES ('%1', 'x', '%2', 'y')")
                                       .arg(i)
                                       .arg(QString(1000, QLatin1Char('n')))));
        ASSERT_TRUE(QFile::copy(fileInfo().absoluteFilePath(), crashed));
        // SQLite finds a journal by its name, so the copy needs its own under the matching one.
        // Without it the half-written pages could not be undone when the copy is opened.
        ASSERT_TRUE(QFile::copy(fileInfo().absoluteFilePath() + QStringLiteral("-journal"),
                                crashed + QStringLiteral("-journal")));
        // Undoes the inserts in the original only; the copy keeps its state from the middle of the
        // transaction.
        database.rollback();
        database.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("hot-journal"));
    const auto loader = newLoader();
    ASSERT_TRUE(activate(*loader, QFileInfo(crashed)));
    EXPECT_EQ(loader->getStatus(), DacTestFileLoader::Ready);
    // The single test was committed before the transaction began, so it must survive the recovery.
    EXPECT_EQ(loader->getTestFile()->getTestCount(), 1);
}

TEST_F(TestFileLoaderTest, ADamagedFileTellsWhatWasFoundInIt)
{
    // Two files with the same kind of content. Only the second is altered, and the first shows
    // that an unharmed file reports no damage.
    for (const char *name : {"sound.tdac", "damaged.tdac"}) {
        ASSERT_TRUE(beginFile(QString::fromLatin1(name)));
        const QString test = writeTest();
        writeReference(test, writeShot(test, 10));
        entry<TestShotReferenceV1>();
        ASSERT_TRUE(endFile());
    }
    {
        QSqlDatabase database =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("damage"));
        database.setDatabaseName(filePath("damaged.tdac"));
        ASSERT_TRUE(database.open());
        // Changes the type of the entry with the highest id only, so the rest of the file stays
        // readable and the load can still end.
        ASSERT_TRUE(QSqlQuery(database).exec(QStringLiteral(
            "UPDATE entries SET type = 'weird:x' WHERE id = (SELECT max(id) FROM entries)")));
        database.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("damage"));

    const auto sound = newLoader();
    ASSERT_TRUE(activate(*sound, QFileInfo(filePath("sound.tdac"))));
    EXPECT_EQ(sound->getStatus(), DacTestFileLoader::Ready);
    EXPECT_TRUE(sound->getTestFile()->getDamage().isEmpty());
    const auto damaged = newLoader();
    ASSERT_TRUE(activate(*damaged, QFileInfo(filePath("damaged.tdac"))));
    // The damage text may be completed after the load has ended, so it is polled instead of read
    // once.
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return damaged->getTestFile()->getDamage().contains(
            QStringLiteral("entries of the unknown type 'weird:x'"));
    })) << damaged->getTestFile()->getDamage().toStdString();
}

// The index that finds entries by uuid is broken: no entry of the file can be loaded, which the
// loader learns at once instead of waiting for each of them in the GUI thread.
TEST_F(TestFileLoaderTest, EntriesThatCannotBeLoadedAreNotWaitedFor)
{
    ASSERT_TRUE(beginFile(QStringLiteral("broken-index.tdac")));
    const QString test = writeTest();
    writeReference(test, writeShot(test, 10));
    ASSERT_TRUE(endFile());
    qint64 offset = -1;
    {
        QSqlDatabase database =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("index"));
        database.setDatabaseName(filePath("broken-index.tdac"));
        ASSERT_TRUE(database.open());
        QSqlQuery page(database);
        // The page size is a property of each database file, so it is asked for and not assumed.
        ASSERT_TRUE(page.exec(QStringLiteral("PRAGMA page_size")) && page.next());
        const qint64 pageSize = page.value(0).toLongLong();
        QSqlQuery root(database);
        // SQLite gives this name to the index it creates by itself for the first uniqueness
        // constraint of the table entries; rootpage is the page where that index starts.
        ASSERT_TRUE(root.exec(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = "
                                             "'sqlite_autoindex_entries_1'")) &&
                    root.next());
        // Pages are numbered from 1. Root page 3 with pages of 4096 bytes would start at (3 - 1) *
        // 4096 = 8192.
        offset = (root.value(0).toLongLong() - 1) * pageSize;
        database.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("index"));
    {
        QFile file(filePath("broken-index.tdac"));
        // An offset of 0 would be page 1, which begins with the file header, and -1 means that
        // nothing was found. Neither may be overwritten here.
        ASSERT_TRUE(offset > 0 && file.open(QIODevice::ReadWrite) && file.seek(offset));
        // The first byte of a tree page states its kind, and 0xFF is none of the kinds SQLite
        // knows. One byte thus spoils every lookup through this index, while the table's own pages
        // stay intact.
        ASSERT_EQ(file.write(QByteArray(1, char(0xFF))), 1);
    }

    const auto loader = newLoader();
    QElapsedTimer loading;
    loading.start();
    ASSERT_TRUE(activate(*loader, QFileInfo(filePath("broken-index.tdac"))));
    // Waiting was 5 s for each entry.
    EXPECT_LT(loading.elapsed(), 4000);
    EXPECT_NE(loader->getStatus(), DacTestFileLoader::Ready);
}

TEST_F(TestFileLoaderTest, AFailedIndexBuildLeavesTheFileAsItWas)
{
    // A shot entry whose elements hold references: no element reads as a shot.
    ASSERT_TRUE(beginFile(QStringLiteral("unreadable.tdac")));
    const QString test = writeTest();
    // Three reference elements are stored under the shot category. They can be counted as shots,
    // but none can be read as one.
    for (const int time : {10, 20, 30})
        write(MakeTestDataEntry<TestShotReferenceV1>({{"TestRef", test}}), time,
              ShotV1::Category());
    ASSERT_TRUE(endFile());
    ASSERT_TRUE(beginFile(QStringLiteral("other.tdac")));
    // This file has a test and a reference of its own, so when it is refused below, the cause is
    // the state of the loader and not the file.
    writeReference(writeTest(), writeShot(test, 10));
    ASSERT_TRUE(endFile());

    const auto loader = newLoader();
    ASSERT_TRUE(activate(*loader, QFileInfo(filePath("unreadable.tdac"))));
    ASSERT_EQ(loader->getStatus(), DacTestFileLoader::IndexMissing);
    // The number is known before the elements are read, so it is 3 although the build then fails.
    EXPECT_EQ(buildIndex(*loader), 3);
    EXPECT_EQ(loader->getStatus(), DacTestFileLoader::IndexFailed);
    EXPECT_EQ(referenceCount(*loader), -1) << "no index entry is left behind";
    // Looks at the classifications stored in the file as well, since the count above covers only
    // entries found by category and name.
    EXPECT_FALSE(StoredClassifications(loader->getTestFile()->getStorage())
                     .contains(TestShotReferenceV1::Category()));
    // The loader refuses every further load.
    EXPECT_FALSE(activate(*loader, QFileInfo(filePath("other.tdac"))));
    EXPECT_EQ(loader->getStatus(), DacTestFileLoader::IndexFailed);
}

TEST_F(TestFileLoaderTest, AFileWithoutShotsIsIndexedEmpty)
{
    ASSERT_TRUE(beginFile(QStringLiteral("noshots.tdac")));
    writeTest();
    ASSERT_TRUE(endFile());
    const auto loader = newLoader();
    ASSERT_TRUE(activate(*loader, fileInfo()));
    ASSERT_EQ(loader->getStatus(), DacTestFileLoader::IndexMissing);
    // Zero shots is a successful build here, unlike the call without a loaded file, which also
    // returns 0 but leaves the status at Failed.
    EXPECT_EQ(buildIndex(*loader), 0);
    EXPECT_EQ(loader->getStatus(), DacTestFileLoader::Ready);
    ASSERT_TRUE(activate(*loader, fileInfo()));
    // The file does contain a test, but without any shot reference the reload answers NoTests. It
    // no longer answers IndexMissing, so the empty index was kept and the build is not asked for
    // again.
    EXPECT_EQ(loader->getStatus(), DacTestFileLoader::NoTests);
}

} // namespace
} // namespace PellwickTests
