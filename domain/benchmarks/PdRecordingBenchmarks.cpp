// Recording against real time: four channels of 50 periods a second with 100 pulses each, and a
// voltage scope a second, handed to a device's recorder as fast as it takes them; the factor is
// the recorded seconds over the seconds the recording took until its file was closed. Replay of
// that recording against the recorded time: load and index, and the extraction of every period.
#include <CommonDRELM/DataEntryParserRegistry.h>
#include <CommonDRELM/Devices/Channels/ChannelInformation.h>
#include <CommonDRELM/Entries/Results/Space2D/PeriodBlockV1.h>
#include <CommonDRELM/Entries/Results/Space2D/VoltageScopeV1.h>
#include <CommonDRELM/Hardware/GenericHardwareInformation.h>
#include <CommonDRELM/Importer/PdReplayFileLoader.h>
#include <CommonDRELM/Importer/PdReplayImporter.h>
#include <CommonDRELM/PD/Recording/PdRecorder.h>
#include <CommonDRELM/PD/Recording/PdRecorderWorker.h>
#include <CommonDRELM/PD/Recording/RecordingControlCommand.h>

#include <Shared/GuiContexts/GuiContexts.h>

#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

#include <benchmark/benchmark.h>

namespace PdRecordingBenchmarks {
namespace {

using CommonDRELM::Entries::Results::Space2D::PeakData;
using CommonDRELM::Entries::Results::Space2D::PeriodBlockV1;
using CommonDRELM::Entries::Results::Space2D::PeriodV2;
using CommonDRELM::Entries::Results::Space2D::PeriodV2Ptr;
namespace Hardware = CommonDRELM::Hardware;

// Over 20 seconds these numbers make 4 * 20 * 50 = 4000 periods with 400000 pulses.
// PeriodsPerSecond must stay a multiple of PeriodsPerBlock, because the number of blocks a second,
// here 5, comes from an integer division.
constexpr int Channels = 4;
constexpr int PeriodsPerSecond = 50;
constexpr int PeriodsPerBlock = 10;
constexpr int PulsesPerPeriod = 100;
constexpr int RecordedSeconds = 20;

// Prepares the process for recording and tells whether that worked. The benchmarks call it first
// and skip themselves when it returns false.
bool RecordingCoreWithSqliteStorage()
{
    // The initialiser runs once per process; later calls get the stored result, also when it was a
    // failure.
    static const bool loaded = [] {
        // Static, because the folder is deleted with its object and the plug-in in it must stay
        // available to later benchmarks.
        static const QTemporaryDir folder;
        const QString name = QStringLiteral("libLindquar.so");
        // The conditions run in order and stop at the first failure: without the core nothing is
        // copied, and without the copy no search path is added. The folder holds this one library,
        // so the added path offers no other plug-in.
        const bool found = Utilities::GetAppDataRepositoryInterface() &&
                           QFile::copy(QCoreApplication::applicationDirPath() +
                                           QStringLiteral("/../lib/plugins/") + name,
                                       folder.filePath(name)) &&
                           Utilities::AddPluginSearchPath(folder.path());
        CommonDRELM::DataEntryParserRegistry::getInstance()->registerPendingParsers();
        return found;
    }();
    return loaded;
}

// The block of one channel that starts at the given period.
CommonDRELM::DataEntryPtr RecordingBlock(const int firstPeriod)
{
    // The ticks of one period at 1 MHz: 1000000 / 50 = 20000.
    const qint64 length = 1000000 / PeriodsPerSecond;
    QVector<PeriodV2Ptr> periods;
    // The period number counts from the start of the recording, so times follow on from block to
    // block. The block with firstPeriod 10 covers ticks 200000 to 400000.
    for (int period = firstPeriod; period < firstPeriod + PeriodsPerBlock; ++period) {
        QVector<PeakData> peaks;
        // The last pulse lies 99 * 97 = 9603 ticks after the start of its period, inside its 20000
        // ticks.
        for (int pulse = 0; pulse < PulsesPerPeriod; ++pulse)
            peaks.append(
                PeakData{(pulse * 37 + period) % 2000 - 1000, 0, period * length + pulse * 97, 0});
        auto entry = std::make_shared<PeriodV2>();
        entry->set("StartTime", period * length);
        entry->set("EndTime", (period + 1) * length);
        entry->set("SampleRate", 1000000U);
        entry->set("PdCalibration", 0.01);
        entry->set("Peaks", QVariant::fromValue(peaks));
        periods.append(entry);
    }
    auto block = std::make_shared<PeriodBlockV1>();
    block->set("Periods", QVariant::fromValue(periods));
    return block;
}

// Puts the module elements of the context in front of the given ones. Paths made from different
// contexts therefore do not meet, which keeps one recording's attributes apart from the next
// one's.
QString RecordingAttribute(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                           const QStringList &elements)
{
    return Utilities::GetAppConfigRepositoryInterface()->getPathFromPathElements(
        context->getGuiContextByType(Shared::GuiContexts::Modules) + elements);
}

// Writes an attribute that exists and creates one that does not, so callers need not know whether
// the recorder has already made it.
void RecordingSet(const QString &path, const QVariant &value)
{
    const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
    if (appConfig->getAttributesQueryInterface()->getAttribute(path))
        appConfig->getAttributesManipulationInterface()->writeAttributeValue(
            path, value, Bramlet::Notification::PostUpdate);
    else
        appConfig->getAttributesManipulationInterface()->createAttribute(
            path, value, Bramlet::Notification::PostCreate, 3);
}

// If nothing is read, the value stays invalid and becomes an empty string, which equals none of
// the states that are waited for.
QString RecordingRead(const QString &path)
{
    QVariant value;
    Utilities::GetAppConfigRepositoryInterface()->getAttributesQueryInterface()->readAttributeValue(
        path, value, 0);
    return value.toString();
}

// Polls the condition for up to 300000 ms, five minutes, and returns false when the time runs out.
// The condition is tested before the deadline, so one that already holds returns true at once.
bool RecordingWait(const std::function<bool()> &done)
{
    const QDeadlineTimer deadline(300000);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        // Events of this thread must keep running while it waits, or whatever is queued for
        // objects living in it would not be delivered.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

// Records the given seconds of all channels into the folder's "bench.pdr" through a device's
// recorder, as fast as it takes them; when timed, timing runs from the first block until the
// file is closed.
// The recorded seconds over the seconds that took; 0, with the benchmark skipped, on failure.
double RecordBenchmarkFile(benchmark::State &state, const QTemporaryDir &folder, const bool &timed,
                           const int recordedSeconds = RecordedSeconds)
{
    // All blocks are built ahead of the timed part. Twenty seconds need 20 * 50 / 10 = 100 of
    // them.
    QList<CommonDRELM::DataEntryPtr> blocks;
    for (int block = 0; block < recordedSeconds * PeriodsPerSecond / PeriodsPerBlock; ++block)
        blocks.append(RecordingBlock(block * PeriodsPerBlock));
    const auto scope = std::make_shared<CommonDRELM::Entries::Results::Space2D::VoltageScopeV1>();
    const QString device = QStringLiteral("BENCH");
    auto context = std::make_shared<Shared::GuiContexts::GuiContexts>();
    // The new UUID gives each recording its own attributes, so a status left by an earlier
    // recording cannot satisfy one of the waits below.
    context->setGuiContextByType(
        Shared::GuiContexts::Modules,
        {QStringLiteral("bench"), QUuid::createUuid().toString(QUuid::Id128)});
    // The data directory and the enabled channels are written before the recorder is constructed,
    // so they are in place when it starts.
    RecordingSet(RecordingAttribute(context, {"pd", "settings", "data_directory"}), folder.path());
    QList<CommonDRELM::Devices::Channels::ChannelInformation> channels;
    for (int channel = 0; channel < Channels; ++channel) {
        channels.append(CommonDRELM::Devices::Channels::ChannelInformation(
            channel, Hardware::DefaultCoupling, Hardware::PdFunction,
            Hardware::ExternSynchronisation,
            Hardware::HardwareDestination(Hardware::HadcSource, channel)));
        RecordingSet(RecordingAttribute(context, {"pd", "devices", device, "channels",
                                                  QString::number(channel), "enabled"}),
                     true);
    }
    auto hardware = std::make_shared<Hardware::GenericHardwareInformation>();
    // The same string as the device element in the attribute paths; the two have to agree.
    hardware->setHardwareOption(Hardware::SerialNumber, device);
    CommonDRELM::PD::Recording::PdRecorder recorder(context, hardware, QStringLiteral("bench"),
                                                    channels);
    const auto recording = [&](const char *name) {
        return RecordingAttribute(
            context, {"pd", "devices", device, "recording", QString::fromLatin1(name)});
    };
    CommonDRELM::PD::Recording::RecordingControlCommand command;
    command.start = true;
    command.fileName = folder.filePath(QStringLiteral("bench.pdr"));
    // The recording is controlled through attributes: a command goes into "control", and the
    // answer is awaited in "status". Blocks are handed over once the recording is active.
    RecordingSet(recording("control"), command.toJson());
    if (!RecordingWait([&] { return RecordingRead(recording("status")) == "recording_active"; })) {
        state.SkipWithError("the recording did not start");
        return 0;
    }
    const auto worker = recorder.getWorker();
    // The timed caller has paused the clock for the setup, and it goes on here. Untimed callers
    // are outside their benchmark loop, where the library does not allow pausing or resuming.
    if (timed)
        state.ResumeTiming();

    // A clock of its own, since the factor is also returned to callers that do not use the
    // benchmark's timing.
    QElapsedTimer elapsed;
    elapsed.start();
    const int blocksPerSecond = PeriodsPerSecond / PeriodsPerBlock;
    for (int block = 0; block < blocks.size(); ++block) {
        // The channels share one block object per step, so the four channels carry equal data and
        // no copies are made here.
        for (int channel = 0; channel < Channels; ++channel)
            worker->addPeriodBlock(channel, blocks.at(block));
        // With five blocks a second the scope goes out with blocks 0, 5, 10 and so on, 20 times in
        // 20 seconds.
        if (block % blocksPerSecond == 0)
            worker->addVoltageScope(scope);
    }
    const QString seconds = QString::number(recordedSeconds);
    // The blocks were just handed over. Stop is sent after the recorder reports the full length,
    // or after the wait gives up; the text must match exactly, such as "20".
    const bool recorded = RecordingWait(
        [&] { return RecordingRead(recording("recording_file_duration_changed")) == seconds; });
    RecordingSet(recording("control"), QStringLiteral("{\"start\":false}"));
    // The inactive status ends the measurement, so the time includes finishing the file and not
    // just taking the blocks. It is awaited even if the wait before it failed.
    const bool closed =
        RecordingWait([&] { return RecordingRead(recording("status")) == "recording_inactive"; });
    // Twenty recorded seconds in half a second give 40. The waits poll in steps of some
    // milliseconds, which limits the precision of very short recordings.
    const double factor = recordedSeconds / (double(elapsed.nsecsElapsed()) / 1e9);
    // Pausing comes before a possible SkipWithError, because the library expects timing calls on a
    // run that is still going.
    if (timed)
        state.PauseTiming();
    if (!recorded || !closed) {
        state.SkipWithError("the recording did not end");
        return 0;
    }
    return factor;
}

// Opens the recording on the loader and waits for its entries; false when it does not load.
bool OpenBenchmarkRecording(
    const std::shared_ptr<CommonDRELM::Importer::PdReplayFileLoader> &loader,
    CommonDRELM::Importer::PdReplayImporter &importer, const QFileInfo &file)
{
    // The loader of the iteration before closes the file on the core's threads.
    return RecordingWait([&] { return loader->setFileInformation(file); }) &&
           importer.parseReplayFile() &&
           RecordingWait([&] { return loader->getLoadStatus() == CommonDRELM::Importer::Loaded; });
}

void PdRecordingAgainstRealTime(benchmark::State &state)
{
    if (!RecordingCoreWithSqliteStorage()) {
        state.SkipWithError("the framework core or its SQLite storage plug-in is missing");
        return;
    }
    double factor = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        // The loop begins with a running clock. It is stopped for the setup, resumed and paused
        // again inside RecordBenchmarkFile(), and resumed at the end of the body for the next
        // iteration.
        state.PauseTiming();
        QTemporaryDir folder;
        factor = RecordBenchmarkFile(state, folder, true);
        // Zero means that the benchmark has already been marked as skipped, so there is nothing
        // more to report.
        if (factor == 0)
            return;
        // The size is taken while the folder still exists; it is removed with its content at the
        // end of the iteration.
        bytes = QFileInfo(folder.filePath(QStringLiteral("bench.pdr"))).size();
        state.ResumeTiming();
    }
    // Both counters hold the values of the last iteration, not a mean.
    state.counters["real_time_factor"] = factor;
    state.counters["file_MiB"] = double(bytes) / (1024.0 * 1024.0);
}

// Replay against the recorded time: the recording of PdRecordingAgainstRealTime is loaded and
// indexed, then every period of every channel is taken through the importer. The factors are
// the recorded seconds over the seconds of the load with its index, of the extraction and of
// both.
void PdReplayAgainstRecordedTime(benchmark::State &state)
{
    if (!RecordingCoreWithSqliteStorage()) {
        state.SkipWithError("the framework core or its SQLite storage plug-in is missing");
        return;
    }
    QTemporaryDir folder;
    // Recorded once before the loop, where the clock does not run yet. All iterations read the
    // same file.
    if (RecordBenchmarkFile(state, folder, false) == 0)
        return;
    const QFileInfo file(folder.filePath(QStringLiteral("bench.pdr")));
    double indexSeconds = 0;
    double extractionSeconds = 0;
    qint64 periods = 0;
    for (auto _ : state) {
        QElapsedTimer elapsed;
        elapsed.start();
        // A new loader and importer in each iteration, so each one loads and indexes from the
        // start.
        const auto loader = std::make_shared<CommonDRELM::Importer::PdReplayFileLoader>();
        CommonDRELM::Importer::PdReplayImporter importer(loader);
        // The index is built after a successful load; a failed load leaves it out and ends the
        // benchmark below.
        const bool loaded =
            OpenBenchmarkRecording(loader, importer, file) && loader->buildReplayFileIndex();
        indexSeconds = double(elapsed.nsecsElapsed()) / 1e9;
        if (!loaded || loader->getNumberOfChannels() != Channels) {
            state.SkipWithError("the recording did not load");
            return;
        }
        elapsed.restart();
        // Reset in each iteration, so the check after the loop judges the last one.
        periods = 0;
        for (int channel = 0; channel < Channels; ++channel) {
            // The recorded span follows the Qt/Ut overview, which needs evaluation: the whole
            // recording is selected here.
            loader->getChannelReplayStatus(channel)->spanStatus->selectedSpan =
                Shared::Interval<unsigned int>{0u, unsigned(RecordedSeconds), 0};
            std::shared_ptr<PeriodV2> period;
            // Takes periods until the importer has none left. The number found is what proves that
            // the whole recording came back.
            while (importer.extractNextPeriod(channel, period))
                ++periods;
        }
        extractionSeconds = double(elapsed.nsecsElapsed()) / 1e9;
    }
    // Expects 4 * 20 * 50 = 4000 periods. A shorter replay would look faster than it is, so it is
    // reported as an error.
    if (periods != qint64(Channels) * RecordedSeconds * PeriodsPerSecond)
        state.SkipWithError("not every recorded period was replayed");
    state.counters["index_factor"] = RecordedSeconds / indexSeconds;
    state.counters["extraction_factor"] = RecordedSeconds / extractionSeconds;
    // The combined factor comes from the added times and lies below both others: 0.5 s for the
    // index and 2 s for the extraction give 40, 10 and together 8.
    state.counters["replay_factor"] = RecordedSeconds / (indexSeconds + extractionSeconds);
}

// Load and index alone of a recording of the argument's seconds: the index must grow with the
// recording's length, not with its square.
void PdReplayIndexOfRecording(benchmark::State &state)
{
    if (!RecordingCoreWithSqliteStorage()) {
        state.SkipWithError("the framework core or its SQLite storage plug-in is missing");
        return;
    }
    // The argument sets the length of the recording, which is made once before the loop and is not
    // timed.
    const int seconds = int(state.range(0));
    QTemporaryDir folder;
    if (RecordBenchmarkFile(state, folder, false, seconds) == 0)
        return;
    const QFileInfo file(folder.filePath(QStringLiteral("bench.pdr")));
    double loadSeconds = 0;
    double indexSeconds = 0;
    for (auto _ : state) {
        QElapsedTimer elapsed;
        elapsed.start();
        const auto loader = std::make_shared<CommonDRELM::Importer::PdReplayFileLoader>();
        CommonDRELM::Importer::PdReplayImporter importer(loader);
        // Load and index get separate times here, so that the growth of the index is not hidden by
        // the load.
        const bool loaded = OpenBenchmarkRecording(loader, importer, file);
        loadSeconds = double(elapsed.nsecsElapsed()) / 1e9;
        elapsed.restart();
        // Skipped when the load failed; indexed is then false and the check below ends the
        // benchmark.
        const bool indexed = loaded && loader->buildReplayFileIndex();
        indexSeconds = double(elapsed.nsecsElapsed()) / 1e9;
        // Besides the channels, the navigation of channel 0 must have about one entry a second,
        // with one missing entry allowed: 200 seconds need at least 199. This keeps an incomplete
        // index from passing as a fast one.
        if (!indexed || loader->getNumberOfChannels() != Channels ||
            loader->getChannelReplayStatus(0)->timeNavigation.size() < seconds - 1) {
            state.SkipWithError("the recording did not load");
            return;
        }
    }
    state.counters["load_s"] = loadSeconds;
    // Compare this between the arguments: from 20 to 200 seconds it should grow about tenfold,
    // while a quadratic index would take a hundred times as long.
    state.counters["index_s"] = indexSeconds;
}

// The fixed count keeps the library from repeating whole recordings to find an iteration count.
// Real time is used because this thread sleeps while it waits, and sleep does not count as CPU
// time.
BENCHMARK(PdRecordingAgainstRealTime)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(PdReplayAgainstRecordedTime)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
// The three lengths are spread over a factor of ten to make the growth visible.
BENCHMARK(PdReplayIndexOfRecording)
    ->Arg(20)
    ->Arg(60)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

} // namespace
} // namespace PdRecordingBenchmarks
