// The measurement storage controller of a device on real SQLite measurement files: opening and
// preparing a file, reopening it, closing it, failed openings, a second opening while one is
// open, and the catalogue selections that reach an open file.
#include "StorageTestSupport.h"

#include <CommonDRELM/Entries/Calibration/DacTdrCalibrationV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacRawDataV1.h>
#include <CommonDRELM/Entries/Test/DacResultV1.h>
#include <CommonDRELM/Entries/Test/ShotV1.h>
#include <CommonDRELM/Entries/Test/TestShotReferenceV1.h>

#include <Testing/EventLoopStall.h>
#include <Testing/LogCapture.h>

#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <functional>

namespace PellwickStorageTests {
namespace {

using namespace CommonDRELM::Entries;

// The entries a prepared storage holds once, by the name of their attribute.
const QList<QPair<QString, QString>> &PreparedEntries()
{
    // Built on the first call and returned by reference, so the loops that bind to its pairs stay
    // valid. The first of each pair is the path element below the device's catalog, the second the
    // classification that storedEntries() looks for in the file.
    static const QList<QPair<QString, QString>> entries{
        {QStringLiteral("test"), Test::TestV1::Category()},
        {QStringLiteral("shot"), Test::ShotV1::Category()},
        {QStringLiteral("raw_data"), Results::Space2D::DacRawDataV1::Category()},
        {QStringLiteral("tdr"), Calibration::DacTdrCalibrationV1::Category()},
        {QStringLiteral("test_shot_reference"), Test::TestShotReferenceV1::Category()},
        {QStringLiteral("result"), Test::DacResultV1::Category()}};
    return entries;
}

// The keys must be the names selectAll() publishes. The opening case looks up each selected name
// here, and an unknown name would give an empty classification that matches no entry of the file.
const QMap<QString, QString> &CatalogClassifications()
{
    static const QMap<QString, QString> classifications{
        {QStringLiteral("procedure"), Procedure::ProcedureV1::Category()},
        {QStringLiteral("location"), Location::LocationV1::Category()},
        {QStringLiteral("tester"), Person::PersonV1::Category()},
        {QStringLiteral("cable"), Cable::CableV1::Category()},
        {QStringLiteral("customer"), Customer::CustomerV1::Category()}};
    return classifications;
}

class StorageController : public MeasurementStorageCase
{
protected:
    // Appends that many shot records to the entry, each stored before the next.
    static void AppendShots(const EntryPtr &shots, const int count)
    {
        // A failed ASSERT leaves only this function, not the test that called it, so callers wrap
        // the call in ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(shots);
        // The index is added to the clock because several shots can fall into one millisecond:
        // with the clock at 1000 for three calls, the elements get 1000, 1001 and 1002.
        for (int shot = 0; shot < count; ++shot)
            ASSERT_FALSE(
                shots->getManipulationInterface()
                    ->appendDataElement(quint64(QDateTime::currentMSecsSinceEpoch() + shot),
                                        Bramlet::AppData::parsed,
                                        QVariant::fromValue(CommonDRELM::Entries::Test::ShotV1()),
                                        Bramlet::Notification::PostCreate)
                    .isEmpty());
    }
    // The elements of the entry in a copy of the file alone, without what lies beside it.
    int shotsInCopyAlone(const QString &fileName, const QString &entryUuid) const
    {
        // QFile::copy does not overwrite, so a second call for the same file name within a test
        // returns -1. The path of the copy also serves as the name of the database connection
        // below.
        const QString copy = filePath(QStringLiteral("copy-") + fileName);
        if (!QFile::copy(filePath(fileName), copy))
            return -1;
        // Stays -1 when the database does not open or the query fails, which keeps a failure apart
        // from an entry that holds 0 elements.
        int count = -1;
        {
            // The inner block ends the life of the database and query objects before
            // removeDatabase() runs. Qt warns that the connection is still in use when either of
            // them is alive at that point.
            QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), copy);
            database.setDatabaseName(copy);
            QSqlQuery query(database);
            // Elements refer to their entry by its id, so the inner SELECT first turns the uuid,
            // stored as guid, into that id.
            if (database.open() &&
                query.exec(QStringLiteral("SELECT COUNT(*) FROM elements WHERE entry IN "
                                          "(SELECT id FROM entries WHERE guid = '") +
                           entryUuid + QStringLiteral("')")) &&
                query.next())
                count = query.value(0).toInt();
        }
        QSqlDatabase::removeDatabase(copy);
        return count;
    }
    // The uuids at <device>/catalog/<name>/entry for the prepared and the catalogue names.
    QMap<QString, QString> publishedEntries()
    {
        QMap<QString, QString> uuids;
        for (const auto &prepared : PreparedEntries())
            uuids.insert(prepared.first, text(devicePath({"catalog", prepared.first, "entry"})));
        for (const QString &name : CatalogClassifications().keys())
            uuids.insert(name, text(devicePath({"catalog", name, "entry"})));
        return uuids;
    }
    // True once the copy of the catalogue selection holds exactly these elements.
    bool waitForCopies(const QString &name, const QStringList &elements)
    {
        // Path and entry are read anew at each poll, because the entry may be published only after
        // the wait has begun. A null entry counts as one without elements, and sorting both sides
        // makes the order of arrival irrelevant.
        return Testing::WaitUntil(
            [&] {
                return PellwickTests::Sorted(
                           ElementUuids(Entry(text(devicePath({"catalog", name, "entry"}))))) ==
                       PellwickTests::Sorted(elements);
            },
            PellwickTests::cWaitMilliseconds);
    }
};

