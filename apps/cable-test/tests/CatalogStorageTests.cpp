/*
 * Exercises the opening of the cable catalogue's SQLite file: first run, numbered names, the
 * remembered path, damaged files, missing indexes and the operator's message box. Most cases go
 * through the fixture's open(), whose failure handler records what it is told and answers from a
 * prepared list. They then compare the published attributes, the remembered path and the files on
 * disk. Names of opened storages gather in one list that TearDown() works off, so a case that
 * removes a storage itself takes its name off that list. The damage cases overwrite the catalogue
 * at its own path, open it again and compare the bytes before and after.
 */
#include "PellwickTestSupport.h"

#include <Catalog/CatalogAttributes.h>
#include <Catalog/DacCatalogStorage.h>
#include <Catalog/Widgets/CatalogDamageLabel.h>

#include <Shared/Helpers/Helpers.h>

#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include "Testing/Screenshot.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

namespace PellwickTests {
namespace {

using Catalog::DacCatalogStorage;

// GoogleTest builds a new fixture for each TEST_F, so the counter and lists start empty. A case
// that calls open() several times has to reset failures and damages itself, or the counts of the
// earlier calls are carried along.
class CatalogStorage : public PellwickTest
{
protected:
    // The storages are registered in the repository under their names and are not owned by the
    // fixture, so they are removed by name here, before the base class tears down its part.
    void TearDown() override
    {
        const auto storages = Utilities::GetAppDataRepositoryInterface()->getStorageInterface();
        // qAsConst keeps the range loop from detaching, and so copying, the shared list.
        for (const QString &name : qAsConst(created))
            storages->removeStorage(name, Bramlet::Notification::PostDelete);
        PellwickTest::TearDown();
    }

