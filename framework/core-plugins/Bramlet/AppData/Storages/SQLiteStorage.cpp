/*
 * Stores entries and their elements as rows of two tables in one SQLite file or in memory. Reads
 * and writes take the storage's lock and then hand their SQL to the connection thread, on which
 * the connection is opened, used and closed. Opening checks the file's content, its table
 * structure and its rows; findings go to markDamaged(), after which writes are refused while reads
 * go on. Statements on elements are prepared once and shared between calls, so each use has to
 * finish them, and they are dropped before the connection closes.
 */
#include "SQLiteStorage.h"

#include <Bramlet/Sql/SqlConnectionThread.h>
#include <Bramlet/Sql/SqlFileCheck.h>
#include <Bramlet/Sql/SqlSchema.h>
#include <Shared/Helpers/Helpers.h>
#include <Shared/Logging/Log.h>
#include <Shared/Synchronization/ScopedLock.h>

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <unistd.h>

#include <utility>

namespace Bramlet::AppData::Storages {

namespace {

// The file format: these texts are what SQLite keeps in sqlite_master and what the schema
// check compares.
const QString SQLiteStorageEntriesTable = QStringLiteral("entries");
const QString SQLiteStorageElementsTable = QStringLiteral("elements");
// AUTOINCREMENT keeps SQLite from giving a removed entry's id to a later entry. Without it the
// inactive elements that removeDataEntry() leaves in the file could turn up below a new entry.
const QString SQLiteStorageCreateEntries = QStringLiteral(
    R"(CREATE TABLE "entries" ("id" INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, "guid" TEXT NOT NULL UNIQUE, "type" TEXT NOT NULL, "name" TEXT NOT NULL, "classification" TEXT NOT NULL))");
// The unique guid spans the whole table, not one entry: an element uuid stored for one entry
// cannot be stored for another. The inactive elements of removed entries keep theirs taken too.
const QString SQLiteStorageCreateElements = QStringLiteral(
    R"(CREATE TABLE "elements" ("id" INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, "guid" TEXT NOT NULL UNIQUE, "entry" INTEGER NOT NULL, "timestamp" INTEGER NOT NULL, "data" BLOB NOT NULL, "active" INTEGER NOT NULL DEFAULT 1, FOREIGN KEY("entry") REFERENCES entries(id)))");
const QString SQLiteStorageCreateEntriesIndex = QStringLiteral(
    R"(CREATE UNIQUE INDEX IF NOT EXISTS "entries_id_guid_index" ON "entries" ("id" ASC, "guid" ASC))");
const QString SQLiteStorageCreateElementsIndex = QStringLiteral(
    R"(CREATE UNIQUE INDEX IF NOT EXISTS "elements_id_guid_entry_index" ON "elements" ("id" ASC, "guid" ASC, "entry" ASC))");

// An element belongs to the entries row with the entry uuid (the last bound value).
const QString SQLiteStorageElementOfEntry =
    QStringLiteral("guid = ? AND entry IN (SELECT id FROM entries WHERE guid = ?)");

// Elements read by one query of a batch read: bound values, well below SQLite's limit of them.
constexpr int SQLiteStorageReadBatch = 256;

// The marks of a batch's uuids: one statement for every batch.
QString SQLiteStorageReadMarks()
{
    // The marks take the positions 0 to 255, so a value that follows them in a statement is bound
    // at position 256, which is SQLiteStorageReadBatch itself.
    QStringList marks;
    for (int mark = 0; mark < SQLiteStorageReadBatch; ++mark)
        marks << QStringLiteral("?");
    return marks.join(QLatin1Char(','));
}

// Binds the batch of uuids from the first one; a short batch repeats its first uuid.
void SQLiteStorageBindBatch(QSqlQuery &query, const QStringList &uuids, const int first)
{
    // With 300 uuids and first = 256, end is 300: the marks 0 to 43 take the uuids 256 to 299, and
    // the marks 44 to 255 repeat uuid 256. There must be a uuid at first, which the loops of the
    // callers ensure. A value repeated inside IN (...) does not repeat its row.
    const int end = qMin(first + SQLiteStorageReadBatch, int(uuids.size()));
    for (int mark = 0; mark < SQLiteStorageReadBatch; ++mark)
        query.bindValue(mark, uuids.at(first + mark < end ? first + mark : first));
}

const QString SQLiteStorageMemoryName = QStringLiteral(":memory:");

// Larger files are checked for damage in the background, so that opening them stays fast (the
// quick check reads the whole file, about 1 ms per MiB from the page cache).
const qint64 SQLiteStorageForegroundCheckSize = 16 * 1024 * 1024;

// Time stamps are milliseconds since 1970; this is the last one of the year 9999.
const qint64 SQLiteStorageLatestTimestamp = Q_INT64_C(253402300799999);

// The SELECT turns the entry's uuid into its row id. An unknown entry yields nothing to insert and
// a uuid already stored is ignored, so both end without an SQL error and show only in the number
// of affected rows.
const QString SQLiteStorageInsertElement =
    QStringLiteral("INSERT OR IGNORE INTO elements (guid, entry, timestamp, data, active) SELECT "
                   "?, id, ?, ?, ? FROM entries WHERE guid = ?");

QString SQLiteStorageDebugText(const QVariant &value)
{
    QString text;
    // The temporary QDebug is destroyed at the end of this statement, and with that its output is
    // complete in the text that is returned.
    QDebug(&text) << value;
    return text;
}

// A null byte array would be bound as NULL, which the data column refuses.
QByteArray SQLiteStorageBlob(const QByteArray &data)
{
    // Under INSERT OR IGNORE a NULL would drop the row without an SQL error, and the element would
    // count as not stored. The empty array is stored as a blob of length 0, which
    // deserializeElementsWithoutData() looks for.
    return data.isNull() ? QByteArray("") : data;
}

// The integer written out again, so that only digits reach a statement; empty when it is none.
QString SQLiteStorageInteger(const QString &value)
{
    // "-2000" comes back as "-2000" and "0050" as "50", while "20 pages" gives an empty text,
    // which the callers take as no size given.
    bool isInteger = false;
    const qlonglong number = value.toLongLong(&isInteger);
    return isInteger ? QString::number(number) : QString();
}

void SQLiteStorageSetCacheSize(const QSqlDatabase &database, const QString &size)
{
    QSqlQuery(database).exec(QStringLiteral("PRAGMA cache_size = %1").arg(size));
}

// While it lives, the connection's page cache holds at most the writing size, so that the pages
// a write fills are let go of once it has ended; then reads may fill the cache up to its own
// size again. Without a writing size it changes nothing.
class SQLiteStorageWriteCache
{
public:
    SQLiteStorageWriteCache(const QSqlDatabase &database, const QString &writing,
                            const QString &reading)
        : m_database(database), m_reading(writing.isEmpty() ? QString() : reading)
    {
        if (!m_reading.isEmpty())
            SQLiteStorageSetCacheSize(m_database, writing);
    }
    // Runs on every way out of a write, early returns included. Queries declared after this object
    // are destroyed before it, so the reading size comes back when the write is over.
    ~SQLiteStorageWriteCache()
    {
        if (!m_reading.isEmpty())
            SQLiteStorageSetCacheSize(m_database, m_reading);
    }
    Q_DISABLE_COPY_MOVE(SQLiteStorageWriteCache)

private:
    const QSqlDatabase &m_database;
    const QString m_reading;
};

// A file left beside its write-ahead log, put where it can be read without touching it: SQLite
// writes the shared-memory index of a log even on a read-only connection. The file itself is
// linked (a read-only connection never writes it), the log copied; on another file system both
// are copied. Empty when it could not be done.
QString SQLiteStoragePlaceForReading(const QString &fileName, const QTemporaryDir &folder)
{
    if (!folder.isValid())
        return QString();
    // SQLite finds a log by the database's name with "-wal" appended, so file and log have to be
    // placed in one folder under matching names.
    const QString placed = folder.filePath(QFileInfo(fileName).fileName());
    const QString log = QStringLiteral("-wal");
    const bool linked =
        ::link(QFile::encodeName(fileName).constData(), QFile::encodeName(placed).constData()) == 0;
    if (!linked && !QFile::copy(fileName, placed))
        return QString();
    // The placed file without its log would lack the changes that only the log holds, so a log
    // that cannot be copied fails the whole placing, even though the file itself is there.
    return QFile::copy(fileName + log, placed + log) ? placed : QString();
}

} // namespace

// Opens nothing yet. A QSqlDatabase may be used only from the thread that created it, so the
// thread object is made here and connect() opens the connection through it.
SQLiteStorage::SQLiteStorage(const StorageCreateData &createData)
    : StorageImplementation(createData)
    , m_connectionThread(
          std::make_unique<Sql::SqlConnectionThread>(QStringLiteral("SQLiteStorage")))
{}

SQLiteStorage::~SQLiteStorage()
{
    // The background check goes first, because its callback holds this storage and ends in
    // markDamaged().
    m_backgroundCheck.reset();
    m_connectionThread->run([this] {
        if (m_database.isOpen()) {
            MODULE_LOG().warning() << "SQLiteStorage::~SQLiteStorage() database '" << m_databaseName
                                   << "' not closed, closing now";
        }
        // Needed even when the database is closed: disconnect() leaves the connection registered
        // under its name, and closeDatabase() removes it.
        closeDatabase();
    });
    MODULE_LOG().log() << "SQLiteStorage::~SQLiteStorage() database '" << m_databaseName
                       << "' released";
}

const QStringList &SQLiteStorage::GetTypeNameList()
{
    static const QStringList names{QStringLiteral("sqlite"), QStringLiteral("SQLite")};
    return names;
}

const QList<SQLitePragmaOption> &SQLiteStorage::PragmaOptions()
{
    static const QList<SQLitePragmaOption> options{
        {QStringLiteral("pragma_journal_mode"),
         QStringLiteral("journal_mode"),
         {QStringLiteral("DELETE"), QStringLiteral("TRUNCATE"), QStringLiteral("PERSIST"),
          QStringLiteral("MEMORY"), QStringLiteral("WAL"), QStringLiteral("OFF")}},
        {QStringLiteral("pragma_synchronous"),
         QStringLiteral("synchronous"),
         {QStringLiteral("0"), QStringLiteral("OFF"), QStringLiteral("1"), QStringLiteral("NORMAL"),
          QStringLiteral("2"), QStringLiteral("FULL"), QStringLiteral("3"),
          QStringLiteral("EXTRA")}}};
    return options;
}

QStringList SQLiteStorage::getTypeNames() const
{
    return GetTypeNameList();
}

bool SQLiteStorage::connect()
{
    // The lock is taken by the calling thread and held until the connection thread has answered;
    // openDatabase() takes none of its own.
    const Shared::Synchronization::ScopedLock lock(this);
    return m_connectionThread->call([this] { return openDatabase(); });
}

bool SQLiteStorage::disconnect()
{
    const Shared::Synchronization::ScopedLock lock(this);
    // Has to end before the connection and the reading place go: the check was given m_openedName,
    // which may lie in the temporary folder that is removed below.
    m_backgroundCheck.reset();
    m_connectionThread->run([this] {
        // Disconnecting a storage that is not open is no error; the call still returns true.
        if (!m_database.isOpen())
            return;
        // A kept statement that is still in use could hold up both the change of the journal mode
        // and the close, so the statements go before either.
        m_statements.clear();
        leaveWriteAheadLog();
        m_database.close();
        // The temporary folder holds the file that was open, so it is removed only after the
        // close.
        m_readingPlace.reset();
        MODULE_LOG().log() << "SQLiteStorage::disconnect() database '" << m_databaseName
                           << "' closed";
    });
    return true;
}

bool SQLiteStorage::isConnected() const
{
    const Shared::Synchronization::ScopedLock lock(this);
    return m_connectionThread->call([this] { return m_database.isValid() && m_database.isOpen(); });
}

bool SQLiteStorage::openDatabase()
{
    if (m_database.isValid() && m_database.isOpen())
        return true;
    // A check of an earlier connection must not report on this one.
    m_backgroundCheck.reset();
    const StorageConnectionOptions options = getCreateData().options;
    if (!readConnectionData()) {
        MODULE_LOG().warning()
            << "SQLiteStorage::connect() unable to retrieve database information: "
            << SQLiteStorageDebugText(options.connectionData);
        return false;
    }
    if (m_databaseName.isEmpty()) {
        MODULE_LOG().warning()
            << "SQLiteStorage::connect() received empty database name, connection aborted";
        return false;
    }
    m_inMemory = Shared::RemoveWhiteSpaces(m_databaseName) == SQLiteStorageMemoryName;
    // The findings of an earlier file are dropped here, before the first check of this one can set
    // the flags again.
    m_damaged = false;
    m_indexesDamaged = false;
    // The name the connection really uses. It differs from m_databaseName only when a file left
    // with its log is read from a temporary place.
    m_openedName = m_databaseName;

    const auto path = getNodePath();
    // Qt registers connections by name for the whole process, and adding one under a used name
    // replaces the other. The node's path keeps storages apart; the id stands in when there is no
    // path.
    const QString connectionName = path ? path->getFullPath() : getId();
    // A connection left by disconnect() or by a failed attempt still has its name registered and
    // has to be removed before that name is added again.
    closeDatabase();
    m_database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    if (m_databaseName.startsWith(QLatin1String("file:")))
        m_database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));

    const bool exists = QFileInfo::exists(m_databaseName);
    // Looked for before opening: a connection in write-ahead-log mode makes such a file itself, so
    // afterwards its presence would say nothing about an earlier connection.
    const bool logLeft = !m_inMemory && QFileInfo::exists(m_databaseName + QStringLiteral("-wal"));
    switch (options.connectionMode) {
    case ReadOnly:
        m_database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        break;
    case ReadWrite:
        // SQLite creates a missing file when it opens one for writing, so this mode has to refuse
        // it beforehand.
        if (!exists) {
            MODULE_LOG().critical() << "SQLiteStorage::connect() requested database name does "
                                       "not exist, connection aborted";
            return false;
        }
        break;
    case Create:
        break;
    default:
        MODULE_LOG().warning() << "SQLiteStorage::connect() unknown storage connection mode="
                               << QString::number(options.connectionMode);
        return false;
    }

    if (!refuseFileContent(options.connectionMode))
        return false;

    // A file left with its log is read where nothing of it changes; the next writer makes it
    // whole.
    if (logLeft && options.connectionMode == ReadOnly) {
        // Kept as a member because the folder has to last as long as the connection; disconnect()
        // and closeDatabase() let go of it after closing.
        m_readingPlace = std::make_unique<QTemporaryDir>();
        m_openedName = SQLiteStoragePlaceForReading(m_databaseName, *m_readingPlace);
        if (m_openedName.isEmpty()) {
            MODULE_LOG().critical() << "SQLiteStorage::connect() a file not closed before could "
                                       "not be read without changing it, loading aborted fileName="
                                    << m_databaseName;
            m_readingPlace.reset();
            return false;
        }
    }
    // Surrounding white space must not turn the in-memory database into a file of that name.
    m_database.setDatabaseName(m_inMemory ? SQLiteStorageMemoryName : m_openedName);
    if (!m_database.open()) {
        MODULE_LOG().critical() << "SQLiteStorage::connect() opening the database failed: "
                                << m_database.lastError().text() << " fileName=" << m_databaseName;
        return false;
    }
    if (!m_database.driver()->hasFeature(QSqlDriver::LastInsertId)) {
        MODULE_LOG().critical() << "SQLiteStorage::connect() connect failed, driver does not "
                                   "support QSqlDriver::LastInsertId";
        m_database.close();
        return false;
    }
    // A file whose table list cannot be read is too damaged to be opened at all. One opened to
    // be continued (a catalogue has no other copy of its content) that is only cut off is read
    // as far as it goes; those who open a file only to read it refuse it and say so.
    const QString cutOff = m_inMemory || options.connectionMode != Create
                               ? QString()
                               : Sql::ReadSqlFileCutOff(m_databaseName);
    // openCutOff() gives no result of its own. If its open fails, the database is closed and the
    // query below fails, which refuses the file.
    if (!cutOff.isEmpty())
        openCutOff();
    QSqlQuery tables(m_database);
    // SQLite reads little or nothing of a file when opening it, so a successful open() says
    // little. This query makes it read the header and the table list.
    if (!tables.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        MODULE_LOG().critical() << "SQLiteStorage::connect() damaged file, loading aborted: "
                                << tables.lastError().text() << " fileName=" << m_databaseName;
        // Ends the statement first, so that close() finds none of this connection's statements in
        // use.
        tables.clear();
        m_database.close();
        return false;
    }
    tables.clear();
    // A file that is cut off gets no tables even in this mode: it has been reopened read-only and
    // is taken as it is.
    if (options.connectionMode == Create && cutOff.isEmpty())
        createTables();
    // A new file passes because createTables() has just run these same texts. Changing the text of
    // either table would make files stored until then fail here.
    if (!Sql::TablesMatchStatements(m_database,
                                    {SQLiteStorageEntriesTable, SQLiteStorageElementsTable},
                                    {SQLiteStorageCreateElements, SQLiteStorageCreateEntries})) {
        MODULE_LOG().critical() << "SQLiteStorage::connect() the database has an incompatible "
                                   "table structure, loading aborted";
        m_database.close();
        return false;
    }
    if (m_connectionUrl.isValid())
        applyPragmas();
    // The connection is read-only by now; marking the file also makes the writing methods refuse
    // before they try, and passes the reason on to the damage report.
    if (!cutOff.isEmpty())
        markDamaged({cutOff});
    checkForDamage();
    // Taking in the log writes to the file, so it waits for the checks above and is left out when
    // they have found damage.
    if (logLeft && options.connectionMode != ReadOnly && !m_damaged)
        takeInLeftLog();
    return true;
}

