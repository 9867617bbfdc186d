// CPU of the built program connected to a test set and left alone: bin/FakeTestSet in a process of
// its own, bin/Ostrel started offscreen with the road's driver preloaded, connected through its
// connection screen as an operator connects, then measured over a quiet time (user and system
// time of the whole process, from /proc/<pid>/stat). The floor beside it is the fake test set's
// own CPU over the same time: the other end of the same status polls. IdleWakeUpFloor, run before
// it: what a thread that only wakes every 50 ms costs a wake-up on this machine.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>

#include <unistd.h>

namespace {

QString IdleBuildPath(const QString &relative)
{
    return QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/.."))
        .absoluteFilePath(relative);
}

// Seconds of CPU the process has used (user and system time).
double IdleProcessCpuSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    // The fields after the command name, which is in parentheses and may hold blanks.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    return (fields.at(11).toLongLong() + fields.at(12).toLongLong()) / double(sysconf(_SC_CLK_TCK));
}

// A child that answers in lines on its standard output.
class IdleChild
{
public:
    ~IdleChild()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(10000);
        }
    }

    void start(const QString &program, const QStringList &arguments,
               const QProcessEnvironment &environment)
    {
        m_process.setProcessEnvironment(environment);
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.start(program, arguments);
    }

    // The next line that the predicate accepts; an empty text after the time-out or the end.
    QString waitForLine(const std::function<bool(const QString &)> &match, int timeoutMs)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs) {
            while (m_process.canReadLine()) {
                const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
                if (match(line))
                    return line;
            }
            if (m_process.state() == QProcess::NotRunning)
                return QString();
            m_process.waitForReadyRead(50);
        }
        return QString();
    }

    // A driver command, fields joined by tabs; its answer line.
    QString command(const QStringList &fields)
    {
        const QString name = fields.value(0);
        m_process.write((fields.join(QLatin1Char('\t')) + QLatin1Char('\n')).toUtf8());
        return waitForLine(
            [&name](const QString &line) {
                return line.startsWith(QStringLiteral("ok ") + name) ||
                       line.startsWith(QStringLiteral("fail ") + name) ||
                       ((name == QLatin1String("text") || name == QLatin1String("dialog")) &&
                        line.startsWith(name));
            },
            20000);
    }

    bool act(const QStringList &fields) { return command(fields).startsWith(QLatin1String("ok ")); }

    qint64 processId() const { return m_process.processId(); }

private:
    QProcess m_process;
};

// Connects through the connection screen and waits until the device's overview shows the
// software version, the safety rules confirmed. Empty when connected, else what failed.
QString IdleConnect(IdleChild &program, const QString &host, const QString &port)
{
    const QList<QStringList> steps = {
        {QStringLiteral("click"), QStringLiteral("class=QToolBoxButton&text=Connection manager")},
        {QStringLiteral("click"),
         QStringLiteral("name=LayoutClientControl>class=QAbstractButton&text=Connections")},
        // The editor offers the device types (test sets and PD devices): the test set's.
        {QStringLiteral("click"),
         QStringLiteral("name=widgetConnectionButtons>class=QToolButton&text=DAC device")},
        {QStringLiteral("type"), QStringLiteral("name=edtIpAddress"), host},
        {QStringLiteral("type"), QStringLiteral("name=edtPort"), port},
        {QStringLiteral("click"), QStringLiteral("name=btnConnect")},
    };
    for (const QStringList &step : steps) {
        // A screen's widgets appear a little after the click that opens it.
        QString answer;
        QElapsedTimer stepClock;
        stepClock.start();
        while (!(answer = program.command(step)).startsWith(QLatin1String("ok ")) &&
               stepClock.elapsed() < 10000)
            QThread::msleep(200);
        if (!answer.startsWith(QLatin1String("ok ")))
            return step.join(QLatin1Char(' ')) + QStringLiteral(": ") + answer;
    }
    QString dialog;
    QString version;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 30000) {
        dialog = program.command({QStringLiteral("dialog")});
        if (dialog.startsWith(QLatin1String("dialog Confirm safety rules"))) {
            program.act({QStringLiteral("answer"), QStringLiteral("OK")});
        } else if (dialog == QLatin1String("dialog none")) {
            version = program.command(
                {QStringLiteral("text"), QStringLiteral("name=lblDeviceSoftwareVersion")});
            if (version.startsWith(QLatin1String("text Device Software Version")))
                return QString();
        }
        QThread::msleep(200);
    }
    return QStringLiteral("no overview within 30 s; last dialog \"%1\", software version \"%2\"")
        .arg(dialog, version);
}

double IdleThreadCpuMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