TEST_F(StorageController, OpeningPreparesTheFileAndCopiesTheSelection)
{
    const auto selected = selectAll();
    startController();
    // startController() writes a default response before the recorder exists, so the recorded list
    // starts out empty. This wait therefore ends only when the controller itself has reported that
    // nothing is open.
    ASSERT_TRUE(waitForStatus(Request::eDeleted));

    const QString name = openPrepared(QStringLiteral("m1.tdac"));
    ASSERT_FALSE(name.isEmpty()) << qPrintable(response().toString());
    // Closed at the start, then creating, (loading,) loaded, and nothing else.
    const int creating = statuses.indexOf(Request::eCreating);
    // indexOf() gives -1 when eCreating was never reported and 0 when no closed report came before
    // it, so this one comparison rules out both.
    ASSERT_GT(creating, 0);
    for (const int before : statuses.mid(0, creating))
        EXPECT_EQ(before, Request::eDeleted);
    for (const int after : statuses.mid(creating))
        EXPECT_TRUE(after == Request::eCreating || after == Request::eLoading ||
                    after == Request::eLoaded)
            << after;
    EXPECT_EQ(statuses.last(), Request::eLoaded);
    EXPECT_TRUE(controller->hasCurrentStorage());
    EXPECT_EQ(controller->getCurrentStorageName(), name);

    // Built by the same call that requestOpen() uses, so the expected URL follows the request
    // class and its form is not spelled out here.
    Request expected;
    ASSERT_TRUE(expected.setCreateRequest(filePath("m1.tdac"), QStringLiteral("sqlite")));
    EXPECT_EQ(response().getStorageUrl(), expected.getStorageUrl());
    EXPECT_EQ(text(devicePath({"catalog", "current_dac_storage"})), name);
    EXPECT_EQ(text(devicePath({"catalog", "current_dac_storage_url"})),
              expected.getStorageUrl().toString());

    for (const auto &[idName, classification] : PreparedEntries()) {
        SCOPED_TRACE(qPrintable(idName));
        const QStringList stored = storedEntries(name, classification);
        // Exactly one entry means that preparing made no duplicate. It has to be an ASSERT, since
        // first() below must not be called on an empty list.
        ASSERT_EQ(stored.size(), 1);
        EXPECT_EQ(text(devicePath({"catalog", idName, "entry"})), stored.first());
    }
    for (auto it = selected.cbegin(); it != selected.cend(); ++it) {
        SCOPED_TRACE(qPrintable(it.key()));
        const QString destination = text(devicePath({"catalog", it.key(), "entry"}));
        // Comparing whole lists asks for two things at once: the file holds a single entry of this
        // kind, and it is the one the device publishes.
        EXPECT_EQ(storedEntries(name, CatalogClassifications().value(it.key())),
                  QStringList{destination});
        // The entry in the measurement file is a new one with its own uuid, while the element
        // copied into it keeps the uuid it has in the catalogue, which is what the next check
        // waits for.
        EXPECT_NE(destination, catalogEntries.value(it.key()));
        EXPECT_TRUE(waitForCopies(it.key(), {it.value()}));
        EXPECT_EQ(text(devicePath({"catalog", it.key(), "current"})), it.value());
    }
}

