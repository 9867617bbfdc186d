// Measurement files opened for analysis: the storage named by the file's path, the shots parsed
// on the thread pool, and the tables of tests, shots and time data built from the file.
#include "MeasurementFileSupport.h"

#include <Analysis/DacTestFile.h>
#include <Analysis/TestDataTables.h>
#include <Catalog/DacCatalogStorage.h>

#include <CommonDRELM/Entries/Calibration/DacPdCalibrationV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacRawDataReferenceV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacRawDataV1.h>
#include <CommonDRELM/Entries/Results/Space2D/RawDataPropertyNames.h>
#include <CommonDRELM/Entries/Test/LeakageCurrentOverTimeV1.h>
#include <CommonDRELM/Entries/Test/VlfVoltageOverTimeV1.h>

#include <Testing/SyntheticShots.h>

#include <QFutureWatcher>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace PellwickTests {
namespace {

using Analysis::DacTestFile;
using CommonDRELM::Entries::Calibration::DacPdCalibrationV1;
using CommonDRELM::Entries::Results::Space2D::DacRawDataReferenceV1;
using CommonDRELM::Entries::Results::Space2D::DacRawDataV1;
namespace RawDataNames = CommonDRELM::Entries::Results::Space2D::RawDataPropertyNames;
using CommonDRELM::Entries::Test::LeakageCurrentOverTimeV1;
using CommonDRELM::Entries::Test::ShotV1;
using CommonDRELM::Entries::Test::VlfVoltageOverTimeV1;

// Each test writes a measurement file with the inherited helpers, closes it with endFile, loads it
// through DacTestFile and compares the tables with the uuids the writers returned. The load runs
// asynchronously, so load() waits for its future before a table is read. Several tests also take
// the file's bytes or hash before loading and compare them again after the storage is closed.
// fileInfo() follows the member file, which a test may point at another file of the same folder.
class TestFileTest : public MeasurementFileTest
{
protected:
    // Loads the file and waits until the tables are built; false when the load was cancelled.
    bool load(DacTestFile &testFile, const QFileInfo &info)
    {
        // The spy is connected before the watcher gets its future, so a finish reported early is
        // counted too. The count is looked at first because wait() answers only to a signal that
        // arrives while it waits: after an early finish it would sit out the whole time limit and
        // fail.
        QFutureWatcher<void> watcher;
        QSignalSpy finished(&watcher, &QFutureWatcher<void>::finished);
        const QFuture<void> future = testFile.load(info);
        watcher.setFuture(future);
        EXPECT_TRUE(finished.count() > 0 || finished.wait(cWaitMilliseconds));
        progressMaximum = future.progressMaximum();
        return !future.isCanceled();
    }
    QStringList testUuids(const DacTestFile &testFile) const
    {
        QStringList uuids;
        for (const auto &information : testFile.getTestInformations())
            uuids << information.getTestUuid();
        // Sorted so that the comparison does not hang on the order of the test table; the expected
        // lists are sorted as well.
        uuids.sort();
        return uuids;
    }
    // Stays -1 until a load has run, so a test that never loaded cannot pass for one with zero
    // steps.
    int progressMaximum = -1;
};

TEST_F(TestFileTest, TestsAndTheirShotsComeFromTheIndex)
{
    ASSERT_TRUE(beginFile(QStringLiteral("indexed.tdac")));
    const QString a = writeTest();
    const QString b = writeTest(QStringLiteral("vlf_mode"));
    // The times 300, 100, 200 are out of order on purpose: sorted by time the shots read at(1),
    // at(2), at(0), which differs from the order they were written in.
    const QStringList shotsA{writeShot(a, 300), writeShot(a, 100), writeShot(a, 200)};
    const QString shotB = writeShot(b, 50);
    for (const QString &shot : shotsA)
        writeReference(a, shot);
    writeReference(b, shotB);
    // Two broken references. The first names a shot without an element and must drop out of test
    // a's list. The second names a real shot for a test without a record; it must still give a row
    // in the test table.
    writeReference(a, QStringLiteral("shot-never-written"));
    writeReference(QStringLiteral("test-without-record"), shotB);
    ASSERT_TRUE(endFile());

    DacTestFile testFile;
    EXPECT_FALSE(testFile.hasStorage());
    ASSERT_TRUE(load(testFile, fileInfo()));
    // Six references were written, but they name four distinct stored shots: shotB is named twice
    // and one shot was never written.
    EXPECT_EQ(progressMaximum, 4);
    ASSERT_TRUE(testFile.hasStorage());
    const QString storageName = testFile.getStorage()->getName();
    // The name must follow from the absolute path alone, which is how a later load of the same
    // path can find the storage already open.
    EXPECT_EQ(storageName, Catalog::DacCatalogStorage::StorageName(fileInfo().absoluteFilePath()));
    EXPECT_EQ(storageName.size(), 128);
    EXPECT_TRUE(testFile.hasTestShotReferences());
    EXPECT_FALSE(testFile.hasTimeDataEntries());
    EXPECT_EQ(testUuids(testFile), Sorted({a, b, "test-without-record"}));
    for (const auto &information : testFile.getTestInformations()) {
        EXPECT_EQ(information.getStorageName(), storageName);
        // The test known through its reference alone has no record to show and is incomplete; a
        // and b have theirs.
        EXPECT_EQ(information.isIncomplete(), information.getTestUuid() == "test-without-record");
    }

    const auto dataA = testFile.getTestDataInformation(a);
    EXPECT_EQ(dataA.getShotUuids(), (QStringList{shotsA.at(1), shotsA.at(2), shotsA.at(0)}));
    EXPECT_EQ(dataA.getShotTimestamp(shotsA.at(0)), 300);
    EXPECT_EQ(dataA.getShot(shotsA.at(1)).get("TestRef").toString(), a);
    ASSERT_TRUE(dataA.getShotElement(shotsA.at(2)));
    EXPECT_EQ(testFile.getTestDataInformation(b).getShotUuids(), QStringList{shotB});
    // shotB was written for test b and is listed here too: the shot tables follow the references,
    // not the test that the shot itself names.
    EXPECT_EQ(testFile.getTestDataInformation("test-without-record").getShotUuids(),
              QStringList{shotB});
    EXPECT_TRUE(testFile.getTestDataInformation("no-such-test").isEmpty());

    // A second test file of the same path reuses the open storage.
    const int storageCount = AppData()->getStorageInterface()->getStorageNames().size();
    DacTestFile again;
    ASSERT_TRUE(load(again, QFileInfo(filePath("indexed.tdac"))));
    EXPECT_EQ(again.getStorage()->getName(), storageName);
    EXPECT_EQ(AppData()->getStorageInterface()->getStorageNames().size(), storageCount);
    EXPECT_EQ(again.getTestCount(), 3);
    storages << storageName;
}

TEST_F(TestFileTest, OpeningAFileNeverChangesIt)
{
    // Calibrations of exactly 1 MiB and of one sample more; raw data kept inside the shot.
    const auto calibration = [](const int &samples) {
        // A single -7 among ones shows how samples are reduced. A mean would blur it, and taking
        // the first of each pair could skip it; it survives only where the extreme value is kept.
        QVector<double> data(samples, 1.0);
        data[samples / 2] = -7.0;
        return MakeTestDataEntry<DacPdCalibrationV1>(
            {{"CalibrationData", QVariant::fromValue(data)}, {"Gain", 3u}});
    };
    ShotV1 shot;
    shot.set("PdCalibrations", QVariant::fromValue(QList<DacPdCalibrationV1>{calibration(131072),
                                                                             calibration(131073)}));
    // The raw data sit in the shot itself instead of behind a reference. Loading must not move
    // them to an entry of their own, which the checks on the reference and on the stored
    // classifications would show.
    shot.set("RawData",
             QVariant::fromValue(MakeTestDataEntry<DacRawDataV1>({{"SampleRate", 100000000u}})));
    ASSERT_TRUE(beginFile(QStringLiteral("unchanged.tdac")));
    const QString test = writeTest();
    const QString shotUuid = writeShot(test, 10, shot);
    writeReference(test, shotUuid);
    ASSERT_TRUE(endFile());
    // Taken after the writer has closed the file and before the first load. An unreadable file
    // would give an empty hash both times and compare equal, hence the check that follows.
    const QByteArray before = fileHash();
    ASSERT_FALSE(before.isEmpty());

    DacTestFile testFile;
    ASSERT_TRUE(load(testFile, fileInfo()));
    const ShotV1 parsed = testFile.getTestDataInformation(test).getShot(shotUuid);
    const auto calibrations = parsed.get("PdCalibrations").value<QList<DacPdCalibrationV1>>();
    ASSERT_EQ(calibrations.size(), 2);
    const auto samples = [&](const int &index) {
        return calibrations.at(index).get("CalibrationData").value<QVector<double>>();
    };
    EXPECT_EQ(samples(0).size(), 131072);
    // 131072 doubles of 8 bytes are 1048576 bytes, exactly 1 MiB, and stay whole. One sample more
    // passes the limit and is halved: 131073 / 2 = 65536, rounded down.
    ASSERT_EQ(samples(1).size(), 65536) << "reduced by 2, peaks kept";
    // The peak was set at index 131073 / 2 = 65536; after halving it is found at 65536 / 2 =
    // 32768.
    EXPECT_EQ(samples(1).at(131073 / 2 / 2), -7.0);
    EXPECT_FALSE(parsed.hasRawDataReference());
    EXPECT_EQ(
        StoredClassifications(testFile.getStorage()),
        Sorted({ShotV1::Category(), CommonDRELM::Entries::Test::TestShotReferenceV1::Category(),
                CommonDRELM::Entries::Test::TestV1::Category()}))
        << "no raw-data entry is added";
    // The stored shot still holds its full calibration.
    const auto element = testFile.getTestDataInformation(test).getShotElement(shotUuid);
    ASSERT_TRUE(element);
    // Read from the storage's element instead of the table. The full 131073 samples show that the
    // reduction worked on the table's copy and left the shared parsed record alone.
    const auto stored =
        element->getQueryInterface()->getParsedData()->value<std::shared_ptr<ShotV1>>();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->get("PdCalibrations")
                  .value<QList<DacPdCalibrationV1>>()
                  .at(1)
                  .get("CalibrationData")
                  .value<QVector<double>>()
                  .size(),
              131073);
    // The storage is closed before the file is hashed, so that anything SQLite would write on
    // closing counts as a change too.
    ASSERT_TRUE(closeStorage(testFile.getStorage()->getName()));
    EXPECT_EQ(fileHash(), before);
}

