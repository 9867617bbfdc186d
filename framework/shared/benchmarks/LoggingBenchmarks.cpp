// Each logging row runs beside its substrate: a statement below the level beside an
// uncontended QMutex lock/unlock pair, a written line beside fprintf+fflush of the same bytes.
#include <Shared/Logging/Log.h>
#include <Shared/Logging/LogHandler.h>
#include <Shared/Synchronization/ScopedLock.h>
#include <Shared/Synchronization/SharedLockable.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMutex>

#include <benchmark/benchmark.h>

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Points standard error at a fresh file in the temporary folder while it lives, so that the
// written rows measure a log redirected to a file and keep the terminal out of the figure.
class LoggingBenchStderrFile
{
public:
    LoggingBenchStderrFile()
        : m_path(QFile::encodeName(QDir::tempPath() + QStringLiteral("/QuenbyBenchmarks-log-") +
                                   QString::number(QCoreApplication::applicationPid()) +
                                   QStringLiteral(".txt")))
        , m_saved(::dup(STDERR_FILENO))
    {
        std::fflush(stderr);
        const int file =
            ::open(m_path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0600);
        ::dup2(file, STDERR_FILENO);
        ::close(file);
    }
    ~LoggingBenchStderrFile()
    {
        std::fflush(stderr);
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
        ::unlink(m_path.constData());
    }
    LoggingBenchStderrFile(const LoggingBenchStderrFile &) = delete;
    LoggingBenchStderrFile &operator=(const LoggingBenchStderrFile &) = delete;

private:
    const QByteArray m_path;
    const int m_saved;
};

void LogBelowLevel(benchmark::State &state)
{
    Shared::Logging::LogHandler::SetLogLevel(Shared::Logging::LOG);
    for (auto _ : state)
        MODULE_LOG().debug() << "Bench::run() value " << 42;
}
BENCHMARK(LogBelowLevel);

void LoggingQMutexLockUnlock(benchmark::State &state)
{
    QMutex mutex;
    for (auto _ : state) {
        mutex.lock();
        mutex.unlock();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(LoggingQMutexLockUnlock);

// The argument is the length of a payload appended to the message; 10000 is past PIPE_BUF.
void LogAboveLevel(benchmark::State &state)
{
    Shared::Logging::LogHandler::SetLogLevel(Shared::Logging::LOG);
    const QString payload(int(state.range(0)), QLatin1Char('x'));
    LoggingBenchStderrFile file;
    for (auto _ : state)
        MODULE_LOG().log() << "Bench::run() value " << 42 << payload;
    state.SetBytesProcessed(state.iterations() * (state.range(0) + 45));
}
BENCHMARK(LogAboveLevel)->Arg(0)->Arg(1000)->Arg(10000);

// The same bytes as the line of LogAboveLevel.
void LoggingFprintfFflush(benchmark::State &state)
{
    const QByteArray payload(int(state.range(0)), 'x');
    LoggingBenchStderrFile file;
    for (auto _ : state) {
        std::fprintf(stderr, "[%s LOG] Bench::run() value %d%s\n", "QUENBYBENCHMARKS", 42,
                     payload.constData());
        std::fflush(stderr);
    }
    state.SetBytesProcessed(state.iterations() * (state.range(0) + 45));
}
BENCHMARK(LoggingFprintfFflush)->Arg(0)->Arg(1000)->Arg(10000);

class BenchLockable : public Shared::Synchronization::SharedLockable<BenchLockable>
{
public:
    QString getId() const override { return {}; }
};

void LockUnlock(benchmark::State &state)
{
    BenchLockable object;
    for (auto _ : state) {
        Shared::Synchronization::ScopedLock guard(&object);
        benchmark::DoNotOptimize(&guard);
    }
}
BENCHMARK(LockUnlock);

} // namespace