TEST_F(StorageController, ClosingAndReopeningAFileFindsItsEntriesAgain)
{
    selectAll();
    startController();
    const QString name = openPrepared(QStringLiteral("m.tdac"));
    ASSERT_FALSE(name.isEmpty());
    const auto first = publishedEntries();

    // Drops the reports of the opening, so that the exact comparison below sees only those of the
    // closing.
    statuses.clear();
    requestClose();
    ASSERT_TRUE(waitForStatus(Request::eDeleted));
    EXPECT_EQ(statuses, (QList<int>{Request::eDeleting, Request::eDeleted}));
    EXPECT_FALSE(storage(name));
    EXPECT_FALSE(controller->hasCurrentStorage());
    // An empty string compares equal to QString(), so this asks only that no name can be read here
    // any more.
    EXPECT_EQ(text(devicePath({"catalog", "current_dac_storage"})), QString());
    EXPECT_EQ(text(devicePath({"catalog", "current_dac_storage_url"})), QString());

    // The name is a hash of the path, so the same file must come back under the same name.
    ASSERT_EQ(openPrepared(QStringLiteral("m.tdac")), name);
    EXPECT_EQ(publishedEntries(), first);
    // Equal published uuids would not reveal a second entry of the same kind left in the file by
    // the reopening; counting the stored entries does.
    for (const auto &[idName, classification] : PreparedEntries())
        EXPECT_EQ(storedEntries(name, classification).size(), 1) << qPrintable(idName);
    for (const QString &classification : CatalogClassifications())
        EXPECT_EQ(storedEntries(name, classification).size(), 1) << qPrintable(classification);
}

// While a file is reopened and prepared, a timer on the GUI thread that ticks every 5 ms never
// waits 100 ms: the waits for the file's entries serve the event loop.
TEST_F(StorageController, ReopeningAFileNeverBlocksTheGuiThreadFor100Ms)
{
    selectAll();
    startController();
    // The first opening creates the file and is not measured, so every measured round finds the
    // entries already stored.
    const QString name = openPrepared(QStringLiteral("m.tdac"));
    ASSERT_FALSE(name.isEmpty());
    // Under a loaded machine a single gap can be the scheduler's: the shortest of a few reopenings
    // counts.
    const qint64 stall = Testing::FewestEventLoopStallMs(
        [&](Testing::EventLoopStallMeter &meter) {
            requestClose();
            if (!waitForStatus(Request::eDeleted))
                return false;
            // Restarted after the closing has been reported, so that only the reopening and
            // preparing count towards the stall.
            meter.restart();
            return openPrepared(QStringLiteral("m.tdac")) == name;
        },
        100 * Testing::cStallBoundFactor);
    EXPECT_LT(stall, 100 * Testing::cStallBoundFactor) << "the GUI thread stood still for " << stall << " ms";
}