// A thread that does nothing but wake every 50 ms, 200 times: range 0 sleeps (nanosleep), 1 runs
// an event loop of Qt's default dispatcher (the program's worker threads') with a 50 ms timer and
// an empty slot. Its CPU time a wake-up, and what the program's 58 wake-ups a second (raw-data
// loop and keep-alive 20 each, receive thread 10, idle-mode loop 5, test-configuration loop 2,
// main thread about 1) cost at that price before any work.
void IdleWakeUpFloor(benchmark::State &state)
{
    constexpr int wakeUps = 200;
    constexpr int intervalMs = 50;
    constexpr double programWakeUpsASecond = 58;
    const bool eventLoop = state.range(0) >= 1;
    double cpuUs = 0;
    for (auto _ : state) {
        double used = 0;
        const std::unique_ptr<QThread> thread(QThread::create([&] {
            if (!eventLoop) {
                const timespec interval{0, intervalMs * 1000000L};
                const double start = IdleThreadCpuMicroseconds();
                for (int i = 0; i < wakeUps; ++i)
                    nanosleep(&interval, nullptr);
                used = IdleThreadCpuMicroseconds() - start;
                return;
            }
            QEventLoop loop;
            QTimer timer;
            timer.setTimerType(Qt::PreciseTimer);
            int count = 0;
            double start = 0;
            // Counted from the first wake-up: the loop's start is left out.
            QObject::connect(&timer, &QTimer::timeout, [&] {
                if (count == 0)
                    start = IdleThreadCpuMicroseconds();
                if (++count > wakeUps) {
                    used = IdleThreadCpuMicroseconds() - start;
                    loop.quit();
                }
            });
            timer.start(intervalMs);
            loop.exec();
        }));
        thread->start();
        thread->wait();
        cpuUs += used;
    }
    const double perWakeUp = cpuUs / double(state.iterations() * wakeUps);
    state.counters["us_a_wake_up"] = perWakeUp;
    state.counters["program_rate_core_percent"] = 100.0 * programWakeUpsASecond * perWakeUp / 1e6;
}
BENCHMARK(IdleWakeUpFloor)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

void IdleConnectedProgramCpu(benchmark::State &state)
{
    const int quietSeconds = int(state.range(0));
    QTemporaryDir home;
    auto environment = QProcessEnvironment::systemEnvironment();
    for (const char *folder : {"config", "data", "cache", "runtime", "tmp"})
        QDir(home.path()).mkpath(QString::fromLatin1(folder));
    QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));
    environment.insert(QStringLiteral("TMPDIR"), home.filePath(QStringLiteral("tmp")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    double programShare = 0;
    double fakeShare = 0;
    for (auto _ : state) {
        IdleChild fake;
        fake.start(IdleBuildPath(QStringLiteral("bin/FakeTestSet")),
                   {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--version"),
                    QStringLiteral("5"), QStringLiteral("--high-voltage"), QStringLiteral("on")},
                   QProcessEnvironment::systemEnvironment());
        const QRegularExpression listening(QStringLiteral("listening on dac://([0-9.]+):([0-9]+)"));
        const QRegularExpressionMatch where = listening.match(fake.waitForLine(
            [&](const QString &line) { return listening.match(line).hasMatch(); }, 10000));
        if (!where.hasMatch()) {
            state.SkipWithError("the fake test set did not say where it listens");
            return;
        }
        IdleChild program;
        auto programEnvironment = environment;
        programEnvironment.insert(QStringLiteral("LD_PRELOAD"),
                                  IdleBuildPath(QStringLiteral("lib/test/libRoadDriver.so")));
        program.start(IdleBuildPath(QStringLiteral("bin/Ostrel")), {}, programEnvironment);
        if (program
                .waitForLine([](const QString &line) { return line == QLatin1String("ready"); },
                             60000)
                .isEmpty()) {
            state.SkipWithError("the program did not become ready");
            return;
        }
        const QString failure = IdleConnect(program, where.captured(1), where.captured(2));
        if (!failure.isEmpty()) {
            const std::string text =
                "the program did not connect to the fake test set: " + failure.toStdString();
            state.SkipWithError(text.c_str());
            return;
        }
        // The first polls and the screens' first loads settle.
        QThread::sleep(5);
        const double programBefore = IdleProcessCpuSeconds(program.processId());
        const double fakeBefore = IdleProcessCpuSeconds(fake.processId());
        QElapsedTimer clock;
        clock.start();
        QThread::sleep(quietSeconds);
        const double wall = clock.nsecsElapsed() / 1e9;
        const double programCpu = IdleProcessCpuSeconds(program.processId()) - programBefore;
        const double fakeCpu = IdleProcessCpuSeconds(fake.processId()) - fakeBefore;
        state.SetIterationTime(programCpu);
        programShare += 100.0 * programCpu / wall;
        fakeShare += 100.0 * fakeCpu / wall;
        program.act({QStringLiteral("close")});
    }
    state.counters["program_core_percent"] =
        benchmark::Counter(programShare, benchmark::Counter::kAvgIterations);
    state.counters["floor_fake_core_percent"] =
        benchmark::Counter(fakeShare, benchmark::Counter::kAvgIterations);
    state.counters["goal_core_percent"] = 1.0;
}
BENCHMARK(IdleConnectedProgramCpu)
    ->Arg(30)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
