/*
 * Tests the SQLite storage on its own, without a core: the format it writes, what it refuses or
 * opens read-only, and the state in which it leaves the file. Storages are made by Open() or
 * Connected() and let go through Release(), which waits until the object is gone so that the file
 * can then be examined. Results are checked from outside, through separate SQL access, copies of
 * the file or its raw bytes. The damage tests build a sound file first, alter it while no storage
 * holds it, and compare its bytes again at the end.
 */
#include "SqlTestFile.h"

#include <Bramlet/AppData/Storages/SQLiteStorage.h>
#include <Bramlet/AppData/Storages/StorageSelfRegistration.h>

#include <Testing/Helpers.h>
#include <Testing/LogCapture.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSet>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QUuid>
#include <QtConcurrent>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <functional>
#include <limits>
#include <memory>
#include <numeric>

namespace LindquarSQLiteStorageTests {

using namespace Bramlet::AppData;
using Bramlet::AppData::Data::Elements::ElementUpdateData;
using Bramlet::AppData::Data::Entries::EntryCategory;
using Bramlet::AppData::Data::Entries::EntrySerializeInformation;
using Bramlet::AppData::Storages::OpenMode;
using Bramlet::AppData::Storages::SQLiteStorage;
using Bramlet::AppData::Storages::StorageCreateData;
using Bramlet::AppData::Storages::StorageImplementation;
using Bramlet::AppData::Storages::StorageSelfRegistration;
using Testing::SqlTestFile;

// The file format, written out independently of the storage's own texts.
const QString ExpectedEntriesTable = QStringLiteral(
    R"(CREATE TABLE "entries" ("id" INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, "guid" TEXT NOT NULL UNIQUE, "type" TEXT NOT NULL, "name" TEXT NOT NULL, "classification" TEXT NOT NULL))");
// SQLite keeps the text of a CREATE TABLE statement in its schema table, so spacing and quoting
// count in the comparison too. A rewording in the storage that means the same to SQLite would
// still fail it.
const QString ExpectedElementsTable = QStringLiteral(
    R"(CREATE TABLE "elements" ("id" INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, "guid" TEXT NOT NULL UNIQUE, "entry" INTEGER NOT NULL, "timestamp" INTEGER NOT NULL, "data" BLOB NOT NULL, "active" INTEGER NOT NULL DEFAULT 1, FOREIGN KEY("entry") REFERENCES entries(id)))");
// SQLite keeps index statements without their IF NOT EXISTS.
const QString ExpectedEntriesIndex = QStringLiteral(
    R"(CREATE UNIQUE INDEX "entries_id_guid_index" ON "entries" ("id" ASC, "guid" ASC))");
const QString ExpectedElementsIndex = QStringLiteral(
    R"(CREATE UNIQUE INDEX "elements_id_guid_entry_index" ON "elements" ("id" ASC, "guid" ASC, "entry" ASC))");

// Random for each call, so uuids within a test do not collide. The text includes the braces that
// QUuid writes by default.
QString NewUuid()
{
    return QUuid::createUuid().toString();
}

// The table of entries has no column for the storage name or the persistence given here.
// Persistence is worked out again on reading: an entry made here as Persistent reads as Volatile
// from a database in memory.
EntrySerializeInformation MakeEntry(const QString &name, const QString &classification,
                                    const EntryCategory &category = EntryCategory(Float, {}))
{
    return EntrySerializeInformation(name, classification, category, QStringLiteral("storage"),
                                     Persistent, 0);
}

// Sets all three fields, which a new element needs. Tests that want an incomplete record build it
// by hand and leave the raw data out.
ElementUpdateData MakeElement(quint64 timestamp, const QByteArray &data, bool active)
{
    ElementUpdateData element;
    element.setTimestamp(timestamp);
    element.setRawData(data);
    element.setActive(active);
    return element;
}

// Expected values of an element, kept apart from the storage's own type so that each field can be
// compared with what a getter returns.
struct StoredElement
{
    quint64 timestamp;
    QByteArray data;
    bool active;
};

// How a measurement file is written: through the write-ahead log, closed in its rollback-journal
// form.
QUrl WritingUrl(const QString &file)
{
    // Commits go to the log beside the file first, so while a storage is open the file alone may
    // lack the newest rows. The closing mode in the query brings them into the file and removes
    // the log when the storage is let go.
    QUrl url = QUrl::fromLocalFile(file);
    url.setQuery(QStringLiteral(
        "pragma_journal_mode=WAL&pragma_synchronous=FULL&journal_mode_at_close=DELETE"));
    return url;
}

// GoogleTest builds a new fixture for each test, so every test has an empty folder and uuids of
// its own. The folder is removed with the fixture, which is why storages are released before a
// test body ends.
class SQLiteStorageTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Only builds the storage; the file is not opened before connect(). The mode is a plain int so
    // that a test can pass a value outside the enumeration, such as 7.
    static StorageImplementation::Ptr Open(const QVariant &connectionData, int mode,
                                           LoadDataHint hint = LoadData)
    {
        StorageCreateData create;
        create.name = QStringLiteral("measurement");
        create.type = QStringLiteral("sqlite");
        create.options.connectionMode = static_cast<OpenMode>(mode);
        create.options.loadDataHint = hint;
        create.options.connectionData = connectionData;
        return StorageSelfRegistration<SQLiteStorage>::Create(create);
    }

    static StorageImplementation::Ptr Connected(const QVariant &connectionData, int mode,
                                                LoadDataHint hint = LoadData)
    {
        StorageImplementation::Ptr storage = Open(connectionData, mode, hint);
        // An EXPECT, because the ASSERT macros return without a value and cannot stand in a
        // function that returns one. After a failure the test goes on with a storage that is not
        // connected.
        EXPECT_TRUE(storage->connect());
        return storage;
    }

    // Drops the storage and waits until it is gone (it is deleted in its own thread).
    static void Release(StorageImplementation::Ptr &storage, bool disconnectFirst = true)
    {
        // Also holds for a storage whose connect() failed: disconnecting it still has to report
        // success. Passing false leaves the closing to the destructor, which is a path of its own.
        if (disconnectFirst) {
            EXPECT_TRUE(storage->disconnect());
        }
        // Has to be taken before the reset, which empties the caller's pointer. It turns null once
        // the object is destroyed, so the wait fails if anyone else still holds the storage.
        QPointer<QObject> alive(storage.get());
        storage.reset();
        EXPECT_TRUE(Testing::WaitUntil([&] { return alive.isNull(); }));
    }

    // The bytes of a measurement file of count elements of 8 KiB, each filled with a letter of
    // its own: their blobs continue on overflow pages.
    static QByteArray MeasurementFileBytes(const QString &file, int count);

    // A storage in a new file with one entry holding one element.
    StorageImplementation::Ptr withOneElement(const QString &file, const QString &query = {})
    {
        QUrl url = QUrl::fromLocalFile(path(file));
        url.setQuery(query);
        StorageImplementation::Ptr storage = Connected(url, Storages::Create);
        EXPECT_TRUE(storage->serializeEntry(
            m_entry, MakeEntry(QStringLiteral("shots"), QStringLiteral("test"))));
        EXPECT_TRUE(storage->serializeElementForEntry(
            m_entry, m_element, MakeElement(10, QByteArrayLiteral("abc"), true)));
        return storage;
    }

    // A measurement file with an entry of count shots, open for writing.
    static StorageImplementation::Ptr WrittenShots(const QString &file, const QString &entry,
                                                   int count)
    {
        // The storage is returned connected, with the shots still in the log as far as SQLite has
        // not moved them into the file. Callers rely on that to catch a file that was not closed.
        StorageImplementation::Ptr storage = Connected(WritingUrl(file), Storages::Create);
        EXPECT_TRUE(storage->serializeEntry(
            entry, MakeEntry(QStringLiteral("shots"), QStringLiteral("test"))));
        // Each shot is a call of its own, not part of a batch. The time stamps count up from 1000,
        // and the fill letters start again at 'a' with shot 26.
        for (int shot = 0; shot < count; ++shot)
            EXPECT_TRUE(storage->serializeElementForEntry(
                entry, NewUuid(),
                MakeElement(1000 + shot, QByteArray(2048, char('a' + shot % 26)), true)));
        return storage;
    }

    QTemporaryDir m_dir;
    const QString m_entry = NewUuid();
    const QString m_element = NewUuid();
};