// A writer killed with the file open leaves its log beside it: the file set is copied while it is
// open. The analysis shows every shot the log holds and writes nothing into the file.
TEST_F(TestFileTest, AFileLeftOpenShowsEveryShotItsLogHoldsWithoutBeingWritten)
{
    ASSERT_TRUE(beginLoggedFile(QStringLiteral("written.tdac")));
    const QString test = writeTest();
    QStringList shots;
    for (int shot = 0; shot < 6; ++shot) {
        shots << writeShot(test, 100 + shot);
        writeReference(test, shots.last());
    }
    // Copied before endFile, because SQLite normally moves the log into the database and deletes
    // it when the last connection closes. Copied afterwards there would be no log left to test.
    ASSERT_TRUE(copyLeftOpen(QStringLiteral("left.tdac")));
    ASSERT_TRUE(endFile());
    const QString left = filePath(QStringLiteral("left.tdac"));

    // From here on fileInfo() means the copy, not the file that was written and closed.
    file = QStringLiteral("left.tdac");
    // The file, its log and its shared memory.
    const auto bytes = [&left] {
        QList<QByteArray> all;
        for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
            // A part that cannot be opened reads as an empty array, so a file that is missing
            // before and present afterwards still shows as a difference.
            QFile part(left + suffix);
            all << (part.open(QIODevice::ReadOnly) ? part.readAll() : QByteArray());
        }
        return all;
    };
    const QList<QByteArray> before = bytes();
    // Index 1 is the "-wal" part. Without a filled log the shots could all come from the database
    // file, and the test would prove nothing about the log.
    ASSERT_FALSE(before.at(1).isEmpty());
    DacTestFile testFile;
    ASSERT_TRUE(load(testFile, fileInfo()));
    EXPECT_TRUE(testFile.isLeftOpen());
    EXPECT_EQ(testUuids(testFile), QStringList{test});
    EXPECT_EQ(testFile.getTestDataInformation(test).getShotUuids(), shots);
    // Compared twice, since there are two moments to write: while reading, when SQLite may touch
    // the shared memory, and on closing, when it may move the log into the database.
    EXPECT_TRUE(bytes() == before) << "written while open";
    ASSERT_TRUE(closeStorage(testFile.getStorage()->getName()));
    EXPECT_TRUE(bytes() == before) << "written once let go of";
}

