// The recorder in a process of its own: records a fake PD device into the file it is given until
// it is killed. It prints "recording" once the recording runs and "recorded" once blocks of
// three seconds are stored. Or it records an evaluated device, which a replay can play, and
// ends.
#include "Recording/RecordingTestSupport.h"
#include "Storages/SqliteTestStorage.h"

#include <CommonDRELM/Devices/Channels/ChannelInformation.h>

#include <Testing/ChildProcess.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

int RecorderProcessMain(const QStringList &arguments)
{
    if (arguments.size() < 2 || !TrastorTests::SqliteStorageLoaded())
        return 2;
    const QString folder = arguments.at(0);
    const QString file = arguments.at(1);
    const auto context = TrastorTests::NewModulesContext(QStringLiteral("killed"));
    TrastorTests::CreateAttribute(
        TrastorTests::ModulesPath(context, {QStringLiteral("pd"), QStringLiteral("settings"),
                                            QStringLiteral("data_directory")}),
        folder);
    const QString identification = QStringLiteral("KILLED");
    Testing::FakePdDevice fake(context, identification, 1, TrastorTests::RecordingFakeSettings());
    fake.setChannelEnabled(0, true);
    CommonDRELM::Devices::PdDevice device(context, identification, QStringLiteral("remote.killed"),
                                          {TrastorTests::RecordingChannel(0)});
    device.initializeRecording(QStringLiteral("Suite 1.0"));
    const auto recording = [&](const QString &name) {
        return TrastorTests::ModulesPath(context,
                                         {QStringLiteral("pd"), QStringLiteral("devices"),
                                          identification, QStringLiteral("recording"), name});
    };
    TrastorTests::WriteAttribute(
        recording(QStringLiteral("control")),
        QStringLiteral("{\"start\":true,\"filename\":\"%1\",\"comment\":\"\",\"details\":{}}")
            .arg(file));
    if (!Testing::WaitUntil(
            [&] {
                return TrastorTests::ReadAttribute(recording(QStringLiteral("status")))
                           .toString() == QLatin1String("recording_active");
            },
            30000))
        return 3;
    std::printf("recording\n");
    std::fflush(stdout);
    bool reported = false;
    quint64 timeStamp = 1700000000000;
    // Bounded: the parent kills the process long before.
    const QDeadlineTimer deadline(120000);
    while (!deadline.hasExpired()) {
        fake.appendPeriodBlock(0, timeStamp, {{5.0, 90.0}});
        fake.appendVoltageScope(timeStamp);
        timeStamp += quint64(fake.blockDurationMs());
        Testing::WaitUntil([] { return false; }, 20);
        if (!reported && TrastorTests::ReadAttribute(
                             recording(QStringLiteral("recording_file_duration_changed")))
                                 .toInt() >= 6) {
            std::printf("recorded\n");
            std::fflush(stdout);
            reported = true;
        }
    }
    return 0;
}

const Testing::ChildMainRegistration RecorderProcessRegistration("recorder", RecorderProcessMain);

// Records an evaluated device into a file of the name it is given, copies it there and ends: blocks
// of 1.5 s of periods stored 2.5 s apart, so that the stored time and the periods' lengths differ.
// It prints "recorded <ms>", the stored time from the first to the last block of channel 0.
int EvaluatedRecordingMain(const QStringList &arguments)
{
    if (arguments.size() < 1 || !TrastorTests::SqliteStorageLoaded())
        return 2;
    Testing::FakePdDevice::Settings settings = TrastorTests::RecordingFakeSettings();
    settings.frequency = 8.0;
    TrastorTests::RecordingDevice recorded(QStringLiteral("evaluated"), 1, settings);
    recorded.fake->publishParameters();
    if (!recorded.evaluate())
        return 3;
    // Recorded in the data folder, the only place the recorder writes to, then copied.
    const QString file = recorded.filePath(QFileInfo(arguments.at(0)).fileName());
    recorded.start(file);
    if (!recorded.waitForStatus(QStringLiteral("recording_active")))
        return 4;
    constexpr int blocks = 4;
    for (int block = 0; block < blocks; ++block) {
        if (block > 0)
            Testing::WaitUntil([] { return false; }, 2500);
        recorded.feed(1);
    }
    if (!recorded.waitForRecordedBlocks(file, blocks))
        return 5;
    recorded.command(QStringLiteral("{\"start\":false}"));
    if (!recorded.waitForStatus(QStringLiteral("recording_inactive")) ||
        !Testing::WaitUntil([&] { return !QFile::exists(file + QStringLiteral("-wal")); }, 20000) ||
        !QFile::copy(file, arguments.at(0)))
        return 6;
    const QList<quint64> stamps = TrastorTests::RecordingFile(file).timeStamps(
        QStringLiteral("pd_replay_period_blocks"), recorded.identification + QStringLiteral("_#0"));
    if (stamps.size() < 2)
        return 7;
    // A block is stored once its periods are over: the first began its length before its stamp.
    std::printf("recorded %llu\n",
                static_cast<unsigned long long>(stamps.last() - stamps.first() +
                                                quint64(recorded.fake->blockDurationMs())));
    std::fflush(stdout);
    return 0;
}

const Testing::ChildMainRegistration EvaluatedRecordingRegistration("evaluated-recording",
                                                                    EvaluatedRecordingMain);

} // namespace
