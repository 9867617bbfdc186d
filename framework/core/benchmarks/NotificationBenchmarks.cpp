// Changes dispatched to registered handlers on the notification pool, against a plain
// QThreadPool that runs the same number of empty callables.
#include <Bramlet/Notification/ExaminerDispatch.h>
#include <Bramlet/Notification/ThreadPool.h>
#include <Bramlet/Notification/utils/NotificationProvider.h>

#include <QThreadPool>

#include <benchmark/benchmark.h>

#include <atomic>

namespace {

constexpr int NotificationBenchmarksBatch = 64;

void NotificationBenchmarksDispatch(benchmark::State &state)
{
    using namespace Bramlet::Notification;
    const int handlers = int(state.range(0));
    utils::NotificationProvider provider;
    std::atomic<qint64> calls{0};
    QVector<Interfaces::NotificationHandleInterface::Ptr> handles;
    for (int i = 0; i < handlers; ++i) {
        handles.append(provider.registerUpdateExaminer(
            QStringLiteral("bench.node"),
            [&calls](const QString &, const UpdatePoint &, const UpdateResult &, const QVariant &,
                     const QVariant &) { ++calls; },
            AnyUpdatePoint));
    }
    const auto registration = provider.getUpdateRegistration();
    ThreadPool *pool = ThreadPool::getNotificationThreadPool();
    const QString path = QStringLiteral("bench.node");
    const QVariant value(42);
    for (auto _ : state) {
        for (int change = 0; change < NotificationBenchmarksBatch; ++change)
            DispatchUpdateNotification(registration, path, PostUpdate, UpdateSucceeded, value,
                                       value);
        pool->waitForDone();
    }
    state.SetItemsProcessed(state.iterations() * NotificationBenchmarksBatch);
    state.counters["handler_calls"] = double(calls.load());
}

void NotificationBenchmarksPlainPool(benchmark::State &state)
{
    const int handlers = int(state.range(0));
    QThreadPool pool;
    pool.setMaxThreadCount(Bramlet::Notification::ThreadPool::getMinimumThreadCount());
    std::atomic<qint64> calls{0};
    for (auto _ : state) {
        for (int change = 0; change < NotificationBenchmarksBatch; ++change) {
            for (int handler = 0; handler < handlers; ++handler)
                pool.start(QRunnable::create([&calls] { ++calls; }));
        }
        pool.waitForDone();
    }
    state.SetItemsProcessed(state.iterations() * NotificationBenchmarksBatch);
    state.counters["handler_calls"] = double(calls.load());
}

} // namespace

BENCHMARK(NotificationBenchmarksDispatch)->Arg(1)->Arg(10)->Arg(100)->UseRealTime();
BENCHMARK(NotificationBenchmarksPlainPool)->Arg(1)->Arg(10)->Arg(100)->UseRealTime();