TEST_F(StorageController, FailedOpeningReportsThatNothingIsOpen)
{
    struct Row
    {
        const char *name;
        QString scheme;
        QString fileName;
    };
    // The first row fails because no storage type has that name, the second because SQLite creates
    // a missing file but not a missing folder.
    const QList<Row> rows{
        {"unknown storage type", QStringLiteral("nostorage"), "a.tdac"},
        {"folder that does not exist", QStringLiteral("sqlite"), "missing/folder/a.tdac"}};
    selectAll();
    startController();
    // The controller's first closed report has to be in before the loop clears the list, or it
    // could arrive later and upset the exact sequence expected of the first row.
    ASSERT_TRUE(waitForStatus(Request::eDeleted));
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Testing::LogCapture log;
        statuses.clear();
        Request create;
        // Building the request succeeds in both rows, so the failure under test arises in the
        // controller and not here.
        ASSERT_TRUE(create.setCreateRequest(filePath(row.fileName), row.scheme));
        request(create);
        // The response already reads eDeleted from before the request. Because the list was
        // cleared, waitForStatus() ends only on a new report and not on that old value.
        ASSERT_TRUE(waitForStatus(Request::eDeleted));
        EXPECT_EQ(statuses, (QList<int>{Request::eCreating, Request::eDeleted}));
        EXPECT_TRUE(response().isValid());
        EXPECT_TRUE(log.contains(QStringLiteral("could not create storage for file=") +
                                 create.getStorageUrl().toString()));
        EXPECT_FALSE(storage(StorageNameOf(filePath(row.fileName))));
        EXPECT_FALSE(controller->hasCurrentStorage());
        // Stricter than reading an empty text: on a device that has never opened a file, the
        // attribute must not exist at all.
        EXPECT_FALSE(PellwickTests::Exists(devicePath({"catalog", "current_dac_storage"})));
    }
    // Nothing is left half open: the next request opens its file.
    EXPECT_FALSE(openPrepared(QStringLiteral("good.tdac")).isEmpty());
}

TEST_F(StorageController, OpeningWhileAFileIsOpenClosesThatFileFirst)
{
    struct Row
    {
        const char *name;
        QString first;
        QString second;
    };
    // Each row has file names of its own, so the second row does not start from a file the first
    // one has already prepared.
    const QList<Row> rows{
        {"another file", QStringLiteral("a1.tdac"), QStringLiteral("b1.tdac")},
        {"the same file again", QStringLiteral("a2.tdac"), QStringLiteral("a2.tdac")}};
    // Once is enough for both rows: the selections are published under the modules' catalog path,
    // not under the device, so they outlast newDevice().
    selectAll();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        newDevice();
        startController();
        const QString first = openPrepared(row.first);
        ASSERT_FALSE(first.isEmpty());
        const QString firstTest = text(devicePath({"catalog", "test", "entry"}));

        // Essential when the same file is opened again: the response still says eLoaded under the
        // very same name, and only the emptied list makes openPrepared() wait for the second
        // opening.
        statuses.clear();
        const QString second = openPrepared(row.second);
        ASSERT_FALSE(second.isEmpty());
        // The shortest sequence is deleting, deleted, creating, loaded. An eLoading may come
        // between the last two, so the first three and the final report are checked separately.
        ASSERT_GE(statuses.size(), 4);
        EXPECT_EQ(statuses.mid(0, 3),
                  (QList<int>{Request::eDeleting, Request::eDeleted, Request::eCreating}));
        EXPECT_EQ(statuses.last(), Request::eLoaded);
        EXPECT_EQ(text(devicePath({"catalog", "current_dac_storage"})), second);
        // Names are equal exactly when the path is the same. Another file brings a test entry of
        // its own, whereas the same file must give back the entry it already holds.
        if (second != first) {
            EXPECT_FALSE(storage(first));
            EXPECT_NE(text(devicePath({"catalog", "test", "entry"})), firstTest);
        } else {
            EXPECT_EQ(text(devicePath({"catalog", "test", "entry"})), firstTest);
        }
    }
}

