// What the program keeps of past shots: a test of 30 shots of 4,000,000 (or 1,000,000) samples
// per channel
// taken through the measurement road with the modules loaded as the main program loads them,
// the shots kept loaded as the module's setting "shots_kept_in_memory" says (the argument). The
// floor is the shot's own bytes (both channels as the test set sends them): the resident growth
// per kept shot and the peak of one shot (over the resident size at its start; passing: over
// what it left resident, its copies on the way) are given as multiples of it. The test set runs in
// a process of its own (this executable with --serve-test-set), so that what it makes of a shot to
// send it is not counted. The last argument shows the live diagram of the DAC screen during the
// test (the diagram module loaded, the element made as the main program makes it, drawn once
// before the first shot as the operator's screen is). A shot's figures are read once its work has
// ended. On the same road: the time from a shot done to its result.
#include "../tests/LayoutElements/Measurement/LiveViews/LiveScreen.h"
#include "../tests/Measurement/MeasurementRoad.h"

#include <Measurement/StepTypes/General/DacRequestDataHandler.h>

#include <CommonDRELM/Devices/DeviceRequestResponseProvider.h>
#include <CommonDRELM/Entries/Test/DacResultV1.h>

#include <Testing/Helpers.h>

#include <Utilities/DataEntryMonitor.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSocketNotifier>
#include <QThreadPool>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <unistd.h>
#include <utility>

