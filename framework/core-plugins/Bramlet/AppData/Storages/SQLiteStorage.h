#pragma once

#include <Bramlet/AppData/Storages/StorageImplementation.h>

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QUrl>

#include <atomic>
#include <memory>

class QTemporaryDir;

namespace Bramlet::Sql {
class SqlBackgroundCheck;
class SqlConnectionThread;
} // namespace Bramlet::Sql

namespace Bramlet::AppData::Storages {

// A PRAGMA that the query item `key` of the connection URL may set, to one of the allowed
// values (compared without regard to case).
struct SQLitePragmaOption
{
    QString key;
    QString pragma;
    QStringList allowedValues;
};

// The storage back end that keeps the entries of one storage and their elements in an SQLite
// file (measurement, catalogue and preference files). The file's two tables are created with
// fixed statements, and a file whose tables differ from them is refused, as are empty files and
// files of another kind; a file that has the tables is never given new ones. Opening checks the
// rows for what the format can tell wrong (entries of an unknown type, active elements of no
// stored entry, time stamps that are no whole number or lie before 1970 or after 9999, active
// flags other than 0 and 1) and runs SQLite's full check, which also compares every index with its
// table (for a large file in the background, only its quick check unless the file is opened
// read-only); a read that fails on the file counts as a finding. A damaged file stays open
// read-only with a warning and its findings (getDamageFindings), so that what it still holds can be
// read while writes cannot spread the damage. The checks see the structure of the file, not the
// bytes of the values: the format has no checksums.
//
// Closing (disconnect, or the destruction of a storage still open) checkpoints a file written
// through the write-ahead log and leaves it complete in itself, with no file beside it. A file
// opened for writing with a log left beside it by a writer that never closed takes the log in at
// once; opened read-only, it is read with what the log holds from a place of its own, and the
// file, its log and its shared memory stay byte for byte as they were: the next writer makes it
// whole.
// With the log and "synchronous" FULL, a commit is on the disk when it returns: it survives a
// killed process and a power loss, and is taken into the file the next time it is written.
//
// A URL that names a cache size for writes ("cache_size_while_writing", as SQLite reads
// "cache_size": pages, or KiB when negative) bounds the page cache during each write: the pages
// a write fills, mostly those of blobs written once, leave the cache as it ends, while reads keep
// the connection's own cache size.
//
// The driver connection lives in a thread of its own: every operation takes the storage's lock
// in the caller's thread and runs its statements in that thread. The statements of the element
// paths are prepared once per connection.
class SQLiteStorage : public StorageImplementation
{
public:
    using Ptr = std::shared_ptr<SQLiteStorage>;

    explicit SQLiteStorage(const StorageCreateData &createData);
    ~SQLiteStorage() override;

    static const QStringList &GetTypeNameList();
    static const QList<SQLitePragmaOption> &PragmaOptions();

