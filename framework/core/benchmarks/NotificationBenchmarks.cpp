// Handler calls dispatched to registered handles on the notification pool, against a plain
// QThreadPool running the same callables, one runnable for all handler calls of a change. Steady
// state: the threads of both pools are up before the timed loop, and the producer only waits while
// more than a window of its calls has not run yet, so neither side times thread start-up or a pool
// running dry after each batch. Items are handler calls on both sides.
#include <Bramlet/Notification/ExaminerDispatch.h>
#include <Bramlet/Notification/ThreadPool.h>
#include <Bramlet/Notification/utils/NotificationProvider.h>

#include "HandlerCallWindow.h"

#include <QThreadPool>

#include <benchmark/benchmark.h>

#include <atomic>
#include <functional>

namespace {

// Changes per timed iteration.
constexpr int NotificationBenchmarksBatch = 64;

// Handles whose handlers count their calls; each registered for the path its index gives.
class NotificationBenchmarksHandles
{
public:
    NotificationBenchmarksHandles(Bramlet::Notification::utils::NotificationProvider &provider,
                                  const int count, const std::function<QString(int)> &path)
    {
        using namespace Bramlet::Notification;
        for (int i = 0; i < count; ++i) {
            m_handles.append(provider.registerUpdateExaminer(
                path(i),
                [this](const QString &, const UpdatePoint &, const UpdateResult &, const QVariant &,
                       const QVariant &) { calls.fetch_add(1, std::memory_order_relaxed); },
                AnyUpdatePoint));
        }
    }

    std::atomic<qint64> calls{0};

private:
    QVector<Bramlet::Notification::Interfaces::NotificationHandleInterface::Ptr> m_handles;
};

// Range 0: handles of the changed path; range 1: handles registered on other paths.
void NotificationBenchmarksDispatch(benchmark::State &state)
{
    using namespace Bramlet::Notification;
    const int handlers = int(state.range(0));
    const QString path = QStringLiteral("bench.node");
    utils::NotificationProvider provider;
    NotificationBenchmarksHandles handles(provider, handlers, [&path](int) { return path; });
    const NotificationBenchmarksHandles others(provider, int(state.range(1)), [](int i) {
        return QStringLiteral("bench.other.%1").arg(i);
    });
    const auto registration = provider.getUpdateRegistration();
    const QVariant value(42);
    const auto dispatch = [&] {
        DispatchUpdateNotification(registration, path, PostUpdate, UpdateSucceeded, value, value);
    };
    for (int i = 0; i < NotificationBenchmarksBatch; ++i)
        dispatch();
    CoreBenchmarks::WaitForHandlerCalls(handles.calls, NotificationBenchmarksBatch * handlers, 0);

    qint64 issued = handles.calls.load();
    for (auto _ : state) {
        for (int change = 0; change < NotificationBenchmarksBatch; ++change)
            dispatch();
        issued += NotificationBenchmarksBatch * handlers;
        CoreBenchmarks::WaitForHandlerCalls(handles.calls, issued);
    }
    CoreBenchmarks::WaitForHandlerCalls(handles.calls, issued, 0);
    ThreadPool::getNotificationThreadPool()->waitForDone();
    state.SetItemsProcessed(state.iterations() * NotificationBenchmarksBatch * handlers);
    state.counters["wrong_calls"] = double(issued - handles.calls.load() + others.calls.load());
}

// The plain way of the same work: one pool runnable a change, calling every handler in turn
// with the change's arguments, the handlers held as the dispatch holds them.
void NotificationBenchmarksPlainPool(benchmark::State &state)
{
    using namespace Bramlet::Notification;
    const int handlers = int(state.range(0));
    QThreadPool pool;
    pool.setMaxThreadCount(ThreadPool::getMinimumThreadCount());
    std::atomic<qint64> calls{0};
    using Handler = std::function<void(const QString &, const UpdatePoint &, const UpdateResult &,
                                       const QVariant &, const QVariant &)>;
    const QVector<Handler> handlerList(
        handlers,
        [&calls](const QString &, const UpdatePoint &, const UpdateResult &, const QVariant &,
                 const QVariant &) { calls.fetch_add(1, std::memory_order_relaxed); });
    const QString path = QStringLiteral("bench.node");
    const QVariant value(42);
    const auto change = [&] {
        pool.start(QRunnable::create([&handlerList, path, value] {
            for (const Handler &handler : handlerList)
                handler(path, PostUpdate, UpdateSucceeded, value, value);
        }));
    };
    for (int i = 0; i < NotificationBenchmarksBatch; ++i)
        change();
    CoreBenchmarks::WaitForHandlerCalls(calls, NotificationBenchmarksBatch * handlers, 0);

    qint64 issued = calls.load();
    for (auto _ : state) {
        for (int i = 0; i < NotificationBenchmarksBatch; ++i)
            change();
        issued += NotificationBenchmarksBatch * handlers;
        CoreBenchmarks::WaitForHandlerCalls(calls, issued);
    }
    pool.waitForDone();
    state.SetItemsProcessed(state.iterations() * NotificationBenchmarksBatch * handlers);
    state.counters["wrong_calls"] = double(issued - calls.load());
}

} // namespace

BENCHMARK(NotificationBenchmarksDispatch)
    ->Args({1, 0})
    ->Args({10, 0})
    ->Args({100, 0})
    ->Args({10, 1000})
    ->Args({10, 100000})
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(NotificationBenchmarksPlainPool)
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