TEST_F(SQLiteStorageTest, FileKeepsEntriesAndElementsAcrossReopening)
{
    const QString file = path(QStringLiteral("measurement.tdac"));
    // Larger than a page of 4 KiB, so the blob has to continue on further pages. Multiplying by
    // the odd number 7 brings in all 256 byte values: byte 37, for instance, is 259, cut to 3.
    QByteArray large(8 * 1024, '\0');
    for (int i = 0; i < large.size(); ++i)
        large[i] = static_cast<char>(i * 7);

    const QString shots = NewUuid();
    const QString setup = NewUuid();
    const QMap<QString, EntrySerializeInformation> entries{
        {shots, MakeEntry(QStringLiteral("shots"), QStringLiteral("test_1"))},
        {setup, MakeEntry(QStringLiteral("setup"), QStringLiteral("test_1"),
                          EntryCategory(Binary, QStringLiteral("Cable")))}};
    // Edge values of each column. A null byte array must not become an SQL NULL, which the data
    // column forbids. The largest quint64 lies beyond SQLite's signed 64-bit integers and must
    // still come back unchanged. Bytes with a zero at either end must not be cut at the first one.
    const QMap<QString, QPair<QString, StoredElement>> elements{
        {NewUuid(), {shots, {0, QByteArray(), true}}},
        {NewUuid(), {shots, {1700000000123ULL, large, false}}},
        {NewUuid(), {shots, {std::numeric_limits<quint64>::max(), QByteArray("\0x\0", 3), true}}},
        {NewUuid(), {setup, {42, QByteArrayLiteral("setup"), true}}}};

    StorageImplementation::Ptr storage = Connected(file, Storages::Create);
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        ASSERT_TRUE(storage->serializeEntry(it.key(), it.value()));
    for (auto it = elements.cbegin(); it != elements.cend(); ++it) {
        const StoredElement &element = it.value().second;
        ASSERT_TRUE(storage->serializeElementForEntry(
            it.value().first, it.key(),
            MakeElement(element.timestamp, element.data, element.active)));
    }
    {
        // The capture covers just the release without a disconnect, so the message comes from the
        // destructor that finds the database still open.
        Testing::LogCapture capture;
        Release(storage, false);
        EXPECT_TRUE(capture.contains(QStringLiteral("SQLiteStorage::~SQLiteStorage() database '") +
                                     file + QStringLiteral("' not closed, closing now")));
    }

    {
        SqlTestFile sql(file);
        EXPECT_EQ(sql.column(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = "
                                            "'entries'")),
                  QVariantList{ExpectedEntriesTable});
        EXPECT_EQ(sql.column(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = "
                                            "'elements'")),
                  QVariantList{ExpectedElementsTable});
        // SQLite makes indexes of its own for the UNIQUE columns and stores no statement for them,
        // so the condition on sql leaves them out. Ordered by name, the index of the elements
        // comes first.
        EXPECT_EQ(sql.column(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' "
                                            "AND sql IS NOT NULL ORDER BY name")),
                  (QVariantList{ExpectedElementsIndex, ExpectedEntriesIndex}));
        // The sub-category was given as "Cable" and is stored in lower case. The category read
        // back further down must nevertheless equal the one that was given.
        EXPECT_EQ(sql.column(QStringLiteral("SELECT type FROM entries ORDER BY type")),
                  (QVariantList{QStringLiteral("binary:cable"), QStringLiteral("float")}));
    }
    // Takes in every object of the schema, those made by SQLite as well. The comparison at the end
    // shows that opening and reading a file adds nothing to it.
    const QVariantList schemaBefore =
        SqlTestFile(file).column(QStringLiteral("SELECT sql FROM sqlite_master"));

    storage = Connected(file, Storages::ReadWrite);
    QHash<QString, QPair<QString, QString>> information;
    // Counts the keys that are new to the map, not the rows read: two for the empty map here, none
    // for the full one below.
    EXPECT_EQ(storage->deserializeEntriesInformation(information), 2);
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        // The pair holds the classification first and the name second.
        EXPECT_EQ(information.value(it.key()),
                  qMakePair(it.value().classification, it.value().name));
        EntrySerializeInformation read;
        ASSERT_TRUE(storage->deserializeEntryByUuid(it.key(), read));
        EXPECT_EQ(read.name, it.value().name);
        EXPECT_EQ(read.classification, it.value().classification);
        EXPECT_EQ(read.category, it.value().category);
        EXPECT_EQ(read.persistence, Persistent);
    }
    // A map that already holds every entry gains nothing but gets its values refreshed.
    information[shots] = qMakePair(QStringLiteral("old"), QStringLiteral("old"));
    EXPECT_EQ(storage->deserializeEntriesInformation(information), 0);
    EXPECT_EQ(information.value(shots),
              qMakePair(QStringLiteral("test_1"), QStringLiteral("shots")));

    // Collected over both entries, three uuids from one and one from the other. A set is used
    // because the order of the rows is not tested.
    QSet<QString> listed;
    for (const QString &entry : entries.keys()) {
        QStringList uuids;
        const int count = storage->deserializeElementsInformationForEntry(entry, uuids);
        EXPECT_EQ(count, uuids.size());
        for (const QString &uuid : uuids)
            listed.insert(uuid);
    }
    EXPECT_EQ(listed, QSet<QString>(elements.keyBegin(), elements.keyEnd()));
    for (auto it = elements.cbegin(); it != elements.cend(); ++it) {
        ElementUpdateData read;
        ASSERT_TRUE(storage->deserializeElementsForEntryInternal(it.value().first, it.key(), read,
                                                                 LoadData));
        quint64 timestamp = 0;
        bool active = false;
        QByteArray data;
        // Each getter reports whether its field is present. An absent field stops the test here,
        // before default values could be compared as if they had been read.
        ASSERT_TRUE(read.getTimestamp(timestamp) && read.getActive(active) &&
                    read.getRawData(data));
        EXPECT_EQ(timestamp, it.value().second.timestamp);
        EXPECT_EQ(active, it.value().second.active);
        EXPECT_EQ(data, it.value().second.data);
        // The second way to the raw data, without the other fields, has to give the same bytes.
        EXPECT_EQ(storage->deserializeElementData(it.value().first, it.key()),
                  it.value().second.data);
    }
    Release(storage);
    EXPECT_EQ(SqlTestFile(file).column(QStringLiteral("SELECT sql FROM sqlite_master")),
              schemaBefore);
}

TEST_F(SQLiteStorageTest, ConnectRefusesWhatItCannotOpen)
{
    // Nothing is created under this name. It stands for the missing file in several cases, and the
    // loop checks after each of them that it is still missing.
    const QString missing = path(QStringLiteral("missing.tdac"));
    const QString empty = path(QStringLiteral("empty.tdac"));
    // The temporary object closes the file at the end of the statement and leaves it with zero
    // bytes.
    QFile(empty).open(QIODevice::WriteOnly);
    struct Case
    {
        const char *name;
        QVariant data;
        int mode;
        QString message;
    };
    // The expected texts that end in a colon are only the beginning of a message; what follows
    // them is not compared. The 42 stands for connection data that names no database at all.
    const QList<Case> cases{
        {"connection data of another type", QVariant(42), Storages::Create,
         QStringLiteral("SQLiteStorage::connect() unable to retrieve database information: ")},
        {"empty database name", QString(), Storages::Create,
         QStringLiteral("SQLiteStorage::connect() received empty database name, connection "
                        "aborted")},
        {"read-write on a missing file", missing, Storages::ReadWrite,
         QStringLiteral("SQLiteStorage::connect() requested database name does not exist, "
                        "connection aborted")},
        {"unknown open mode", missing, 7,
         QStringLiteral("SQLiteStorage::connect() unknown storage connection mode=7")},
        {"read-only on a missing file", missing, Storages::ReadOnly,
         QStringLiteral("SQLiteStorage::connect() opening the database failed: ")},
        {"read-only on an empty file", empty, Storages::ReadOnly,
         QStringLiteral("SQLiteStorage::connect() empty file, loading aborted fileName=") + empty},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Testing::LogCapture capture;
        StorageImplementation::Ptr storage = Open(c.data, c.mode);
        EXPECT_FALSE(storage->connect());
        EXPECT_FALSE(storage->isConnected());
        EXPECT_TRUE(capture.contains(c.message));
        // A refused opening must not leave an empty database behind, in whatever mode it was
        // tried.
        EXPECT_FALSE(QFile::exists(missing));
        // Disconnects a storage that never got connected, which has to succeed as well.
        Release(storage);
    }
}

QByteArray SQLiteStorageTest::MeasurementFileBytes(const QString &file, int count)
{
    {
        // Written without the log, from a plain file name. The explicit disconnect() below closes
        // the file, so the bytes are complete when they are read, even if the object itself is
        // deleted a little later in its own thread.
        StorageImplementation::Ptr storage = Open(file, Storages::Create);
        const QString entry = NewUuid();
        EXPECT_TRUE(storage->connect());
        EXPECT_TRUE(storage->serializeEntry(
            entry, MakeEntry(QStringLiteral("shots"), QStringLiteral("test"))));
        // One batch into a new file, so the rows get the ids 1 to count in this order. The damage
        // tests pick rows by these ids. The letters begin with 'A' and repeat after 26 elements.
        QVector<StorageImplementation::ElementWrite> elements;
        for (int i = 0; i < count; ++i) {
            elements.append(
                {NewUuid(),
                 MakeElement(quint64(i), QByteArray(8 * 1024, char('A' + i % 26)), true)});
        }
        EXPECT_EQ(storage->serializeElementsForEntry(entry, elements), count);
        EXPECT_TRUE(storage->disconnect());
    }
    QFile read(file);
    EXPECT_TRUE(read.open(QIODevice::ReadOnly));
    return read.readAll();
}

// Truncating matters when the new bytes are fewer than the old ones, whose rest would otherwise
// stay at the end. A write that falls short counts as a failure.
bool WriteFile(const QString &file, const QByteArray &bytes)
{
    QFile write(file);
    return write.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           write.write(bytes) == bytes.size();
}