    // Composes the path only. A case that writes a file here without calling open() first makes
    // the folder itself.
    QString catalogFolder() const { return QDir(documents()).filePath(QStringLiteral("Ulvo")); }
    QString catalogPath(const QString &name) const { return QDir(catalogFolder()).filePath(name); }
    // An invalid value turns into an empty string here, so this cannot tell an attribute that is
    // absent from one that is empty. Where that matters a case asks Exists() instead.
    QString published(const QString &key) const
    {
        return Read(modulesPath({"catalog", "dac", key})).toString();
    }
    // Gives an empty string when the file is absent or cannot be read, which compares unequal to
    // any real path.
    QString remembered() const
    {
        QFile file(DacCatalogStorage::RememberedFilePath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // Replaces the whole remembered path, as WriteOnly without Append truncates the file.
    // ASSERT_TRUE leaves only this helper when it fails, and it requires the helper to return
    // void.
    void remember(const QString &path) const
    {
        // QFile::open() creates a file but not its folders.
        QDir().mkpath(QFileInfo(DacCatalogStorage::RememberedFilePath()).absolutePath());
        QFile file(DacCatalogStorage::RememberedFilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(path.toUtf8());
    }
    // Opens with a failure handler that answers from the list and counts its calls.
    bool open(QStringList answers = {})
    {
        // The handler captures by reference. That holds because the storage object is a temporary
        // that lives until the end of this full expression, and both captured locals outlive it.
        const bool opened =
            DacCatalogStorage(context, [&](const QString &damage) -> std::optional<QString> {
                ++failures;
                damages << damage;
                // An exhausted list stands for the operator's abort. With the default empty list
                // the first failure already ends the attempt, so an aborted open() counts exactly
                // one failure.
                if (answers.isEmpty())
                    return std::nullopt;
                // Answers are used up in order: open({QString(), chosen}) gives the empty path to
                // the first failure and the chosen path to the second.
                return answers.takeFirst();
            }).open();
        // The storage's name is known only through the attribute published on success, so it is
        // read and noted right here. After a failure nothing is added and TearDown() has nothing
        // to remove.
        if (opened)
            created << published(QStringLiteral("current_dac_storage"));
        return opened;
    }
    // A folder in the way of a file name: no storage can be made there.
    void block(const QString &path) const { ASSERT_TRUE(QDir().mkpath(path)); }

    // Calls of the failure handler since the last reset. Zero after a successful open() means that
    // nobody was asked.
    int failures = 0;
    // One text for each handler call, in the order of the calls.
    QStringList damages;
    // Storages still to be removed, newest last. takeLast() hands a case the name of its latest
    // storage and at the same time keeps TearDown() from removing it again.
    QStringList created;
};

// With no remembered path and no file in the folder, opening has to produce the file, the three
// published attributes, the remembered path and a registered storage, all without a call to the
// handler.
TEST_F(CatalogStorage, FirstRunMakesTheDefaultCatalogPublishesItAndRemembersIt)
{
    ASSERT_TRUE(open());
    const QString file = catalogPath(QStringLiteral("DAC Catalog.cdac"));
    EXPECT_TRUE(QFileInfo(file).isFile());
    EXPECT_EQ(failures, 0);
    // The storage's name is derived from the file's path, so the test can compute the expected one
    // instead of reading it back.
    EXPECT_EQ(published(QStringLiteral("current_dac_storage")),
              DacCatalogStorage::StorageName(file));
    EXPECT_EQ(published(QStringLiteral("current_dac_storage_url")),
              QStringLiteral("sqlite:") + file);
    EXPECT_EQ(published(QStringLiteral("current_dac_storage_status")), QStringLiteral("loaded"));
    EXPECT_EQ(remembered(), file);
    EXPECT_TRUE(Utilities::GetAppDataRepositoryInterface()->getStorageInterface()->getStorage(
        DacCatalogStorage::StorageName(file)));
}

TEST_F(CatalogStorage, TakenDefaultNameGivesTheFirstNumberedNameWithoutAsking)
{
    block(catalogPath(QStringLiteral("DAC Catalog.cdac")));
    ASSERT_TRUE(open());
    EXPECT_EQ(failures, 0);
    // The folder occupies the plain name, so number 1 is the first one tried after it.
    EXPECT_EQ(remembered(), catalogPath(QStringLiteral("DAC Catalog (1).cdac")));
    // isFile() matters here: a mere existence check would also be met by a folder such as block()
    // makes.
    EXPECT_TRUE(QFileInfo(remembered()).isFile());
}

TEST_F(CatalogStorage, TenTakenNamesAskTheOperatorAndAbortPublishesNothing)
{
    block(catalogPath(QStringLiteral("DAC Catalog.cdac")));
    // The plain name and the numbers 1 to 9 make ten blocked names. The handler is then called
    // once, and as the answer list is empty it aborts.
    for (int number = 1; number <= 9; ++number)
        block(catalogPath(QStringLiteral("DAC Catalog (%1).cdac").arg(number)));
    EXPECT_FALSE(open());
    EXPECT_EQ(failures, 1);
    // Asks whether the attribute exists, since published() would return an empty string for a
    // missing one and for an empty one alike.
    EXPECT_FALSE(Exists(modulesPath({"catalog", "dac", "current_dac_storage_status"})));
    EXPECT_FALSE(QFileInfo::exists(DacCatalogStorage::RememberedFilePath()));
}

TEST_F(CatalogStorage, RememberedPathIsUsedUnchangedAndAFailedOneAsksAtOnce)
{
    // The remembered file lies outside the catalogue folder, so a file appearing in that folder
    // would show that the default name had been tried.
    QTemporaryDir elsewhere;
    const QString file = QDir(elsewhere.path()).filePath(QStringLiteral("mine.cdac"));
    remember(file);
    ASSERT_TRUE(open());
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(published(QStringLiteral("current_dac_storage")),
              DacCatalogStorage::StorageName(file));
    EXPECT_FALSE(QFileInfo::exists(catalogPath(QStringLiteral("DAC Catalog.cdac"))));

    // Unusable: no numbered names; an empty answer fails and asks again, the next one is taken.
    const QString blocked = QDir(elsewhere.path()).filePath(QStringLiteral("blocked.cdac"));
    block(blocked);
    remember(blocked);
    const QString chosen = QDir(elsewhere.path()).filePath(QStringLiteral("chosen.cdac"));
    ASSERT_TRUE(open({QString(), chosen}));
    // The first failure is the blocked remembered path, the second the empty answer. The chosen
    // path then opens, so there is no third.
    EXPECT_EQ(failures, 2);
    // The answer that worked replaces the blocked path and is what the next start will use.
    EXPECT_EQ(remembered(), chosen);
    EXPECT_FALSE(QFileInfo::exists(catalogPath(QStringLiteral("DAC Catalog (1).cdac"))));
}

// A catalogue file that cannot be opened is named to the operator as damaged, with what was
// found; it is neither changed nor replaced by a new catalogue of the next free name.
TEST_F(CatalogStorage, DamagedCatalogFileIsNamedAndNeitherChangedNorReplaced)
{
    const QString sound = catalogPath(QStringLiteral("DAC Catalog.cdac"));
    ASSERT_TRUE(open());
    // The storage is taken out of the repository before the file's bytes are read and overwritten,
    // so that the later open() starts from the file and not from a storage that is still
    // registered.
    ASSERT_TRUE(Utilities::GetAppDataRepositoryInterface()->getStorageInterface()->removeStorage(
        created.takeLast(), Bramlet::Notification::PostDelete));
    QFile file(sound);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();
    // The replacement below covers bytes 100 to 4095. In a shorter file it would lengthen the
    // array instead of only overwriting its content.
    ASSERT_GT(bytes.size(), 4096);
    QByteArray schemaLost = bytes;
    // An SQLite file starts with a 100-byte header, and the table list follows on the same first
    // page. Leaving the header alone and filling the next 3996 bytes gives a file that still looks
    // like a database but whose tables cannot be read.
    schemaLost.replace(100, 4096 - 100, QByteArray(4096 - 100, '\x5a'));
    const struct
    {
        const char *name;
        QByteArray bytes;
        // Chooses the way to the damaged file: true goes through the remembered path, false
        // through the default name. Both have to end in the same refusal.
        bool remembered;
        // Only a part of the message, searched for after its fixed beginning has been checked.
        const char *finding;
    } rows[] = {
        {"first bytes overwritten", QByteArray(8192, '\x5a'), true, "not those of a catalogue"},
        {"table list overwritten", schemaLost, false, "its tables cannot be read"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The rows differ in length, so the file is truncated first. Otherwise the tail of the
        // previous content could remain behind the new bytes.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(row.bytes);
        file.close();
        if (row.remembered)
            remember(sound);
        else
            QFile::remove(DacCatalogStorage::RememberedFilePath());
        // The counter and the texts belong to the fixture, so they are cleared for each row.
        failures = 0;
        damages.clear();
        EXPECT_FALSE(open());
        EXPECT_EQ(failures, 1);
        ASSERT_EQ(damages.size(), 1);
        EXPECT_TRUE(damages.first().startsWith(
            QStringLiteral("The catalogue file \"%1\" is damaged and cannot be opened: ")
                .arg(sound)))
            << qPrintable(damages.first());
        EXPECT_TRUE(damages.first().contains(QLatin1String(row.finding)))
            << qPrintable(damages.first());
        // A folder under the default name leads on to number 1, but a damaged file must not: the
        // operator would find an empty new catalogue in place of the old one.
        EXPECT_FALSE(QFileInfo::exists(catalogPath(QStringLiteral("DAC Catalog (1).cdac"))));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Compared as a plain condition, so a mismatch prints the short message and not thousands
        // of bytes.
        EXPECT_TRUE(file.readAll() == row.bytes) << "the damaged file was changed";
        file.close();
    }
}

// Damaged copies of a catalogue the catalogue made: each is said to be damaged, by the notice of
// the opened file or by the refusal, and none is written to.
TEST_F(CatalogStorage, DamagedCatalogueFilesAreSaidDamagedAndLeftByteForByte)
{
    // This one path serves as the template for the altered copies first and as the place where
    // each of them is opened later.
    const QString sound = catalogPath(QStringLiteral("DAC Catalog.cdac"));
    ASSERT_TRUE(open());
    const auto storages = Utilities::GetAppDataRepositoryInterface()->getStorageInterface();
    ASSERT_TRUE(storages->removeStorage(created.takeLast(), Bramlet::Notification::PostDelete));
    QFile file(sound);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();
    ASSERT_GT(bytes.size(), 4 * 1024);

    QTemporaryDir scratch;
    // Gives every copy its own file name: copy1.cdac, copy2.cdac and so on.
    int copies = 0;
    // The catalogue's file changed by SQLite itself.
    const auto changed = [&](const QStringList &statements) {
        const QString path = scratch.filePath(QStringLiteral("copy%1.cdac").arg(++copies));
        // QFile::copy() does not overwrite an existing target, which is why the names must not
        // repeat.
        QFile::copy(sound, path);
        {
            // The inner block ends the life of the connection object and of the queries using it.
            // Only then may removeDatabase() be called, and only after that is the connection name
            // free for the next copy.
            QSqlDatabase database =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("damaging"));
            database.setDatabaseName(path);
            EXPECT_TRUE(database.open());
            // Each statement is executed on its own, as the SQLite driver runs one statement per
            // query.
            for (const QString &statement : statements)
                EXPECT_TRUE(QSqlQuery(database).exec(statement)) << qPrintable(statement);
            database.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("damaging"));
        QFile copy(path);
        // Read after the connection is closed, when the changes are in the file. A copy that
        // cannot be read yields empty bytes, which the check at the start of the row loop reports
        // for all rows but the empty file.
        return copy.open(QIODevice::ReadOnly) ? copy.readAll() : QByteArray();
    };
    // Overwrites bytes at a fixed offset and keeps the length. In the SQLite header, offset 16
    // holds the page size as two big-endian bytes. The value 0x0003 is 3, while a valid size is a
    // power of two from 512 up, or 1.
    const auto header = [&bytes](int at, const QByteArray &values) {
        QByteArray copy = bytes;
        copy.replace(at, values.size(), values);
        return copy;
    };
    // A cable entry with two cables, as the catalogue writes them, and the statements after it.
    const auto withCables = [&](const QStringList &statements) {
        // The database assigns the entry's id, so the elements look it up by guid. The two
        // elements differ in guid, time stamp and data, so neither counts as a duplicate of the
        // other.
        QStringList all{
            QStringLiteral("INSERT INTO entries (guid, type, name, classification) VALUES "
                           "('{c1}', 'custom:drelm_dac_cable_v1', 'drelm', 'drelm_dac_cable')"),
            QStringLiteral("INSERT INTO elements (guid, entry, timestamp, data, active) SELECT "
                           "'{e1}', id, 1700000000000, x'0102', 1 FROM entries WHERE guid = "
                           "'{c1}'"),
            QStringLiteral("INSERT INTO elements (guid, entry, timestamp, data, active) SELECT "
                           "'{e2}', id, 1700000000001, x'0304', 1 FROM entries WHERE guid = "
                           "'{c1}'")};
        return changed(all + statements);
    };
    // A cable entry with eight cables and a location entry with two locations, as the catalogue
    // writes them, and the statements after it.
    const auto withEntries = [&](const QStringList &statements) {
        // The recursive query counts i from 1 to 10: 1 to 8 go to the cable entry, 9 and 10 to the
        // location entry. Joining x'0102' with i gives text in SQLite, hence the cast back to
        // BLOB, and it makes the data of each element different.
        QStringList all{
            QStringLiteral("INSERT INTO entries (guid, type, name, classification) VALUES "
                           "('{c1}', 'custom:drelm_dac_cable_v1', 'drelm', 'drelm_dac_cable'), "
                           "('{l1}', 'custom:drelm_dac_location_v1', 'drelm', "
                           "'drelm_dac_location')"),
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                           "i < 10) INSERT INTO elements (guid, entry, timestamp, data, active) "
                           "SELECT '{e' || i || '}', id, 1700000000000 + i, CAST(x'0102' || i AS "
                           "BLOB), 1 FROM "
                           "n, entries WHERE guid = CASE WHEN i <= 8 THEN '{c1}' ELSE '{l1}' END")};
        return changed(all + statements);
    };
    // The cable entry copied under new uuids.
    const auto copiesOfCable = [](int count) {
        // The original stays in the table, so a count of 500 leaves the entry stored 501 times.
        // The number in the guid keeps the copies distinct from one another.
        return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                              "WHERE i < %1) INSERT INTO entries (guid, type, name, "
                              "classification) SELECT '{copy' || i || '}', type, name, "
                              "classification FROM n, entries WHERE guid = '{c1}'")
            .arg(count);
    };
    // What is said: the finding of the refusal, or of the opened file's notice when empty.
    const QString missing = QStringLiteral("parts of it are missing (%1)");
    // All rows are built here, before the loop first overwrites the catalogue. That order is
    // needed: the helpers copy the file at that moment, and inside the loop they would start from
    // the damage of the previous row.
    const struct
    {
        const char *name;
        // The complete content written over the catalogue for this row.
        QByteArray bytes;
        // A part of the expected refusal. Left empty, as for the file cut to half its size, it
        // means that the file opens and that its damage is reported afterwards.
        QString refusal;
    } rows[] = {
        {"table of entries dropped", changed({QStringLiteral("DROP TABLE entries")}),
         missing.arg(QStringLiteral("entries, entries_id_guid_index"))},
        {"table of elements dropped", changed({QStringLiteral("DROP TABLE elements")}),
         missing.arg(QStringLiteral("elements, elements_id_guid_entry_index"))},
        {"both tables dropped",
         changed({QStringLiteral("DROP TABLE elements"), QStringLiteral("DROP TABLE entries")}),
         missing.arg(QStringLiteral(
             "entries, elements, entries_id_guid_index, elements_id_guid_entry_index"))},
        {"elements with other columns",
         changed({QStringLiteral("DROP TABLE elements"),
                  QStringLiteral("CREATE TABLE elements (id INTEGER PRIMARY KEY, data BLOB)")}),
         QStringLiteral("the table \"elements\" has other columns (id INTEGER, data BLOB)")},
        {"elements with a column of another type",
         changed({QStringLiteral("PRAGMA writable_schema = ON"),
                  QStringLiteral("UPDATE sqlite_master SET sql = replace(sql, '\"timestamp\" "
                                 "INTEGER', '\"timestamp\" TEXT') WHERE name = 'elements'")}),
         QStringLiteral("the table \"elements\" has other columns (id INTEGER, guid TEXT, entry "
                        "INTEGER, timestamp TEXT, data BLOB, active INTEGER)")},
        {"elements without their active column",
         changed({QStringLiteral("ALTER TABLE elements DROP COLUMN active")}),
         QStringLiteral("the table \"elements\" has other columns (id INTEGER, guid TEXT, entry "
                        "INTEGER, timestamp INTEGER, data BLOB)")},
        {"cable entry's classification one letter off",
         withCables({QStringLiteral("UPDATE entries SET classification = 'drelm_dac_cabel'")}),
         QStringLiteral("entries of the unknown kind \"drelm_dac_cabel\"")},
        {"cable entry of an unknown version",
         withCables({QStringLiteral("UPDATE entries SET type = 'custom:drelm_dac_cable_v99'")}),
         QStringLiteral(
             "entries \"drelm_dac_cable\" of the unknown version \"custom:drelm_dac_cable_v99\"")},
        {"500 copies of the cable entry", withCables({copiesOfCable(500)}),
         QStringLiteral("the entry \"drelm_dac_cable\" stored 501 times")},
        {"2,000 copies of the cable entry", withCables({copiesOfCable(2000)}),
         QStringLiteral("the entry \"drelm_dac_cable\" stored 2001 times")},
        {"time stamps stored as text",
         withCables({QStringLiteral("UPDATE elements SET timestamp = 'yesterday'")}),
         QStringLiteral("2 elements with unreadable values")},
        {"active flag 'x'",
         withCables({QStringLiteral("UPDATE elements SET active = 'x' WHERE guid = '{e1}'")}),
         QStringLiteral("1 elements with unreadable values")},
        {"location entry's classification one letter off",
         withEntries({QStringLiteral("UPDATE entries SET classification = 'drelm_dac_locatoin' "
                                     "WHERE guid = '{l1}'")}),
         QStringLiteral("entries of the unknown kind \"drelm_dac_locatoin\"")},
        {"every entry of an unknown version",
         withEntries({QStringLiteral("UPDATE entries SET type = type || '_v99'")}),
         QStringLiteral("entries \"drelm_dac_location\" of the unknown version "
                        "\"custom:drelm_dac_location_v1_v99\"")},
        {"700 copies of every entry",
         withEntries({QStringLiteral(
             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 700) "
             "INSERT INTO entries (guid, type, name, classification) SELECT '{copy' || i || "
             "classification || '}', type, name, classification FROM n, entries")}),
         QStringLiteral("the entry \"drelm_dac_location\" stored 701 times")},
        {"cable elements duplicated",
         withEntries({QStringLiteral(
             "INSERT INTO elements (guid, entry, timestamp, data, active) SELECT guid || 'copy', "
             "entry, "
             "timestamp, data, active FROM elements WHERE entry = (SELECT id FROM entries WHERE "
             "guid = '{c1}')")}),
         QStringLiteral("8 elements stored more than once")},
        {"a quarter of the cable blobs emptied",
         withEntries({QStringLiteral("UPDATE elements SET data = x'' WHERE guid IN ('{e1}', "
                                     "'{e2}')")}),
         QStringLiteral("2 elements without data")},
        {"empty file", QByteArray(), QStringLiteral("it is empty")},
        {"page size in the header damaged", header(16, QByteArray::fromHex("0003")),
         QStringLiteral("its tables cannot be read")},
        {"cut off", bytes.left(bytes.size() / 2), QString()},
    };
    // Hashes what is on disk under the catalogue's path at the time of the call. The file object
    // is closed again, so the next row can reopen it for writing.
    const auto hashOfFile = [&file] {
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray hash =
            QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
        file.close();
        return hash;
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Only the empty file is made empty.
        ASSERT_NE(row.bytes.isEmpty(), row.refusal != QStringLiteral("it is empty"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(row.bytes);
        file.close();
        // Taken after the damaged bytes are written and before anything opens them, so a later
        // difference can only come from the opening.
        const QByteArray hash = hashOfFile();
        // Every row starts from the same remembered path, whatever the row before it left there.
        remember(sound);
        failures = 0;
        damages.clear();
        const bool opened = open();
        EXPECT_EQ(opened, row.refusal.isEmpty());
        if (opened) {
            // An opened storage is removed again within its row, since the next row overwrites the
            // file beneath it. Taking the name off the list keeps TearDown() from removing it
            // twice.
            const QString storage = created.takeLast();
            const auto shown = storages->getStorage(storage);
            ASSERT_TRUE(shown);
            // The damage of an opened file is waited for, not read at once, as it need not be
            // known yet when open() returns.
            EXPECT_TRUE(Testing::WaitUntil(
                [&] { return !Catalog::ReadStorageDamage(shown->getId()).isEmpty(); },
                cWaitMilliseconds))
                << "opened without a word";
            storages->removeStorage(storage, Bramlet::Notification::PostDelete);
        } else {
            EXPECT_EQ(failures, 1);
            ASSERT_EQ(damages.size(), 1);
            // The handler gets exactly the text that DamageOf() gives for the path, so the message
            // box and a direct call say the same.
            EXPECT_EQ(damages.first(), DacCatalogStorage::DamageOf(sound));
            EXPECT_TRUE(damages.first().contains(sound + QStringLiteral("\" is damaged")))
                << qPrintable(damages.first());
            EXPECT_TRUE(damages.first().contains(row.refusal)) << qPrintable(damages.first());
        }
        EXPECT_EQ(hashOfFile(), hash) << "the damaged file was changed";
        // SQLite puts these files beside the database when it writes or uses a write-ahead log.
        // One left over would be a trace of the opening even where the bytes of the catalogue are
        // unchanged.
        for (const char *suffix : {"-journal", "-wal", "-shm"})
            EXPECT_FALSE(QFileInfo::exists(sound + QLatin1String(suffix))) << suffix;
    }
}

// A catalogue file that lacks only its indexes holds every entry readable: it is opened, with
// the indexes made again; when it cannot be written it is opened read-only and the page says so.
TEST_F(CatalogStorage, CatalogueLackingOnlyItsIndexesIsOpened)
{
    const QString path = catalogPath(QStringLiteral("DAC Catalog.cdac"));
    ASSERT_TRUE(open());
    const auto storages = Utilities::GetAppDataRepositoryInterface()->getStorageInterface();
    ASSERT_TRUE(storages->removeStorage(created.takeLast(), Bramlet::Notification::PostDelete));
    // Runs the statements on the file; the connection stays open while "hold" is true.
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                      QStringLiteral("catalog-indexes-test"));
    database.setDatabaseName(path);
    ASSERT_TRUE(database.open());
    const auto run = [&](const QString &statement) {
        QSqlQuery query(database);
        EXPECT_TRUE(query.exec(statement)) << qPrintable(statement);
        // The value is copied out before the query is destroyed, so a SELECT leaves no read lock
        // behind. Statements without a result row return an invalid QVariant.
        return query.next() ? query.value(0) : QVariant();
    };
    // Counts the two named indexes: 2 means both are there, 1 that one is missing.
    const QString indexes =
        QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name IN "
                       "('entries_id_guid_index', 'elements_id_guid_entry_index')");
    const QString note = QStringLiteral("Its index is missing and cannot be made, as the file "
                                        "cannot be written: it is opened read-only and nothing "
                                        "is saved to it.");
    for (const char *index : {"entries_id_guid_index", "elements_id_guid_entry_index"}) {
        SCOPED_TRACE(index);
        // Outside a transaction SQLite commits this at once, so the catalogue finds the file
        // without the index.
        run(QStringLiteral("DROP INDEX %1").arg(QLatin1String(index)));
        failures = 0;
        ASSERT_TRUE(open());
        EXPECT_EQ(failures, 0);
        // Counted through the test's own connection, which shows that the index was made in the
        // file itself.
        EXPECT_EQ(run(indexes).toInt(), 2);
        EXPECT_EQ(published(Catalog::Attributes::cCurrentStorageNote), QString());
        ASSERT_TRUE(storages->removeStorage(created.takeLast(), Bramlet::Notification::PostDelete));
    }

