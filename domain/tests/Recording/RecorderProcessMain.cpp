// The recorder in a process of its own: records a fake PD device into the file it is given until
// it is killed. It prints "recording" once the recording runs and "recorded" once blocks of
// three seconds are stored.
#include "Recording/RecordingTestSupport.h"
#include "Storages/SqliteTestStorage.h"

#include <CommonDRELM/Devices/Channels/ChannelInformation.h>

#include <Testing/ChildProcess.h>

#include <QDeadlineTimer>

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

} // namespace