// Opening tells an empty file, a file of another kind and a damaged file apart. A damaged file
// stays open read-only with a warning, unless its tables cannot be read at all; the others are
// refused.
TEST_F(SQLiteStorageTest, OpeningTellsEmptyForeignAndDamagedFilesApart)
{
    const int pageSize = 4096;
    const QByteArray sound = MeasurementFileBytes(path(QStringLiteral("sound.tdac")), 12);
    // More than 98304 bytes, or 24 pages, so half a file and its middle pages still leave enough
    // on both sides.
    ASSERT_GT(sound.size(), 12 * 8 * 1024);
    // A page wholly of one blob's bytes: its first four bytes chain it to the next one.
    const auto overflowPageOf = [&sound](char letter) {
        // A row keeps less than this on its own page, so 4092 equal letters in a row are found
        // only on an overflow page, right behind the four bytes of its link. Going back four gives
        // the start of the page. A letter that is not found gives -5, which the check for a
        // multiple of the page size rejects.
        return sound.indexOf(QByteArray(pageSize - 4, letter)) - 4;
    };
    QByteArray truncated = sound.left(sound.size() / 2);
    QByteArray zeroed = sound;
    const int middlePage = sound.size() / pageSize / 2;
    // Two whole pages are replaced by as many zero bytes, so the file keeps its length and only
    // its content is wrong.
    zeroed.replace(middlePage * pageSize, 2 * pageSize, QByteArray(2 * pageSize, '\0'));
    QByteArray flipped = sound;
    for (const char letter : {'B', 'F', 'K'}) {
        const int page = overflowPageOf(letter);
        ASSERT_EQ(page % pageSize, 0);
        // Inverts the page number that leads to the rest of the blob. A link of 00 00 00 0B
        // becomes FF FF FF F4, far behind the end of the file, while the letters themselves stay
        // as they were.
        for (int i = page; i < page + 4; ++i)
            flipped[i] = char(~flipped.at(i));
    }
    QByteArray otherSchema;
    {
        const QString file = path(QStringLiteral("settings.db"));
        SqlTestFile(file).exec(QStringLiteral("CREATE TABLE attributes (name TEXT, value BLOB)"));
        QFile read(file);
        ASSERT_TRUE(read.open(QIODevice::ReadOnly));
        otherSchema = read.readAll();
    }

    QByteArray elementsDropped;
    {
        const QString file = path(QStringLiteral("no elements.tdac"));
        // Starts from the sound bytes, so the missing table is the only reason to refuse the file.
        ASSERT_TRUE(WriteFile(file, sound));
        ASSERT_TRUE(SqlTestFile(file).exec(QStringLiteral("DROP TABLE elements")));
        QFile read(file);
        ASSERT_TRUE(read.open(QIODevice::ReadOnly));
        elementsDropped = read.readAll();
    }

    // ReadOnly is an outcome here. The open mode of the same name is written with its Storages
    // prefix throughout the test.
    enum Outcome { Sound, ReadOnly, Refused };
    const QString damagedReadOnly =
        QStringLiteral("SQLiteStorage::connect() damaged file, opened read-only: ");
    // The message is empty for the sound file, which is expected to log nothing while it connects.
    // For the others it is a part of the text that must appear.
    const struct
    {
        const char *name;
        QByteArray bytes;
        Outcome outcome;
        QString message;
    } cases[] = {
        {"sound", sound, Sound, QString()},
        // Its tables lead to pages past its end.
        {"truncated", truncated, Refused,
         QStringLiteral("SQLiteStorage::connect() damaged file, loading aborted: ")},
        {"zeroed pages", zeroed, ReadOnly, damagedReadOnly},
        {"flipped bytes in element blobs", flipped, ReadOnly, damagedReadOnly},
        {"text file", QByteArrayLiteral("time;value\n1;0.5\n2;0.7\n"), Refused,
         QStringLiteral("SQLiteStorage::connect() not a measurement file, loading aborted")},
        {"empty file", QByteArray(), Refused,
         QStringLiteral("SQLiteStorage::connect() empty file, loading aborted")},
        {"SQLite file of another schema", otherSchema, Refused,
         QStringLiteral("SQLiteStorage::connect() the database has an incompatible table "
                        "structure, loading aborted")},
        {"table of elements dropped", elementsDropped, Refused,
         QStringLiteral("SQLiteStorage::connect() the database has an incompatible table "
                        "structure, loading aborted")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(QString::fromLatin1(c.name) + QStringLiteral(".tdac"));
        // Written once for all three modes. The comparison after the loop therefore covers every
        // opening of a damaged or refused file, not just the last one.
        ASSERT_TRUE(WriteFile(file, c.bytes));
        for (const int mode : {Storages::ReadWrite, Storages::ReadOnly, Storages::Create}) {
            SCOPED_TRACE(mode);
            // Opened to be continued, an empty file becomes a new one and a cut-off file is read
            // as far as it goes (below).
            if (mode == Storages::Create && (c.bytes.isEmpty() || c.bytes == truncated))
                continue;
            Testing::LogCapture capture;
            StorageImplementation::Ptr storage = Open(file, mode);
            EXPECT_EQ(storage->connect(), c.outcome != Refused);
            if (c.outcome == Sound) {
                // Any message that names the connect function counts against a sound file,
                // warnings included.
                EXPECT_FALSE(capture.contains(QStringLiteral("SQLiteStorage::connect()")));
            } else {
                EXPECT_TRUE(capture.contains(c.message));
            }
            if (c.outcome == ReadOnly) {
                EXPECT_TRUE(capture.contains(QStringLiteral(" fileName=") + file));
                // Nothing is written, whatever the open mode.
                EXPECT_FALSE(storage->serializeEntry(
                    NewUuid(), MakeEntry(QStringLiteral("more"), QStringLiteral("test"))));
                EXPECT_TRUE(capture.contains(QStringLiteral(
                    "SQLiteStorage::serializeEntry() damaged file, open read-only, nothing "
                    "written")));
            }
            // One mode is enough to show that a sound file takes new entries. This changes the
            // file, so the sound case is left out of the comparison of bytes below.
            if (c.outcome == Sound && mode == Storages::ReadWrite) {
                EXPECT_TRUE(storage->serializeEntry(
                    NewUuid(), MakeEntry(QStringLiteral("more"), QStringLiteral("test"))));
            }
            Release(storage);
        }
        // A damaged or refused file is left as it was.
        if (c.outcome != Sound) {
            QFile read(file);
            ASSERT_TRUE(read.open(QIODevice::ReadOnly));
            EXPECT_EQ(read.readAll(), c.bytes);
        }
    }

    // Opened to be continued, the truncated file is read as far as it goes, read-only.
    const QString file = path(QStringLiteral("truncated.tdac"));
    Testing::LogCapture capture;
    // The file was written by the loop above, which passed over this mode for it.
    StorageImplementation::Ptr storage = Open(file, Storages::Create);
    EXPECT_TRUE(storage->connect());
    EXPECT_TRUE(capture.contains(damagedReadOnly + QStringLiteral("the file is cut off: ")));
    // Halving a file of 30 pages would give "61440 of its 122880 bytes". The storage sees only the
    // shortened file, so the full size has to come from the page count in SQLite's header. The
    // count of 1 also rules out that the finding is listed twice.
    EXPECT_EQ(storage->getDamageFindings().count(QStringLiteral("the file is cut off: %1 of its %2 "
                                                                "bytes are missing")
                                                     .arg(sound.size() - truncated.size())
                                                     .arg(sound.size())),
              1);
    EXPECT_FALSE(storage->serializeEntry(
        NewUuid(), MakeEntry(QStringLiteral("more"), QStringLiteral("test"))));
    Release(storage);
    QFile read(file);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    EXPECT_EQ(read.readAll(), truncated);
}

// Rows the format can tell wrong, and index rows that do not match their table (which only the
// full check sees, in the background, for a file opened read-only): the file opens read-only
// with its findings.
TEST_F(SQLiteStorageTest, RowsThatCannotBeAndMismatchedIndexesMakeTheFileDamaged)
{
    // The numbers in the findings follow from twelve rows with the ids 1 to 12. Even ids are 6
    // rows, ids divisible by three are 4 (3, 6, 9 and 12), and ids up to three are 3. SQLite keeps
    // text that is no number, and 1.5e300 as a real, even in a column declared INTEGER. The index
    // case changes only the stored definition, so the index rows no longer fit it.
    const struct
    {
        const char *name;
        // The statements that do the damage, run in this order.
        QStringList fixes;
        int mode;
        QString finding;
    } cases[] = {
        {"unknown entry type",
         {QStringLiteral("UPDATE entries SET type = 'weird:x'")},
         Storages::ReadWrite,
         QStringLiteral("entries of the unknown type 'weird:x'")},
        {"wrong entry ids",
         {QStringLiteral("UPDATE elements SET entry = entry + 1000 WHERE id % 2 = 0")},
         Storages::ReadWrite,
         QStringLiteral("6 active elements of no stored entry")},
        {"earliest time stamp",
         {QStringLiteral("UPDATE elements SET timestamp = -9223372036854775808 WHERE id = 1")},
         Storages::ReadWrite,
         QStringLiteral("1 elements with a time stamp before 1970 or after 9999")},
        {"latest time stamp",
         {QStringLiteral("UPDATE elements SET timestamp = 9223372036854775807 WHERE id = 2")},
         Storages::ReadOnly,
         QStringLiteral("1 elements with a time stamp before 1970 or after 9999")},
        {"time stamp stored as text",
         {QStringLiteral("UPDATE elements SET timestamp = '2024-05-01 10:00' WHERE id <= 3")},
         Storages::ReadWrite,
         QStringLiteral("3 elements whose time stamp is not a whole number")},
        {"time stamp of 1.5e300",
         {QStringLiteral("UPDATE elements SET timestamp = 1.5e300 WHERE id = 4")},
         Storages::ReadOnly,
         QStringLiteral("1 elements whose time stamp is not a whole number")},
        {"active flag 'x'",
         {QStringLiteral("UPDATE elements SET active = 'x' WHERE id % 3 = 0")},
         Storages::ReadWrite,
         QStringLiteral("4 elements whose active flag is neither 0 nor 1")},
        {"active flag 7",
         {QStringLiteral("UPDATE elements SET active = 7 WHERE id = 1")},
         Storages::Create,
         QStringLiteral("1 elements whose active flag is neither 0 nor 1")},
        {"index of other columns",
         {QStringLiteral("PRAGMA writable_schema = ON"),
          QStringLiteral("UPDATE sqlite_master SET sql = 'CREATE UNIQUE INDEX "
                         "\"elements_id_guid_entry_index\" ON \"elements\" (\"id\" ASC, "
                         "\"entry\" ASC, \"guid\" ASC)' WHERE name = "
                         "'elements_id_guid_entry_index'")},
         Storages::ReadOnly,
         QStringLiteral("elements_id_guid_entry_index")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(QString::fromLatin1(c.name) + QStringLiteral(".tdac"));
        MeasurementFileBytes(file, 12);
        {
            // One connection for the whole list: writable_schema holds only for the connection
            // that sets it, and the UPDATE after it fails without it. The braces end the
            // connection before the bytes are read.
            SqlTestFile sql(file);
            for (const QString &fix : c.fixes)
                ASSERT_TRUE(sql.exec(fix)) << fix.toStdString();
        }
        // Read after the damage is done, since this is the state the storage must leave alone.
        QByteArray bytes;
        {
            QFile read(file);
            ASSERT_TRUE(read.open(QIODevice::ReadOnly));
            bytes = read.readAll();
        }
        Testing::LogCapture capture;
        StorageImplementation::Ptr storage = Open(file, c.mode);
        // Damage of this kind does not refuse the file. It connects, but for reading only.
        ASSERT_TRUE(storage->connect());
        // Waits because a file opened read-only may get its finding from the check in the
        // background, after connect() has returned. Findings made while connecting satisfy it at
        // once.
        EXPECT_TRUE(Testing::WaitUntil(
            [&] { return storage->getDamageFindings().join(QLatin1Char(' ')).contains(c.finding); },
            10000))
            << storage->getDamageFindings().join(QStringLiteral("; ")).toStdString();
        EXPECT_TRUE(capture.contains(
            QStringLiteral("SQLiteStorage::connect() damaged file, opened read-only: ")));
        EXPECT_FALSE(storage->serializeEntry(
            NewUuid(), MakeEntry(QStringLiteral("more"), QStringLiteral("test"))));
        Release(storage);
        QFile read(file);
        ASSERT_TRUE(read.open(QIODevice::ReadOnly));
        EXPECT_EQ(read.readAll(), bytes);
    }
}

// A page of one index copied over the entries' uuid index: the quick check passes, and every
// look-up of an entry's elements finds none without an error. The full check of the opening
// sees it, whatever the mode.
TEST_F(SQLiteStorageTest, AnIndexPageCopiedOverAnotherMakesTheFileDamaged)
{
    const QString file = path(QStringLiteral("copied.tdac"));
    QByteArray bytes = MeasurementFileBytes(file, 12);
    // SQLite numbers its pages from 1, so one is taken off below to get an offset. A name that is
    // not found gives 0 here and then -1, which the assertions catch.
    const auto rootPage = [&file](const char *name) {
        return SqlTestFile(file)
            .column(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = '%1'")
                        .arg(QLatin1String(name)))
            .value(0)
            .toInt();
    };
    const int pageSize = 4096;
    const int from = rootPage("entries_id_guid_index") - 1;
    // The index that SQLite makes by itself for the UNIQUE uuid of the entries. With a single
    // entry each of the two indexes fits on its root page, so copying that one page replaces the
    // whole index.
    const int to = rootPage("sqlite_autoindex_entries_1") - 1;
    ASSERT_GE(from, 0);
    ASSERT_GE(to, 0);
    bytes.replace(to * pageSize, pageSize, bytes.mid(from * pageSize, pageSize));
    ASSERT_TRUE(WriteFile(file, bytes));
    // Secures the premise: the quick check does not compare index rows with their table and calls
    // this file fine, so the finding below must come from a more thorough check.
    EXPECT_EQ(SqlTestFile(file).column(QStringLiteral("PRAGMA quick_check")).value(0),
              QVariant(QStringLiteral("ok")));

    for (const int mode : {Storages::ReadWrite, Storages::ReadOnly}) {
        SCOPED_TRACE(mode);
        Testing::LogCapture capture;
        StorageImplementation::Ptr storage = Open(file, mode);
        ASSERT_TRUE(storage->connect());
        // Asked for right after connect() without waiting, as the opening itself has to find this
        // damage in a file this small.
        EXPECT_TRUE(storage->getDamageFindings()
                        .join(QLatin1Char(' '))
                        .contains(QStringLiteral("sqlite_autoindex_entries_1")))
            << storage->getDamageFindings().join(QStringLiteral("; ")).toStdString();
        EXPECT_TRUE(capture.contains(
            QStringLiteral("SQLiteStorage::connect() damaged file, opened read-only: ")));
        Release(storage);
    }
}

// A large file is checked in the background: it opens at once, and the damage found later
// turns it read-only.
TEST_F(SQLiteStorageTest, LargeFileIsCheckedInTheBackground)
{
    const QString file = path(QStringLiteral("large.tdac"));
    // Past the size checked while opening.
    QByteArray bytes = MeasurementFileBytes(file, 2200);
    // 2200 blobs of 8192 bytes are 18022400 bytes, above the 16777216 compared with here.
    ASSERT_GT(bytes.size(), 16 * 1024 * 1024);
    // The same search as for the small file: the first overflow page filled with 'Q', less the
    // four bytes of its link. Zeroing it wipes the letters and the link but leaves the rows
    // themselves readable.
    const int page = bytes.indexOf(QByteArray(4092, 'Q')) - 4;
    ASSERT_EQ(page % 4096, 0);
    bytes.replace(page, 4096, QByteArray(4096, '\0'));
    ASSERT_TRUE(WriteFile(file, bytes));

    Testing::LogCapture capture;
    StorageImplementation::Ptr storage = Open(file, Storages::ReadWrite);
    // Succeeds although the file is damaged, as nothing has looked at that page yet.
    ASSERT_TRUE(storage->connect());
    // The warning is the same text as for damage found while opening. Once it is there, the
    // storage opened for writing has to refuse writes.
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            return capture.contains(
                QStringLiteral("SQLiteStorage::connect() damaged file, opened read-only: "));
        },
        30000));
    EXPECT_FALSE(storage->serializeEntry(
        NewUuid(), MakeEntry(QStringLiteral("more"), QStringLiteral("test"))));
    Release(storage);

    // A storage that goes while its check runs stops the check.
    StorageImplementation::Ptr again = Open(file, Storages::ReadOnly);
    ASSERT_TRUE(again->connect());
    // Release() waits for the object to be gone, so a check that ran on and kept the storage alive
    // would show up here as a failed wait.
    Release(again);
}