    // Another writer holds the file: the index cannot be made.
    run(QStringLiteral("DROP INDEX entries_id_guid_index"));
    // Takes SQLite's write lock at once without changing anything. Others can still read the file
    // but not write to it, so the index cannot be made while the entries stay readable. The index
    // was dropped before this, outside the transaction.
    run(QStringLiteral("BEGIN IMMEDIATE"));
    failures = 0;
    ASSERT_TRUE(open());
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(run(indexes).toInt(), 1);
    EXPECT_EQ(published(Catalog::Attributes::cCurrentStorageNote), note);
    // Uses last() and not takeLast(): this storage stays registered for the label below and is
    // removed by TearDown().
    const auto storage = storages->getStorage(created.last());
    ASSERT_TRUE(storage);
    EXPECT_TRUE(storage->getQueryInterface());
    // Made only after the note was published, so it has to pick up the present value and not wait
    // for a change.
    const Catalog::Widgets::CatalogDamageLabel label(context, nullptr);
    EXPECT_EQ(label.getText(), note);
    EXPECT_FALSE(label.isHidden());
    // Gives up the write lock. The dropped index does not come back, as its removal was committed
    // before the transaction began.
    run(QStringLiteral("ROLLBACK"));
    database.close();
    // Lets go of the last object that refers to the connection, which removeDatabase() requires.
    // The lambda above uses the same variable by reference and must not be called after this.
    database = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("catalog-indexes-test"));
}

TEST_F(CatalogStorage, StorageNameIgnoresSurroundingBlanks)
{
    const QString name = DacCatalogStorage::StorageName(QStringLiteral("/data/DAC Catalog.cdac"));
    EXPECT_EQ(name.size(), 128);
    // Two blanks in front and a blank and a tab behind do not change the name, so a path read with
    // stray blanks around it still leads to the same storage.
    EXPECT_EQ(DacCatalogStorage::StorageName(QStringLiteral("  /data/DAC Catalog.cdac \t")), name);
    // This path differs within the file name, by a second blank and a digit, and has to give
    // another name.
    EXPECT_NE(DacCatalogStorage::StorageName(QStringLiteral("/data/DAC  Catalog2.cdac")), name);
}

// Abort in the message box leaves through the main program's shut-down: the windows are asked to
// close, nothing ends the process.
TEST_F(CatalogStorage, AbortInTheMessageBoxClosesTheWindowsInsteadOfExiting)
{
    QWidget window;
    window.show();
    QString boxText;
    // AskOperator() blocks in the box's own event loop. The timer is therefore set beforehand and
    // fires inside that loop, when the box is the active modal widget.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        boxText = box->windowTitle() + QStringLiteral(" / ") + box->text();
        // The click ends the box's event loop and lets AskOperator() return.
        box->button(QMessageBox::Abort)->click();
    });
    EXPECT_FALSE(DacCatalogStorage::AskOperator(QString()).has_value());
    EXPECT_EQ(boxText, QStringLiteral("Database Error! / Failed to create the database. Please "
                                      "specify a file name manually."));
    // The window need not be closed yet when AskOperator() returns, so the events are served until
    // it is hidden.
    EXPECT_TRUE(Testing::WaitUntil([&] { return !window.isVisible(); }, cWaitMilliseconds));
}

