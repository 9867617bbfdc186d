// Legacy measurement folders as import sources, their import into a new measurement file (a real
// SQLite file in a temporary folder) and the search for them below a folder.
#include "../AnalysisTestSupport.h"
#include "LegacyImportTestSupport.h"

#include <Analysis/Import/CorbanetImportProperties.h>
#include <Analysis/Import/LegacyFolderImport.h>

#include <CommonDRELM/DataEntryParserRegistry.h>
#include <CommonDRELM/Entries/Test/ConfigurationV1.h>
#include <CommonDRELM/Entries/Test/MetaInformationV1.h>

#include <Testing/Helpers.h>

#include <QElapsedTimer>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThreadPool>
#include <QTimer>

#include <limits>
#include <optional>

namespace LegacyImportTests {
namespace {

using Analysis::Import::CorbanetImportProperties;
using Analysis::Import::Importer;
using Analysis::Import::ImportPropertiesPtr;

// The check looks for shot files by name. These names pass it with any content, while a pair named
// Shot_000kV001 is refused as holding no shot data (code 5), so the voltage part must not become
// 000kV0.
const QString cTst = QStringLiteral("Shot_012kV001.tst");
const QString cBin = QStringLiteral("Shot_012kV001.bin");

// The synthetic folder with one shot file pair, or the named files only.
class SourceFolder : public LegacyFolder
{
public:
    // Passing a list replaces the default pair, so a test can leave out one half of the pair or
    // make the counts differ. The description files come from LegacyFolder either way.
    explicit SourceFolder(const QStringList &shotFiles = {cTst, cBin})
    {
        for (const QString &name : shotFiles)
            write(name, QByteArray("shot"));
    }
    QString path() const { return folder.path(); }
};

// The import's result once its continuation ran; an empty one when it did not within the bound.
Analysis::Import::LegacyImportResult ImportLegacyFolderNow(const ImportPropertiesPtr &source,
                                                           const QString &folder,
                                                           const QDateTime &time)
{
    // The continuation writes to result by reference and so must not run after this function has
    // returned. The context passed along lives just as long as the call.
    QObject context;
    std::optional<Analysis::Import::LegacyImportResult> result;
    Analysis::Import::importLegacyFolder(
        source, folder, time, &context,
        [&result](const Analysis::Import::LegacyImportResult &done) { result = done; });
    // EXPECT rather than ASSERT: the fatal form needs a function returning void, and this one has
    // to return a result even after a timeout.
    EXPECT_TRUE(Testing::WaitUntil([&result] { return result.has_value(); }));
    // After a timeout error and testUuid are both empty. An empty error alone therefore doesn't
    // prove a successful import; callers check testUuid as well.
    return result.value_or(Analysis::Import::LegacyImportResult());
}

Importer::StoragePtr OpenImportStorageNow(const QString &filePath)
{
    QObject context;
    // The optional around the pointer keeps two states apart: no answer yet, and an answer that
    // carries a null storage. Waiting on the pointer itself would run into the timeout in the
    // second case.
    std::optional<Importer::StoragePtr> opened;
    Analysis::Import::openImportStorage(
        filePath, &context, [&opened](const Importer::StoragePtr &storage) { opened = storage; });
    EXPECT_TRUE(Testing::WaitUntil([&opened] { return opened.has_value(); }));
    // Null stands for a timeout as well as for a failed opening, so callers assert the pointer
    // before using it.
    return opened.value_or(nullptr);
}

class LegacyFolderImportTest : public PellwickTests::PellwickTest
{
protected:
    void SetUp() override
    {
        PellwickTest::SetUp();
        // Element parsers are registered before a test body runs, because the tests read stored
        // elements back as typed values such as TestV1 and CableV1.
        CommonDRELM::DataEntryParserRegistry::getInstance()->registerPendingParsers();
    }
    void TearDown() override
    {
        // Pool tasks started by a test may still be working on files in target. They get a bounded
        // time to finish before the storages are removed.
        QThreadPool::globalInstance()->waitForDone(PellwickTests::cWaitMilliseconds);
        const auto storages = AnalysisTests::AppData()->getStorageInterface();
        // Tests don't record what they opened. The storage names are derived from the files lying
        // directly in target, so a measurement file placed in a subfolder would not be covered
        // here.
        for (const QString &file : QDir(target.path()).entryList(QDir::Files))
            storages->removeStorage(
                Catalog::DacCatalogStorage::StorageName(QDir(target.path()).filePath(file)),
                Bramlet::Notification::PostDelete);
        // The base class comes last because the loop above still needs the application data.
        PellwickTest::TearDown();
    }
    // The folder is deleted by its destructor, which runs with the fixture's destruction after
    // TearDown, when the storages have already been removed.
    QTemporaryDir target;
};

// (classification, element uuid) of the file's elements in the order they were written.
QList<QPair<QString, QString>> StoredElements(const QString &file)
{
    // Reads the file with plain SQL over a connection of its own, so the result shows what has
    // reached the disk and not what the storage objects hold in memory. A file that can't be
    // opened or queried gives an empty list, which lets callers poll until the rows appear.
    QList<QPair<QString, QString>> stored;
    const QString connection = Testing::UniqueName(QStringLiteral("legacy-import-read"));
    {
        // The inner block ends the life of the query and the database handle before
        // removeDatabase. Qt requires this: removing a connection that is still referenced gives a
        // warning and breaks its open queries.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(file);
        if (database.open()) {
            // This constructor executes the statement at once. Sorting by elements.id gives the
            // write order, and the inner join drops elements that have no entry row.
            QSqlQuery query(QStringLiteral("SELECT entries.classification, elements.guid FROM "
                                           "elements JOIN entries ON elements.entry = entries.id "
                                           "ORDER BY elements.id"),
                            database);
            while (query.next())
                stored << qMakePair(query.value(0).toString(), query.value(1).toString());
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return stored;
}

struct SourceCase
{
    const char *name;
    QStringList remove;    // description files deleted from the synthetic folder
    QStringList shotFiles; // instead of one pair
    // 0 is usable, 2 a missing description file or no file of one kind, 4 unequal counts, 5 no
    // shot data. An unreadable directory also gives 5, which is checked after the table.
    int code;
    QString text; // "%1": the folder's path
};

TEST_F(LegacyFolderImportTest, SourceCheckGivesCodeAndTextOfTheFirstFault)
{
    // The rows also fix the order of the checks. One .bin and no .tst are unequal counts too, yet
    // give 2 and not 4, so absence is tested before the comparison. Three .tst against two .bin
    // give 4. One 000kV0 pair has equal counts and fails only at the last step with 5. With two
    // description files missing, CableInfo.cbi is named although the row lists Calibration.cal
    // first.
    const QList<SourceCase> cases{
        {"usable", {}, {cTst, cBin}, 0, QString()},
        {"case of the patterns ignored", {}, {"A.TST", "A.Bin"}, 0, QString()},
        {"no calibration",
         {"Calibration.cal"},
         {cTst, cBin},
         2,
         "Calibration.cal does not exist in %1!"},
        {"no procedure",
         {"TestProcedure.prc"},
         {cTst, cBin},
         2,
         "TestProcedure.prc does not exist in %1!"},
        {"two missing: first named",
         {"Calibration.cal", "CableInfo.cbi"},
         {cTst, cBin},
         2,
         "CableInfo.cbi does not exist in %1!"},
        {"no tst", {}, {cBin}, 2, "No *.tst file found."},
        {"no bin", {}, {cTst}, 2, "No *.bin file found."},
        {"counts differ",
         {},
         {"a.tst", "b.tst", "c.tst", "a.bin", "b.bin"},
         4,
         "Count for '*.tst' or '*.bin' files different!"},
        {"only 000kV0 shots",
         {},
         {"Shot_000kV001.tst", "Shot_000kV001.bin"},
         5,
         "No shot data found in directory!"},
    };
    for (const SourceCase &row : cases) {
        SCOPED_TRACE(row.name);
        // Each row gets a fresh folder, so files removed for one row can't affect the next.
        const SourceFolder folder(row.shotFiles);
        for (const QString &name : row.remove)
            ASSERT_TRUE(QFile::remove(QDir(folder.path()).filePath(name)));
        const auto source = std::make_shared<CorbanetImportProperties>(folder.path());
        EXPECT_EQ(source->getErrorCode(), row.code);
        EXPECT_EQ(source->isValid(), row.code == 0);
        // The path is inserted only where the text has a place marker, since QString::arg warns
        // when there is none to replace.
        EXPECT_EQ(source->getErrorString(),
                  row.text.contains("%1") ? row.text.arg(folder.path()) : row.text);
        if (row.code == 0) {
            EXPECT_TRUE(source->getImporter());
            // Asking twice must give the same object: the importer is created once and then kept,
            // together with the data it has read.
            EXPECT_EQ(source->getImporter(), source->getImporter());
        } else {
            EXPECT_FALSE(source->getImporter());
            // The second call makes sure that a refused source stays without an importer and
            // doesn't create one on a repeated request.
            EXPECT_FALSE(source->getImporter());
        }
    }
    // The description files are missing here as well, but the unreadable directory is reported
    // first: code 5 and the absolute path instead of code 2.
    const auto missing = std::make_shared<CorbanetImportProperties>(target.filePath("missing"));
    EXPECT_EQ(missing->getErrorCode(), 5);
    EXPECT_EQ(missing->getErrorString(),
              "Can not read directory " + QDir(target.filePath("missing")).absolutePath());

    const SourceFolder overridden;
    // The override lies beside the ordinary CableInfo.cbi. It must be detected without being
    // counted as a shot file.
    overridden.write("CableInfo.cbi.override", "[GeneralInformation]\nCableNumber=K9\n");
    const CorbanetImportProperties withOverride(overridden.path());
    EXPECT_TRUE(withOverride.hasCableInfoOverrideFile());
    // A shot is represented by its .tst name alone; the matching .bin isn't listed.
    EXPECT_EQ(withOverride.getShotFileNames(), QStringList{cTst});
}

TEST_F(LegacyFolderImportTest, EmptyPathIsValidButItsImporterReadsNothing)
{
    const auto source = std::make_shared<CorbanetImportProperties>(QString());
    // An empty path differs from a path to a missing directory: the first passes the check, the
    // second gives code 5. The failure then shows up only in the importer.
    EXPECT_TRUE(source->isValid());
    const auto importer = source->getImporter();
    ASSERT_TRUE(importer);
    EXPECT_FALSE(importer->getTest().isValid());
    EXPECT_FALSE(importer->readData());
    EXPECT_EQ(importer->getErrorString(), QStringLiteral("Internal Error"));
}

TEST_F(LegacyFolderImportTest, ImportWritesTheSevenElementsInOrderIntoANewFile)
{
    const SourceFolder folder;
    const ImportPropertiesPtr source = std::make_shared<CorbanetImportProperties>(folder.path());
    const auto importer = source->getImporter();
    ASSERT_TRUE(importer);
    {
        // Nothing is written before the folder was read.
        const QString early = target.filePath("early.tdac");
        const auto storage = OpenImportStorageNow(early);
        ASSERT_TRUE(storage);
        // An empty return value means that no test was stored. The commit must not write part of
        // the data either, hence the look into the file itself.
        EXPECT_TRUE(importer->commitTestDataIntoStorage(storage).isEmpty());
        EXPECT_TRUE(StoredElements(early).isEmpty());
    }
    // A fixed time makes the file name predictable: 2 March 2021, 14:03:09 becomes
    // 20210302_140309, with leading zeros, after the source folder's name.
    const QDateTime time(QDate(2021, 3, 2), QTime(14, 3, 9));
    const auto result = ImportLegacyFolderNow(source, target.path(), time);
    ASSERT_TRUE(result.error.isEmpty()) << qPrintable(result.error);
    // Catches the empty result of a timed-out wait, which would pass the error check above.
    ASSERT_FALSE(result.testUuid.isEmpty());
    const QString name = QFileInfo(folder.path()).fileName() + " 20210302_140309.tdac";
    EXPECT_EQ(result.filePath, QDir(target.path()).absoluteFilePath(name));
    EXPECT_EQ(result.storageName, Catalog::DacCatalogStorage::StorageName(result.filePath));

    using namespace CommonDRELM::Entries;
    QList<QPair<QString, QString>> stored;
    // The rows are polled for and not expected in the file the moment the continuation runs.
    // Waiting for "at least 7" lets a surplus eighth row end the wait too, and the exact
    // comparison below then reports it.
    ASSERT_TRUE(Testing::WaitUntil([&] {
        stored = StoredElements(result.filePath);
        return stored.size() >= 7;
    }));
    const QStringList order{Calibration::DacTdrCalibrationV1::Category(),
                            Cable::CableV1::Category(),
                            Customer::CustomerV1::Category(),
                            Location::LocationV1::Category(),
                            Person::PersonV1::Category(),
                            Procedure::ProcedureV1::Category(),
                            CommonDRELM::Entries::Test::TestV1::Category()};
    // Has to be fatal, because the code below indexes stored from 0 to 6.
    ASSERT_EQ(stored.size(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(stored[i].first, order[i]) << i;
    // The test is written last, after the elements it refers to, and its uuid is the one the
    // import returns.
    EXPECT_EQ(stored.last().second, result.testUuid);

    // The test refers to the five master data elements, the cable to the calibration.
    const auto storage =
        AnalysisTests::AppData()->getStorageInterface()->getStorage(result.storageName);
    ASSERT_TRUE(storage);
    const auto testEntry =
        Analysis::utils::getOrCreateStorageEntry<CommonDRELM::Entries::Test::TestV1>(
            AnalysisTests::AppData(), storage, 0, Bramlet::AppData::LoadNoData);
    const auto elements = AnalysisTests::Elements(testEntry);
    // Fatal because first() on an empty list is undefined.
    ASSERT_EQ(elements.size(), 1);
    const auto test = AnalysisTests::ValueOf<CommonDRELM::Entries::Test::TestV1>(elements.first());
    EXPECT_EQ(test.get("UsedDevices").toStringList(), QStringList{"Import Device"});
    EXPECT_EQ(test.get("MeasureMode").toString(), QStringLiteral("dac_mode"));
    EXPECT_EQ(test.get("MetaData")
                  .value<CommonDRELM::Entries::Test::MetaInformationV1>()
                  .get("Flags")
                  .toInt(),
              1);
    const auto configuration =
        test.get("Configuration").value<CommonDRELM::Entries::Test::ConfigurationV1>();
    // The order must match that of the stored elements, shifted by one: CableRef belongs to
    // stored[1] and ProcedureRef to stored[5]. stored[0] is the calibration, which the test
    // doesn't name directly.
    const char *references[] = {"CableRef", "CustomerRef", "LocationRef", "TesterRef",
                                "ProcedureRef"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(configuration.get(references[i]).toString(), stored[i + 1].second)
            << references[i];
    const auto cableEntry = Analysis::utils::getOrCreateStorageEntry<Cable::CableV1>(
        AnalysisTests::AppData(), storage, 0, Bramlet::AppData::LoadNoData);
    const auto cable =
        AnalysisTests::ValueOf<Cable::CableV1>(AnalysisTests::Elements(cableEntry).value(0));
    EXPECT_EQ(cable.get("TdrCalibrationRef").toStringList(), QStringList{stored[0].second});

    // The shot import request names exactly the source, the storage and the test.
    const QJsonObject request =
        Analysis::Import::shotImportRequest(source->getPath(), result.storageName, result.testUuid)
            .object();
    // QJsonObject returns its keys sorted, so the expected list has to be alphabetical.
    EXPECT_EQ(request.keys(), (QStringList{"source_path", "storage_name", "test_uuid"}));
    EXPECT_EQ(request.value("source_path").toString(), folder.path());
    EXPECT_EQ(request.value("storage_name").toString(), result.storageName);
    EXPECT_EQ(request.value("test_uuid").toString(), result.testUuid);

    // A second import does not read the folder again and makes another file.
    QFile::remove(QDir(folder.path()).filePath("CableInfo.cbi"));
    // Without CableInfo.cbi a new check of the folder would give code 2; success shows that the
    // source reuses the data its importer already holds. One second more changes the name's ending
    // from 140309 to 140310, which keeps the two files apart.
    const auto again = ImportLegacyFolderNow(source, target.path(), time.addSecs(1));
    EXPECT_TRUE(again.error.isEmpty()) << qPrintable(again.error);
    EXPECT_NE(again.filePath, result.filePath);
    EXPECT_TRUE(QFileInfo::exists(again.filePath));
}

// An importer whose read or commit fails as told.
class FailingImporter : public Importer
{
public:
    bool readFails = false;
    bool readData() override
    {
        // The text is set anew on each read, so a successful read clears an earlier error.
        error = readFails ? QStringLiteral("Error reading file at x") : QString();
        return !readFails;
    }
    QString commitTestDataIntoStorage(const StoragePtr &storage) override
    {
        // Recording the storage shows whether the import got as far as the commit. The shared
        // pointer also keeps that storage alive until the test resets it.
        committedInto = storage;
        error = QStringLiteral("Error saving test");
        // The empty uuid is what signals the failed commit; the reason is fetched separately
        // through getErrorString.
        return QString();
    }
    CommonDRELM::Entries::Test::TestV1 getTest() override { return {}; }
    CommonDRELM::Entries::Location::LocationV1 getLocation() override { return {}; }
    QString getErrorString() override { return error; }
    QString error;
    StoragePtr committedInto;
};

class FailingSource : public Analysis::Import::ImportProperties
{
public:
    explicit FailingSource(const QString &path, FailingImporter *importer)
        : ImportProperties(path), importer(importer)
    {}
    // With nothing scanned, the source needs no folder on disk, and the failure can come from the
    // importer alone.
    void scanSource() override {}
    // Hands out the object made by the test. The test keeps its raw pointer to inspect the
    // importer afterwards, which is why the source has to stay in scope until the checks are done.
    Importer *createImporter() override { return importer; }
    FailingImporter *importer;
};

TEST_F(LegacyFolderImportTest, FailedImportGivesTheImportersTextAndLeavesNoFile)
{
    // Both passes use the same source name, time and target, so a file left behind by the failed
    // commit would still be there in the second pass.
    for (const bool readFails : {false, true}) {
        SCOPED_TRACE(readFails ? "read fails" : "commit fails");
        auto *importer = new FailingImporter;
        importer->readFails = readFails;
        const auto source = std::make_shared<FailingSource>(target.filePath("Cable 7"), importer);
        const auto result = ImportLegacyFolderNow(source, target.path(),
                                                  QDateTime(QDate(2021, 3, 2), QTime(14, 3, 9)));
        EXPECT_TRUE(result.testUuid.isEmpty());
        EXPECT_EQ(result.error, readFails ? QStringLiteral("Error reading file at x")
                                          : QStringLiteral("Error saving test"));
        // The commit is reached only after a successful read; a failed read must end the import
        // before it.
        EXPECT_EQ(bool(importer->committedInto), !readFails);
        // Releases the importer's reference first, since it would keep the storage alive during
        // the checks that nothing is left of it.
        importer->committedInto.reset();
        EXPECT_TRUE(QDir(target.path()).entryList(QDir::Files).isEmpty());
        // The path can be empty when the import ended before choosing a file. A storage name is
        // looked up only for a path that was set.
        if (!result.filePath.isEmpty()) {
            EXPECT_FALSE(AnalysisTests::AppData()->getStorageInterface()->getStorage(
                Catalog::DacCatalogStorage::StorageName(result.filePath)));
        }
    }
}

TEST_F(LegacyFolderImportTest, StorageThatCannotBeCreatedFailsTheImport)
{
    const SourceFolder folder;
    const auto source = std::make_shared<CorbanetImportProperties>(folder.path());
    // The parent folder doesn't exist either, so the file can't be created at that place.
    const auto result = ImportLegacyFolderNow(source, target.filePath("missing/folder"),
                                              QDateTime(QDate(2021, 3, 2), QTime(14, 3, 9)));
    EXPECT_TRUE(result.testUuid.isEmpty());
    EXPECT_TRUE(result.storageName.isEmpty());
    // The intended path is reported even on failure, because the error text names it. The storage
    // name stays empty, as no storage came into being.
    EXPECT_EQ(result.filePath,
              QDir(target.filePath("missing/folder"))
                  .absoluteFilePath(QFileInfo(folder.path()).fileName() + " 20210302_140309.tdac"));
    EXPECT_EQ(result.error, "Error creating file " + result.filePath);
    // Tests the upper folder: the import must not create missing directories on the way to its
    // file.
    EXPECT_FALSE(QFileInfo::exists(target.filePath("missing")));
    EXPECT_FALSE(AnalysisTests::AppData()->getStorageInterface()->getStorage(
        Catalog::DacCatalogStorage::StorageName(result.filePath)));
}

// A real storage that answers "currently loading" to its first status queries.
class LoadingStorage : public Bramlet::AppData::Interfaces::StorageInterface
{
public:
    LoadingStorage(const Importer::StoragePtr &storage, const int &loadingAnswers)
        : storage(storage), loadingAnswers(loadingAnswers)
    {}
    QString getType() const override { return storage->getType(); }
    QStringList getTypeNames() const override { return storage->getTypeNames(); }
    QString getDescription() const override { return storage->getDescription(); }
    bool setDescription(const QString &description) override
    {
        return storage->setDescription(description);
    }
    QString getName() const override { return storage->getName(); }
    QString getId() const override { return storage->getId(); }
    Bramlet::AppData::LoadStatus getLoadStatus() const override
    {
        // Counts first, then compares: with loadingAnswers 3 the queries 1 to 3 answer "loading"
        // and the 4th gets the real status. With 0 the first query is already passed on.
        return ++queries <= loadingAnswers ? Bramlet::AppData::CurrentlyLoading
                                           : storage->getLoadStatus();
    }
    std::shared_ptr<const Bramlet::AppData::Interfaces::StorageManipulationInterface>
    getManipulationInterface() const override
    {
        // The member points to a non-const storage, so a plain call would pick the non-const
        // overload. The cast makes the const method forward to its const counterpart.
        return std::const_pointer_cast<const Bramlet::AppData::Interfaces::StorageInterface>(
                   storage)
            ->getManipulationInterface();
    }
    std::shared_ptr<Bramlet::AppData::Interfaces::StorageManipulationInterface>
    getManipulationInterface() override
    {
        return storage->getManipulationInterface();
    }
    std::shared_ptr<const Bramlet::AppData::Interfaces::StorageQueryInterface>
    getQueryInterface() const override
    {
        return std::const_pointer_cast<const Bramlet::AppData::Interfaces::StorageInterface>(
                   storage)
            ->getQueryInterface();
    }
    std::shared_ptr<Bramlet::AppData::Interfaces::StorageQueryInterface>
    getQueryInterface() override
    {
        return storage->getQueryInterface();
    }

    const Importer::StoragePtr storage;
    const int loadingAnswers;
    // Mutable because the status is queried through a const method.
    mutable int queries = 0;
};

TEST_F(LegacyFolderImportTest, StorageWaitEndsWithTheLoadOrGivesUpAfterTheBound)
{
    const auto storage = OpenImportStorageNow(target.filePath("loading.tdac"));
    ASSERT_TRUE(storage);
    // The wrapped storage must already be loaded. Otherwise further loading answers of its own
    // would follow the simulated ones and upset the query counts below.
    ASSERT_EQ(storage->getLoadStatus(), Bramlet::AppData::Loaded);
    struct WaitCase
    {
        const char *name;
        int loadingAnswers;
        int timeoutMs;
        bool loaded;
        // An exact count where the load succeeds, since no query may follow the final answer; a
        // lower limit where the wait gives up, since the number of polls then depends on timing.
        int minimumQueries;
    };
    const int always = std::numeric_limits<int>::max();
    // Three loading answers need a 4th query to see the load end. With a bound of 250 ms there
    // must be one query at the start and at least one later. A bound of 0 still allows the first
    // query, so a loaded storage succeeds even then.
    const QList<WaitCase> cases{
        {"loaded at once, even with no time to wait", 0, 0, true, 1},
        {"loading ends within the bound", 3, 60000, true, 4},
        {"still loading after the bound", always, 250, false, 2},
        {"a bound of 0 gives up at the first loading answer", always, 0, false, 1},
    };
    for (const WaitCase &row : cases) {
        SCOPED_TRACE(row.name);
        const auto loading = std::make_shared<LoadingStorage>(storage, row.loadingAnswers);
        // Started before the call, so the measured time can't fall short of the bound merely
        // because of where the measuring began.
        QElapsedTimer waited;
        waited.start();
        QObject context;
        std::optional<bool> loaded;
        bool timerFired = false;
        // A zero timer fires only when the event loop runs. It shows that the waiting doesn't
        // block the thread.
        QTimer::singleShot(0, &context, [&timerFired] { timerFired = true; });
        Analysis::Import::awaitStorageLoad(loading, row.timeoutMs, &context,
                                           [&loaded](const bool done) { loaded = done; });
        // A storage still loading is awaited from the event loop: the call returns at once and
        // the thread's timers run meanwhile.
        EXPECT_EQ(loaded.has_value(), row.loadingAnswers == 0);
        // These 10 seconds are shorter than the 60 second bound of the second row, so that row
        // passes only if the end of loading is noticed and not by running out the bound.
        ASSERT_TRUE(Testing::WaitUntil([&loaded] { return loaded.has_value(); }, 10000));
        EXPECT_EQ(*loaded, row.loaded);
        // An immediate answer may end the wait before the event loop has run, so the timer is not
        // checked for the loaded row.
        if (row.loadingAnswers > 0) {
            EXPECT_TRUE(timerFired);
        }
        if (!row.loaded) {
            EXPECT_GE(waited.elapsed(), row.timeoutMs);
        }
        EXPECT_GE(loading->queries, row.minimumQueries);
        if (row.loaded) {
            EXPECT_EQ(loading->queries, row.minimumQueries);
        }
    }
}

TEST_F(LegacyFolderImportTest, SearchIsBoundedByDepthAndSubfolderCount)
{
    struct SearchCase
    {
        const char *name;
        QStringList legacy; // below the searched folder
        QStringList plain;  // other folders
        QStringList found;
    };
    // The searched folder has depth 0, which makes 1/2/3/4 the deepest one found. The subfolder
    // limit counts plain folders too: a to e with f are six and f is found; a to f with g are
    // seven, so g is skipped while the folder itself, ".", is still reported.
    const QList<SearchCase> cases{
        {"searched folder itself and one below", {".", "x"}, {}, {".", "x"}},
        {"depth 4 found", {"1/2/3/4"}, {}, {"1/2/3/4"}},
        {"depth 5 not found", {"1/2/3/4/5"}, {}, {}},
        {"six subfolders searched", {"f"}, {"a", "b", "c", "d", "e"}, {"f"}},
        {"seven subfolders not searched", {".", "g"}, {"a", "b", "c", "d", "e", "f"}, {"."}},
        {"A before B", {"B", "A"}, {}, {"A", "B"}},
        {"valid folder searched further", {"p", "p/q"}, {}, {"p", "p/q"}},
    };
    for (const SearchCase &row : cases) {
        SCOPED_TRACE(row.name);
        // A new root for each row keeps the subfolder counts independent of one another.
        QTemporaryDir root;
        for (const QString &plain : row.plain)
            ASSERT_TRUE(QDir(root.path()).mkpath(plain));
        for (const QString &legacy : row.legacy)
            WriteLegacyFolder(QDir(root.path()).filePath(legacy));
        QStringList expected;
        // cleanPath is needed for the "." entries: it turns "root/." into "root", the form in
        // which the search returns the path.
        for (const QString &found : row.found)
            expected << QDir::cleanPath(QDir(root.path()).absoluteFilePath(found));
        // Comparing the whole list checks the order and the absence of extra folders as well; B is
        // written before A, yet A must come first.
        EXPECT_EQ(Analysis::Import::findLegacyFolders(root.path()).keys(), expected);
    }
}

} // namespace
} // namespace LegacyImportTests