void SQLiteStorage::takeInLeftLog()
{
    // SQLite reads a log left beside the file by a connection that never closed; the checkpoint
    // writes what it holds into the file itself, so that the file alone holds it from now on.
    QSqlQuery query(m_database);
    // The query can succeed although the checkpoint was held up by another connection. The first
    // column tells that: anything but 0 means that it was not completed.
    if (!query.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")) || !query.next() ||
        query.value(0).toInt() != 0) {
        // Not taking the log in does not fail the connection: the log stays beside the file, and
        // SQLite goes on reading both together.
        MODULE_LOG().warning() << "SQLiteStorage::connect() the write-ahead log of a file not "
                                  "closed could not be taken into it: "
                               << query.lastError().text() << " fileName=" << m_databaseName;
        return;
    }
    MODULE_LOG().log() << "SQLiteStorage::connect() file not closed before, its write-ahead log "
                          "of "
                       << query.value(2).toInt()
                       << " pages taken into it fileName=" << m_databaseName;
}

void SQLiteStorage::openCutOff()
{
    // SQLite refuses a file shorter than its header's page count, unless the schema is writable;
    // read-only, so that nothing is written to the file.
    m_database.close();
    // Connect options take effect when a connection opens, hence the close before and the open
    // after. The new option is appended, so that those set by openDatabase() stay in force.
    m_database.setConnectOptions(m_database.connectOptions() +
                                 QStringLiteral(";QSQLITE_OPEN_READONLY"));
    if (m_database.open())
        QSqlQuery(m_database).exec(QStringLiteral("PRAGMA writable_schema = ON"));
}