// Every way the controller lets go of its file closes it complete in itself before the controller
// reports it closed: nothing beside it, and a copy of the file alone holds every shot stored.
TEST_F(StorageController, EveryWayOfLettingGoLeavesTheFileWholeWithNothingBesideIt)
{
    // SQLite keeps the first two beside a database in write-ahead mode and the third beside one
    // that uses a rollback journal.
    const QStringList sideFiles{QStringLiteral("-wal"), QStringLiteral("-shm"),
                                QStringLiteral("-journal")};
    // The functions are set up once before the loop but read the fixture's members when called, so
    // each acts on the controller of the current row.
    const struct
    {
        const char *name;
        std::function<bool()> letGo;
    } ways[] = {{"closing request",
                 [&] {
                     requestClose();
                     return waitForStatus(Request::eDeleted);
                 }},
                {"another file opened",
                 [&] {
                     return !openPrepared(Testing::UniqueName(QStringLiteral("next")) +
                                          QStringLiteral(".tdac"))
                                 .isEmpty();
                 }},
                {"controller gone", [&] {
                     // TearDown() resets the pointer again, which does nothing on an empty one.
                     controller.reset();
                     return true;
                 }}};
    selectAll();
    int row = 0;
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        newDevice();
        startController();
        // Gives way1.tdac, way2.tdac and way3.tdac, so each row counts only the shots it appended
        // itself.
        const QString fileName = QStringLiteral("way%1.tdac").arg(++row);
        const QString name = openPrepared(fileName);
        ASSERT_FALSE(name.isEmpty());
        const QString shotEntry = text(devicePath({"catalog", "shot", "entry"}));
        const EntryPtr shots = Entry(shotEntry);
        ASSERT_TRUE(shots);
        constexpr int cShots = 12;
        ASSERT_NO_FATAL_FAILURE(AppendShots(shots, cShots));
        // Shows that a side file exists while the file is open. Without this, finding none after
        // the closing would prove nothing.
        ASSERT_TRUE(QFileInfo::exists(filePath(fileName) + QStringLiteral("-wal")));

        // Starts after the shots are stored, so it holds only what is logged while the file is let
        // go.
        Testing::LogCapture log;
        ASSERT_TRUE(way.letGo());
        for (const QString &suffix : sideFiles)
            EXPECT_FALSE(QFileInfo::exists(filePath(fileName) + suffix)) << qPrintable(suffix);
        EXPECT_FALSE(log.contains(QStringLiteral("not closed, closing now")));
        // Shots that were still only in the write-ahead log would be missing from a copy of the
        // main file, and the count would be below 12.
        EXPECT_EQ(shotsInCopyAlone(fileName, shotEntry), cShots);
    }
}

// A file its writer left open (the file set copied while it was open) that the analysis reads
// read-only under the same name: opened for measuring, it is written by a storage of its own,
// and closed whole with the shots of both.
TEST_F(StorageController, AFileLeftOpenAndReadByTheAnalysisIsWrittenAndClosedWholeWhenMeasuredIn)
{
    selectAll();
    startController();
    ASSERT_FALSE(openPrepared(QStringLiteral("written.tdac")).isEmpty());
    const QString shotEntry = text(devicePath({"catalog", "shot", "entry"}));
    ASSERT_NO_FATAL_FAILURE(AppendShots(Entry(shotEntry), 5));
    // The empty suffix stands for the main file. All three are copied while the writer is still
    // open, because stored shots may so far be only in the -wal file.
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        ASSERT_TRUE(QFile::copy(filePath(QStringLiteral("written.tdac")) + suffix,
                                filePath(QStringLiteral("left.tdac")) + suffix));
    // Closes written.tdac alone; left.tdac keeps its copied side files, as if its writer had never
    // finished.
    requestClose();
    ASSERT_TRUE(waitForStatus(Request::eDeleted));

    const QString left = filePath(QStringLiteral("left.tdac"));
    Bramlet::AppData::Storages::StorageConnectionOptions options;
    options.connectionMode = Bramlet::AppData::Storages::ReadOnly;
    options.loadDataHint = Bramlet::AppData::LoadNoData;
    options.connectionData = left;
    // Noted by hand because this storage is not opened through requestOpen(). TearDown() closes
    // only names in this list, and a name listed twice does no harm there.
    opened << StorageNameOf(left);
    // Registered under the name the controller derives from the same path, so the opening below
    // meets a name that is already taken by a read-only storage.
    ASSERT_TRUE(AppData()->getStorageInterface()->createStorage(
        QStringLiteral("sqlite"), StorageNameOf(left), options, Bramlet::Notification::PostCreate,
        QString()));

    ASSERT_FALSE(openPrepared(QStringLiteral("left.tdac")).isEmpty());
    // The copy carries the entries of written.tdac with their uuids, so preparing must find this
    // shot entry and not add another.
    ASSERT_EQ(text(devicePath({"catalog", "shot", "entry"})), shotEntry);
    ASSERT_NO_FATAL_FAILURE(AppendShots(Entry(shotEntry), 2));
    requestClose();
    ASSERT_TRUE(waitForStatus(Request::eDeleted));
    for (const char *suffix : {"-wal", "-shm", "-journal"})
        EXPECT_FALSE(QFileInfo::exists(left + QLatin1String(suffix))) << suffix;
    // The 5 shots copied with the file set and the 2 appended after it was opened for measuring.
    EXPECT_EQ(shotsInCopyAlone(QStringLiteral("left.tdac"), shotEntry), 7);
}