// Shots whose raw data the file lost (also a blob emptied, told without reading the blobs): the
// file is damaged, the shots are named, and the file is left as it is.
TEST_F(TestFileTest, ShotsWhoseRawDataAreLostAreNamedAndTheFileLeftAsItIs)
{
    // Each row is one way to lose raw data: an SQL statement run on the closed file, the last page
    // zeroed, or a wrong count put into the record before it is written. A row that sets none of
    // these is the control and must report nothing.
    const struct
    {
        const char *name;
        // <entry> stands for the uuid of the raw-data entry and <element> for that of the second
        // shot's raw data, both filled in once the file is written. So statements on <element> hit
        // shot 1 alone, and those on <entry> hit shots 0 to 2.
        QString statement;
        // The shots named, by their number; empty: the raw data are all there.
        QList<int> named;
        // The file's last page overwritten with zeros: here the page of the last shot's rows.
        bool lastPageZeroed = false;
        // What the named shots' raw data are said to be.
        const char *finding = "missing";
        // The second shot's PD channel stored with one sample more than its image holds.
        bool countOff = false;
    } rows[] = {
        {"raw data whole", QString(), {}},
        {"a raw-data blob emptied",
         QStringLiteral("UPDATE elements SET data = x'' WHERE guid = '<element>'"),
         {1}},
        {"the file's last page zeroed", QString(), {}, true},
        {"one raw-data element deleted",
         QStringLiteral("DELETE FROM elements WHERE guid = '<element>'"),
         {1}},
        {"every raw-data element deleted",
         QStringLiteral("DELETE FROM elements WHERE entry IN (SELECT id FROM entries WHERE "
                        "guid = '<entry>')"),
         {0, 1, 2}},
        {"raw-data entry's classification one letter off",
         QStringLiteral("UPDATE entries SET classification = classification || 'x' WHERE guid = "
                        "'<entry>'"),
         {0, 1, 2}},
        // Told without decompressing a sample.
        {"a raw-data blob replaced by zeros",
         QStringLiteral("UPDATE elements SET data = zeroblob(8000000) WHERE guid = '<element>'"),
         {1},
         false,
         "damaged"},
        {"a sample image shorter than its count", QString(), {1}, false, "damaged", true},
        {"raw-data entry of another version",
         QStringLiteral("UPDATE entries SET type = 'custom:' || classification || '_v99' WHERE "
                        "guid = '<entry>'"),
         {0, 1, 2}},
    };
    // Gives each row a file of its own, and with it a storage name of its own, since that name
    // comes from the path.
    int row = 0;
    for (const auto &each : rows) {
        SCOPED_TRACE(each.name);
        const QString fileName = QStringLiteral("raw-%1.tdac").arg(++row);
        ASSERT_TRUE(beginFile(fileName));
        const QString test = writeTest();
        QStringList shots;
        QStringList rawData;
        for (int number = 0; number < 3; ++number) {
            Testing::SyntheticShotSpec spec;
            spec.samples = 60000;
            spec.pulses = {100, -250, 400};
            auto samples = Testing::MakeSyntheticShot(spec).get("RawData").value<DacRawDataV1>();
            if (each.countOff && number == 1) {
                // pd is a copy, so the raised count has to be set back into the record. The sample
                // image stays as it was and now holds one sample less than Count says.
                auto pd = *samples.samples(RawDataNames::SamplesPd);
                pd.set(QStringLiteral("Count"), pd.get(QStringLiteral("Count")).toULongLong() + 1);
                samples.set(RawDataNames::SamplesPd.name(), QVariant::fromValue(pd));
            }
            // The raw data are written before the shot, as the shot's reference needs the uuids of
            // their entry and element.
            rawData << write(samples);
            DacRawDataReferenceV1 reference;
            reference.setRawDataEntryRef(entry<DacRawDataV1>()->getUuid());
            reference.setRawDataRef(rawData.last());
            ShotV1 shot;
            shot.set("RawData", QVariant::fromValue(reference));
            shots << writeShot(test, 100 + number, shot);
            writeReference(test, shots.last());
        }
        const QString rawDataEntry = entry<DacRawDataV1>()->getUuid();
        ASSERT_TRUE(endFile());
        if (!each.statement.isEmpty()) {
            {
                // The inner block ends the life of the database object and the query before
                // removeDatabase is called; Qt warns and leaves queries unusable if a connection
                // is removed while still in use.
                QSqlDatabase database =
                    QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("lose"));
                database.setDatabaseName(filePath(fileName));
                ASSERT_TRUE(database.open());
                EXPECT_TRUE(QSqlQuery(database).exec(
                    QString(each.statement)
                        .replace(QLatin1String("<entry>"), rawDataEntry)
                        .replace(QLatin1String("<element>"), rawData.at(1))));
                database.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("lose"));
        }
        if (each.lastPageZeroed) {
            QFile zeroed(filePath(fileName));
            // ReadWrite keeps the content. Opened with WriteOnly alone, QFile would cut the file
            // to nothing first.
            ASSERT_TRUE(zeroed.open(QIODevice::ReadWrite));
            ASSERT_TRUE(zeroed.seek(zeroed.size() - 4096));
            ASSERT_EQ(zeroed.write(QByteArray(4096, '\0')), 4096);
        }
        file = fileName;
        // Taken after the damage was done, so the comparison is with the damaged file: loading
        // must neither repair it nor change it further.
        const QByteArray before = fileHash();

        DacTestFile testFile;
        ASSERT_TRUE(load(testFile, fileInfo()));
        const QString damage = testFile.getDamage();
        if (each.lastPageZeroed) {
            // The shot whose rows were there is gone with them; what SQLite found is told.
            EXPECT_EQ(testFile.getTestDataInformation(test).getShotUuids(), shots.mid(0, 2));
            EXPECT_FALSE(damage.isEmpty());
            // SQLite's integrity check can head its findings with a line such as "*** in database
            // main ***"; the damage text must not begin with it.
            EXPECT_FALSE(damage.startsWith(QLatin1String("***"))) << damage.toStdString();
            ASSERT_TRUE(closeStorage(testFile.getStorage()->getName()));
            EXPECT_EQ(fileHash(), before);
            // The checks below expect all three shots in the table, which does not hold once the
            // rows of the last one are gone.
            continue;
        }
        // Losing raw data does not cost the shot: its record is still there and stays listed.
        EXPECT_EQ(testFile.getTestDataInformation(test).getShotUuids(), shots);
        if (each.named.isEmpty()) {
            EXPECT_EQ(damage, QString());
        } else {
            // With three shots named and the default finding, the text must contain "3 shots whose
            // raw data are missing (".
            EXPECT_TRUE(damage.contains(QStringLiteral("%1 shots whose raw data are %2 (")
                                            .arg(each.named.size())
                                            .arg(QLatin1String(each.finding))))
                << damage.toStdString();
        }
        // Checked in both directions: a shot's uuid must appear when the row names it and must not
        // when it does not. With one blob emptied that is the second uuid and neither of its
        // neighbours.
        for (int number = 0; number < shots.size(); ++number)
            EXPECT_EQ(damage.contains(shots.at(number)), each.named.contains(number))
                << number << ": " << damage.toStdString();
        ASSERT_TRUE(closeStorage(testFile.getStorage()->getName()));
        EXPECT_EQ(fileHash(), before);
    }
}

