// Start-up and shut-down of the built program as a user sees them: from starting bin/Ostrel to
// its main window shown ("ready", reported by the preloaded probe), and from closing the window
// to the end of the process. Offscreen, in a home folder of its own that keeps the preferences
// from one run to the next.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

namespace {

QString StartupBuildPath(const QString &relative)
{
    return QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/.."))
        .absoluteFilePath(relative);
}

// Run and run-queue time of one thread of the process (/proc/.../schedstat), in seconds.
struct StartupThreadTimes
{
    double running = 0;
    double runnable = 0;
};

StartupThreadTimes StartupReadThreadTimes(qint64 pid, const QString &thread)
{
    QFile file(QStringLiteral("/proc/%1/task/%2/schedstat").arg(pid).arg(thread));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> fields = file.readAll().simplified().split(' ');
    if (fields.size() < 2)
        return {};
    return {fields.at(0).toDouble() / 1e9, fields.at(1).toDouble() / 1e9};
}

// The main thread's times and the other threads' run time, read when the window is shown.
struct StartupSplit
{
    StartupThreadTimes main;
    double otherThreadsRunning = 0;
};

StartupSplit StartupReadSplit(qint64 pid)
{
    StartupSplit split;
    const QString main = QString::number(pid);
    split.main = StartupReadThreadTimes(pid, main);
    for (const QString &thread : QDir(QStringLiteral("/proc/%1/task").arg(pid))
                                     .entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (thread != main)
            split.otherThreadsRunning += StartupReadThreadTimes(pid, thread).running;
    }
    return split;
}

// The next probe line that starts with the prefix; false after the time-out or the process end.
bool StartupWaitForLine(QProcess &process, const QByteArray &prefix, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        while (process.canReadLine()) {
            if (process.readLine().startsWith(prefix))
                return true;
        }
        if (process.state() == QProcess::NotRunning)
            return false;
        process.waitForReadyRead(50);
    }
    return false;
}

void StartupToReadyAndCloseToEnd(benchmark::State &state)
{
    QTemporaryDir home;
    auto environment = QProcessEnvironment::systemEnvironment();
    for (const char *folder : {"config", "data", "cache", "runtime", "tmp"})
        QDir(home.path()).mkpath(QString::fromLatin1(folder));
    QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("TMPDIR"), home.filePath(QStringLiteral("tmp")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("LD_PRELOAD"),
                       StartupBuildPath(QStringLiteral("lib/test/libOstrelProbe.so")));

    double readyTotal = 0;
    double closeTotal = 0;
    StartupSplit splitTotal;
    for (auto _ : state) {
        QProcess process;
        process.setProcessEnvironment(environment);
        QElapsedTimer clock;
        clock.start();
        process.start(StartupBuildPath(QStringLiteral("bin/Ostrel")), {});
        if (!StartupWaitForLine(process, "ready", 60000)) {
            state.SkipWithError("the main window was not shown");
            process.kill();
            process.waitForFinished();
            return;
        }
        const double ready = clock.nsecsElapsed() / 1e9;
        const StartupSplit split = StartupReadSplit(process.processId());
        clock.restart();
        process.write("close\n");
        if (!process.waitForFinished(60000) || process.exitCode() != 0) {
            state.SkipWithError("the program did not end with 0 after the close");
            return;
        }
        const double close = clock.nsecsElapsed() / 1e9;
        state.SetIterationTime(ready);
        readyTotal += ready;
        closeTotal += close;
        splitTotal.main.running += split.main.running;
        splitTotal.main.runnable += split.main.runnable;
        splitTotal.otherThreadsRunning += split.otherThreadsRunning;
    }
    state.counters["ready_s"] = benchmark::Counter(readyTotal, benchmark::Counter::kAvgIterations);
    state.counters["close_to_end_s"] =
        benchmark::Counter(closeTotal, benchmark::Counter::kAvgIterations);
    // Where the main thread's time to ready went: on a core, waiting for one, or asleep (for
    // other threads, files, or the probe's next look at the window).
    const double mainAsleep = readyTotal - splitTotal.main.running - splitTotal.main.runnable;
    state.counters["main_cpu_s"] =
        benchmark::Counter(splitTotal.main.running, benchmark::Counter::kAvgIterations);
    state.counters["main_runqueue_s"] =
        benchmark::Counter(splitTotal.main.runnable, benchmark::Counter::kAvgIterations);
    state.counters["main_asleep_s"] =
        benchmark::Counter(mainAsleep, benchmark::Counter::kAvgIterations);
    state.counters["other_threads_cpu_s"] =
        benchmark::Counter(splitTotal.otherThreadsRunning, benchmark::Counter::kAvgIterations);
}
BENCHMARK(StartupToReadyAndCloseToEnd)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The floor beside it: the same program started to print its version and end, which loads the
// libraries it links and makes its application object, but no module and no window.
void StartupFloorVersionOnly(benchmark::State &state)
{
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (auto _ : state) {
        QProcess process;
        process.setProcessEnvironment(environment);
        QElapsedTimer clock;
        clock.start();
        process.start(StartupBuildPath(QStringLiteral("bin/Ostrel")),
                      {QStringLiteral("--version")});
        if (!process.waitForFinished(60000) || process.exitCode() != 0) {
            state.SkipWithError("the program did not print its version and end with 0");
            return;
        }
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    }
}
BENCHMARK(StartupFloorVersionOnly)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