// A large file whose page of rows is lost (zeroed) is damaged as soon as it is open, before its
// check in the background: its rows are walked at once, their blobs are not read.
TEST_F(SQLiteStorageTest, ALargeFileWithALostPageOfRowsIsDamagedAtOnce)
{
    const QString file = path(QStringLiteral("large-rows.tdac"));
    QByteArray bytes = MeasurementFileBytes(file, 2200);
    ASSERT_GT(bytes.size(), 16 * 1024 * 1024);
    int rootPage = 0;
    {
        // Uses a named connection of its own. The query and the database object must be gone
        // before removeDatabase() is called, or Qt still counts the connection as in use; the
        // braces see to that.
        QSqlDatabase database =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("root"));
        database.setDatabaseName(file);
        ASSERT_TRUE(database.open());
        QSqlQuery query(database);
        ASSERT_TRUE(query.exec(
            QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'elements'")));
        ASSERT_TRUE(query.next());
        rootPage = query.value(0).toInt();
        query.finish();
        database.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("root"));
    // Page 1 holds the schema and 0 means that the look-up failed. Either would make the
    // replacement below hit the wrong place.
    ASSERT_GT(rootPage, 1);
    // Overwrites the page at which the search for any element starts. The schema stays readable,
    // so the table is still known while its rows are out of reach.
    bytes.replace((rootPage - 1) * 4096, 4096, QByteArray(4096, '\0'));
    ASSERT_TRUE(WriteFile(file, bytes));

    StorageImplementation::Ptr storage = Open(file, Storages::ReadOnly);
    ASSERT_TRUE(storage->connect());
    // There is no wait before this, since the finding has to be there when connect() returns.
    EXPECT_FALSE(storage->getDamageFindings().isEmpty());
    // SQLite's integrity check starts its report with a heading such as "*** in database main
    // ***". That line says nothing about the damage and must not be passed on as a finding.
    for (const QString &finding : storage->getDamageFindings())
        EXPECT_FALSE(finding.startsWith(QLatin1String("***"))) << finding.toStdString();
    Release(storage);
}

TEST_F(SQLiteStorageTest, SchemaCheckComparesTablesUpToCaseAndSpacing)
{
    // Changes the case of the whole statement and turns the single space after each comma into a
    // line break, a tab and two spaces, while names, types and constraints stay the same.
    const QString lowerEntries =
        ExpectedEntriesTable.toLower().replace(QStringLiteral(", "), QStringLiteral(",\n\t  "));
    struct Case
    {
        const char *name;
        QStringList statements;
        bool accepted;
    };
    // Neither accepted case creates the storage's own indexes, so the comparison covers the two
    // tables only. Taking off the last character removes the closing bracket, which lets another
    // column be appended to the expected statement.
    const QList<Case> cases{
        {"same statements in lower case and other spacing",
         {lowerEntries, ExpectedElementsTable.toLower()},
         true},
        {"other tables and indexes beside them",
         {ExpectedEntriesTable, ExpectedElementsTable, QStringLiteral("CREATE TABLE notes (text)"),
          QStringLiteral("CREATE INDEX notes_index ON notes (text)")},
         true},
        {"entries with an additional column",
         {ExpectedEntriesTable.chopped(1) + QStringLiteral(", \"extra\" TEXT)"),
          ExpectedElementsTable},
         false},
        {"elements missing", {ExpectedEntriesTable}, false},
        {"a foreign schema",
         {QStringLiteral("CREATE TABLE attributes (\"id\" INTEGER PRIMARY KEY AUTOINCREMENT NOT "
                         "NULL, \"name\" TEXT NOT NULL UNIQUE, \"value\" BLOB NOT NULL)")},
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(QString::fromLatin1(c.name) + QStringLiteral(".tdac"));
        {
            SqlTestFile sql(file);
            for (const QString &statement : c.statements)
                ASSERT_TRUE(sql.exec(statement)) << statement.toStdString();
        }
        Testing::LogCapture capture;
        StorageImplementation::Ptr storage = Open(file, Storages::ReadWrite);
        // The result, the state afterwards and the message must agree: an accepted file logs no
        // complaint, a refused one does.
        EXPECT_EQ(storage->connect(), c.accepted);
        EXPECT_EQ(storage->isConnected(), c.accepted);
        EXPECT_EQ(capture.contains(QStringLiteral("incompatible table structure")), !c.accepted);
        Release(storage);
    }
}

TEST_F(SQLiteStorageTest, PragmasComeOnlyFromListedUrlValues)
{
    const auto url = [this](const QString &file, const QString &query) {
        QUrl result = QUrl::fromLocalFile(path(file));
        result.setQuery(query);
        return result;
    };
    struct Case
    {
        const char *name;
        QString file;
        // Holds a URL, a JSON document with the URL inside, or a plain file name; the storage
        // takes all three.
        QVariant data;
        QString journalMode;
        // The file format's read and write versions in the closed file's header: 1 for the
        // rollback journal, 2 for the write-ahead log.
        QByteArray closedVersions;
    };
    const QString json = QStringLiteral("json.tdac");
    // The length is given so that exactly these two bytes are taken, to be compared with two bytes
    // of the header.
    const QByteArray rollback("\x01\x01", 2);
    const QByteArray log("\x02\x02", 2);
    // Values are matched without regard to case, as "Wal" and "Delete" show. A value that is not
    // listed is dropped whole: "WAL;DROP TABLE entries" does not even switch to WAL, and the file
    // stays in SQLite's default mode, delete.
    const QList<Case> cases{
        {"listed value in a URL", QStringLiteral("wal.tdac"),
         url(QStringLiteral("wal.tdac"), QStringLiteral("pragma_journal_mode=wal")),
         QStringLiteral("wal"), log},
        {"write-ahead log while open, rollback journal when closed", QStringLiteral("walc.tdac"),
         url(QStringLiteral("walc.tdac"),
             QStringLiteral("pragma_journal_mode=wal&journal_mode_at_close=delete")),
         QStringLiteral("wal"), rollback},
        {"unlisted closing mode", QStringLiteral("walm.tdac"),
         url(QStringLiteral("walm.tdac"),
             QStringLiteral("pragma_journal_mode=wal&journal_mode_at_close=memory")),
         QStringLiteral("wal"), log},
        {"unlisted value", QStringLiteral("wall.tdac"),
         url(QStringLiteral("wall.tdac"), QStringLiteral("pragma_journal_mode=wall")),
         QStringLiteral("delete"), rollback},
        {"statement appended to a value", QStringLiteral("drop.tdac"),
         url(QStringLiteral("drop.tdac"),
             QStringLiteral("pragma_journal_mode=WAL;DROP TABLE entries")),
         QStringLiteral("delete"), rollback},
        {"URL inside JSON with synchronous as well", json,
         QJsonDocument(QJsonObject{
             {QStringLiteral("url"),
              url(json, QStringLiteral("pragma_synchronous=normal&pragma_journal_mode=Wal&"
                                       "journal_mode_at_close=Delete"))
                  .toString()}}),
         QStringLiteral("wal"), rollback},
        {"plain file name", QStringLiteral("plain.tdac"), path(QStringLiteral("plain.tdac")),
         QStringLiteral("delete"), rollback},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A dropped value does not make the opening fail, so every case has to connect.
        StorageImplementation::Ptr storage = Connected(c.data, Storages::Create);
        const QString file = path(c.file);
        // Asked through a second connection while the storage is open. That works because the
        // write-ahead mode is recorded in the file and is not a setting of one connection.
        EXPECT_EQ(SqlTestFile(file).column(QStringLiteral("PRAGMA journal_mode")),
                  QVariantList{c.journalMode});
        EXPECT_TRUE(storage->serializeEntry(NewUuid(),
                                            MakeEntry(QStringLiteral("n"), QStringLiteral("c"))));
        Release(storage);
        // Closed, a file is kept in the journal mode its URL asks for at the close: its versions
        // in the header, no log beside it, and what was written in it.
        QFile bytes(file);
        ASSERT_TRUE(bytes.open(QIODevice::ReadOnly));
        // The bytes at offsets 18 and 19 of SQLite's header: the first 20 bytes are read and the
        // first 18 dropped.
        EXPECT_EQ(bytes.read(20).mid(18), c.closedVersions);
        EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral("-wal")));
        // The one entry written above also proves that the table survived the case with the
        // appended statement.
        EXPECT_EQ(SqlTestFile(file).column(QStringLiteral("SELECT COUNT(*) FROM entries")),
                  QVariantList{1});
    }
}