namespace {

constexpr int cKeptShotsShots = 30;
constexpr int cKeptShotsAnswerMs = 10000;
const char *const cKeptShotsServeOption = "--serve-test-set";
// 160 of a period's 360 degrees gated.
const QList<QPair<int, int>> cKeptShotsGatingRanges{{40, 120}, {220, 300}};

// Nanoseconds of the monotonic clock, which is the same in every process.
long long KeptShotsMonotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// The test set's process: it prints its URL, then takes "samples <count>" lines on its standard
// input, each answered "ok" once the shots have that many samples per channel.
int KeptShotsServeTestSet(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    Testing::FakeTestSet testSet;
    // As a test set reports them: two gating ranges of 80 degrees each period. The charging
    // keeps the fake's time.
    testSet.setGatingPhaseRanges(cKeptShotsGatingRanges);
    if (!testSet.start())
        return 1;
    std::printf("%s\n", qPrintable(testSet.url()));
    std::fflush(stdout);
    // The times of a shot's frames, on the clock that both processes share: the first status
    // reply after a start whose status word says done, get_data, and its reply handed to the
    // socket (the test set's own generation lies between the two).
    bool started = false;
    const auto tell = [](const char *what) {
        std::printf("%s %lld\n", what, KeptShotsMonotonicNs());
        std::fflush(stdout);
    };
    QObject::connect(&testSet, &Testing::FakeTestSet::frameReceived, &application,
                     [&](quint8 code, const QByteArray &payload) {
                         if (code == Testing::FakeTestSet::StartStopMeasurement) {
                             started = !payload.isEmpty() && payload.at(0) != '\0';
                         } else if (code == Testing::FakeTestSet::GetData) {
                             tell("get_data");
                             QMetaObject::invokeMethod(
                                 &application, [tell] { tell("sent"); }, Qt::QueuedConnection);
                         }
                     });
    // A status reply: the frame's header, the command status, then the status word.
    QObject::connect(
        &testSet, &Testing::FakeTestSet::replyMade, &application,
        [&](quint8 code, const QByteArray &frames) {
            if (code != Testing::FakeTestSet::GetStatus || !started || frames.size() < 11)
                return;
            const quint16 word = quint16(quint8(frames.at(9)) << 8 | quint8(frames.at(10)));
            if (word & Testing::FakeTestSet::Done) {
                started = false;
                tell("done");
            }
        });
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

// A shot's frame times that the test set's process printed; 0 where none came in time.
struct KeptShotsFrameTimes
{
    long long done = 0;
    long long getData = 0;
    long long sent = 0;
};

KeptShotsFrameTimes KeptShotsReadFrameTimes(QProcess &testSet)
{
    KeptShotsFrameTimes times;
    QElapsedTimer clock;
    clock.start();
    while ((!times.done || !times.getData || !times.sent) && clock.elapsed() < cKeptShotsAnswerMs) {
        const QStringList words = KeptShotsTestSetLine(testSet).split(QLatin1Char(' '));
        const long long at = words.value(1).toLongLong();
        if (words.value(0) == QLatin1String("done"))
            times.done = at;
        else if (words.value(0) == QLatin1String("get_data"))
            times.getData = at;
        else if (words.value(0) == QLatin1String("sent"))
            times.sent = at;
    }
    return times;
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
    QString answer = KeptShotsTestSetLine(*testSet);
    while (answer.startsWith(QLatin1String("done ")) ||
           answer.startsWith(QLatin1String("get_data ")) ||
           answer.startsWith(QLatin1String("sent ")))
        answer = KeptShotsTestSetLine(*testSet);
    return answer == QLatin1String("ok") ? url : QString();
}

// A field of /proc/self/status in bytes ("VmRSS", "VmHWM").
double KeptShotsStatusBytes(const char *field)
{
    const QByteArray kib = Testing::ProcessStatusField(QCoreApplication::applicationPid(), field);
    return kib.isNull() ? -1 : kib.toDouble() * 1024.0;
}

// From now on the peak resident size starts again at the current one.
void KeptShotsResetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// The road with a running test of a procedure of the shots, the shots' entries keeping the given
// number loaded, and the diagram module loaded when asked for; null, with the benchmark skipped,
// when a step failed.
MeasurementRoadSupport::MeasurementRoad *KeptShotsRoad(benchmark::State &state, const qint64 &kept,
                                                       const int &samples, const int &shots,
                                                       Testing::ModulePtr *diagramModule = nullptr)
{
    // The road takes one test a process: its catalogue, file and test are made once.
    static bool roadTaken = false;
    if (std::exchange(roadTaken, true)) {
        state.SkipWithError("one test a process: choose it with --benchmark_filter");
        return nullptr;
    }
    const QString testSet = KeptShotsTestSet(samples);
    if (testSet.isEmpty()) {
        state.SkipWithError("the test set's process did not answer");
        return nullptr;
    }
    auto &road = MeasurementRoadSupport::Road();
    if (!road.install()) {
        state.SkipWithError(road.failure().toUtf8().constData());
        return nullptr;
    }
    if (diagramModule && !LiveScreenSupport::LoadDiagramModule(*diagramModule)) {
        state.SkipWithError("the diagram module did not load");
        return nullptr;
    }
    const bool ready =
        road.connect(testSet) &&
        road.write(
            road.modulesPath(
                {QStringLiteral("dac"), QStringLiteral("measurement"),
                 QString::fromLatin1(
                     Measurement::StepTypes::General::DacRequestDataHandler::KeptShotsSetting)}),
            kept) &&
        road.selectCatalog(QVector<double>(shots, 1.0)) &&
        road.openMeasurementFile(QStringLiteral("kept-shots.tdac")) && road.switchToSingleSide() &&
        road.beginTest();
    if (!ready) {
        state.SkipWithError(road.failure().toUtf8().constData());
        return nullptr;
    }
    return &road;
}

// True once the shown page holds the live diagram's plot, drawn once: the screen as the operator
// sees it before the test's first shot.
bool KeptShotsDrawnBeforeTheTest(QWidget &page)
{
    const auto hasPlot = [&page] {
        for (const QWidget *child : page.findChildren<QWidget *>())
            if (child->inherits("QwtPlot"))
                return true;
        return false;
    };
    if (!Testing::WaitUntil(hasPlot, cKeptShotsAnswerMs))
        return false;
    page.repaint();
    QCoreApplication::processEvents();
    return true;
}

// The live diagram of the DAC screen on a page of its own, drawn once, as the operator sees it
// before the test's first shot.
struct KeptShotsLiveDiagram
{
    std::unique_ptr<LiveScreenSupport::LiveScreen> screen;
    std::unique_ptr<QWidget> page;

    // False, with the benchmark skipped, when it was not made or not drawn.
    bool show(benchmark::State &state, MeasurementRoadSupport::MeasurementRoad &road)
    {
        screen = std::make_unique<LiveScreenSupport::LiveScreen>(road.serial());
        page = std::make_unique<QWidget>();
        QWidget *diagram = screen->make(QStringLiteral("DacMeasurementDiagram"));
        if (!diagram) {
            state.SkipWithError("the live diagram was not made");
            return false;
        }
        (new QVBoxLayout(page.get()))->addWidget(diagram);
        page->resize(1100, 560);
        page->show();
        if (!KeptShotsDrawnBeforeTheTest(*page)) {
            state.SkipWithError("the live diagram was not drawn");
            return false;
        }
        return true;
    }
};

// Waits until the shot's work has ended: with the live diagram, until it selected a shot other
// than the last one; then until the global pool, which the curves load on, runs nothing. So the
// resident size after a shot holds what the shot left, not loads still on their way.
bool KeptShotsSettled(MeasurementRoadSupport::MeasurementRoad &road, QString *shownShot)
{
    if (shownShot) {
        const QString path = road.devicePath({QStringLiteral("selected_dac_shot_uuid")});
        const QString previous = *shownShot;
        if (!Testing::WaitUntil(
                [&] {
                    *shownShot = road.read(path).toString();
                    return !shownShot->isEmpty() && *shownShot != previous;
                },
                cKeptShotsAnswerMs))
            return false;
    }
    return Testing::WaitUntil(
        [] { return QThreadPool::globalInstance()->activeThreadCount() == 0; }, cKeptShotsAnswerMs);
}

void KeptShotsThirtyShotTest(benchmark::State &state)
{
    const qint64 kept = state.range(0);
    const int samples = int(state.range(1));
    const bool liveView = state.range(2) != 0;
    // Both channels of a sample travel as two signed 16-bit values.
    const double shotBytes = samples * 4.0;
    // The live diagram of the DAC screen, shown as the operator sees it during the test.
    Testing::ModulePtr diagramModule;
    auto *found =
        KeptShotsRoad(state, kept, samples, cKeptShotsShots, liveView ? &diagramModule : nullptr);
    if (!found)
        return;
    auto &road = *found;
    KeptShotsLiveDiagram live;
    if (liveView && !live.show(state, road))
        return;
    QString shownShot;
    for (auto _ : state) {
        const double before = KeptShotsStatusBytes("VmRSS");
        // Resident after the first shot and once the kept shots are all there: what each kept
        // shot adds, without what the first shot leaves once (the shown shot's curves, the
        // first drawing).
        double afterFirst = 0;
        double afterKept = 0;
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
            if (!KeptShotsSettled(road, liveView ? &shownShot : nullptr)) {
                state.SkipWithError("the shot's work did not end");
                return;
            }
            const double highest = KeptShotsStatusBytes("VmHWM");
            const double stays = KeptShotsStatusBytes("VmRSS");
            if (index == 0)
                afterFirst = stays;
            if (index + 1 == kept)
                afterKept = stays;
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
        if (kept > 1 && kept <= cKeptShotsShots)
            state.counters["resident_slope_per_kept_shot_x"] =
                (afterKept - afterFirst) / double(kept - 1) / shotBytes;
        state.counters["first_shot_leaves_mib"] = (afterFirst - before) / double(1 << 20);
        state.counters["worst_passing_peak_of_one_shot_x"] = worstPassing / shotBytes;
        state.counters["resident_after_test_gib"] = after / double(1 << 30);
        state.counters["floor_shot_mib"] = shotBytes / double(1 << 20);
    }
}
// Arguments: shots kept, samples per channel, the live diagram shown (1) or not (0).
BENCHMARK(KeptShotsThirtyShotTest)
    ->Args({Measurement::StepTypes::General::DacRequestDataHandler::DefaultKeptShots, 4000000, 0})
    ->Args({Measurement::StepTypes::General::DacRequestDataHandler::DefaultKeptShots, 1000000, 0})
    ->Args({Measurement::StepTypes::General::DacRequestDataHandler::DefaultKeptShots, 4000000, 1})
    ->Args({Measurement::StepTypes::General::DacRequestDataHandler::DefaultKeptShots, 1000000, 1})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

constexpr int cShotDoneShots = 8;

// Shot done to result shown: from the first status reply that shows the shot done to the shot's
// analysis result in the device's live result entry (what the live diagram draws), less the test
// set's own generation of the shot's bytes. With the live diagram shown (second argument 1), on to
// its curves of the shot: the diagram selected it and the global pool, which the curves load on,
// runs nothing. The counters split it: done to get_data, the generation, get_data's reply to the
// result and the result to the curves shown; done_to_shown_with_generation_ms is the whole way,
// the generation kept in, as a road through a test set measures it. The floor is the loopback
// transfer itself: the generation's end to the result can not be shorter than the bytes' way.
void KeptShotsShotDoneToResult(benchmark::State &state)
{
    const int samples = int(state.range(0));
    const bool liveView = state.range(1) != 0;
    Testing::ModulePtr diagramModule;
    auto *found = KeptShotsRoad(
        state, Measurement::StepTypes::General::DacRequestDataHandler::DefaultKeptShots, samples,
        cShotDoneShots + 1, liveView ? &diagramModule : nullptr);
    if (!found)
        return;
    auto &road = *found;
    KeptShotsLiveDiagram live;
    if (liveView && !live.show(state, road))
        return;
    long long resultAt = 0;
    const auto monitor = std::make_shared<Utilities::DataEntryMonitor>();
    Utilities::DataEntryMonitor &results = *monitor;
    for (const auto signal :
         {&Utilities::DataEntryMonitor::elementAdded, &Utilities::DataEntryMonitor::elementUpdated})
        QObject::connect(&results, signal, [&resultAt](const QString &) {
            if (!resultAt)
                resultAt = KeptShotsMonotonicNs();
        });
    results.initializeEntryMonitor(CommonDRELM::Entries::Test::DacResultV1::Category(),
                                   road.provider()->getDeviceIdentification(),
                                   Utilities::DataEntryMonitor::Callback());
    QString shownShot;
    // The first shot makes the result entry, which the monitor then finds.
    if (!road.takeShot() || !road.nextProcedureStep() ||
        !Testing::WaitUntil([&results] { return results.getEntry() != nullptr; },
                            cKeptShotsAnswerMs) ||
        !KeptShotsReadFrameTimes(*KeptShotsTestSetSlot()).sent ||
        (liveView && !KeptShotsSettled(road, &shownShot))) {
        state.SkipWithError(road.failure().toUtf8().constData());
        return;
    }
    double doneToGetData = 0;
    double generation = 0;
    double sentToResult = 0;
    double resultToShown = 0;
    double doneToShown = 0;
    for (auto _ : state) {
        resultAt = 0;
        if (!road.takeShot()) {
            state.SkipWithError(road.failure().toUtf8().constData());
            return;
        }
        if (!Testing::WaitUntil([&resultAt] { return resultAt != 0; }, cKeptShotsAnswerMs)) {
            state.SkipWithError("the shot's result was not added to the live result entry");
            return;
        }
        long long shownAt = resultAt;
        if (liveView) {
            if (!KeptShotsSettled(road, &shownShot)) {
                state.SkipWithError("the live diagram did not show the shot");
                return;
            }
            shownAt = KeptShotsMonotonicNs();
        }
        const KeptShotsFrameTimes times = KeptShotsReadFrameTimes(*KeptShotsTestSetSlot());
        if (!times.done || !times.getData || !times.sent) {
            state.SkipWithError("the test set's process did not print the shot's frame times");
            return;
        }
        doneToGetData += (times.getData - times.done) * 1e-6;
        generation += (times.sent - times.getData) * 1e-6;
        sentToResult += (resultAt - times.sent) * 1e-6;
        resultToShown += (shownAt - resultAt) * 1e-6;
        doneToShown += (shownAt - times.done) * 1e-6;
        state.SetIterationTime((shownAt - times.done - (times.sent - times.getData)) * 1e-9);
        if (!road.nextProcedureStep()) {
            state.SkipWithError(road.failure().toUtf8().constData());
            return;
        }
    }
    const auto average = [](const double &sum) {
        return benchmark::Counter(sum, benchmark::Counter::kAvgIterations);
    };
    state.counters["done_to_get_data_ms"] = average(doneToGetData);
    state.counters["generation_ms"] = average(generation);
    state.counters["sent_to_result_ms"] = average(sentToResult);
    state.counters["result_to_shown_ms"] = average(resultToShown);
    state.counters["done_to_shown_with_generation_ms"] = average(doneToShown);
}
// Arguments: samples per channel, the live diagram shown (1) or not (0).
BENCHMARK(KeptShotsShotDoneToResult)
    ->Args({1000000, 0})
    ->Args({4000000, 0})
    ->Args({1000000, 1})
    ->Args({4000000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(cShotDoneShots);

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
