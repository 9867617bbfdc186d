#include <Shared/Logging/Log.h>
#include <Shared/Logging/LogHandler.h>
#include <Shared/Synchronization/ScopedLock.h>
#include <Shared/Synchronization/SharedLockable.h>

#include <benchmark/benchmark.h>

namespace {

void LogBelowLevel(benchmark::State &state)
{
    Shared::Logging::LogHandler::SetLogLevel(Shared::Logging::LOG);
    for (auto _ : state)
        MODULE_LOG().debug() << "Bench::run() value " << 42;
}
BENCHMARK(LogBelowLevel);

void LogAboveLevel(benchmark::State &state)
{
    // A filter that writes nothing keeps the terminal out of the figure.
    const QString filter = Shared::Logging::LogHandler::RegisterMessageFilter(
        [](const auto &, const auto &, const auto &, const auto &) { return false; });
    for (auto _ : state)
        MODULE_LOG().log() << "Bench::run() value " << 42;
    Shared::Logging::LogHandler::UnregisterMessageFilter(filter);
}
BENCHMARK(LogAboveLevel);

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