    QStringList getTypeNames() const override;
    bool connect() override;
    bool disconnect() override;
    bool isConnected() const override;
    bool serializeEntry(const QString &entryUuid,
                        const Data::Entries::EntrySerializeInformation &entry) override;
    bool serializeElementForEntry(const QString &entryUuid, const QString &elementUuid,
                                  const Data::Elements::ElementUpdateData &data) override;
    // One transaction for the batch; an element counts as stored once it is committed.
    int serializeElementsForEntry(const QString &entryUuid,
                                  QVector<ElementWrite> &elements) override;
    // One transaction for all entries' elements: a row that fails takes back all of them.
    bool serializeElementsForEntries(QVector<EntryElementWrites> &entries) override;
    int deserializeEntriesInformation(QHash<QString, QPair<QString, QString>> &entries) override;
    bool deserializeEntryByUuid(const QString &entryUuid,
                                Data::Entries::EntrySerializeInformation &entry) override;
    int deserializeElementsInformationForEntry(const QString &entryUuid,
                                               QStringList &elementUuids) override;
    bool deserializeElementsForEntryInternal(const QString &entryUuid, const QString &elementUuid,
                                             Data::Elements::ElementUpdateData &data,
                                             const LoadDataHint &hint) override;
    // One query per batch of elements.
    int deserializeElementsForEntry(const QString &entryUuid, QVector<ElementRead> &elements,
                                    const LoadDataHint &hint) override;
    QByteArray deserializeElementData(const QString &entryUuid,
                                      const QString &elementUuid) override;
    // length() of a blob reads the row's header, not the blob: one query per batch.
    bool deserializeElementsWithoutData(const QString &entryUuid, const QStringList &elementUuids,
                                        QStringList &empty) override;
    bool removeDataEntry(const QString &entryUuid) override;
    bool updateElementFieldForEntry(const QString &entryUuid, const QString &elementUuid,
                                    const int &key, const QVariant &value) override;

private:
    // These run in the connection's thread.
    bool openDatabase();
    void closeDatabase();
    bool readConnectionData();
    // False, with its message, for an empty file (unless it is to be created) or one of
    // another kind.
    bool refuseFileContent(const int &connectionMode) const;
    // Opens again, read-only, a file shorter than its header says.
    void openCutOff();
    void checkForDamage();
    // What walking every row of both tables, without their blobs' overflow pages, finds wrong.
    QStringList walkTables();
    // What the rows show wrong: entry types, entry ids and time stamps that cannot be.
    QStringList checkRows();
    // Any finding turns the storage read-only.
    void markDamaged(const QStringList &findings);
    // True, with a warning, and the file marked damaged, when the query failed on a damaged
    // file.
    bool readFailed(const char *operation, const QSqlQuery &query);
    // Under the lock: true, with a warning, once the file is known to be damaged.
    bool refusesWrites(const char *operation) const;
    void createTables();
    void applyPragmas();
    // A file written through the write-ahead log whose URL names a journal mode for its closing
    // ("journal_mode_at_close") takes that mode before the connection closes (nothing changes
    // while another connection has it open); without one it stays as it was written.
    void leaveWriteAheadLog();
    // Opened for writing with a write-ahead log beside it that a connection left behind (a crash,
    // a kill): its transactions are checkpointed into the file at once.
    void takeInLeftLog();
    // Whether a read with the hint takes the element's raw data.
    bool readsData(const LoadDataHint &hint) const;
    QString toEntryName(const QString &storedName);
    QString toStoredName(const QString &entryName) const;
    // The statement prepared once per connection; kept until the connection closes.
    QSqlQuery prepared(const QString &statement);
    // A query through a damaged index misses rows without an error: once the checks found one,
    // the statement reads the tables themselves.
    QString readStatement(const QString &statement) const;
    bool insertElement(const QString &entryUuid, const QString &elementUuid,
                       const quint64 &timestamp, const QByteArray &raw, const bool &active);
    bool updateElementActive(const QString &entryUuid, const QString &elementUuid, bool active);
    bool updateElementTimestamp(const QString &entryUuid, const QString &elementUuid,
                                quint64 timestamp);
    bool updateElementData(const QString &entryUuid, const QString &elementUuid,
                           const QByteArray &data);
    bool updateElementColumn(const QString &statement, const QString &entryUuid,
                             const QString &elementUuid, const QVariant &value);

    QString m_databaseName;
    QUrl m_connectionUrl;
    // The cache size during writes and the connection's own, as statements take them; empty
    // when writes leave the cache as it is.
    QString m_writeCacheSize;
    QString m_cacheSize;
    QString m_namePrefix;
    QSqlDatabase m_database;
    QHash<QString, QSqlQuery> m_statements;
    // Reported entry name -> stored entry name, for every name this storage has reported.
    QHash<QString, QString> m_names;
    bool m_inMemory = false;
    // The file SQLite opened: the database's own, or the place a file left with its log is read
    // in (opened read-only), which lives as long as the connection.
    QString m_openedName;
    std::unique_ptr<QTemporaryDir> m_readingPlace;
    std::atomic<bool> m_damaged{false};
    std::atomic<bool> m_indexesDamaged{false};
    const std::unique_ptr<Sql::SqlConnectionThread> m_connectionThread;
    // Destroyed before the members its report uses.
    std::unique_ptr<Sql::SqlBackgroundCheck> m_backgroundCheck;
};

} // namespace Bramlet::AppData::Storages