// No shot references are written here, so the tests have to be found through the time data entries
// that carry their uuids. The tests then have data by category but no shots.
TEST_F(TestFileTest, TimeDataNamesTestsOfAFileWithoutIndex)
{
    ASSERT_TRUE(beginFile(QStringLiteral("timedata.tdac")));
    const QString vlfTest = writeTest(QStringLiteral("vlf_mode"));
    const QString leakageTest = writeTest(QStringLiteral("leakage_current_mode"));
    const QString vlfDetailed = Analysis::TimeDataCategories.at(0);
    const QString leakageOverview = Analysis::TimeDataCategories.at(3);
    const auto vlf = MakeTestDataEntry<VlfVoltageOverTimeV1>({{"TestRef", vlfTest}});
    write(vlf, 1, vlfDetailed, vlfTest);
    write(vlf, 2, vlfDetailed, vlfTest);
    write(MakeTestDataEntry<LeakageCurrentOverTimeV1>({{"TestRef", leakageTest}}), 1,
          leakageOverview, leakageTest);
    // Named after no test of the file: never looked up.
    write(MakeTestDataEntry<VlfVoltageOverTimeV1>({{"TestRef", "stranger"}}), 1, vlfDetailed,
          QStringLiteral("stranger"));
    ASSERT_TRUE(endFile());

    DacTestFile testFile;
    ASSERT_TRUE(load(testFile, fileInfo()));
    EXPECT_FALSE(testFile.hasTestShotReferences());
    EXPECT_TRUE(testFile.hasTimeDataEntries());
    EXPECT_EQ(testUuids(testFile), Sorted({vlfTest, leakageTest}));
    const auto vlfData = testFile.getTestDataInformation(vlfTest);
    EXPECT_EQ(vlfData.getShotCount(), 0);
    EXPECT_EQ(vlfData.getCategoryEntries().keys(), QStringList{vlfDetailed});
    // Both writes for this test went into one entry: the category lists one entry uuid, while
    // getElements gives the two elements inside it.
    EXPECT_EQ(vlfData.getCategoryEntries().value(vlfDetailed).size(), 1);
    EXPECT_EQ(vlfData.getElements(vlfDetailed).size(), 2);
    EXPECT_EQ(testFile.getTestDataInformation(leakageTest).getCategoryEntries().keys(),
              QStringList{leakageOverview});
    storages << testFile.getStorage()->getName();
}