// Despite the name, true means that the file may be opened, and false that it is refused, with the
// reason logged. Content that is not SQLite is refused in every mode, while the in-memory database
// has no file to judge.
bool SQLiteStorage::refuseFileContent(const int &connectionMode) const
{
    if (m_inMemory)
        return true;
    switch (Sql::ReadSqlFileContent(m_databaseName)) {
    case Sql::SqlFileContent::Empty:
        // An empty file becomes a new database only when it is to be created.
        if (connectionMode == Create)
            return true;
        MODULE_LOG().critical() << "SQLiteStorage::connect() empty file, loading aborted fileName="
                                << m_databaseName;
        return false;
    case Sql::SqlFileContent::NotSQLite:
        MODULE_LOG().critical()
            << "SQLiteStorage::connect() not a measurement file, loading aborted fileName="
            << m_databaseName;
        return false;
    default:
        return true;
    }
}

// The row rules are checked first; size and mode then choose the check of the file's structure. A
// 10 MiB file gets the full check before connect() returns. A 200 MiB file is walked now and gets
// the rest in the background: the full check when opened read-only, otherwise the quick one. A
// file of exactly 16 MiB still counts as small.
void SQLiteStorage::checkForDamage()
{
    if (m_inMemory || !QFileInfo::exists(m_databaseName))
        return;
    markDamaged(checkRows());
    // The full check also compares every index with its table: a damaged index loses rows
    // without an error. A small file gets it at once.
    if (QFileInfo(m_openedName).size() <= SQLiteStorageForegroundCheckSize) {
        markDamaged(Sql::IntegrityCheck(m_database));
        return;
    }
    // A large file is walked at once through the pages that hold its rows, as its readers go
    // (length() reads a row's header, not the overflow pages of its blob): a page that is no
    // longer one shows before anything is listed from the file. Then it gets the full check in the
    // background when opened for reading, only the quick check when written to: a long check
    // would hold off its writes. Either way the file is usable meanwhile.
    markDamaged(walkTables());
    const bool readOnly = getCreateData().options.connectionMode == ReadOnly;
    // The findings can arrive after connect() has returned, so a storage that accepted writes at
    // first may refuse them later. The callback uses this storage, so the check is reset before
    // the storage reconnects, disconnects or is destroyed.
    m_backgroundCheck = std::make_unique<Sql::SqlBackgroundCheck>(
        m_openedName, readOnly ? &Sql::IntegrityCheck : &Sql::QuickCheck,
        [this](const QStringList &findings) { markDamaged(findings); });
}

QStringList SQLiteStorage::walkTables()
{
    // Counting an expression on a column makes SQLite visit the table's rows; a bare count(*)
    // could be answered from an index without touching them. An aggregate gives one row even for
    // an empty table, so a missing row means an error here.
    QStringList findings;
    for (const QString &statement :
         {QStringLiteral("SELECT count(length(classification)) FROM entries"),
          QStringLiteral("SELECT count(length(data)) FROM elements")}) {
        QSqlQuery query(m_database);
        if (!query.exec(statement) || !query.next())
            findings << query.lastError().text();
    }
    return findings;
}

