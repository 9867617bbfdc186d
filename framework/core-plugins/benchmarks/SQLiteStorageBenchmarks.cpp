// Elements of 8 KiB stored per second into one SQLite storage, against plain prepared INSERTs
// through the same driver into the same table, committed every state.range(1) rows: the ratio is
// what the storage's layers cost (lock, hand-over to the connection's thread, entry look-up by
// uuid). The storage gets the same rows in one call per state.range(1) elements (one
// serializeElementForEntry() call for a single row). Argument 0
// keeps the driver's default synchronous mode, 1 switches it off so that the disk does not hide
// the cost.
#include <Bramlet/AppData/Storages/SQLiteStorage.h>
#include <Bramlet/AppData/Storages/StorageSelfRegistration.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QUrlQuery>
#include <QUuid>

#include <benchmark/benchmark.h>

namespace {

using Bramlet::AppData::Storages::SQLiteStorage;
using Bramlet::AppData::Storages::StorageCreateData;
using Bramlet::AppData::Storages::StorageImplementation;

const int SQLiteStorageBenchmarksElementSize = 8 * 1024;

QVariant SQLiteStorageBenchmarksConnection(const QString &file, bool synchronousOff)
{
    QUrl url = QUrl::fromLocalFile(file);
    if (synchronousOff)
        url.setQuery(QStringLiteral("pragma_synchronous=OFF"));
    return url;
}

StorageImplementation::Ptr SQLiteStorageBenchmarksOpen(const QString &file, bool synchronousOff)
{
    StorageCreateData create;
    create.name = QStringLiteral("bench");
    create.type = QStringLiteral("sqlite");
    create.options.connectionMode = Bramlet::AppData::Storages::Create;
    create.options.connectionData = SQLiteStorageBenchmarksConnection(file, synchronousOff);
    StorageImplementation::Ptr storage =
        Bramlet::AppData::Storages::StorageSelfRegistration<SQLiteStorage>::Create(create);
    storage->connect();
    return storage;
}

// Closes the file as an owner does before it lets go, then waits until the storage is gone
// (it is deleted in its own thread).
void SQLiteStorageBenchmarksRelease(StorageImplementation::Ptr &storage)
{
    storage->disconnect();
    QPointer<QObject> alive(storage.get());
    storage.reset();
    QElapsedTimer timer;
    timer.start();
    while (alive && timer.elapsed() < 10000) {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
}

void SQLiteStorageBenchmarksStorage(benchmark::State &state)
{
    QTemporaryDir dir;
    const bool synchronousOff = state.range(0) == 1;
    StorageImplementation::Ptr storage =
        SQLiteStorageBenchmarksOpen(dir.filePath(QStringLiteral("bench.tdac")), synchronousOff);
    const QString entry = QUuid::createUuid().toString();
    storage->serializeEntry(entry, Bramlet::AppData::Data::Entries::EntrySerializeInformation(
                                       QStringLiteral("shots"), QStringLiteral("bench"),
                                       Bramlet::AppData::Data::Entries::EntryCategory(
                                           Bramlet::AppData::Binary, QString()),
                                       QStringLiteral("bench"), Bramlet::AppData::Persistent, 0));
    Bramlet::AppData::Data::Elements::ElementUpdateData element;
    element.setRawData(QByteArray(SQLiteStorageBenchmarksElementSize, 'x'));
    element.setActive(true);
    const int rows = static_cast<int>(state.range(1));
    QVector<StorageImplementation::ElementWrite> batch(rows);
    quint64 stamp = 0;
    for (auto _ : state) {
        if (rows == 1) {
            element.setTimestamp(++stamp);
            if (!storage->serializeElementForEntry(entry, QUuid::createUuid().toString(), element))
                state.SkipWithError("element not stored");
            continue;
        }
        for (auto &write : batch) {
            element.setTimestamp(++stamp);
            write = {QUuid::createUuid().toString(), element, false};
        }
        if (storage->serializeElementsForEntry(entry, batch) != rows)
            state.SkipWithError("elements not stored");
    }
    state.SetItemsProcessed(state.iterations() * rows);
    state.SetBytesProcessed(state.iterations() * rows * SQLiteStorageBenchmarksElementSize);
    SQLiteStorageBenchmarksRelease(storage);
}

void SQLiteStorageBenchmarksPlainInsert(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("plain.tdac"));
    const bool synchronousOff = state.range(0) == 1;
    // The storage makes the tables, then the plain connection takes over the file.
    StorageImplementation::Ptr storage = SQLiteStorageBenchmarksOpen(file, synchronousOff);
    SQLiteStorageBenchmarksRelease(storage);
    {
        QSqlDatabase database =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plain"));
        database.setDatabaseName(file);
        database.open();
        if (synchronousOff)
            QSqlQuery(database).exec(QStringLiteral("PRAGMA synchronous = OFF;"));
        QSqlQuery(database).exec(QStringLiteral("INSERT INTO entries (guid, type, name, "
                                                "classification) VALUES (1, 'binary', 'shots', "
                                                "'bench')"));
        QSqlQuery insert(database);
        insert.prepare(QStringLiteral("INSERT INTO elements (guid, entry, timestamp, data, active) "
                                      "VALUES (?, 1, ?, ?, 1)"));
        const QByteArray data(SQLiteStorageBenchmarksElementSize, 'x');
        const int rows = static_cast<int>(state.range(1));
        qint64 stamp = 0;
        for (auto _ : state) {
            database.transaction();
            for (int row = 0; row < rows; ++row) {
                insert.bindValue(0, QUuid::createUuid().toString());
                insert.bindValue(1, ++stamp);
                insert.bindValue(2, data);
                if (!insert.exec())
                    state.SkipWithError("plain insert failed");
            }
            if (!database.commit())
                state.SkipWithError("plain commit failed");
        }
        state.SetItemsProcessed(state.iterations() * rows);
        state.SetBytesProcessed(state.iterations() * rows * SQLiteStorageBenchmarksElementSize);
        insert.finish();
        database.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("plain"));
}

} // namespace

BENCHMARK(SQLiteStorageBenchmarksStorage)
    ->ArgsProduct({{0, 1}, {1, 64, 1024}})
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(SQLiteStorageBenchmarksPlainInsert)
    ->ArgsProduct({{0, 1}, {1, 64, 1024}})
    ->MeasureProcessCPUTime()
    ->UseRealTime();
