// Recording against real time: four channels of 50 periods a second with 100 pulses each, and a
// voltage scope a second, handed to a device's recorder as fast as it takes them; the factor is
// the recorded seconds over the seconds the recording took until its file was closed.
#include <CommonDRELM/DataEntryParserRegistry.h>
#include <CommonDRELM/Devices/Channels/ChannelInformation.h>
#include <CommonDRELM/Entries/Results/Space2D/PeriodBlockV1.h>
#include <CommonDRELM/Entries/Results/Space2D/VoltageScopeV1.h>
#include <CommonDRELM/Hardware/GenericHardwareInformation.h>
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

constexpr int Channels = 4;
constexpr int PeriodsPerSecond = 50;
constexpr int PeriodsPerBlock = 10;
constexpr int PulsesPerPeriod = 100;
constexpr int RecordedSeconds = 20;

bool RecordingCoreWithSqliteStorage()
{
    static const bool loaded = [] {
        static const QTemporaryDir folder;
        const QString name = QStringLiteral("libLindquar.so");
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
    const qint64 length = 1000000 / PeriodsPerSecond;
    QVector<PeriodV2Ptr> periods;
    for (int period = firstPeriod; period < firstPeriod + PeriodsPerBlock; ++period) {
        QVector<PeakData> peaks;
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

QString RecordingAttribute(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                           const QStringList &elements)
{
    return Utilities::GetAppConfigRepositoryInterface()->getPathFromPathElements(
        context->getGuiContextByType(Shared::GuiContexts::Modules) + elements);
}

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

QString RecordingRead(const QString &path)
{
    QVariant value;
    Utilities::GetAppConfigRepositoryInterface()->getAttributesQueryInterface()->readAttributeValue(
        path, value, 0);
    return value.toString();
}

bool RecordingWait(const std::function<bool()> &done)
{
    const QDeadlineTimer deadline(300000);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

void PdRecordingAgainstRealTime(benchmark::State &state)
{
    if (!RecordingCoreWithSqliteStorage()) {
        state.SkipWithError("the framework core or its SQLite storage plug-in is missing");
        return;
    }
    QList<CommonDRELM::DataEntryPtr> blocks;
    for (int block = 0; block < RecordedSeconds * PeriodsPerSecond / PeriodsPerBlock; ++block)
        blocks.append(RecordingBlock(block * PeriodsPerBlock));
    const auto scope = std::make_shared<CommonDRELM::Entries::Results::Space2D::VoltageScopeV1>();
    double factor = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir folder;
        const QString device = QStringLiteral("BENCH");
        auto context = std::make_shared<Shared::GuiContexts::GuiContexts>();
        context->setGuiContextByType(
            Shared::GuiContexts::Modules,
            {QStringLiteral("bench"), QUuid::createUuid().toString(QUuid::Id128)});
        RecordingSet(RecordingAttribute(context, {"pd", "settings", "data_directory"}),
                     folder.path());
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
        RecordingSet(recording("control"), command.toJson());
        if (!RecordingWait(
                [&] { return RecordingRead(recording("status")) == "recording_active"; })) {
            state.SkipWithError("the recording did not start");
            return;
        }
        const auto worker = recorder.getWorker();
        state.ResumeTiming();

        QElapsedTimer elapsed;
        elapsed.start();
        const int blocksPerSecond = PeriodsPerSecond / PeriodsPerBlock;
        for (int block = 0; block < blocks.size(); ++block) {
            for (int channel = 0; channel < Channels; ++channel)
                worker->addPeriodBlock(channel, blocks.at(block));
            if (block % blocksPerSecond == 0)
                worker->addVoltageScope(scope);
        }
        const QString seconds = QString::number(RecordedSeconds);
        const bool recorded = RecordingWait(
            [&] { return RecordingRead(recording("recording_file_duration_changed")) == seconds; });
        RecordingSet(recording("control"), QStringLiteral("{\"start\":false}"));
        const bool closed = RecordingWait(
            [&] { return RecordingRead(recording("status")) == "recording_inactive"; });
        factor = RecordedSeconds / (double(elapsed.nsecsElapsed()) / 1e9);
        state.PauseTiming();
        if (!recorded || !closed) {
            state.SkipWithError("the recording did not end");
            return;
        }
        bytes = QFileInfo(command.fileName).size();
        state.ResumeTiming();
    }
    state.counters["real_time_factor"] = factor;
    state.counters["file_MiB"] = double(bytes) / (1024.0 * 1024.0);
}

BENCHMARK(PdRecordingAgainstRealTime)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace
} // namespace PdRecordingBenchmarks