QStringList SQLiteStorage::checkRows()
{
    QStringList findings;
    // The count takes the place of %1 in the finding. A statement that fails adds nothing here;
    // unreadable pages are left to the structure checks that follow.
    const auto count = [this, &findings](const QString &statement, const QString &finding) {
        QSqlQuery query(m_database);
        if (query.exec(statement) && query.next() && query.value(0).toLongLong() > 0)
            findings << finding.arg(query.value(0).toLongLong());
    };
    QSqlQuery types(m_database);
    // DISTINCT gives one finding per unknown type, however many entries have it. The same parser
    // decides in deserializeEntryByUuid(), so an entry reported here is also one that cannot be
    // loaded there.
    if (types.exec(QStringLiteral("SELECT DISTINCT type FROM entries"))) {
        while (types.next()) {
            bool known = false;
            ParseDataEntryCategoryFromString(types.value(0).toString(), &known);
            if (!known)
                findings << QStringLiteral("entries of the unknown type '%1'")
                                .arg(types.value(0).toString());
        }
    }
    // Elements of a removed entry stay in the file, inactive. A row of another table copied
    // over the entries holds no texts: it is no entry.
    count(QStringLiteral("SELECT count(*) FROM elements WHERE active != 0 AND entry NOT IN "
                         "(SELECT id FROM entries WHERE typeof(guid) = 'text' AND "
                         "typeof(type) = 'text' AND typeof(name) = 'text')"),
          QStringLiteral("%1 active elements of no stored entry"));
    // A time stamp above 9223372036854775807 is stored by insertElement() as a negative number, so
    // the first condition counts it. The last millisecond of the year 9999 itself still passes.
    count(QStringLiteral("SELECT count(*) FROM elements WHERE typeof(timestamp) = 'integer' AND "
                         "(timestamp < 0 OR timestamp > %1)")
              .arg(SQLiteStorageLatestTimestamp),
          QStringLiteral("%1 elements with a time stamp before 1970 or after 9999"));
    // The columns' integer affinity stores every number written as one as an integer: a text or
    // a real there was not written by a storage, and its element cannot be read.
    count(QStringLiteral("SELECT count(*) FROM elements WHERE typeof(timestamp) != 'integer'"),
          QStringLiteral("%1 elements whose time stamp is not a whole number"));
    // Reading takes every number but 0 as active, so an element with the flag 2 would load without
    // complaint; this count is what makes it known.
    count(QStringLiteral("SELECT count(*) FROM elements WHERE typeof(active) != 'integer' OR "
                         "active NOT IN (0, 1)"),
          QStringLiteral("%1 elements whose active flag is neither 0 nor 1"));
    return findings;
}

// Meant to be called after every read, also one that went well: next() returns false both at the
// end of the rows and on an error, and only the error code tells them apart. True means that the
// file was marked as damaged. No error, or one of another kind such as a lock, gives false.
bool SQLiteStorage::readFailed(const char *operation, const QSqlQuery &query)
{
    // SQLITE_CORRUPT and SQLITE_NOTADB: the file, not the moment, is at fault.
    const QString code = query.lastError().nativeErrorCode();
    if (code != QLatin1String("11") && code != QLatin1String("26"))
        return false;
    MODULE_LOG().warning() << "SQLiteStorage::" << operation
                           << "() reading failed: " << query.lastError().text()
                           << " fileName=" << m_databaseName;
    markDamaged({query.lastError().text()});
    return true;
}

void SQLiteStorage::markDamaged(const QStringList &findings)
{
    if (findings.isEmpty())
        return;
    // Nothing but the next openDatabase() takes the flags back, so one finding closes the storage
    // to writes for the rest of the connection.
    m_damaged = true;
    // The wording of a finding decides, in lower case: "row 5 missing from index ..." counts. From
    // then on readStatement() keeps the reads away from the indexes.
    for (const QString &finding : findings)
        if (finding.contains(QLatin1String("index")))
            m_indexesDamaged = true;
    const QStringList added = reportDamage(findings);
    if (!added.isEmpty())
        MODULE_LOG().warning() << "SQLiteStorage::connect() damaged file, opened read-only: "
                               << added.join(QStringLiteral("; "))
                               << " fileName=" << m_databaseName;
}

// The writing methods ask this before they hand work to the connection thread, so nothing has
// begun when it returns true. It looks at damage alone: on an undamaged file opened read-only the
// write goes ahead and fails in SQLite.
bool SQLiteStorage::refusesWrites(const char *operation) const
{
    if (!m_damaged)
        return false;
    MODULE_LOG().warning() << "SQLiteStorage::" << operation
                           << "() damaged file, open read-only, nothing written fileName="
                           << m_databaseName;
    return true;
}

void SQLiteStorage::closeDatabase()
{
    if (!m_database.isValid())
        return;
    // Taken before the handle is emptied below, since the empty handle no longer knows its name.
    const QString name = m_database.connectionName();
    m_statements.clear();
    leaveWriteAheadLog();
    m_database.close();
    // removeDatabase() requires that no handle or query of the connection is left. That is why the
    // kept statements are cleared first and this member is replaced by an empty handle.
    m_database = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
    m_readingPlace.reset();
}

// Clears what an earlier connection took from its data first, so that reconnecting with other data
// inherits no URL, cache size or prefix. The result tells only whether the type is supported: a
// JSON object without "url" returns true with an empty name, which openDatabase() then refuses.
bool SQLiteStorage::readConnectionData()
{
    const QVariant data = getCreateData().options.connectionData;
    m_connectionUrl = QUrl();
    m_writeCacheSize.clear();
    m_cacheSize.clear();
    m_namePrefix.clear();
    switch (data.userType()) {
    case QMetaType::QJsonDocument: {
        const QJsonObject object = data.value<QJsonDocument>().object();
        m_connectionUrl = QUrl(object.value(QStringLiteral("url")).toString(), QUrl::TolerantMode);
        // The text under "suffix" is put in front of the stored names, not behind them, as
        // toEntryName() shows.
        m_namePrefix = object.value(QStringLiteral("suffix")).toString();
        m_databaseName = m_connectionUrl.path(QUrl::FullyDecoded);
        return true;
    }
    case QMetaType::QString:
        m_databaseName = data.toString();
        return true;
    case QMetaType::QUrl:
        m_connectionUrl = data.toUrl();
        // Decoding turns a path ending in a%20b.db into one ending in a b.db, the name on disk.
        // The query part is not in the name; it stays in m_connectionUrl for applyPragmas() and
        // leaveWriteAheadLog().
        m_databaseName = m_connectionUrl.path(QUrl::FullyDecoded);
        return true;
    default:
        m_databaseName.clear();
        return false;
    }
}

void SQLiteStorage::createTables()
{
    // Only a new file gets the tables: one that lacks one of them is damaged, or of another
    // kind, and is refused as it is.
    QSqlQuery existing(m_database);
    if (!existing.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !existing.next() ||
        existing.value(0).toLongLong() != 0)
        return;
    // Ends the read, so that the statement no longer holds on to the table list while the tables
    // are created.
    existing.finish();
    // The comparison with the table texts that follows in openDatabase() is what notices a table
    // that could not be created.
    QSqlQuery(m_database).exec(SQLiteStorageCreateEntries);
    QSqlQuery(m_database).exec(SQLiteStorageCreateElements);
    QSqlQuery(m_database).exec(SQLiteStorageCreateEntriesIndex);
    QSqlQuery(m_database).exec(SQLiteStorageCreateElementsIndex);
}