TEST_F(StorageController, SelectionsReachOnlyAnOpenFile)
{
    auto selected = selectAll();
    startController();

    // No file open: the new selection is neither copied nor complained about.
    Testing::LogCapture closedLog;
    QStringList probed;
    // Watches the same path as the selection, which gives the test a sign that a written value has
    // been delivered.
    Utilities::NotificationWrapper probe(modulesPath({"catalog", "dac", "cable", "current"}), true,
                                         true);
    probe.connectUpdateHandler<QString>([&](const QString &value) { probed << value; });
    const QString other = selectAnother<Cable::CableV1>("cable", {{"Name", "Feeder 8"}});
    ASSERT_TRUE(Testing::WaitUntil([&] { return probed.contains(other); }));
    // Gives reactions still waiting in the event loop a turn before the checks that nothing
    // happened.
    QCoreApplication::processEvents();
    EXPECT_FALSE(closedLog.contains(QStringLiteral("DacMeasurementStorageController")));
    EXPECT_FALSE(PellwickTests::Exists(devicePath({"catalog", "cable", "current"})));

    // Opening copies the selection of that moment.
    const QString name = openPrepared(QStringLiteral("m.tdac"));
    ASSERT_FALSE(name.isEmpty());
    const QString destination = text(devicePath({"catalog", "cable", "entry"}));
    // Only the second cable is expected: the first was replaced while no file was open and so
    // never reaches this one.
    EXPECT_TRUE(waitForCopies("cable", {other}));

    // An empty selection is ignored.
    Testing::LogCapture openLog;
    // Cleared so that an empty value found below can only stem from the write that follows.
    probed.clear();
    ASSERT_TRUE(write(modulesPath({"catalog", "dac", "cable", "current"}), QString()));
    ASSERT_TRUE(Testing::WaitUntil([&] { return probed.contains(QString()); }));
    QCoreApplication::processEvents();
    EXPECT_FALSE(openLog.contains(QStringLiteral("DacMeasurementStorageController")));
    EXPECT_EQ(text(devicePath({"catalog", "cable", "current"})), other);

    // A new selection joins the copy already in the file.
    const QString third = selectAnother<Cable::CableV1>("cable", {{"Name", "Feeder 9"}});
    // The device's current attribute must follow the new selection before the contents of the
    // entry are compared.
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            return text(devicePath({"catalog", "cable", "current"})) == third;
        },
        PellwickTests::cWaitMilliseconds));
    EXPECT_TRUE(waitForCopies("cable", {other, third}));
    // Both cables share the entry made at the opening; a new selection must neither publish
    // another entry nor store a second one in the file.
    EXPECT_EQ(text(devicePath({"catalog", "cable", "entry"})), destination);
    EXPECT_EQ(storedEntries(name, Cable::CableV1::Category()), QStringList{destination});
}

