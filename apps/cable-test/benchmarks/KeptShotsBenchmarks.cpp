// What the program keeps of past shots: a test of 30 shots of 4,000,000 (or 1,000,000) samples
// per channel
// taken through the measurement road with the modules loaded as the main program loads them,
// the shots kept loaded as the module's setting "shots_kept_in_memory" says (the argument). The
// floor is the shot's own bytes (both channels as the test set sends them): the resident growth
// per kept shot and the peak of one shot are given as multiples of it.
#include "../tests/measurement/MeasurementRoad.h"

#include <Measurement/StepTypes/General/DacRequestDataHandler.h>

#include <QApplication>
#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int cKeptShotsShots = 30;

std::unique_ptr<Testing::FakeTestSet> &KeptShotsTestSetSlot()
{
    static std::unique_ptr<Testing::FakeTestSet> testSet;
    return testSet;
}

// A field of /proc/self/status in bytes ("VmRSS", "VmHWM").
double KeptShotsStatusBytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toDouble() * 1024.0;
    }
    return -1;
}

// From now on the peak resident size starts again at the current one.
void KeptShotsResetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

void KeptShotsThirtyShotTest(benchmark::State &state)
{
    const qint64 kept = state.range(0);
    const int samples = int(state.range(1));
    // Both channels of a sample travel as two signed 16-bit values.
    const double shotBytes = samples * 4.0;
    if (!KeptShotsTestSetSlot())
        KeptShotsTestSetSlot() = std::make_unique<Testing::FakeTestSet>();
    Testing::FakeTestSet &testSet = *KeptShotsTestSetSlot();
    Testing::FakeTestSet::Shot shot;
    shot.samples = samples;
    shot.sampleRateHz = 10000000.0;
    testSet.setShot(shot);
    testSet.setChargingMilliseconds(0);
    auto &road = MeasurementRoadSupport::Road();
    const bool ready =
        testSet.start() && road.install() && road.connect(testSet) &&
        road.write(
            road.modulesPath(
                {QStringLiteral("dac"), QStringLiteral("measurement"),
                 QString::fromLatin1(
                     Measurement::StepTypes::General::DacRequestDataHandler::KeptShotsSetting)}),
            kept) &&
        road.selectCatalog(QVector<double>(cKeptShotsShots, 1.0)) &&
        road.openMeasurementFile(QStringLiteral("kept-shots.tdac")) && road.switchToSingleSide() &&
        road.beginTest();
    if (!ready) {
        state.SkipWithError(road.failure().toUtf8().constData());
        return;
    }
    for (auto _ : state) {
        const double before = KeptShotsStatusBytes("VmRSS");
        double worstPeak = 0;
        for (int index = 0; index < cKeptShotsShots; ++index) {
            const double start = KeptShotsStatusBytes("VmRSS");
            KeptShotsResetPeak();
            // A shot per procedure step, as the operator's test takes them.
            if (!road.takeShot() || (index + 1 < cKeptShotsShots && !road.nextProcedureStep())) {
                state.SkipWithError(road.failure().toUtf8().constData());
                return;
            }
            worstPeak = qMax(worstPeak, KeptShotsStatusBytes("VmHWM") - start);
            std::fprintf(stderr, "kept shots: shot %d stored, resident %.0f MiB\n", index + 1,
                         KeptShotsStatusBytes("VmRSS") / double(1 << 20));
        }
        const double after = KeptShotsStatusBytes("VmRSS");
        const double keptShots = double(qMin<qint64>(kept, cKeptShotsShots));
        state.counters["resident_growth_per_kept_shot_x"] =
            (after - before) / keptShots / shotBytes;
        state.counters["worst_peak_of_one_shot_x"] = worstPeak / shotBytes;
        state.counters["resident_after_test_gib"] = after / double(1 << 30);
        state.counters["floor_shot_mib"] = shotBytes / double(1 << 20);
    }
}
BENCHMARK(KeptShotsThirtyShotTest)
    ->Args({Measurement::StepTypes::General::DacRequestDataHandler::DefaultKeptShots, 4000000})
    ->Args({Measurement::StepTypes::General::DacRequestDataHandler::DefaultKeptShots, 1000000})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

} // namespace

// The modules draw icons while they install, which needs a GUI application object.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    MeasurementRoadSupport::ReleaseRoad();
    KeptShotsTestSetSlot().reset();
    return 0;
}
