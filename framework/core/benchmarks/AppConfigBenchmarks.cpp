// Attribute writes through the manipulation provider from one writer thread, each waiting for
// PostUpdate, with 0 and 10 update handlers registered and 1k to 100k sibling attributes, next
// to their substrate: a value stored by path in a hash under a lock, and with 10 handlers the
// same store plus a plain QThreadPool running the same number of handler callables. Attribute
// reads through the query provider. Writes, creates of existing attributes and queries at the
// depth of the step loop's.
#include <Bramlet/AppConfig/Attributes/AttributeCreateData.h>
#include <Bramlet/AppConfig/utils/AttributesManipulationProvider.h>
#include <Bramlet/AppConfig/utils/AttributesQueryProvider.h>
#include <Bramlet/AppConfig/utils/RepositoryProvider.h>
#include <Bramlet/Notification/ThreadPool.h>
#include <Bramlet/Notification/utils/NotificationProvider.h>

#include "HandlerCallWindow.h"

#include <QHash>
#include <QReadWriteLock>
#include <QThreadPool>

#include <benchmark/benchmark.h>

#include <atomic>

namespace {

using Bramlet::AppConfig::utils::RepositoryProvider;

// Handler calls of one successful write to a handle registered for any point: PreCheck,
// PreUpdate and PostUpdate.
constexpr int AppConfigBenchmarksCallsPerWrite = 3;

// Initialises the repository for one benchmark, with the written attribute and `siblings`
// more attributes beside it, and resets it afterwards.
class AppConfigBenchmarksRepository
{
public:
    explicit AppConfigBenchmarksRepository(const int siblings = 0)
    {
        RepositoryProvider::NodePtr holder;
        RepositoryProvider *provider = RepositoryProvider::getInstance();
        provider->initialize(holder, false);
        provider->getAttributesManipulationInterface()->createAttribute(
            QStringLiteral("bench.value"), 0, Bramlet::Notification::PostCreate, 3);
        if (siblings > 0) {
            Bramlet::AppConfig::Attributes::AttributesCreateData list;
            Bramlet::AppConfig::Attributes::AttributeCreateData::AttributeCreateDataDetails details;
            details.accessMode = 3;
            for (int i = 0; i < siblings; ++i) {
                details.value = i;
                list.append({QStringLiteral("bench.sibling%1").arg(i), details});
            }
            const auto observer = provider->getThreadPool()->startCreateTask(
                provider->getRootNode(), QString(), QVariant::fromValue(list),
                Bramlet::Notification::PostCreate);
            if (observer)
                observer->wait(-1);
        }
    }
    ~AppConfigBenchmarksRepository()
    {
        Bramlet::Notification::ThreadPool::getNotificationThreadPool()->waitForDone();
        RepositoryProvider::NodePtr holder;
        RepositoryProvider::getInstance()->initialize(holder, true);
    }
};

// Range 0: update handlers of the written attribute; range 1: its sibling attributes.
void AppConfigBenchmarksWrite(benchmark::State &state)
{
    using namespace Bramlet::Notification;
    const int handlers = int(state.range(0));
    AppConfigBenchmarksRepository repository(int(state.range(1)));
    const auto provider = RepositoryProvider::getInstance();
    const auto manipulation = provider->getAttributesManipulationInterface();
    std::atomic<qint64> calls{0};
    QVector<std::shared_ptr<Interfaces::NotificationHandleInterface>> handles;
    for (int i = 0; i < handlers; ++i) {
        handles.append(provider->getNotificationProvider()->registerUpdateExaminer(
            QStringLiteral("bench.value"),
            [&calls](const QString &, const UpdatePoint &, const UpdateResult &, const QVariant &,
                     const QVariant &) { calls.fetch_add(1, std::memory_order_relaxed); },
            AnyUpdatePoint));
    }
    const qint64 callsPerWrite = qint64(handlers) * AppConfigBenchmarksCallsPerWrite;
    int value = 0;
    qint64 issued = 0;
    for (auto _ : state) {
        if (manipulation->writeAttributeValue(QStringLiteral("bench.value"), ++value, PostUpdate) !=
            UpdateSucceeded) {
            state.SkipWithError("write failed");
            break;
        }
        issued += callsPerWrite;
        CoreBenchmarks::WaitForHandlerCalls(calls, issued);
    }
    CoreBenchmarks::WaitForHandlerCalls(calls, issued, 0);
    handles.clear();
    state.SetItemsProcessed(state.iterations());
    state.counters["wrong_calls"] = double(issued - calls.load());
}

// The substrate: the value stored by path in a hash under a read/write lock, and one plain
// pool call per handler call.
void AppConfigBenchmarksPlainStore(benchmark::State &state)
{
    const int handlers = int(state.range(0));
    QReadWriteLock lock;
    QHash<QString, QVariant> values;
    for (int i = 0; i < state.range(1); ++i)
        values.insert(QStringLiteral("bench.sibling%1").arg(i), i);
    values.insert(QStringLiteral("bench.value"), 0);
    QThreadPool pool;
    pool.setMaxThreadCount(Bramlet::Notification::ThreadPool::getMinimumThreadCount());
    std::atomic<qint64> calls{0};
    const qint64 callsPerWrite = qint64(handlers) * AppConfigBenchmarksCallsPerWrite;
    int value = 0;
    qint64 issued = 0;
    for (auto _ : state) {
        {
            QWriteLocker locker(&lock);
            values[QStringLiteral("bench.value")] = ++value;
        }
        for (qint64 i = 0; i < callsPerWrite; ++i)
            pool.start(
                QRunnable::create([&calls] { calls.fetch_add(1, std::memory_order_relaxed); }));
        issued += callsPerWrite;
        CoreBenchmarks::WaitForHandlerCalls(calls, issued);
    }
    pool.waitForDone();
    state.SetItemsProcessed(state.iterations());
    state.counters["wrong_calls"] = double(issued - calls.load());
}

// A write as the step loop makes it: the attribute 12 levels down, beside handlers registered
// for other attributes below the same long prefix. Range: those other watched attributes.
void AppConfigBenchmarksDeepWrite(benchmark::State &state)
{
    using namespace Bramlet::Notification;
    AppConfigBenchmarksRepository repository;
    const auto provider = RepositoryProvider::getInstance();
    const QString prefix = QStringLiteral(
        "modules.cable_test.dac.measurement_logic.executions.keep_alive.control.0.history");
    const QString written = prefix + QStringLiteral(".7.step");
    const auto manipulation = provider->getAttributesManipulationInterface();
    manipulation->createAttribute(written, QString(), PostCreate, 3);
    QVector<std::shared_ptr<Interfaces::NotificationHandleInterface>> handles;
    for (int i = 0; i < state.range(0); ++i) {
        handles.append(provider->getNotificationProvider()->registerUpdateExaminer(
            prefix + QStringLiteral(".%1.watched").arg(i),
            [](const QString &, const UpdatePoint &, const UpdateResult &, const QVariant &,
               const QVariant &) {},
            PostUpdate));
    }
    const QString values[] = {QStringLiteral("get_data"), QStringLiteral("wait")};
    int value = 0;
    for (auto _ : state) {
        if (manipulation->writeAttributeValue(written, values[++value % 2], PostUpdate) !=
            UpdateSucceeded) {
            state.SkipWithError("write failed");
            break;
        }
    }
    handles.clear();
    state.SetItemsProcessed(state.iterations());
}

// A create of an attribute that exists already, as the step loop records its execution counts
// and local data: read-only, 12 levels down, waited for to PostCreate, beside create handlers
// registered for other attributes below the same long prefix. Range: those other watched
// attributes. Its substrate is the write beside it (AppConfigBenchmarksDeepWrite).
void AppConfigBenchmarksDeepCreate(benchmark::State &state)
{
    using namespace Bramlet::Notification;
    AppConfigBenchmarksRepository repository;
    const auto provider = RepositoryProvider::getInstance();
    const QString prefix = QStringLiteral(
        "modules.cable_test.dac.measurement_logic.executions.keep_alive.data.0.counts");
    const QString created = prefix + QStringLiteral(".get_data.executed");
    const auto manipulation = provider->getAttributesManipulationInterface();
    manipulation->createAttribute(created, 0, PostCreate, 1);
    QVector<std::shared_ptr<Interfaces::NotificationHandleInterface>> handles;
    for (int i = 0; i < state.range(0); ++i) {
        handles.append(provider->getNotificationProvider()->registerCreateExaminer(
            prefix + QStringLiteral(".%1.watched").arg(i),
            [](const QString &, const CreatePoint &, const bool &) {}, PostCreate));
    }
    int value = 0;
    for (auto _ : state) {
        if (!manipulation->createAttribute(created, ++value, PostCreate, 1)) {
            state.SkipWithError("create failed");
            break;
        }
    }
    handles.clear();
    state.SetItemsProcessed(state.iterations());
}

// The queries of one step as the step loop makes them, 12 levels down: its transitions
// ("nextSteps.*") and its type parameters (a subtree). Range: transitions and parameters each.
void AppConfigBenchmarksStepQuery(benchmark::State &state)
{
    AppConfigBenchmarksRepository repository;
    const auto provider = RepositoryProvider::getInstance();
    const QString step = QStringLiteral(
        "modules.cable_test.dac.measurement_logic.sequences.keep_alive.steps.get_status");
    const auto manipulation = provider->getAttributesManipulationInterface();
    for (int i = 0; i < state.range(0); ++i) {
        manipulation->createAttribute(step + QStringLiteral(".nextSteps.result%1").arg(i),
                                      QStringLiteral("wait"), Bramlet::Notification::PostCreate, 3);
        manipulation->createAttribute(step + QStringLiteral(".typeParameters.parameter%1").arg(i),
                                      i, Bramlet::Notification::PostCreate, 3);
    }
    const auto query = provider->getAttributesQueryInterface();
    const QString transitions = step + QStringLiteral(".nextSteps.*");
    const QString parameters = step + QStringLiteral(".typeParameters.*");
    for (auto _ : state) {
        const auto found = query->queryAttributes(transitions) + query->queryAttributes(parameters);
        if (found.size() != 2 * state.range(0)) {
            state.SkipWithError("the query missed attributes");
            break;
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations());
}

void AppConfigBenchmarksRead(benchmark::State &state)
{
    AppConfigBenchmarksRepository repository;
    const auto query = RepositoryProvider::getInstance()->getAttributesQueryInterface();
    QVariant value;
    for (auto _ : state) {
        if (!query->readAttributeValue(QStringLiteral("bench.value"), value, QMetaType::Int)) {
            state.SkipWithError("read failed");
            break;
        }
        benchmark::DoNotOptimize(value);
    }
    state.SetItemsProcessed(state.iterations());
}

void AppConfigBenchmarksWriteSizes(benchmark::internal::Benchmark *benchmark)
{
    for (const int handlers : {0, 10}) {
        for (const int siblings : {1000, 10000, 100000})
            benchmark->Args({handlers, siblings});
    }
}

} // namespace

BENCHMARK(AppConfigBenchmarksWrite)
    ->Apply(AppConfigBenchmarksWriteSizes)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(AppConfigBenchmarksPlainStore)
    ->Apply(AppConfigBenchmarksWriteSizes)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(AppConfigBenchmarksDeepWrite)->Arg(0)->Arg(1000)->Arg(10000)->MeasureProcessCPUTime();
BENCHMARK(AppConfigBenchmarksDeepCreate)->Arg(0)->Arg(1000)->MeasureProcessCPUTime();
BENCHMARK(AppConfigBenchmarksStepQuery)->Arg(5)->MeasureProcessCPUTime();
BENCHMARK(AppConfigBenchmarksRead)->UseRealTime();
