// The opening of a measurement file for analysis that holds, beside its test and shots, 200 to
// 2,000 empty entries of other kinds: wall time until the test selection's loader has listed its
// tests. The cost per extra entry stays the same when the opening is linear in the entries.
#include "AnalysisBenchmarkSupport.h"

#include <Analysis/DacTestFileLoader.h>
#include <Analysis/utils/StorageEntryHelpers.h>

#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Test/ShotV1.h>
#include <CommonDRELM/Entries/Test/TestShotReferenceV1.h>
#include <CommonDRELM/Entries/Test/TestV1.h>

#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace MeasurementFileEntriesBenchmarks {
namespace {

namespace Entries = CommonDRELM::Entries;

constexpr int cExtraEntriesShots = 12;

template<typename Value>
QString AppendExtraEntriesElement(
    const std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> &entry,
    const quint64 timestamp, const Value &value)
{
    return entry->getManipulationInterface()->appendDataElement(
        timestamp, Bramlet::AppData::parsed, QVariant::fromValue(std::make_shared<Value>(value)),
        Bramlet::Notification::PostCreate);
}

// A closed file of one test of 12 shots with its index and that many empty entries of a kind
// the analysis does not read, each under its own name; written while the event loop is served
// every 100 entries, as in the program, or not at all. Made once per row and process.
QString FileWithExtraEntries(const int extra, const bool served)
{
    static QTemporaryDir folder;
    static QHash<QPair<int, bool>, QString> made;
    const QPair<int, bool> key(extra, served);
    if (made.contains(key))
        return made.value(key);
    const QString file =
        folder.filePath(QStringLiteral("extra-%1-%2.tdac").arg(extra).arg(int(served)));
    QString storageName;
    const auto storage = AnalysisBenchmarks::CreateMeasurementFile(file, storageName);
    if (!storage)
        return QString();
    const auto appData = Utilities::GetAppDataRepositoryInterface();
    using Analysis::utils::getOrCreateStorageEntry;
    const auto shots = getOrCreateStorageEntry<Entries::Test::ShotV1>(appData, storage, 0,
                                                                      Bramlet::AppData::LoadData);
    const auto links = getOrCreateStorageEntry<Entries::Test::TestShotReferenceV1>(
        appData, storage, 0, Bramlet::AppData::LoadData);
    const QString test = Analysis::utils::appendEntryElement(storage, Entries::Test::TestV1());
    bool written = shots && links && !test.isEmpty();
    for (int shot = 0; written && shot < cExtraEntriesShots; ++shot) {
        Entries::Test::ShotV1 value;
        value.set(QStringLiteral("TestRef"), test);
        value.set(QStringLiteral("CoreName"), QStringLiteral("L1"));
        const QString shotUuid = AppendExtraEntriesElement(shots, quint64(1000 + shot), value);
        Entries::Test::TestShotReferenceV1 link;
        link.set(QStringLiteral("TestRef"), test);
        link.set(QStringLiteral("ShotDataRef"), shotUuid);
        written = !shotUuid.isEmpty() &&
                  !AppendExtraEntriesElement(links, quint64(1000 + shot), link).isEmpty();
    }
    for (int entry = 0; written && entry < extra; ++entry) {
        written = CommonDRELM::DAC::utils::CreateDataEntryWithFullInformation(
                      QStringLiteral("extra_entry"), Bramlet::AppData::Custom,
                      CommonDRELM::DataEntryParserKey<Entries::Test::ShotV1>(),
                      QStringLiteral("extra-%1").arg(entry), storageName,
                      Bramlet::AppData::Persistent, 0) != nullptr;
        if (served && entry % 100 == 99)
            QCoreApplication::processEvents();
    }
    appData->getStorageInterface()->removeStorage(storageName, Bramlet::Notification::PostDelete);
    // The file is closed once its storage has left the repository.
    AnalysisBenchmarks::ServeEventsUntil(
        [&] { return !appData->getStorageInterface()->getStorage(storageName); }, 60000);
    if (!written)
        return QString();
    made.insert(key, file);
    return file;
}

// /<served>/<extra entries>: wall time until the loader has listed the file's test with its 12
// shots; ms_per_entry is that time over the extra entries. A file written without serving the
// event loop leaves what its entries posted to the GUI thread to the opening.
void BM_MeasurementFileExtraEntriesOpen(benchmark::State &state)
{
    if (!AnalysisBenchmarks::MeasurementStorageReady(state))
        return;
    const bool served = state.range(0) != 0;
    const int extra = int(state.range(1));
    const QString path = FileWithExtraEntries(extra, served);
    if (path.isEmpty()) {
        state.SkipWithError("no measurement file");
        return;
    }
    for (auto _ : state) {
        Analysis::DacTestFileLoader loader;
        QElapsedTimer timer;
        timer.start();
        const bool loaded = AnalysisBenchmarks::LoadedByLoader(loader, path, 600000);
        const double seconds = timer.nsecsElapsed() / 1e9;
        const auto tests = loader.getTestFile()->getTestInformations();
        const bool complete = loaded && tests.size() == 1 &&
                              loader.getTestFile()
                                      ->getTestDataInformation(tests.first().getTestUuid())
                                      .getShotCount() == cExtraEntriesShots;
        Utilities::GetAppDataRepositoryInterface()->getStorageInterface()->removeStorage(
            Catalog::DacCatalogStorage::StorageName(path), Bramlet::Notification::PostDelete);
        if (!complete) {
            state.SkipWithError("test or shots missing");
            return;
        }
        state.SetIterationTime(seconds);
        state.counters["ms_per_entry"] = seconds * 1000.0 / extra;
    }
}
BENCHMARK(BM_MeasurementFileExtraEntriesOpen)
    ->Args({1, 200})
    ->Args({1, 500})
    ->Args({1, 1000})
    ->Args({1, 2000})
    ->Args({0, 2000})
    ->Args({0, 6000})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace MeasurementFileEntriesBenchmarks
