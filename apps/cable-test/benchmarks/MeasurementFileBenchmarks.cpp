// A measurement file filled shot by shot as the data request stores a shot: its raw data, the
// shot record, the analysis result and the link to the test, each appended and waited for, the
// four in one element group of a file opened as the measurement storage opens it (or, for the
// row before, each committed on its own in a file opened by its plain path).
// Against the same rows written by bare QSQLITE inserts, one transaction per shot. Then the
// opening of files of 100 to 10,000 shots for analysis: until their tests are listed, and until
// their shots are indexed by test; and of such a file still held by its writer. Last, a file of
// 20 to 1,000 real-size shots opened and analysed: the resident growth per shot.
#include "MeasurementFileSupport.h"

#include <Analysis/Calculators/DacShotCalculator.h>
#include <Analysis/DacTestFileLoader.h>
#include <Analysis/utils/StorageEntryHelpers.h>
#include <Measurement/DacMeasurementStorageController.h>

#include <CommonDRELM/DataEntryParser.h>
#include <CommonDRELM/DataEntryParserRegistry.h>
#include <CommonDRELM/Entries/Results/Space2D/DacRawDataReferenceV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacRawDataV1.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV1.h>
#include <CommonDRELM/Entries/Test/DacResultV1.h>
#include <CommonDRELM/Entries/Test/ShotV1.h>
#include <CommonDRELM/Entries/Test/TestShotReferenceV1.h>
#include <CommonDRELM/Entries/Test/TestV1.h>

#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryDataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/StorageManipulationInterface.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

#include <Testing/SyntheticShots.h>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