// The shots are read from the file a batch at a time: every shot comes, also around a shot the
// index names but the file lacks, and around one whose stored bytes are cut off, which is
// reported as damage as a shot read alone is.
TEST_F(TestFileTest, EveryShotComesWhateverItsNeighboursInTheFile)
{
    // The row of 33 shots is one batch and one more, so a batch is 32 shots. Among 40 shots,
    // number 17 therefore lies inside the first batch, with sound shots before and after it.
    const struct
    {
        const char *name;
        int shots;
        // The shot whose stored bytes are cut off; -1: none.
        int damaged;
        bool missingShot;
    } rows[] = {
        {"one shot", 1, -1, false},
        {"a batch of shots and one more", 33, -1, false},
        {"a shot named by the index missing", 40, -1, true},
        {"a damaged shot in the middle of a batch", 40, 17, false},
    };
    int row = 0;
    for (const auto &each : rows) {
        SCOPED_TRACE(each.name);
        const QString fileName = QStringLiteral("batched-%1.tdac").arg(++row);
        ASSERT_TRUE(beginFile(fileName));
        const QString test = writeTest();
        QStringList shots;
        for (int shot = 0; shot < each.shots; ++shot) {
            shots << writeShot(test, 100 + shot);
            writeReference(test, shots.last());
        }
        if (each.missingShot)
            writeReference(test, QStringLiteral("shot-never-written"));
        ASSERT_TRUE(endFile());
        const QString damaged = each.damaged >= 0 ? shots.at(each.damaged) : QString();
        if (!damaged.isEmpty()) {
            {
                QSqlDatabase database =
                    QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("cut"));
                database.setDatabaseName(filePath(fileName));
                ASSERT_TRUE(database.open());
                QSqlQuery cut(database);
                // The row stays and its blob keeps just the first 16 bytes. The shot is thus found
                // in the file but cannot be parsed, unlike the missing shot, which has no row at
                // all.
                cut.prepare(QStringLiteral("UPDATE elements SET data = substr(data, 1, 16) "
                                           "WHERE guid = ?"));
                cut.addBindValue(damaged);
                ASSERT_TRUE(cut.exec());
                database.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("cut"));
        }

        DacTestFile testFile;
        ASSERT_TRUE(load(testFile, QFileInfo(filePath(fileName))));
        storages << testFile.getStorage()->getName();
        const auto data = testFile.getTestDataInformation(test);
        // The damaged shot keeps its place in the list, while the one that was never written does
        // not appear.
        EXPECT_EQ(data.getShotUuids(), shots);
        // A shot that cannot be parsed reads as a default record with an empty TestRef. Its
        // neighbours must still name the test, which shows that one bad shot does not spoil its
        // batch.
        for (const QString &shot : qAsConst(shots))
            EXPECT_EQ(data.getShot(shot).get("TestRef").toString(),
                      shot == damaged ? QString() : test)
                << shot.toStdString();
        QStringList findings;
        if (each.missingShot)
            findings << QStringLiteral("1 shots named by its index that are missing");
        // Two findings are added: how many shots cannot be read, and the element by its uuid. The
        // + binds before the <<, so "element " and the uuid form one text.
        if (!damaged.isEmpty())
            findings << QStringLiteral("1 shots that cannot be read")
                     << QStringLiteral("element ") + damaged;
        // What the storage learns of damage reaches the file's record a moment later.
        EXPECT_TRUE(Testing::WaitUntil([&] {
            for (const QString &finding : qAsConst(findings))
                if (!testFile.getDamage().contains(finding))
                    return false;
            return true;
        })) << testFile.getDamage().toStdString();
        // The wait above succeeds at once when there is nothing to find, so the rows without
        // damage are checked here for an empty text.
        if (findings.isEmpty()) {
            EXPECT_EQ(testFile.getDamage(), QString());
        }
    }
}

TEST_F(TestFileTest, AFileThatCannotBeOpenedGivesACancelledLoad)
{
    const struct
    {
        const char *name;
        QFileInfo file;
    } rows[] = {{"no file", QFileInfo()},
                {"missing file", QFileInfo(filePath(QStringLiteral("missing.tdac")))}};
    for (const auto &row : rows) {
        DacTestFile testFile;
        const QFuture<void> future = testFile.load(row.file);
        // The future has to be finished already when load() returns; nothing here waits for it. A
        // caller can tell the failure by isCanceled().
        EXPECT_TRUE(future.isStarted() && future.isFinished() && future.isCanceled()) << row.name;
        EXPECT_FALSE(testFile.hasStorage()) << row.name;
        EXPECT_EQ(testFile.getTestCount(), 0) << row.name;
    }
    // SQLite by default creates a database that does not exist when it opens it. A load of a
    // missing path must not leave such an empty file behind.
    EXPECT_FALSE(QFileInfo::exists(filePath(QStringLiteral("missing.tdac"))));
}

} // namespace
} // namespace PellwickTests
