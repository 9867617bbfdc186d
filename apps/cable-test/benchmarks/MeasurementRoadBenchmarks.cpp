// The measurement road's cost per shot: from the test set's receipt of get_data to the shot's
// element in the measurement file, for shots of 1,000,000 samples, with the real modules loaded
// as the main program loads them; against one SQLite INSERT of the shot's sample bytes.
#include "../tests/Measurement/MeasurementRoad.h"

#include <CommonDRELM/Devices/DeviceRequestResponseProvider.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int cRoadBenchmarkSamples = 1000000;
// Both channels of a sample travel as two signed 16-bit values.
constexpr int cRoadBenchmarkShotBytes = cRoadBenchmarkSamples * 4;

// Lives until main releases it, while the application object still runs.
std::unique_ptr<Testing::FakeTestSet> &RoadBenchmarkTestSetSlot()
{
    static std::unique_ptr<Testing::FakeTestSet> testSet;
    return testSet;
}

Testing::FakeTestSet &RoadBenchmarkTestSet()
{
    if (!RoadBenchmarkTestSetSlot())
        RoadBenchmarkTestSetSlot() = std::make_unique<Testing::FakeTestSet>();
    return *RoadBenchmarkTestSetSlot();
}

// The road up to a running test in the single-side DAC mode; null when a step failed.
MeasurementRoadSupport::MeasurementRoad *RoadWithRunningTest(benchmark::State &state)
{
    static const bool ready = [] {
        Testing::FakeTestSet &testSet = RoadBenchmarkTestSet();
        Testing::FakeTestSet::Shot shot;
        shot.samples = cRoadBenchmarkSamples;
        shot.sampleRateHz = 10000000.0;
        testSet.setShot(shot);
        testSet.setChargingMilliseconds(0);
        auto &road = MeasurementRoadSupport::Road();
        return testSet.start() && road.install() && road.connect(testSet) &&
               road.selectCatalog({1.0}) && road.openMeasurementFile("road-benchmark.tdac") &&
               road.switchToSingleSide() && road.beginTest();
    }();
    if (!ready) {
        state.SkipWithError(MeasurementRoadSupport::Road().failure().toUtf8().constData());
        return nullptr;
    }
    return &MeasurementRoadSupport::Road();
}

// Per shot: the time from get_data reaching the test set to the stored shot element.
void MeasurementRoadShotStored(benchmark::State &state)
{
    auto *road = RoadWithRunningTest(state);
    if (!road)
        return;
    const qint64 fileBefore = QFileInfo(road->filePath()).size();
    int shots = 0;
    for (auto _ : state) {
        const int before = road->shotCount();
        QElapsedTimer sinceGetData;
        bool requested = false;
        const auto connection =
            QObject::connect(&RoadBenchmarkTestSet(), &Testing::FakeTestSet::frameReceived,
                             [&](quint8 code, const QByteArray &) {
                                 if (code == Testing::FakeTestSet::GetData && !requested) {
                                     requested = true;
                                     sinceGetData.start();
                                 }
                             });
        road->provider()->setRequestForParameter(QStringLiteral("start_acquisition"), true);
        QElapsedTimer bound;
        bound.start();
        while (road->shotCount() == before && bound.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        const double seconds = requested ? sinceGetData.nsecsElapsed() * 1e-9 : 0.0;
        QObject::disconnect(connection);
        if (road->shotCount() == before) {
            state.SkipWithError("no shot stored within 60 s");
            return;
        }
        if (!requested) {
            state.SkipWithError("the shot was stored without get_data");
            return;
        }
        state.SetIterationTime(seconds);
        ++shots;
        // The sequence switches the acquisition off before the next start counts.
        bound.restart();
        while (road->provider()->getResponseForParameter(QStringLiteral("start_acquisition")) !=
               QVariant(false)) {
            if (bound.elapsed() > 15000) {
                state.SkipWithError("the acquisition was not switched off within 15 s");
                return;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        }
    }
    state.SetBytesProcessed(qint64(shots) * cRoadBenchmarkShotBytes);
    if (shots > 0)
        state.counters["file_bytes_per_shot"] =
            double(QFileInfo(road->filePath()).size() - fileBefore) / shots;
}
BENCHMARK(MeasurementRoadShotStored)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// One INSERT of the shot's sample bytes into a SQLite file.
void MeasurementRoadSqliteInsert(benchmark::State &state)
{
    QTemporaryDir folder;
    {
        QSqlDatabase database =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("road_insert"));
        database.setDatabaseName(folder.filePath(QStringLiteral("insert.sqlite")));
        if (!database.open()) {
            state.SkipWithError("could not open the SQLite file");
            return;
        }
        QSqlQuery create(database);
        create.exec(QStringLiteral("CREATE TABLE shots (id INTEGER PRIMARY KEY, data BLOB)"));
        const QByteArray bytes(cRoadBenchmarkShotBytes, '\x5a');
        for (auto _ : state) {
            QSqlQuery insert(database);
            insert.prepare(QStringLiteral("INSERT INTO shots (data) VALUES (?)"));
            insert.addBindValue(bytes);
            if (!insert.exec()) {
                state.SkipWithError("INSERT failed");
                break;
            }
        }
        state.SetBytesProcessed(state.iterations() * qint64(bytes.size()));
        database.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("road_insert"));
}
BENCHMARK(MeasurementRoadSqliteInsert)->Unit(benchmark::kMillisecond);

} // namespace

// The modules draw icons while they install, which needs a GUI application object rather than
// the core application of the common benchmark main; this main takes its place.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    MeasurementRoadSupport::EndRoadProcess();
    RoadBenchmarkTestSetSlot().reset();
    return 0;
}