TEST_F(CatalogStorage, MessageBoxNamesTheDamagedFile)
{
    QString boxText;
    const QString file = catalogPath(QStringLiteral("DAC Catalog.cdac"));
    // No open() runs in this case, so the folder has to be made before the file can be written.
    QDir().mkpath(catalogFolder());
    QFile garbage(file);
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    // These bytes lack the signature an SQLite file begins with, so the file is recognised as
    // damaged without reading any table.
    garbage.write(QByteArray(8192, '\x5a'));
    garbage.close();
    const QString damage = DacCatalogStorage::DamageOf(file);
    EXPECT_TRUE(damage.contains(file));
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        // The two texts are joined to check that the general sentence stays the same and the
        // damage comes in the box's informative text.
        boxText = box->text() + QStringLiteral(" / ") + box->informativeText();
        // Taken before the click, while the box is still shown.
        Testing::SaveScreenshot(*box, QStringLiteral("PellwickTests"),
                                QStringLiteral("CatalogFileDamaged"));
        box->button(QMessageBox::Abort)->click();
    });
    EXPECT_FALSE(DacCatalogStorage::AskOperator(damage).has_value());
    EXPECT_EQ(boxText, QStringLiteral("Failed to create the database. Please specify a file name "
                                      "manually. / ") +
                           damage);
    // Abort closes the windows through a queued call: it runs now, not in the next case's box.
    QCoreApplication::sendPostedEvents(qApp, QEvent::MetaCall);
}

} // namespace
} // namespace PellwickTests