namespace MeasurementFileBenchmarks {
namespace {

namespace Entries = CommonDRELM::Entries;
using AnalysisBenchmarks::MeasurementFile;
using AnalysisBenchmarks::MeasurementFileRecords;
using AnalysisBenchmarks::MeasurementFileShot;

// As now and as before, 1,000 and 10,000 shots, one file each.
void MeasurementFileSweep(benchmark::internal::Benchmark *rows)
{
    for (const int now : {1, 0})
        for (const int shots : {1000, 10000})
            rows->Args({now, shots});
    rows->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
}

// /<as now>/<shots>: a file of that many shots written, as now (1) or as before (0); wall time
// of the whole file, and the milliseconds per shot of its first and last thousand shots (flat
// when an append is O(1)).
void BM_MeasurementFileShots(benchmark::State &state)
{
    if (!AnalysisBenchmarks::MeasurementStorageReady(state))
        return;
    const bool asNow = state.range(0) != 0;
    const int count = int(state.range(1));
    for (auto _ : state) {
        const QTemporaryDir folder;
        MeasurementFile file(folder.path(), asNow);
        if (!file.isReady()) {
            state.SkipWithError("no measurement file");
            return;
        }
        QElapsedTimer timer;
        timer.start();
        qint64 firstThousand = 0;
        qint64 lastThousandStart = 0;
        for (int shot = 0; shot < count; ++shot) {
            if (shot == count - 1000)
                lastThousandStart = timer.nsecsElapsed();
            if (!file.storeShot(asNow, quint64(1000 + shot))) {
                state.SkipWithError("shot not stored");
                return;
            }
            if (shot == 999)
                firstThousand = timer.nsecsElapsed();
            // The program's event loop serves the deferred deletions of the appends.
            if (shot % 100 == 99)
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        const double seconds = timer.nsecsElapsed() / 1e9;
        state.SetIterationTime(seconds);
        state.counters["file_s"] = seconds;
        state.counters["first_1k_ms_per_shot"] = firstThousand / 1e9;
        state.counters["last_1k_ms_per_shot"] = (timer.nsecsElapsed() - lastThousandStart) / 1e9;
        state.counters["file_MiB"] = QFileInfo(file.file).size() / 1048576.0;
    }
}
BENCHMARK(BM_MeasurementFileShots)->Apply(MeasurementFileSweep);

// The floor: the same four rows of a shot (the records' bytes as the storage writes them) by
// prepared QSQLITE inserts into a file of the same table, one transaction per shot;
// /<write-ahead log>/<shots>: the journal of the rows as now (1) or as before (0).
void BM_MeasurementFileBareInserts(benchmark::State &state)
{
    if (!AnalysisBenchmarks::MeasurementStorageReady(state))
        return;
    const bool log = state.range(0) != 0;
    const int count = int(state.range(1));
    const MeasurementFileRecords &records = MeasurementFileShot();
    const QByteArray rawBytes =
        CommonDRELM::DataEntryParser<Entries::Results::Space2D::DacRawDataV1>().convertToRawData(
            std::make_shared<QVariant>(QVariant::fromValue(
                std::make_shared<Entries::Results::Space2D::DacRawDataV1>(records.rawData))));
    const QByteArray shotBytes =
        CommonDRELM::DataEntryParser<Entries::Test::ShotV1>().convertToRawData(
            std::make_shared<QVariant>(
                QVariant::fromValue(std::make_shared<Entries::Test::ShotV1>(records.shot))));
    const QByteArray smallBytes(300, 'x');
    for (auto _ : state) {
        const QTemporaryDir folder;
        const QString connection = QUuid::createUuid().toString();
        {
            QSqlDatabase database =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            database.setDatabaseName(folder.filePath(QStringLiteral("bare.cdac")));
            database.open();
            QSqlQuery query(database);
            if (log) {
                query.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
                query.exec(QStringLiteral("PRAGMA synchronous = FULL"));
            }
            query.exec(QStringLiteral(
                "CREATE TABLE elements (id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, guid TEXT "
                "NOT NULL UNIQUE, entry INTEGER NOT NULL, timestamp INTEGER NOT NULL, data BLOB "
                "NOT NULL, active INTEGER NOT NULL DEFAULT 1)"));
            query.prepare(QStringLiteral("INSERT INTO elements (guid, entry, timestamp, data, "
                                         "active) VALUES (?, ?, ?, ?, 1)"));
            QElapsedTimer timer;
            timer.start();
            for (int shot = 0; shot < count; ++shot) {
                database.transaction();
                int entry = 0;
                for (const QByteArray *bytes : {&rawBytes, &shotBytes, &smallBytes, &smallBytes}) {
                    query.bindValue(0, QUuid::createUuid().toString());
                    query.bindValue(1, ++entry);
                    query.bindValue(2, 1000 + shot);
                    query.bindValue(3, *bytes);
                    query.exec();
                }
                database.commit();
            }
            state.SetIterationTime(timer.nsecsElapsed() / 1e9);
            query.clear();
            database.close();
        }
        QSqlDatabase::removeDatabase(connection);
    }
}
BENCHMARK(BM_MeasurementFileBareInserts)->Apply(MeasurementFileSweep);

// A closed measurement file of that many shots of one test, written as now; with or without its
// test-to-shot index (the links). Made once per process.
QString MeasurementFileOfShots(const bool withLinks, const int shots)
{
    static QTemporaryDir folder;
    static QHash<QPair<bool, int>, QString> made;
    const QPair<bool, int> key(withLinks, shots);
    if (made.contains(key))
        return made.value(key);
    MeasurementFile file(folder.path(), true, withLinks);
    if (!file.isReady())
        return QString();
    for (int shot = 0; shot < shots; ++shot) {
        if (!file.storeShot(true, quint64(1000 + shot)))
            return QString();
    }
    file.close();
    made.insert(key, file.file);
    return file.file;
}

// /<with links>/<shots>: the test selection's loader opens the file. With its index: wall time
// until its tests are known (what the selection lists). Without: until the index built in the
// background is written into the file and the tests are known (index_s: the build alone).
void BM_MeasurementFileOpen(benchmark::State &state)
{
    if (!AnalysisBenchmarks::MeasurementStorageReady(state))
        return;
    const bool withLinks = state.range(0) != 0;
    const int shots = int(state.range(1));
    const QString path = MeasurementFileOfShots(withLinks, shots);
    if (path.isEmpty()) {
        state.SkipWithError("no measurement file");
        return;
    }
    for (auto _ : state) {
        Analysis::DacTestFileLoader loader;
        bool indexed = false;
        QObject::connect(&loader, &Analysis::DacTestFileLoader::indexBuildingFinished,
                         [&indexed] { indexed = true; });
        QElapsedTimer timer;
        timer.start();
        if (!AnalysisBenchmarks::LoadedByLoader(loader, path, 120000)) {
            state.SkipWithError("not loaded");
            return;
        }
        double indexSeconds = 0.0;
        if (loader.getStatus() == Analysis::DacTestFileLoader::IndexMissing) {
            QElapsedTimer index;
            index.start();
            loader.buildIndex();
            if (!AnalysisBenchmarks::ServeEventsUntil([&] { return indexed; }, 120000)) {
                state.SkipWithError("no index");
                return;
            }
            indexSeconds = index.nsecsElapsed() / 1e9;
            if (!AnalysisBenchmarks::LoadedByLoader(loader, path, 120000)) {
                state.SkipWithError("not loaded again");
                return;
            }
        }
        const double seconds = timer.nsecsElapsed() / 1e9;
        const auto tests = loader.getTestFile()->getTestInformations();
        if (tests.size() != 1 || loader.getTestFile()
                                         ->getTestDataInformation(tests.first().getTestUuid())
                                         .getShotCount() != shots) {
            state.SkipWithError("tests or shots missing");
            return;
        }
        state.SetIterationTime(seconds);
        state.counters["index_s"] = indexSeconds;
        Utilities::GetAppDataRepositoryInterface()->getStorageInterface()->removeStorage(
            Catalog::DacCatalogStorage::StorageName(path), Bramlet::Notification::PostDelete);
    }
}
// Linear in the shots: the cost per shot stays the same from 100 to 10,000.
BENCHMARK(BM_MeasurementFileOpen)
    ->Args({1, 100})
    ->Args({1, 1000})
    ->Args({1, 3000})
    ->Args({1, 10000})
    ->Args({0, 1000})
    ->Args({0, 10000})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// /<shots>: the same file with its index, held by its writer as during a test (opened again as
// the measurement's storage controller opens it, and loaded): the loader reads it through the
// writer's connection. Wall time until its tests are known.
void BM_MeasurementFileOpenWhileWritten(benchmark::State &state)
{
    if (!AnalysisBenchmarks::MeasurementStorageReady(state))
        return;
    const int shots = int(state.range(0));
    const QString path = MeasurementFileOfShots(true, shots);
    if (path.isEmpty()) {
        state.SkipWithError("no measurement file");
        return;
    }
    const auto storages = Utilities::GetAppDataRepositoryInterface()->getStorageInterface();
    const QString name = Catalog::DacCatalogStorage::StorageName(path);
    for (auto _ : state) {
        Bramlet::AppData::Storages::StorageConnectionOptions options;
        options.connectionMode = Bramlet::AppData::Storages::Create;
        options.loadDataHint = Bramlet::AppData::LoadData;
        options.connectionData =
            Measurement::DacMeasurementStorageController::WritingConnection(path);
        storages->createStorage(QStringLiteral("sqlite"), name, options,
                                Bramlet::Notification::PostCreate, QString());
        const auto writer = storages->getStorage(name);
        if (!writer ||
            !AnalysisBenchmarks::ServeEventsUntil(
                [&writer] { return writer->getLoadStatus() == Bramlet::AppData::Loaded; },
                120000)) {
            state.SkipWithError("the writer did not load the file");
            return;
        }
        double seconds = 0.0;
        bool complete = false;
        {
            Analysis::DacTestFileLoader loader;
            QElapsedTimer timer;
            timer.start();
            complete = AnalysisBenchmarks::LoadedByLoader(loader, path, 120000);
            seconds = timer.nsecsElapsed() / 1e9;
            if (complete) {
                const auto tests = loader.getTestFile()->getTestInformations();
                complete = tests.size() == 1 &&
                           loader.getTestFile()
                                   ->getTestDataInformation(tests.first().getTestUuid())
                                   .getShotCount() == shots;
            }
        }
        storages->removeStorage(name, Bramlet::Notification::PostDelete);
        if (!complete) {
            state.SkipWithError("tests or shots missing");
            return;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_MeasurementFileOpenWhileWritten)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// /<shots>: a closed file of that many real-size shots opened for analysis and every shot
// analysed by the DAC shot calculator into the context's results, as the analysis task hands
// them over, under the program's allocator setting (blocks of 128 KiB and more mapped). The
// resident growth from before the opening to the analysis' end, per shot, with the test still
// open: what an analysed test holds per shot.
void BM_AnalysedTestResidentPerShot(benchmark::State &state)
{
    if (!AnalysisBenchmarks::MeasurementStorageReady(state))
        return;
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    const int shots = int(state.range(0));
    const QTemporaryDir folder;
    const QString path = AnalysisBenchmarks::WriteRealSizeShotFile(folder.path(), shots);
    if (path.isEmpty()) {
        state.SkipWithError("no measurement file");
        return;
    }
    const auto reader = std::make_shared<Shared::GuiContexts::GuiContexts>();
    reader->setGuiContextByType(Shared::GuiContexts::Modules,
                                {QStringLiteral("pellwick_benchmarks"), QStringLiteral("modules")});
    for (auto _ : state) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        malloc_trim(0);
        const double before = AnalysisBenchmarks::ResidentMiB();
        QElapsedTimer timer;
        timer.start();
        const AnalysisBenchmarks::AnalysedFile analysed(reader, path, shots);
        if (!analysed.failure.isEmpty()) {
            state.SkipWithError(analysed.failure.toUtf8().constData());
            return;
        }
        malloc_trim(0);
        const double after = AnalysisBenchmarks::ResidentMiB();
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        state.counters["resident_growth_mib"] = after - before;
        state.counters["resident_growth_per_shot_mib"] = (after - before) / shots;
    }
}
BENCHMARK(BM_AnalysedTestResidentPerShot)
    ->Arg(20)
    ->Arg(50)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

} // namespace
} // namespace MeasurementFileBenchmarks