void SQLiteStorage::applyPragmas()
{
    const QUrlQuery query(m_connectionUrl);
    for (const SQLitePragmaOption &option : PragmaOptions()) {
        const QString value = query.queryItemValue(option.key, QUrl::FullyDecoded);
        // Only listed values reach the statement text.
        if (value.isEmpty() || !option.allowedValues.contains(value, Qt::CaseInsensitive))
            continue;
        // The comparison above ignores case, so "wal" is accepted and reaches the statement as
        // WAL.
        QSqlQuery(m_database)
            .exec(QStringLiteral("PRAGMA %1 = %2;").arg(option.pragma, value.toUpper()));
    }
    m_writeCacheSize = SQLiteStorageInteger(
        query.queryItemValue(QStringLiteral("cache_size_while_writing"), QUrl::FullyDecoded));
    QSqlQuery cacheSize(m_database);
    if (!m_writeCacheSize.isEmpty() && cacheSize.exec(QStringLiteral("PRAGMA cache_size")) &&
        cacheSize.next())
        m_cacheSize = SQLiteStorageInteger(cacheSize.value(0).toString());
    // Without the connection's own size to go back to, writes leave the cache as it is.
    if (m_cacheSize.isEmpty())
        m_writeCacheSize.clear();
}

// The default hint stands for the one the storage was made with. The data column is read only when
// the result is LoadData; any other hint leaves it out.
bool SQLiteStorage::readsData(const LoadDataHint &hint) const
{
    return (hint == StorageDefaultHint ? getCreateData().options.loadDataHint : hint) == LoadData;
}