TEST_F(StorageController, MissingSelectionsDecideWhetherTheFileIsReady)
{
    struct Row
    {
        const char *name;
        QString missing;
        QString fileName;
        Request::StorageStatus outcome;
        QString logged;
    };
    // Without the tester the last report is eDelete, the status a closing request carries, and not
    // eDeleted: the file is still open.
    const QList<Row> rows{
        {"optional customer missing", QStringLiteral("customer"), QStringLiteral("c.tdac"),
         Request::eLoaded,
         QStringLiteral("element uuid is empty, can not copy element= for id name=customer")},
        {"required tester missing", QStringLiteral("tester"), QStringLiteral("t.tdac"),
         Request::eDelete,
         QStringLiteral("DacMeasurementStorageController::onLoadStatusChanged() failed to create "
                        "data entries in storage")}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        newDevice();
        // The catalogue paths are shared by all rows, so the tester published in the first row
        // would still be selected in the second unless it is blanked here.
        for (const QString &leaf : {QStringLiteral("entry"), QStringLiteral("current")})
            ASSERT_TRUE(write(modulesPath({"catalog", "dac", row.missing, leaf}), QString()));
        // Run for each row, which also publishes the customer again that the first row had
        // blanked.
        selectAll({row.missing});
        Testing::LogCapture log;
        startController();
        // openPrepared() waits for eLoaded only, so the request is sent by itself and the wait
        // below uses the outcome of the row.
        requestOpen(row.fileName);
        const QString name = StorageNameOf(filePath(row.fileName));
        ASSERT_TRUE(waitForStatus(row.outcome, name)) << qPrintable(response().toString());
        EXPECT_TRUE(log.contains(row.logged));
        // The prepared entries are there either way; the file stays open until it is closed.
        for (const auto &prepared : PreparedEntries())
            EXPECT_EQ(storedEntries(name, prepared.second).size(), 1);
        EXPECT_TRUE(storage(name));
        // A file that could not be made ready is open but is not published as the current one.
        EXPECT_EQ(text(devicePath({"catalog", "current_dac_storage"})),
                  row.outcome == Request::eLoaded ? name : QString());
    }
}

TEST_F(StorageController, InvalidRequestIsLoggedAndChangesNothing)
{
    startController();
    ASSERT_TRUE(waitForStatus(Request::eDeleted));
    Testing::LogCapture log;
    Request invalid;
    ASSERT_TRUE(invalid.setStorageUrl(QUrl::fromLocalFile(filePath("m.tdac"))));
    invalid.setStorageStatus(Request::eLoaded);
    // Makes sure the request really counts as invalid, as the case would otherwise test something
    // else.
    ASSERT_FALSE(invalid.isValid());
    statuses.clear();
    request(invalid);
    const QString expected =
        QStringLiteral("DacMeasurementStorageController::storageRequest() retrieved invalid "
                       "request=") +
        invalid.toString();
    // The message shows that the request has reached the controller; only after that does the
    // absence of reports mean anything.
    ASSERT_TRUE(Testing::WaitUntil([&] { return log.contains(expected); }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(statuses.isEmpty());
    EXPECT_EQ(response().getStorageStatus(), Request::eDeleted);
    EXPECT_FALSE(storage(StorageNameOf(filePath("m.tdac"))));
}

TEST_F(StorageController, OuterBlanksOfThePathDoNotChangeTheStorageName)
{
    selectAll();
    startController();
    // The trailing blank goes into the request unchanged, while StorageNameOf() hashes the
    // simplified path. openPrepared() therefore succeeds only if the device reports the name
    // belonging to the path without the blank.
    const QString name = openPrepared(QStringLiteral("m.tdac "));
    ASSERT_FALSE(name.isEmpty());
    EXPECT_EQ(name, StorageNameOf(filePath("m.tdac")));
}

} // namespace
} // namespace PellwickStorageTests
