// What the program keeps of past shots: a test of 30 shots of 4,000,000 (or 1,000,000) samples
// per channel
// taken through the measurement road with the modules loaded as the main program loads them,
// the shots kept loaded as the module's setting "shots_kept_in_memory" says (the argument). The
// floor is the shot's own bytes (both channels as the test set sends them): the resident growth
// per kept shot and the peak of one shot (over the resident size at its start; passing: over
// what it left resident, its copies on the way) are given as multiples of it. The test set runs in
// a process of its own (this executable with --serve-test-set), so that what it makes of a shot to
// send it is not counted.
#include "../tests/measurement/MeasurementRoad.h"

#include <Measurement/StepTypes/General/DacRequestDataHandler.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSocketNotifier>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <unistd.h>
#include <utility>

namespace {

constexpr int cKeptShotsShots = 30;
constexpr int cKeptShotsAnswerMs = 10000;
const char *const cKeptShotsServeOption = "--serve-test-set";

// The test set's process: it prints its URL, then takes "samples <count>" lines on its standard
// input, each answered "ok" once the shots have that many samples per channel.
int KeptShotsServeTestSet(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    Testing::FakeTestSet testSet;
    testSet.setChargingMilliseconds(0);
    if (!testSet.start())
        return 1;
    std::printf("%s\n", qPrintable(testSet.url()));
    std::fflush(stdout);
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, &application, [&] {
        char buffer[256];
        const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (count <= 0) {
            QCoreApplication::quit();
            return;
        }
        pending.append(buffer, int(count));
        for (int end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            const QList<QByteArray> words = pending.left(end).simplified().split(' ');
            pending.remove(0, end + 1);
            if (words.value(0) != "samples")
                continue;
            Testing::FakeTestSet::Shot shot;
            shot.samples = words.value(1).toInt();
            shot.sampleRateHz = 10000000.0;
            testSet.setShot(shot);
            std::printf("ok\n");
            std::fflush(stdout);
        }
    });
    return application.exec();
}

std::unique_ptr<QProcess> &KeptShotsTestSetSlot()
{
    static std::unique_ptr<QProcess> testSet;
    return testSet;
}

// The next line the test set's process prints; empty when none comes in time.
QString KeptShotsTestSetLine(QProcess &testSet)
{
    QElapsedTimer clock;
    clock.start();
    while (!testSet.canReadLine() && clock.elapsed() < cKeptShotsAnswerMs)
        testSet.waitForReadyRead(int(cKeptShotsAnswerMs - clock.elapsed()));
    return QString::fromUtf8(testSet.readLine()).trimmed();
}

// The URL of the test set's process, started once, with shots of the samples; empty when it
// does not answer.
QString KeptShotsTestSet(const int samples)
{
    static QString url;
    auto &testSet = KeptShotsTestSetSlot();
    if (!testSet) {
        testSet = std::make_unique<QProcess>();
        testSet->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        testSet->start(QCoreApplication::applicationFilePath(),
                       {QString::fromLatin1(cKeptShotsServeOption)});
        url = KeptShotsTestSetLine(*testSet);
    }
    testSet->write(QByteArray("samples ") + QByteArray::number(samples) + '\n');
    return KeptShotsTestSetLine(*testSet) == QLatin1String("ok") ? url : QString();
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
    // The road takes one test a process: its catalogue, file and test are made once.
    static bool roadTaken = false;
    if (std::exchange(roadTaken, true)) {
        state.SkipWithError("one test a process: choose it with --benchmark_filter");
        return;
    }
    const QString testSet = KeptShotsTestSet(samples);
    if (testSet.isEmpty()) {
        state.SkipWithError("the test set's process did not answer");
        return;
    }
    auto &road = MeasurementRoadSupport::Road();
    const bool ready =
        road.install() && road.connect(testSet) &&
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
        double worstPassing = 0;
        for (int index = 0; index < cKeptShotsShots; ++index) {
            const double start = KeptShotsStatusBytes("VmRSS");
            KeptShotsResetPeak();
            // A shot per procedure step, as the operator's test takes them.
            if (!road.takeShot() || (index + 1 < cKeptShotsShots && !road.nextProcedureStep())) {
                state.SkipWithError(road.failure().toUtf8().constData());
                return;
            }
            const double highest = KeptShotsStatusBytes("VmHWM");
            const double stays = KeptShotsStatusBytes("VmRSS");
            worstPeak = qMax(worstPeak, highest - start);
            // What the shot needed beyond what it left: the copies made on its way.
            worstPassing = qMax(worstPassing, highest - qMax(start, stays));
            std::fprintf(stderr,
                         "kept shots: shot %d stored, resident %.0f MiB, peak +%.0f MiB over its "
                         "start\n",
                         index + 1, stays / double(1 << 20), (highest - start) / double(1 << 20));
        }
        const double after = KeptShotsStatusBytes("VmRSS");
        const double keptShots = double(qMin<qint64>(kept, cKeptShotsShots));
        state.counters["resident_growth_per_kept_shot_x"] =
            (after - before) / keptShots / shotBytes;
        state.counters["worst_peak_of_one_shot_x"] = worstPeak / shotBytes;
        state.counters["worst_passing_peak_of_one_shot_x"] = worstPassing / shotBytes;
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
    if (argc > 1 && qstrcmp(argv[1], cKeptShotsServeOption) == 0)
        return KeptShotsServeTestSet(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The device goes while the application object runs: its executions end in its event loop.
    auto &road = MeasurementRoadSupport::Road();
    if (!road.serial().isEmpty() && !road.releaseDevice())
        std::fprintf(stderr, "kept shots: %s\n", qPrintable(road.failure()));
    if (auto &testSet = KeptShotsTestSetSlot()) {
        testSet->closeWriteChannel();
        if (!testSet->waitForFinished(cKeptShotsAnswerMs))
            testSet->kill();
        testSet.reset();
    }
    MeasurementRoadSupport::EndRoadProcess();
    return 0;
}