// SQLite's count of the memory it holds, all connections together; null when the driver has
// SQLite built in rather than the shared library, or counts nothing.
using SQLiteMemoryUsed = long long (*)();
SQLiteMemoryUsed SQLiteMemoryCounter()
{
    // With RTLD_NOLOAD this only finds a library that is already in the process. Loading another
    // copy would give a counter that knows nothing of the driver's memory.
    void *library = dlopen("libsqlite3.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (!library)
        return nullptr;
    const auto counter = reinterpret_cast<SQLiteMemoryUsed>(dlsym(library, "sqlite3_memory_used"));
    // The driver keeps the library loaded.
    dlclose(library);
    // A count of zero means that this library is not the one in use or that it keeps no
    // statistics. The caller then skips the test, as comparing zeros would prove nothing.
    return counter && counter() > 0 ? counter : nullptr;
}

TEST_F(SQLiteStorageTest, CacheSizeWhileWritingBoundsWhatWritesLeaveInMemoryButNotReads)
{
    struct Case
    {
        const char *name;
        QString query;
        bool bounded;
    };
    const QString wal = QStringLiteral("pragma_journal_mode=WAL&pragma_synchronous=OFF");
    // SQLite reads a negative cache size as KiB and a positive one as pages, so -256 and 64 pages
    // of 4 KiB are the same limit. Text that is not purely a number leaves the size as it was; the
    // digits in front of an appended statement are not used.
    const QList<Case> cases{
        {"256 KiB", wal + QStringLiteral("&cache_size_while_writing=-256"), true},
        {"64 pages", wal + QStringLiteral("&cache_size_while_writing=64"), true},
        {"no size: SQLite's default of 2 MB", wal, false},
        {"not a number", wal + QStringLiteral("&cache_size_while_writing=small"), false},
        {"statement appended to a value",
         wal + QStringLiteral("&cache_size_while_writing=-256;DROP TABLE entries"), false},
    };
    // 4 MiB of rows in one transaction, twice the default cache; each row fits its leaf page.
    constexpr int rows = 4096;
    // The bounds leave a gap for SQLite's other memory: 1 MiB is four times the limit of 256 KiB,
    // while 1.5 MiB lies below the default cache of about 2 MB and well below the 4 MiB written.
    constexpr long long boundedMost = 1024 * 1024;
    constexpr long long unboundedLeast = 3 * 512 * 1024;
    for (int index = 0; index < cases.size(); ++index) {
        const Case &c = cases.at(index);
        SCOPED_TRACE(c.name);
        QUrl url = QUrl::fromLocalFile(path(QStringLiteral("cache%1.tdac").arg(index)));
        url.setQuery(c.query);
        StorageImplementation::Ptr storage = Connected(url, Storages::Create);
        ASSERT_TRUE(storage->serializeEntry(
            m_entry, MakeEntry(QStringLiteral("shots"), QStringLiteral("test"))));
        // Fetched after connecting, when the driver has surely loaded SQLite; earlier, the search
        // for the library might have found nothing.
        const SQLiteMemoryUsed memoryUsed = SQLiteMemoryCounter();
        if (!memoryUsed) {
            // GTEST_SKIP leaves the function at once, so the storage has to be let go before it.
            Release(storage);
            GTEST_SKIP() << "SQLite's memory is not counted in this process";
        }
        QVector<StorageImplementation::ElementWrite> writes;
        QVector<StorageImplementation::ElementRead> reads;
        for (int row = 0; row < rows; ++row) {
            const QString uuid = NewUuid();
            writes.append({uuid, MakeElement(row, QByteArray(1024, char('a' + row % 26)), true)});
            reads.append({uuid, {}, false});
        }
        // Taken after the connection is open and the entry is stored, so that the difference shows
        // what the batch leaves in memory and not what opening costs.
        const long long before = memoryUsed();
        ASSERT_EQ(storage->serializeElementsForEntry(m_entry, writes), rows);
        const long long written = memoryUsed() - before;
        if (c.bounded) {
            // Measured while the storage is still connected, because closing it would free the
            // cache whatever its size.
            EXPECT_LT(written, boundedMost);
            // Reads fill the cache up to the connection's own size.
            EXPECT_EQ(storage->deserializeElementsForEntry(m_entry, reads, LoadData), rows);
            // Compared with the same starting count as the write. The lower limit must therefore
            // apply to writing only and be lifted again for the read that follows.
            EXPECT_GT(memoryUsed() - before, unboundedLeast);
        } else {
            EXPECT_GT(written, unboundedLeast);
        }
        Release(storage);
        // A small cache makes SQLite write pages out before the commit. The count shows that no
        // row is lost by it, and that the table still exists in the case with the appended
        // statement.
        EXPECT_EQ(
            SqlTestFile(url.toLocalFile()).column(QStringLiteral("SELECT COUNT(*) FROM elements")),
            QVariantList{rows});
    }
}

// The log, its shared-memory index and the rollback journal, each named by SQLite after the
// database file with one of these endings.
const QStringList SQLiteSideFiles{QStringLiteral("-wal"), QStringLiteral("-shm"),
                                  QStringLiteral("-journal")};

// The side files beside the file.
QStringList SideFilesOf(const QString &file)
{
    QStringList found;
    for (const QString &suffix : SQLiteSideFiles) {
        if (QFileInfo::exists(file + suffix))
            found << suffix;
    }
    return found;
}

// The elements a copy of the file alone holds, without what lies beside it.
int ElementsInCopyAlone(const QString &file, const QString &folder)
{
    QDir().mkpath(folder);
    const QString copy = QDir(folder).filePath(QFileInfo(file).fileName());
    // Clears what an earlier call left, the copy itself first by way of the empty suffix.
    // QFile::copy() does not overwrite, and SQLite would read an old log lying beside the new copy
    // as part of it.
    for (const QString &suffix : QStringList{QString()} + SQLiteSideFiles)
        QFile::remove(copy + suffix);
    // Returns -1 so that a failed copy is not taken for a file with no elements.
    if (!QFile::copy(file, copy))
        return -1;
    return SqlTestFile(copy)
        .column(QStringLiteral("SELECT COUNT(*) FROM elements"))
        .value(0)
        .toInt();
}

TEST_F(SQLiteStorageTest, ALetGoFileHoldsEveryShotAloneWithNothingBesideIt)
{
    const int shots = 40;
    const struct
    {
        const char *name;
        bool disconnectFirst;
    } cases[] = {{"closed", true}, {"destroyed open", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The flag becomes a number in the name, so the two cases use "1.tdac" and "0.tdac" and
        // cannot meet in one file.
        const QString file = path(QStringLiteral("%1.tdac").arg(c.disconnectFirst));
        StorageImplementation::Ptr storage = WrittenShots(file, NewUuid(), shots);
        // While open, the shots are committed to the log beside the file.
        EXPECT_TRUE(SideFilesOf(file).contains(QStringLiteral("-wal")));
        // The copy must lack some shots at this point. Otherwise the full count after the release
        // would not show that closing had moved anything into the file.
        EXPECT_LT(ElementsInCopyAlone(file, path(QStringLiteral("open"))), shots);
        Release(storage, c.disconnectFirst);
        EXPECT_EQ(SideFilesOf(file), QStringList());
        EXPECT_EQ(ElementsInCopyAlone(file, path(QStringLiteral("closed"))), shots);
    }
}

// A writer that never closed (a crash, a kill) leaves the log beside the file: the file set is
// copied while it is open.
class SQLiteLeftFile : public SQLiteStorageTest
{
protected:
    // Few enough that part of the shots is still only in the log when the files are copied, which
    // leftFile() checks.
    static constexpr int Shots = 30;

    // A copy of a file set written with its log, as the writer left it.
    QString leftFile(const QString &name)
    {
        const QString file = path(QStringLiteral("written-") + name);
        StorageImplementation::Ptr writer = WrittenShots(file, m_entry, Shots);
        const QString left = path(name);
        // Copied while the writer still has the file open, because closing it would take the log
        // into the file and leave nothing to test. The three parts belong together, so all of them
        // are needed.
        for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            EXPECT_TRUE(QFile::copy(file + suffix, left + suffix)) << qPrintable(suffix);
        // Closes only the original. The copy is not touched by it and stays as a writer leaves it
        // when it stops in the middle.
        Release(writer);
        EXPECT_LT(ElementsInCopyAlone(left, path(QStringLiteral("before-") + name)), Shots);
        return left;
    }

    static QByteArray Bytes(const QString &name)
    {
        // A file that cannot be opened reads as empty, so this alone does not tell a missing side
        // file from one without content.
        QFile content(name);
        return content.open(QIODevice::ReadOnly) ? content.readAll() : QByteArray();
    }

    const QString m_entry = NewUuid();
};

// Read-only, every shot the log holds is there, and the file, its log and its shared memory are
// left byte for byte as they were, while it is open and once it is let go of.
TEST_F(SQLiteLeftFile, ReadOnlyItIsReadWholeAndLeftByteForByte)
{
    const QString left = leftFile(QStringLiteral("left.tdac"));
    const QStringList parts{QString(), QStringLiteral("-wal"), QStringLiteral("-shm")};
    // Reads all three parts afresh at each call, in the order of the list, so two results can be
    // compared as a whole.
    const auto bytesOfAll = [&] {
        QList<QByteArray> all;
        for (const QString &suffix : parts)
            all << Bytes(left + suffix);
        return all;
    };
    const QList<QByteArray> before = bytesOfAll();
    // The names of all files in the folder, taken before the first opening. A temporary file left
    // behind under any name would change the list, not only one with a known ending.
    const QStringList beside = QDir(QFileInfo(left).path()).entryList(QDir::Files);
    // The second opening starts from whatever the first one left, so a change that only takes
    // effect later is noticed too.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        StorageImplementation::Ptr reader = Connected(left, Storages::ReadOnly);
        QStringList uuids;
        EXPECT_EQ(reader->deserializeElementsInformationForEntry(m_entry, uuids), Shots);
        QVector<StorageImplementation::ElementRead> reads;
        // Only the uuid is filled in. The data and the flag that tells whether the element was
        // found are set by the read.
        for (const QString &uuid : qAsConst(uuids))
            reads.append({uuid, {}, false});
        EXPECT_EQ(reader->deserializeElementsForEntry(m_entry, reads, LoadData), Shots);
        // Compared as a plain truth value, so that a failure prints the short note and not the
        // contents of the files.
        EXPECT_TRUE(bytesOfAll() == before) << "changed while open";
        Release(reader);
        EXPECT_TRUE(bytesOfAll() == before) << "changed once let go of";
        EXPECT_EQ(QDir(QFileInfo(left).path()).entryList(QDir::Files), beside);
    }
}

// Opened for writing, the log is taken into the file at once: a copy of it alone holds every
// shot while it is open, and nothing lies beside it once it is closed.
TEST_F(SQLiteLeftFile, ForWritingItIsMadeWholeAtOnce)
{
    const QString left = leftFile(QStringLiteral("left.tdac"));
    Testing::LogCapture capture;
    // The mode is Create although the file exists: it continues the file and keeps what is in it.
    StorageImplementation::Ptr writer = Connected(WritingUrl(left), Storages::Create);
    EXPECT_TRUE(capture.contains(QStringLiteral("file not closed before, its write-ahead log")));
    // Counted while the writer is still open and before it has written anything, so the log must
    // have been taken in by the opening itself.
    EXPECT_EQ(ElementsInCopyAlone(left, path(QStringLiteral("reopened"))), Shots);
    QStringList uuids;
    EXPECT_EQ(writer->deserializeElementsInformationForEntry(m_entry, uuids), Shots);
    Release(writer);
    EXPECT_EQ(SideFilesOf(left), QStringList());
    EXPECT_EQ(ElementsInCopyAlone(left, path(QStringLiteral("after"))), Shots);
}

TEST_F(SQLiteStorageTest, NamePrefixGoesInFrontOfStoredNames)
{
    const QString file = path(QStringLiteral("catalogue.cdac"));
    // The key is called "suffix", but its value goes in front of the name when an entry is read
    // and is taken out when one is written. "cable" is stored as it is and reads as "P_cable".
    const QJsonDocument data(
        QJsonObject{{QStringLiteral("url"), QUrl::fromLocalFile(file).toString()},
                    {QStringLiteral("suffix"), QStringLiteral("P_")}});
    StorageImplementation::Ptr storage = Connected(data, Storages::Create);
    const QString stored = NewUuid();
    const QString twice = NewUuid();
    ASSERT_TRUE(storage->serializeEntry(
        stored, MakeEntry(QStringLiteral("cable"), QStringLiteral("catalogue"))));
    // The prefix is removed wherever it occurs and not only at the start: "P_aP_b" is stored as
    // "ab" and reads as "P_ab".
    ASSERT_TRUE(storage->serializeEntry(
        twice, MakeEntry(QStringLiteral("P_aP_b"), QStringLiteral("catalogue"))));

    EntrySerializeInformation read;
    ASSERT_TRUE(storage->deserializeEntryByUuid(stored, read));
    EXPECT_EQ(read.name, QStringLiteral("P_cable"));
    // The reported name written back is stored as it was read.
    const QString again = NewUuid();
    ASSERT_TRUE(storage->serializeEntry(again, MakeEntry(read.name, QStringLiteral("catalogue"))));
    // Ordered by id, the names appear in the order of the three writes. The last one was written
    // as "P_cable" and must not gain a second prefix when it is read again.
    EXPECT_EQ(
        SqlTestFile(file).column(QStringLiteral("SELECT name FROM entries ORDER BY id")),
        (QVariantList{QStringLiteral("cable"), QStringLiteral("ab"), QStringLiteral("cable")}));
    QHash<QString, QPair<QString, QString>> information;
    storage->deserializeEntriesInformation(information);
    EXPECT_EQ(information.value(twice).second, QStringLiteral("P_ab"));
    Release(storage);
}

TEST_F(SQLiteStorageTest, InMemoryDatabaseGivesVolatileEntriesAndNoFile)
{
    // The blanks around the name are deliberate: the storage has to recognise the special name
    // despite them and not treat it as a file name.
    const QString name = QStringLiteral(" :memory:\t");
    StorageImplementation::Ptr storage = Connected(name, Storages::Create);
    ASSERT_TRUE(storage->serializeEntry(
        m_entry, MakeEntry(QStringLiteral("prefs"), QStringLiteral("user"))));
    ASSERT_TRUE(storage->serializeElementForEntry(m_entry, m_element,
                                                  MakeElement(5, QByteArrayLiteral("x"), true)));
    EntrySerializeInformation read;
    ASSERT_TRUE(storage->deserializeEntryByUuid(m_entry, read));
    // The entry was handed over as Persistent, so the value comes from the kind of database and
    // not from the record written.
    EXPECT_EQ(read.persistence, Volatile);
    EXPECT_EQ(storage->deserializeElementData(m_entry, m_element), QByteArrayLiteral("x"));
    // A name taken for a relative path would have left a file in the current folder.
    EXPECT_FALSE(QFile::exists(QDir::current().filePath(name)));
    Release(storage);
}

TEST_F(SQLiteStorageTest, WritesSucceedOnlyWhenARowWasWritten)
{
    StorageImplementation::Ptr storage = withOneElement(QStringLiteral("writes.tdac"));
    const QString other = NewUuid();
    ASSERT_TRUE(
        storage->serializeEntry(other, MakeEntry(QStringLiteral("other"), QStringLiteral("test"))));
    // Raw data that is not set differs from raw data that is empty. The first makes the write
    // fail; the second is accepted, as the update at the end of this test shows.
    ElementUpdateData withoutData;
    withoutData.setTimestamp(1);
    withoutData.setActive(true);
    struct Case
    {
        const char *name;
        // Runs the write only when the loop reaches the case, so that its messages fall into the
        // capture made for it.
        std::function<bool()> write;
        QString message;
    };
    // An empty message means that the write has to fail without logging anything. The update
    // through another entry uses an element that does exist, so the entry must be part of the
    // condition and not just the element's uuid.
    const QList<Case> cases{
        {"entry uuid already stored",
         [&] {
             return storage->serializeEntry(m_entry,
                                            MakeEntry(QStringLiteral("x"), QStringLiteral("y")));
         },
         QStringLiteral("SQLiteStorage::serializeEntry() query '")},
        {"entry without classification",
         [&] { return storage->serializeEntry(NewUuid(), MakeEntry(QStringLiteral("x"), {})); },
         QString()},
        {"element of an unknown entry",
         [&] {
             return storage->serializeElementForEntry(NewUuid(), NewUuid(),
                                                      MakeElement(1, "d", true));
         },
         QStringLiteral("unknown entry or element already stored")},
        {"element uuid already stored",
         [&] {
             return storage->serializeElementForEntry(other, m_element, MakeElement(1, "d", true));
         },
         QStringLiteral("unknown entry or element already stored")},
        {"element record without raw data",
         [&] { return storage->serializeElementForEntry(m_entry, NewUuid(), withoutData); },
         QStringLiteral("SQLiteStorage::serializeElementForEntry() entry uuid=") + m_entry +
             QStringLiteral(" called with invalid or missing element data values")},
        {"update of an unknown element",
         [&] { return storage->updateElementFieldForEntry(m_entry, NewUuid(), 1, true); },
         QStringLiteral("not updated")},
        {"update through another entry",
         [&] { return storage->updateElementFieldForEntry(other, m_element, 2, 7); },
         QStringLiteral("not updated")},
        {"update of an unknown key",
         [&] { return storage->updateElementFieldForEntry(m_entry, m_element, 4, 1); }, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Testing::LogCapture capture;
        EXPECT_FALSE(c.write());
        if (c.message.isEmpty()) {
            EXPECT_TRUE(capture.messages().isEmpty());
        } else {
            EXPECT_TRUE(capture.contains(c.message));
        }
    }
    // None of the refused writes has left a row behind; only the element from the start is there.
    EXPECT_EQ(SqlTestFile(path(QStringLiteral("writes.tdac")))
                  .column(QStringLiteral("SELECT guid FROM elements")),
              QVariantList{m_element});

    ElementUpdateData changes;
    changes.setActive(false);
    changes.setTimestamp(99);
    changes.setRawData(QByteArray());
    // Changes all three fields in one call, unlike the single-field updates above, and all of them
    // are read back.
    ASSERT_TRUE(storage->updateElementForEntry(m_entry, m_element, changes));
    ElementUpdateData read;
    ASSERT_TRUE(storage->deserializeElementsForEntryInternal(m_entry, m_element, read, LoadData));
    EXPECT_EQ(read.value(ElementUpdateData::ActivationKey), QVariant(false));
    EXPECT_EQ(read.value(ElementUpdateData::TimestampKey).toULongLong(), 99u);
    EXPECT_TRUE(read.value(ElementUpdateData::RawDataKey).toByteArray().isEmpty());
    Release(storage);
}

TEST_F(SQLiteStorageTest, BatchWriteFailsOnlyItsFailingElementsAndCommitsTheOthers)
{
    StorageImplementation::Ptr storage = withOneElement(QStringLiteral("batch.tdac"));
    ElementUpdateData withoutData;
    withoutData.setTimestamp(3);
    withoutData.setActive(true);
    // The failures sit between two good elements, a uuid that is already stored and a record
    // without raw data. The last element therefore shows whether the batch goes on after a
    // failure.
    QVector<StorageImplementation::ElementWrite> batch{
        {NewUuid(), MakeElement(1, "a", true)},
        {m_element, MakeElement(2, "b", true)},
        {NewUuid(), withoutData},
        {NewUuid(), MakeElement(4, "d", false)},
    };
    Testing::LogCapture capture;
    // Returns how many elements were stored and marks each one in the batch itself, so a caller
    // can tell which ones to deal with.
    EXPECT_EQ(storage->serializeElementsForEntry(m_entry, batch), 2);
    QVector<bool> stored;
    for (const auto &write : batch)
        stored << write.stored;
    EXPECT_EQ(stored, QVector<bool>({true, false, false, true}));
    EXPECT_TRUE(capture.contains(QStringLiteral("element uuid=") + m_element +
                                 QStringLiteral(" not stored for entry uuid=") + m_entry));
    EXPECT_TRUE(capture.contains(QStringLiteral("SQLiteStorage::serializeElementForEntry() entry "
                                                "uuid=") +
                                 m_entry +
                                 QStringLiteral(" called with invalid or missing element data "
                                                "values")));
    // Committed: another connection reads them while the storage still holds the file.
    const SqlTestFile file(path(QStringLiteral("batch.tdac")));
    // The element from the start has the lowest id, followed by the first and the last of the
    // batch. The failed ones leave no row in between.
    EXPECT_EQ(file.column(QStringLiteral("SELECT guid FROM elements ORDER BY id")),
              QVariantList({m_element, batch.at(0).uuid, batch.at(3).uuid}));
    EXPECT_EQ(file.column(QStringLiteral("SELECT timestamp FROM elements ORDER BY id")),
              QVariantList({10, 1, 4}));

    // An entry that is not stored takes none, and the storage goes on writing afterwards.
    QVector<StorageImplementation::ElementWrite> unknown{{NewUuid(), MakeElement(5, "e", true)},
                                                         {NewUuid(), MakeElement(6, "f", true)}};
    // Nothing can be stored for an entry the file does not know, so every flag stays false. The
    // single write after it would fail if the batch had left a transaction open.
    EXPECT_EQ(storage->serializeElementsForEntry(NewUuid(), unknown), 0);
    EXPECT_FALSE(unknown.at(0).stored || unknown.at(1).stored);
    EXPECT_TRUE(storage->serializeElementForEntry(m_entry, NewUuid(), MakeElement(7, "g", true)));
    // One element from the start, two from the batch and the one just written.
    EXPECT_EQ(file.column(QStringLiteral("SELECT COUNT(*) FROM elements")), QVariantList({4}));
    Release(storage);
}

// Elements of several entries go to the file all together or not at all.
TEST_F(SQLiteStorageTest, WriteAcrossEntriesStoresAllItsElementsOrNone)
{
    StorageImplementation::Ptr storage = withOneElement(QStringLiteral("across.tdac"));
    const QString other = NewUuid();
    ASSERT_TRUE(
        storage->serializeEntry(other, MakeEntry(QStringLiteral("links"), QStringLiteral("test"))));
    const SqlTestFile file(path(QStringLiteral("across.tdac")));
    // Flattens the flags in the order of the entries and their elements, so the calls below give
    // three: one for the first entry and two for the second.
    const auto stored = [](const QVector<StorageImplementation::EntryElementWrites> &entries) {
        QVector<bool> flags;
        for (const auto &entry : entries)
            for (const auto &write : entry.elements)
                flags << write.stored;
        return flags;
    };
    ElementUpdateData withoutData;
    withoutData.setTimestamp(3);
    withoutData.setActive(true);
    const struct
    {
        const char *name;
        QString failingUuid;
        ElementUpdateData failingData;
    } refused[] = {
        {"an element uuid already stored", m_element, MakeElement(2, "b", true)},
        {"an element without raw data", NewUuid(), withoutData},
    };
    for (const auto &row : refused) {
        SCOPED_TRACE(row.name);
        // The failing element comes last, behind one good element of each entry. When it is
        // reached the others may already be written, so they have to be rolled back.
        QVector<StorageImplementation::EntryElementWrites> entries{
            {m_entry, {{NewUuid(), MakeElement(1, "a", true)}}},
            {other, {{NewUuid(), MakeElement(4, "d", true)}, {row.failingUuid, row.failingData}}}};
        EXPECT_FALSE(storage->serializeElementsForEntries(entries));
        // The flags of the good elements must be false as well. One left true would tell the
        // caller that an element is in the file after it was rolled back.
        EXPECT_EQ(stored(entries), QVector<bool>({false, false, false}));
        EXPECT_EQ(file.column(QStringLiteral("SELECT guid FROM elements")),
                  QVariantList({m_element}));
    }
    QVector<StorageImplementation::EntryElementWrites> entries{
        {m_entry, {{NewUuid(), MakeElement(1, "a", true)}}},
        {other, {{NewUuid(), MakeElement(4, "d", false)}, {NewUuid(), MakeElement(5, "e", true)}}}};
    EXPECT_TRUE(storage->serializeElementsForEntries(entries));
    EXPECT_EQ(stored(entries), QVector<bool>({true, true, true}));
    // Committed: another connection reads them while the storage still holds the file.
    EXPECT_EQ(file.column(QStringLiteral("SELECT guid FROM elements ORDER BY id")),
              QVariantList({m_element, entries.at(0).elements.at(0).uuid,
                            entries.at(1).elements.at(0).uuid, entries.at(1).elements.at(1).uuid}));
    // In the order of the ids: the element from the start, then "a", "d" and "e", of which only
    // "d" was written inactive.
    EXPECT_EQ(file.column(QStringLiteral("SELECT active FROM elements ORDER BY id")),
              QVariantList({1, 1, 0, 1}));
    Release(storage);
}

TEST_F(SQLiteStorageTest, RemovingAnEntryDeletesItsRowAndDeactivatesItsElementsTogether)
{
    const QString file = path(QStringLiteral("remove.tdac"));
    StorageImplementation::Ptr storage = withOneElement(QStringLiteral("remove.tdac"));
    // A second entry with an active element shows that a removal touches the elements of its own
    // entry only.
    const QString kept = NewUuid();
    ASSERT_TRUE(
        storage->serializeEntry(kept, MakeEntry(QStringLiteral("kept"), QStringLiteral("test"))));
    ASSERT_TRUE(storage->serializeElementForEntry(kept, NewUuid(), MakeElement(1, "k", true)));

    {
        Testing::LogCapture capture;
        EXPECT_FALSE(storage->removeDataEntry(QString()));
        EXPECT_TRUE(capture.contains(QStringLiteral(
            "SQLiteStorage::removeDataEntry() received empty uuid, no data entry removed")));
        // An unknown uuid is not an SQL error, so the failure has to be noticed from the number of
        // deleted rows.
        EXPECT_FALSE(storage->removeDataEntry(NewUuid()));
        EXPECT_TRUE(capture.contains(QStringLiteral("SQLiteStorage::removeDataEntry() error: "
                                                    "delete affected 0 row(s), no data entry "
                                                    "removed")));
    }
    // A delete that the file refuses leaves the elements active.
    ASSERT_TRUE(SqlTestFile(file).exec(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE DELETE ON entries BEGIN SELECT RAISE(ABORT, 'kept'); END")));
    {
        Testing::LogCapture capture;
        // The trigger aborts only the delete. Both rows still read 1 afterwards, so a deactivation
        // already done in the same removal must be undone with it.
        EXPECT_FALSE(storage->removeDataEntry(m_entry));
    }
    EXPECT_EQ(SqlTestFile(file).column(QStringLiteral("SELECT active FROM elements ORDER BY id")),
              (QVariantList{1, 1}));
    ASSERT_TRUE(SqlTestFile(file).exec(QStringLiteral("DROP TRIGGER refuse")));

    // The same removal succeeds once the trigger is gone, so the earlier failure has left nothing
    // open in the storage.
    EXPECT_TRUE(storage->removeDataEntry(m_entry));
    EXPECT_EQ(SqlTestFile(file).column(QStringLiteral("SELECT active FROM elements ORDER BY id")),
              (QVariantList{0, 1}));
    EntrySerializeInformation read;
    EXPECT_FALSE(storage->deserializeEntryByUuid(m_entry, read));
    QHash<QString, QPair<QString, QString>> information;
    EXPECT_EQ(storage->deserializeEntriesInformation(information), 1);
    EXPECT_TRUE(information.contains(kept));
    QStringList uuids;
    // The element's row is still in the file, but with its entry gone it is no longer listed.
    EXPECT_EQ(storage->deserializeElementsInformationForEntry(m_entry, uuids), 0);
    Release(storage);
}

TEST_F(SQLiteStorageTest, LoadHintDecidesWhetherRawDataIsRead)
{
    struct Case
    {
        const char *name;
        LoadDataHint storageHint;
        LoadDataHint hint;
        bool withData;
    };
    // The hint of the call wins over the one the storage was created with, which is why the first
    // two rows set them against each other. Only StorageDefaultHint falls back to the storage's
    // own.
    const QList<Case> cases{
        {"load", LoadNoData, LoadData, true},
        {"do not load", LoadData, LoadNoData, false},
        {"storage default: load", LoadData, StorageDefaultHint, true},
        {"storage default: do not load", LoadNoData, StorageDefaultHint, false},
    };
    const QString file = path(QStringLiteral("hints.tdac"));
    StorageImplementation::Ptr writer = withOneElement(QStringLiteral("hints.tdac"));
    // The file is written and closed first, so each case reads it through a new connection that
    // carries its own hint.
    Release(writer);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StorageImplementation::Ptr storage = Connected(file, Storages::ReadOnly, c.storageHint);
        ElementUpdateData read;
        ASSERT_TRUE(storage->deserializeElementsForEntryInternal(m_entry, m_element, read, c.hint));
        EXPECT_TRUE(read.contains(ElementUpdateData::ActivationKey));
        EXPECT_TRUE(read.contains(ElementUpdateData::TimestampKey));
        EXPECT_EQ(read.contains(ElementUpdateData::RawDataKey), c.withData);
        // Read together with others, the element reads the same; an unknown one is not read.
        QVector<StorageImplementation::ElementRead> batch{{NewUuid(), {}, false},
                                                          {m_element, {}, false}};
        // Counts the elements found, here one of two. The unknown uuid comes first, to show that
        // it does not stop the search for the next.
        EXPECT_EQ(storage->deserializeElementsForEntry(m_entry, batch, c.hint), 1);
        EXPECT_FALSE(batch.at(0).read);
        ASSERT_TRUE(batch.at(1).read);
        for (const int key : {ElementUpdateData::ActivationKey, ElementUpdateData::TimestampKey,
                              ElementUpdateData::RawDataKey})
            EXPECT_EQ(batch.at(1).data.value(key), read.value(key)) << key;
        Release(storage);
    }
}

// A batch read of many elements gives each one what a read of its own gives, across the
// storage's queries of a few hundred uuids each; uuids it does not hold (unknown, or of another
// entry) stay unread without keeping the others back.
TEST_F(SQLiteStorageTest, BatchReadGivesEveryHeldElementWhateverItsPositionInTheBatch)
{
    const QString file = path(QStringLiteral("batched.tdac"));
    StorageImplementation::Ptr storage = Connected(WritingUrl(file), Storages::Create);
    const QString other = NewUuid();
    for (const QString &entry : {m_entry, other})
        ASSERT_TRUE(storage->serializeEntry(
            entry, MakeEntry(QStringLiteral("shots"), QStringLiteral("test"))));
    QVector<StorageImplementation::ElementWrite> writes;
    // The data identifies the element: number 17 holds "17" forty times, 80 bytes. Every seventh
    // element, beginning with the first, is inactive, so the flags vary across the batch as well.
    for (int element = 0; element < 600; ++element)
        writes.append(
            {NewUuid(), MakeElement(1000 + element, QByteArray::number(element).repeated(40),
                                    element % 7 != 0)});
    ASSERT_EQ(storage->serializeElementsForEntry(m_entry, writes), 600);
    const QString ofOther = NewUuid();
    ASSERT_TRUE(storage->serializeElementForEntry(other, ofOther, MakeElement(5, "x", true)));
    Release(storage);
    // Reopened with a default of not loading data, so the raw data below can only come from the
    // hint given with each call.
    storage = Connected(file, Storages::ReadOnly, LoadNoData);

    const QString unknown = NewUuid();
    // Gives count consecutive positions: range(50, 520) runs from 50 to 569.
    const auto range = [](const int first, const int count) {
        QVector<int> positions(count);
        std::iota(positions.begin(), positions.end(), first);
        return positions;
    };
    const struct
    {
        const char *name;
        // Positions of written elements; -1 an unknown uuid, -2 an element of the other entry.
        QVector<int> positions;
    } rows[] = {
        {"one element", {17}},
        {"one query's worth", range(100, 256)},
        {"across a query's end", range(50, 520)},
        {"an unknown uuid in the middle", {3, 4, -1, 5, 6}},
        {"an element of another entry", {-2, 8, 9}},
        {"only unknown uuids", {-1}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QVector<int> &positions = row.positions;
        QVector<StorageImplementation::ElementRead> reads;
        // Translates a position into a uuid: -1 into one that was not stored, -2 into the one of
        // the other entry, and the rest into the written element.
        for (const int position : positions)
            reads.append({position == -1   ? unknown
                          : position == -2 ? ofOther
                                           : writes.at(position).uuid,
                          {},
                          false});
        // The expected result is the number of real positions. For {3, 4, -1, 5, 6} it is 4.
        int held = 0;
        for (const int position : positions)
            held += position >= 0 ? 1 : 0;
        EXPECT_EQ(storage->deserializeElementsForEntry(m_entry, reads, LoadData), held);
        for (int read = 0; read < reads.size(); ++read) {
            const int position = positions.at(read);
            // Checked by position, so an element found for one uuid cannot be credited to its
            // neighbour.
            ASSERT_EQ(reads.at(read).read, position >= 0) << read;
            if (position < 0)
                continue;
            ElementUpdateData alone;
            ASSERT_TRUE(storage->deserializeElementsForEntryInternal(
                m_entry, writes.at(position).uuid, alone, LoadData));
            for (const int key : {ElementUpdateData::ActivationKey, ElementUpdateData::TimestampKey,
                                  ElementUpdateData::RawDataKey})
                EXPECT_EQ(reads.at(read).data.value(key), alone.value(key)) << read << " " << key;
            // Compared with the written bytes too, since the two ways of reading could agree with
            // each other and both be wrong.
            EXPECT_EQ(reads.at(read).data.value(ElementUpdateData::RawDataKey).toByteArray(),
                      writes.at(position).data.value(ElementUpdateData::RawDataKey).toByteArray());
        }
    }
    Release(storage);
}

// Elements held with empty raw data are told apart by the storage, batch by batch, and only
// those of the entry asked about.
TEST_F(SQLiteStorageTest, ElementsWithoutDataAreFoundAcrossBatches)
{
    const QString file = path(QStringLiteral("emptied.tdac"));
    StorageImplementation::Ptr storage = Connected(WritingUrl(file), Storages::Create);
    const QString other = NewUuid();
    for (const QString &entry : {m_entry, other})
        ASSERT_TRUE(storage->serializeEntry(
            entry, MakeEntry(QStringLiteral("shots"), QStringLiteral("test"))));
    // The first and the last element, and the two on either side of a border at 256, where a slip
    // between two batches would lose or repeat one.
    const QList<int> emptied{0, 255, 256, 599};
    QVector<StorageImplementation::ElementWrite> writes;
    QStringList uuids;
    QStringList expected;
    for (int element = 0; element < 600; ++element) {
        // Only the chosen elements are empty; the others hold 5000 bytes, more than a page.
        const QByteArray data =
            emptied.contains(element) ? QByteArray() : QByteArray(5000, char('a' + element % 26));
        writes.append({NewUuid(), MakeElement(1000 + element, data, true)});
        uuids << writes.last().uuid;
        if (emptied.contains(element))
            expected << writes.last().uuid;
    }
    ASSERT_EQ(storage->serializeElementsForEntry(m_entry, writes), 600);
    const QString ofOther = NewUuid();
    ASSERT_TRUE(storage->serializeElementForEntry(other, ofOther, MakeElement(5, {}, true)));
    Release(storage);
    storage = Connected(file, Storages::ReadOnly, LoadNoData);

    QStringList empty;
    // The element of the other entry is empty as well, but it does not belong to the entry asked
    // about and so must be missing from the result.
    EXPECT_TRUE(
        storage->deserializeElementsWithoutData(m_entry, uuids + QStringList{ofOther}, empty));
    // Both lists are sorted because the order in which the uuids are found is not part of the
    // test.
    empty.sort();
    expected.sort();
    EXPECT_EQ(empty, expected);
    empty.clear();
    // The reverse question: of these two, the first is empty and belongs to this entry, while the
    // second has data and belongs to the other.
    EXPECT_TRUE(storage->deserializeElementsWithoutData(other, {ofOther, uuids.at(1)}, empty));
    EXPECT_EQ(empty, QStringList{ofOther});
    Release(storage);
}

TEST_F(SQLiteStorageTest, MalformedRowsAreSkippedWithTheirMessages)
{
    struct Case
    {
        const char *name;
        QString fix;
        // Gives true when the read delivers something, so that false is the expected answer for
        // every kind of call, including the one that returns a count.
        std::function<bool(StorageImplementation &)> read;
        QStringList messages;
    };
    // SQLite turns text into a number in an INTEGER column only if it looks like one, so 'soon'
    // and 'yes' are kept as text and the read has to recognise them.
    const QList<Case> cases{
        {"timestamp not a number",
         QStringLiteral("UPDATE elements SET timestamp = 'soon'"),
         [&](StorageImplementation &storage) {
             ElementUpdateData data;
             return storage.deserializeElementsForEntryInternal(m_entry, m_element, data, LoadData);
         },
         {QStringLiteral("SQLiteStorage::deserializeElementsForEntryInternal() skipping element "
                         "with malformed timestamp")}},
        {"active not a number",
         QStringLiteral("UPDATE elements SET active = 'yes'"),
         [&](StorageImplementation &storage) {
             ElementUpdateData data;
             return storage.deserializeElementsForEntryInternal(m_entry, m_element, data, LoadData);
         },
         {QStringLiteral("SQLiteStorage::deserializeElementsForEntryInternal() skipping element "
                         "with malformed active flag")}},
        {"element without guid",
         QStringLiteral("UPDATE elements SET guid = ''"),
         [&](StorageImplementation &storage) {
             QStringList uuids;
             return storage.deserializeElementsInformationForEntry(m_entry, uuids) != 0;
         },
         {QStringLiteral("SQLiteStorage::deserializeElementsInformationForEntry() skipping "
                         "element with missing guid")}},
        {"unknown category",
         QStringLiteral("UPDATE entries SET type = 'weird:x'"),
         [&](StorageImplementation &storage) {
             EntrySerializeInformation entry;
             return storage.deserializeEntryByUuid(m_entry, entry);
         },
         {QStringLiteral("ParseDataEntryCategoryFromString() callled with unkown category "
                         "string=weird:x"),
          QStringLiteral("SQLiteStorage::deserializeEntryByUuid() failed to parse "
                         "category=weird:x for entry=") +
              m_entry}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = QString::fromLatin1(c.name) + QStringLiteral(".tdac");
        StorageImplementation::Ptr storage = withOneElement(file);
        // The row is spoilt from outside while the storage is already connected. The checks made
        // at opening have passed by then, so the read itself has to notice it.
        ASSERT_TRUE(SqlTestFile(path(file)).exec(c.fix));
        Testing::LogCapture capture;
        EXPECT_FALSE(c.read(*storage));
        for (const QString &message : c.messages)
            EXPECT_TRUE(capture.contains(message)) << message.toStdString();
        Release(storage);
    }
}

TEST_F(SQLiteStorageTest, CallersFromManyThreadsShareOneConnection)
{
    // Without syncing, the many small commits of this test do not wait for the disk.
    StorageImplementation::Ptr storage =
        withOneElement(QStringLiteral("threads.tdac"), QStringLiteral("pragma_synchronous=off"));
    const int writers = 8;
    const int perWriter = 25;
    QList<QFuture<int>> futures;
    for (int w = 0; w < writers; ++w) {
        // The writer's number is copied because the loop changes it. The storage pointer is only
        // referred to, which holds because every result is awaited before the pointer is released.
        futures << QtConcurrent::run([&storage, this, w] {
            int stored = 0;
            for (int i = 0; i < perWriter; ++i) {
                const QString element = NewUuid();
                // An element counts only if it can be read back at once by the thread that wrote
                // it. The time stamps keep the writers apart: writer 3 gives its element 7 the
                // stamp 3007.
                if (storage->serializeElementForEntry(m_entry, element,
                                                      MakeElement(w * 1000 + i, "t", true)) &&
                    storage->deserializeElementData(m_entry, element) == QByteArrayLiteral("t"))
                    ++stored;
            }
            return stored;
        });
    }
    // Asking for a result waits for that task, so all writers are done when the loop ends.
    for (QFuture<int> &future : futures)
        EXPECT_EQ(future.result(), perWriter);
    QStringList uuids;
    // Eight writers with 25 elements each make 200, and the element from the start is the 201st.
    EXPECT_EQ(storage->deserializeElementsInformationForEntry(m_entry, uuids),
              writers * perWriter + 1);
    Release(storage);
}

} // namespace LindquarSQLiteStorageTests