// Needs the connection still open and its kept statements gone, so it runs between clearing them
// and closing. It acts only when the URL names a mode under "journal_mode_at_close" and the file
// is in write-ahead-log mode at that moment.
void SQLiteStorage::leaveWriteAheadLog()
{
    if (m_inMemory || !m_database.isOpen() || getCreateData().options.connectionMode == ReadOnly)
        return;
    // Only rollback-journal forms: they are the ones a closed file is kept in.
    static const QStringList closingModes{QStringLiteral("DELETE"), QStringLiteral("TRUNCATE"),
                                          QStringLiteral("PERSIST")};
    const QString closingMode =
        QUrlQuery(m_connectionUrl)
            .queryItemValue(QStringLiteral("journal_mode_at_close"), QUrl::FullyDecoded)
            .toUpper();
    if (!closingModes.contains(closingMode))
        return;
    QSqlQuery query(m_database);
    if (!query.exec(QStringLiteral("PRAGMA journal_mode")) || !query.next() ||
        query.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
        return;
    query.finish();
    if (!query.exec(QStringLiteral("PRAGMA journal_mode = %1").arg(closingMode)) || !query.next() ||
        query.value(0).toString().compare(closingMode, Qt::CaseInsensitive) != 0)
        MODULE_LOG().warning() << "SQLiteStorage::disconnect() file left in write-ahead-log mode: "
                               << query.lastError().text() << " fileName=" << m_databaseName;
    query.finish();
}

// With the prefix "A_" a stored "Speed" is reported as "A_Speed", and m_names remembers the pair,
// so that toStoredName() can find the stored name again.
QString SQLiteStorage::toEntryName(const QString &storedName)
{
    const QString reported = m_namePrefix.isEmpty() ? storedName : m_namePrefix + storedName;
    m_names.insert(reported, storedName);
    return reported;
}

QString SQLiteStorage::toStoredName(const QString &entryName) const
{
    if (m_namePrefix.isEmpty())
        return entryName;
    // The lookup goes first because the removal below takes out every occurrence of the prefix.
    // With the prefix "A_", a stored "xA_y" is reported as "A_xA_y"; the map leads back to "xA_y",
    // whereas the removal would give "xy".
    const auto known = m_names.constFind(entryName);
    if (known != m_names.constEnd())
        return known.value();
    return QString(entryName).remove(m_namePrefix, Qt::CaseSensitive);
}

// The returned query shares its statement with the kept one, so bound values and an open result
// carry over to the next use: bind every value and finish the query when done. It must be used on
// the connection thread and not be held past closeDatabase().
QSqlQuery SQLiteStorage::prepared(const QString &statement)
{
    // The changed text is the key. When index damage is found later, the next call looks for a
    // different text and prepares it anew, instead of reusing a statement that goes through the
    // damaged index.
    const QString used = readStatement(statement);
    const auto found = m_statements.constFind(used);
    if (found != m_statements.constEnd())
        return found.value();
    QSqlQuery query(m_database);
    // A statement that does not prepare is not kept: its exec() reports the error.
    if (query.prepare(used))
        m_statements.insert(used, query);
    return query;
}

QString SQLiteStorage::readStatement(const QString &statement) const
{
    if (!m_indexesDamaged)
        return statement;
    // "SELECT data FROM elements WHERE ..." becomes "SELECT data FROM elements NOT INDEXED WHERE
    // ...": slower, but it finds rows that an index has lost. The replacement goes by exact
    // spelling, so a new statement has to write " FROM elements" or " FROM entries" just so to be
    // covered.
    QString unindexed = statement;
    unindexed.replace(QStringLiteral(" FROM elements"),
                      QStringLiteral(" FROM elements NOT INDEXED"));
    unindexed.replace(QStringLiteral(" FROM entries"), QStringLiteral(" FROM entries NOT INDEXED"));
    return unindexed;
}

// Leaves the transaction to the caller: inside one the row lasts only if the commit succeeds,
// outside one it is committed by itself. The caller is already on the connection thread and has
// set the cache for writing.
bool SQLiteStorage::insertElement(const QString &entryUuid, const QString &elementUuid,
                                  const quint64 &timestamp, const QByteArray &raw,
                                  const bool &active)
{
    QSqlQuery query = prepared(SQLiteStorageInsertElement);
    query.bindValue(0, elementUuid);
    // Bound as the same 64 bits that are read back as an unsigned number.
    query.bindValue(1, static_cast<qint64>(timestamp));
    query.bindValue(2, SQLiteStorageBlob(raw));
    query.bindValue(3, active ? 1 : 0);
    query.bindValue(4, entryUuid);
    // Reset at once: a kept statement must not hold the implicit transaction open.
    const auto release = qScopeGuard([&query] { query.finish(); });
    if (!query.exec()) {
        MODULE_LOG().debug() << m_database.lastError().text();
        return false;
    }
    // No row: the entry is not stored, or the element uuid is.
    if (query.numRowsAffected() != 1) {
        MODULE_LOG().warning() << "SQLiteStorage::serializeElementForEntry() element uuid="
                               << elementUuid << " not stored for entry uuid=" << entryUuid
                               << ", unknown entry or element already stored";
        return false;
    }
    return true;
}

bool SQLiteStorage::serializeEntry(const QString &entryUuid,
                                   const Data::Entries::EntrySerializeInformation &entry)
{
    const Shared::Synchronization::ScopedLock lock(this);
    // Both texts are needed to list an entry: deserializeEntriesInformation() passes over a row
    // whose classification or reported name is empty.
    if (entry.name.isEmpty() || entry.classification.isEmpty())
        return false;
    if (refusesWrites("serializeEntry"))
        return false;
    return m_connectionThread->call([&] {
        const SQLiteStorageWriteCache cache(m_database, m_writeCacheSize, m_cacheSize);
        QSqlQuery query(m_database);
        query.prepare(QStringLiteral("INSERT OR IGNORE INTO entries (guid, type, name, "
                                     "classification) VALUES (?, ?, ?, ?)"));
        query.addBindValue(entryUuid);
        query.addBindValue(ConvertDataEntryCategoryToString(entry.category));
        // Takes off what toEntryName() put in front, so that an entry read from a storage with a
        // prefix and written back does not gain the prefix twice.
        query.addBindValue(toStoredName(entry.name));
        query.addBindValue(entry.classification);
        // An ignored insert (the uuid is already stored) writes no row and is a failure.
        if (!query.exec() || query.numRowsAffected() != 1) {
            MODULE_LOG().warning() << "SQLiteStorage::serializeEntry() query '" << query.lastQuery()
                                   << "' failed with error: '" << query.lastError().text() << "'";
            return false;
        }
        return true;
    });
}

bool SQLiteStorage::serializeElementForEntry(const QString &entryUuid, const QString &elementUuid,
                                             const Data::Elements::ElementUpdateData &data)
{
    const Shared::Synchronization::ScopedLock lock(this);
    quint64 timestamp = 0;
    QByteArray raw;
    bool active = false;
    // An element is stored whole. Update data may carry only some of the three values, and then
    // nothing is written rather than a row with made-up ones.
    if (!data.getTimestamp(timestamp) || !data.getRawData(raw) || !data.getActive(active)) {
        MODULE_LOG().warning() << "SQLiteStorage::serializeElementForEntry() entry uuid="
                               << entryUuid
                               << " called with invalid or missing element data values";
        return false;
    }
    if (refusesWrites("serializeElementForEntry"))
        return false;
    return m_connectionThread->call([&] {
        const SQLiteStorageWriteCache cache(m_database, m_writeCacheSize, m_cacheSize);
        return insertElement(entryUuid, elementUuid, timestamp, raw, active);
    });
}

// Stores what it can: of five elements, one without a time stamp and one whose uuid is already
// stored, three are written and 3 is returned. The stored flag of each element tells which.
// serializeElementsForEntries() stores all or nothing instead.
int SQLiteStorage::serializeElementsForEntry(const QString &entryUuid,
                                             QVector<ElementWrite> &elements)
{
    const Shared::Synchronization::ScopedLock lock(this);
    struct Row
    {
        // Points into the caller's vector, which therefore must not grow or shrink while the rows
        // are in use.
        ElementWrite *element;
        quint64 timestamp;
        QByteArray raw;
        bool active;
    };
    // The values are taken out before the work goes to the connection thread, so the transaction
    // spans the inserts alone and elements without usable values never enter it.
    QVector<Row> rows;
    rows.reserve(elements.size());
    for (ElementWrite &element : elements) {
        element.stored = false;
        Row row{&element, 0, QByteArray(), false};
        if (!element.data.getTimestamp(row.timestamp) || !element.data.getRawData(row.raw) ||
            !element.data.getActive(row.active)) {
            MODULE_LOG().warning()
                << "SQLiteStorage::serializeElementForEntry() entry uuid=" << entryUuid
                << " called with invalid or missing element data values";
            continue;
        }
        rows.append(row);
    }
    if (rows.isEmpty() || refusesWrites("serializeElementsForEntry"))
        return 0;
    return m_connectionThread->call([&] {
        const SQLiteStorageWriteCache cache(m_database, m_writeCacheSize, m_cacheSize);
        // One commit for all rows. A row that fails leaves the others in the transaction;
        // without a transaction each row commits on its own.
        const bool grouped = m_database.transaction();
        if (!grouped) {
            MODULE_LOG().warning() << "SQLiteStorage::serializeElementsForEntry() transaction "
                                      "cannot be started, storing the elements one by one: "
                                   << m_database.lastError().text();
        }
        for (Row &row : rows) {
            row.element->stored =
                insertElement(entryUuid, row.element->uuid, row.timestamp, row.raw, row.active);
        }
        if (grouped && !m_database.commit()) {
            MODULE_LOG().warning() << "SQLiteStorage::serializeElementsForEntry() commit failed, "
                                      "no element stored: "
                                   << m_database.lastError().text();
            // A failed commit can leave the transaction open, for instance when the file is
            // locked, so it is ended explicitly. The flags were set as each row went in and have
            // to be taken back with the rows.
            m_database.rollback();
            for (Row &row : rows)
                row.element->stored = false;
        }
        int stored = 0;
        for (const Row &row : rows)
            stored += row.element->stored ? 1 : 0;
        return stored;
    });
}

// All elements of all entries are stored in one transaction, or none is. Unlike
// serializeElementsForEntry(), it does not go on without a transaction, since rows committed one
// by one could not be taken back. Without elements it commits nothing and returns true.
bool SQLiteStorage::serializeElementsForEntries(QVector<EntryElementWrites> &entries)
{
    const Shared::Synchronization::ScopedLock lock(this);
    // Cleared before the first way out, so that after any false result no element carries a flag
    // from an earlier call.
    for (EntryElementWrites &entry : entries) {
        for (ElementWrite &element : entry.elements)
            element.stored = false;
    }
    if (refusesWrites("serializeElementsForEntries"))
        return false;
    return m_connectionThread->call([&] {
        const SQLiteStorageWriteCache cache(m_database, m_writeCacheSize, m_cacheSize);
        if (!m_database.transaction()) {
            MODULE_LOG().warning() << "SQLiteStorage::serializeElementsForEntries() transaction "
                                      "cannot be started, no element stored: "
                                   << m_database.lastError().text();
            return false;
        }
        for (const EntryElementWrites &entry : qAsConst(entries)) {
            for (const ElementWrite &element : entry.elements) {
                quint64 timestamp = 0;
                QByteArray raw;
                bool active = false;
                if (!element.data.getTimestamp(timestamp) || !element.data.getRawData(raw) ||
                    !element.data.getActive(active) ||
                    !insertElement(entry.entryUuid, element.uuid, timestamp, raw, active)) {
                    MODULE_LOG().warning()
                        << "SQLiteStorage::serializeElementsForEntries() element uuid="
                        << element.uuid << " of entry uuid=" << entry.entryUuid
                        << " not stored, none of the " << entries.size() << " entries' elements "
                        << "stored";
                    // The first element that fails takes back the rows inserted before it, also
                    // those of other entries; the elements after it are not tried.
                    m_database.rollback();
                    return false;
                }
            }
        }
        if (!m_database.commit()) {
            MODULE_LOG().warning() << "SQLiteStorage::serializeElementsForEntries() commit failed, "
                                      "no element stored: "
                                   << m_database.lastError().text();
            m_database.rollback();
            return false;
        }
        // Set only once the commit has succeeded, so the flags need no taking back as they do in
        // serializeElementsForEntry().
        for (EntryElementWrites &entry : entries) {
            for (ElementWrite &element : entry.elements)
                element.stored = true;
        }
        return true;
    });
}

int SQLiteStorage::deserializeEntriesInformation(QHash<QString, QPair<QString, QString>> &entries)
{
    const Shared::Synchronization::ScopedLock lock(this);
    return m_connectionThread->call([&] {
        // Counts the entries that are new to the hash. With two in it and three in the file, one
        // of them the same, it ends at four and 2 is returned; the shared uuid gets the values
        // from this file.
        const int before = entries.size();
        QSqlQuery query(m_database);
        query.exec(
            readStatement(QStringLiteral("SELECT guid, type, name, classification FROM entries")));
        while (query.next()) {
            const QString uuid = query.value(0).toString();
            const QString name = toEntryName(query.value(2).toString());
            const QString classification = query.value(3).toString();
            // The pair holds the classification first and the name second. A row that lacks one of
            // the three texts is left out and not counted.
            if (!uuid.isEmpty() && !classification.isEmpty() && !name.isEmpty())
                entries.insert(uuid, qMakePair(classification, name));
        }
        // Reached at the end of the rows as well as after an error halfway; the entries read up to
        // then stay in the hash and in the count.
        readFailed("deserializeEntriesInformation", query);
        return entries.size() - before;
    });
}

bool SQLiteStorage::deserializeEntryByUuid(const QString &entryUuid,
                                           Data::Entries::EntrySerializeInformation &entry)
{
    const Shared::Synchronization::ScopedLock lock(this);
    return m_connectionThread->call([&] {
        QSqlQuery query(m_database);
        query.prepare(readStatement(
            QStringLiteral("SELECT type, name, classification FROM entries WHERE guid = ?")));
        query.addBindValue(entryUuid);
        if (!query.exec() || !query.next()) {
            // A uuid that is not stored and a read that failed both return false; this call marks
            // the file as damaged when the error says so.
            readFailed("deserializeEntryByUuid", query);
            return false;
        }
        const QString type = query.value(0).toString();
        bool known = false;
        // The category is assigned before it is known to be valid, so the entry is to be used only
        // when the method returns true.
        entry.category = ParseDataEntryCategoryFromString(type, &known);
        if (!known) {
            MODULE_LOG().warning() << "SQLiteStorage::deserializeEntryByUuid() failed to parse "
                                      "category="
                                   << type << " for entry=" << entryUuid;
            return false;
        }
        entry.name = toEntryName(query.value(1).toString());
        entry.classification = query.value(2).toString();
        // Not kept in the file: it follows from where this database lives.
        entry.persistence = m_inMemory ? Volatile : Persistent;
        return true;
    });
}

int SQLiteStorage::deserializeElementsInformationForEntry(const QString &entryUuid,
                                                          QStringList &elementUuids)
{
    const Shared::Synchronization::ScopedLock lock(this);
    return m_connectionThread->call([&] {
        int appended = 0;
        QSqlQuery query(m_database);
        // Inactive elements are listed too, since the statement does not ask for the flag. Those
        // of a removed entry are not, because the inner SELECT no longer finds the entry's row.
        // The order of the uuids is left to SQLite.
        query.prepare(readStatement(QStringLiteral(
            "SELECT guid FROM elements WHERE entry IN (SELECT id FROM entries WHERE guid = ?)")));
        query.addBindValue(entryUuid);
        query.exec();
        while (query.next()) {
            const QString uuid = query.value(0).toString();
            if (uuid.isEmpty()) {
                MODULE_LOG().warning() << "SQLiteStorage::deserializeElementsInformationForEntry()"
                                          " skipping element with missing guid";
                continue;
            }
            elementUuids.append(uuid);
            ++appended;
        }
        readFailed("deserializeElementsInformationForEntry", query);
        return appended;
    });
}

bool SQLiteStorage::deserializeElementsForEntryInternal(const QString &entryUuid,
                                                        const QString &elementUuid,
                                                        Data::Elements::ElementUpdateData &data,
                                                        const LoadDataHint &hint)
{
    const Shared::Synchronization::ScopedLock lock(this);
    const bool withData = readsData(hint);
    return m_connectionThread->call([&] {
        // The variants with and without the data column are two texts and so two kept statements.
        // Leaving the column out spares reading the blob when it is not wanted.
        QSqlQuery query = prepared(
            QStringLiteral("SELECT timestamp, active%1 FROM elements WHERE %2")
                .arg(withData ? QStringLiteral(", data") : QString(), SQLiteStorageElementOfEntry));
        query.bindValue(0, elementUuid);
        query.bindValue(1, entryUuid);
        // The kept statement lets go of the file once the row is read.
        const auto release = qScopeGuard([&query] { query.finish(); });
        if (!query.exec() || !query.next()) {
            readFailed("deserializeElementsForEntryInternal", query);
            return false;
        }
        bool ok = false;
        const quint64 timestamp = query.value(0).toULongLong(&ok);
        if (!ok) {
            MODULE_LOG().warning() << "SQLiteStorage::deserializeElementsForEntryInternal() "
                                      "skipping element with malformed timestamp";
            return false;
        }
        const quint64 active = query.value(1).toULongLong(&ok);
        if (!ok) {
            MODULE_LOG().warning() << "SQLiteStorage::deserializeElementsForEntryInternal() "
                                      "skipping element with malformed active flag";
            return false;
        }
        // The caller's data is changed only from here on, when both numbers have proved readable;
        // a false result leaves it as it was.
        data.setTimestamp(timestamp);
        data.setActive(active != 0);
        if (withData)
            data.setRawData(query.value(2).toByteArray());
        return true;
    });
}

int SQLiteStorage::deserializeElementsForEntry(const QString &entryUuid,
                                               QVector<ElementRead> &elements,
                                               const LoadDataHint &hint)
{
    const Shared::Synchronization::ScopedLock lock(this);
    const bool withData = readsData(hint);
    return m_connectionThread->call([&] {
        // Rows come back in whatever order SQLite finds them, so each uuid leads to its place in
        // the vector. A uuid given twice keeps its last place, and only that element is filled.
        QHash<QString, int> positions;
        positions.reserve(elements.size());
        for (int position = 0; position < elements.size(); ++position) {
            elements[position].read = false;
            positions.insert(elements.at(position).uuid, position);
        }
        QSqlQuery query = prepared(
            QStringLiteral("SELECT guid, timestamp, active%1 FROM elements WHERE guid IN (%2) AND "
                           "entry IN (SELECT id FROM entries WHERE guid = ?)")
                .arg(withData ? QStringLiteral(", data") : QString(), SQLiteStorageReadMarks()));
        // The rows are gone through once, from first to last, so Qt need not keep those already
        // passed, with their blobs, in memory.
        query.setForwardOnly(true);
        const auto release = qScopeGuard([&query] { query.finish(); });
        QStringList uuids;
        uuids.reserve(elements.size());
        for (const ElementRead &element : qAsConst(elements))
            uuids << element.uuid;
        int read = 0;
        // 600 elements take three runs of the one statement, from 0, 256 and 512. The last run has
        // 88 uuids of its own and fills the other 168 marks with its first one.
        for (int first = 0; first < elements.size(); first += SQLiteStorageReadBatch) {
            SQLiteStorageBindBatch(query, uuids, first);
            query.bindValue(SQLiteStorageReadBatch, entryUuid);
            // A batch that fails on a damaged page leaves its elements unread, not the others.
            if (!query.exec()) {
                readFailed("deserializeElementsForEntry", query);
                continue;
            }
            while (query.next()) {
                const auto found = positions.constFind(query.value(0).toString());
                if (found == positions.constEnd())
                    continue;
                bool timestampOk = false;
                bool activeOk = false;
                const quint64 timestamp = query.value(1).toULongLong(&timestampOk);
                const quint64 active = query.value(2).toULongLong(&activeOk);
                // Left unread: a read of its own reports what is wrong with it.
                if (!timestampOk || !activeOk)
                    continue;
                ElementRead &element = elements[found.value()];
                // The first row read for an element stands. A second one, as a damaged file might
                // give, neither overwrites it nor raises the count.
                if (element.read)
                    continue;
                element.data.setTimestamp(timestamp);
                element.data.setActive(active != 0);
                if (withData)
                    element.data.setRawData(query.value(3).toByteArray());
                element.read = true;
                ++read;
            }
            // A run can also break off between two rows. The elements filled before that stay
            // read, and the loop goes on with the next batch.
            readFailed("deserializeElementsForEntry", query);
        }
        return read;
    });
}

QByteArray SQLiteStorage::deserializeElementData(const QString &entryUuid,
                                                 const QString &elementUuid)
{
    const Shared::Synchronization::ScopedLock lock(this);
    return m_connectionThread->call([&] {
        QSqlQuery query = prepared(
            QStringLiteral("SELECT data FROM elements WHERE %1").arg(SQLiteStorageElementOfEntry));
        query.bindValue(0, elementUuid);
        query.bindValue(1, entryUuid);
        const auto release = qScopeGuard([&query] { query.finish(); });
        if (!query.exec() || !query.next()) {
            readFailed("deserializeElementData", query);
            // The same empty array stands for an element that is not stored and for a failed read,
            // and data of length 0 looks alike. deserializeElementsWithoutData() picks out the
            // elements that are stored with empty data.
            return QByteArray();
        }
        return query.value(0).toByteArray();
    });
}

// Appends to the list the uuids whose stored data has length 0, without reading any data into
// memory. On a false result some batch was not read to its end, so a uuid missing from the list
// may still belong to an element without data.
bool SQLiteStorage::deserializeElementsWithoutData(const QString &entryUuid,
                                                   const QStringList &elementUuids,
                                                   QStringList &empty)
{
    const Shared::Synchronization::ScopedLock lock(this);
    return m_connectionThread->call([&] {
        QSqlQuery query = prepared(
            QStringLiteral("SELECT guid FROM elements WHERE guid IN (%1) AND length(data) = 0 AND "
                           "entry IN (SELECT id FROM entries WHERE guid = ?)")
                .arg(SQLiteStorageReadMarks()));
        query.setForwardOnly(true);
        const auto release = qScopeGuard([&query] { query.finish(); });
        bool all = true;
        for (int first = 0; first < elementUuids.size(); first += SQLiteStorageReadBatch) {
            SQLiteStorageBindBatch(query, elementUuids, first);
            query.bindValue(SQLiteStorageReadBatch, entryUuid);
            if (!query.exec()) {
                readFailed("deserializeElementsWithoutData", query);
                all = false;
                continue;
            }
            // Each row comes once, also the first uuid that a short batch repeats.
            while (query.next())
                empty << query.value(0).toString();
            // readFailed() stands on the left so that it runs for every batch; behind a false all,
            // the && would skip it and damage would go unmarked.
            all = !readFailed("deserializeElementsWithoutData", query) && all;
        }
        return all;
    });
}

// Takes the entry's row out and switches its elements off. Their rows keep their uuids, so storing
// an element under one of them again is refused as already stored.
bool SQLiteStorage::removeDataEntry(const QString &entryUuid)
{
    const Shared::Synchronization::ScopedLock lock(this);
    if (entryUuid.isEmpty()) {
        MODULE_LOG().warning()
            << "SQLiteStorage::removeDataEntry() received empty uuid, no data entry removed";
        return false;
    }
    if (refusesWrites("removeDataEntry"))
        return false;
    return m_connectionThread->call([&] {
        const SQLiteStorageWriteCache cache(m_database, m_writeCacheSize, m_cacheSize);
        // The element rows stay in the file, inactive: stored files rely on it. Both changes
        // happen together or not at all.
        if (!m_database.transaction()) {
            MODULE_LOG().warning() << "SQLiteStorage::removeDataEntry() transaction cannot be "
                                      "started, no data entry removed: "
                                   << m_database.lastError().text();
            return false;
        }
        QSqlQuery deactivate(m_database);
        // Has to run before the delete: it finds the elements through the entry's row, which is
        // gone afterwards.
        deactivate.prepare(QStringLiteral("UPDATE OR IGNORE elements SET active = 0 WHERE entry "
                                          "IN (SELECT id FROM entries WHERE guid = ?)"));
        deactivate.addBindValue(entryUuid);
        QSqlQuery remove(m_database);
        remove.prepare(QStringLiteral("DELETE FROM entries WHERE guid = ?"));
        remove.addBindValue(entryUuid);
        // -1 stands for a statement that failed and 0 for a uuid that is not stored; both are
        // rolled back. The number of elements switched off does not count, so an entry without
        // elements is removed as well.
        const int removed = deactivate.exec() && remove.exec() ? remove.numRowsAffected() : -1;
        if (removed <= 0) {
            MODULE_LOG().warning() << "SQLiteStorage::removeDataEntry() error: delete affected "
                                   << QString::number(removed) << " row(s), no data entry removed";
            m_database.rollback();
            return false;
        }
        if (!m_database.commit()) {
            MODULE_LOG().warning() << "SQLiteStorage::removeDataEntry() commit failed, no data "
                                      "entry removed: "
                                   << m_database.lastError().text();
            m_database.rollback();
            return false;
        }
        return true;
    });
}

// The key names the column and with it the type that the value is converted to, so the value has
// to fit the key. An unknown key writes nothing and returns false.
bool SQLiteStorage::updateElementFieldForEntry(const QString &entryUuid, const QString &elementUuid,
                                               const int &key, const QVariant &value)
{
    switch (key) {
    case Data::Elements::ElementUpdateData::ActivationKey:
        return updateElementActive(entryUuid, elementUuid, value.toBool());
    case Data::Elements::ElementUpdateData::TimestampKey:
        return updateElementTimestamp(entryUuid, elementUuid, value.toULongLong());
    case Data::Elements::ElementUpdateData::RawDataKey:
        return updateElementData(entryUuid, elementUuid, value.toByteArray());
    default:
        return false;
    }
}

bool SQLiteStorage::updateElementActive(const QString &entryUuid, const QString &elementUuid,
                                        bool active)
{
    // The column's name is fixed in the text, since a name cannot be bound; updateElementColumn()
    // fills %1 with the condition that picks the row.
    return updateElementColumn(QStringLiteral("UPDATE OR IGNORE elements SET active = ? WHERE %1"),
                               entryUuid, elementUuid, active ? 1 : 0);
}

bool SQLiteStorage::updateElementTimestamp(const QString &entryUuid, const QString &elementUuid,
                                           quint64 timestamp)
{
    // Uses the same conversion to a signed number as insertElement(), so a time stamp is stored
    // alike whichever way it is written.
    return updateElementColumn(
        QStringLiteral("UPDATE OR IGNORE elements SET timestamp = ? WHERE %1"), entryUuid,
        elementUuid, static_cast<qint64>(timestamp));
}

bool SQLiteStorage::updateElementData(const QString &entryUuid, const QString &elementUuid,
                                      const QByteArray &data)
{
    // With UPDATE OR IGNORE a NULL would leave the old data in place and count no row. As an empty
    // blob, a null array clears the data.
    return updateElementColumn(QStringLiteral("UPDATE OR IGNORE elements SET data = ? WHERE %1"),
                               entryUuid, elementUuid, SQLiteStorageBlob(data));
}

// The statement must have one mark for the new value ahead of %1: the value is bound at 0, and the
// element's and the entry's uuid of the condition follow at 1 and 2.
bool SQLiteStorage::updateElementColumn(const QString &statement, const QString &entryUuid,
                                        const QString &elementUuid, const QVariant &value)
{
    const Shared::Synchronization::ScopedLock lock(this);
    if (refusesWrites("updateElementFieldForEntry"))
        return false;
    return m_connectionThread->call([&] {
        const SQLiteStorageWriteCache cache(m_database, m_writeCacheSize, m_cacheSize);
        QSqlQuery query = prepared(statement.arg(SQLiteStorageElementOfEntry));
        query.bindValue(0, value);
        query.bindValue(1, elementUuid);
        query.bindValue(2, entryUuid);
        const auto release = qScopeGuard([&query] { query.finish(); });
        // Success only when the element's row was written.
        if (!query.exec() || query.numRowsAffected() != 1) {
            MODULE_LOG().warning()
                << "SQLiteStorage::updateElementFieldForEntry() element uuid=" << elementUuid
                << " of entry uuid=" << entryUuid << " not updated: " << query.lastError().text();
            return false;
        }
        return true;
    });
}

} // namespace Bramlet::AppData::Storages
