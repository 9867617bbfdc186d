// Attribute writes through the manipulation provider from one writer thread, each waiting for
// PostUpdate, with 0 and 10 update handlers registered and 1k to 100k sibling attributes, next
// to their substrate: a value stored by path in a hash under a lock, and with 10 handlers the
// same store plus a plain QThreadPool running the same number of handler callables. Attribute
// reads through the query provider. Writes, creates of existing attributes and queries at the
// depth of the step loop's. Kept-path passes as the idle step loops make them, each after a 50 ms
// sleep (cold caches), their attributes unwatched or watched, beside the same values kept in a
// plain locked table.
#include <Bramlet/AppConfig/Attributes/AttributeCreateData.h>
#include <Bramlet/AppConfig/ManagedRepository.h>
#include <Bramlet/AppConfig/utils/AttributesManipulationProvider.h>
#include <Bramlet/AppConfig/utils/AttributesQueryProvider.h>
#include <Bramlet/AppConfig/utils/RepositoryProvider.h>
#include <Bramlet/Notification/ThreadPool.h>
#include <Bramlet/Notification/utils/NotificationProvider.h>

#include "HandlerCallWindow.h"

#include <QHash>
#include <QReadWriteLock>
#include <QThread>
#include <QThreadPool>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>

#include <time.h>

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

// One pass of the raw-data loop's records: 16 writes (texts that alternate), 8 creates of
// existing read-only counts and 14 reads, 12 levels down; each pass after a 50 ms sleep.
constexpr int AppConfigBenchmarksColdWrites = 16;
constexpr int AppConfigBenchmarksColdCreates = 8;
constexpr int AppConfigBenchmarksColdReads = 14;
constexpr int AppConfigBenchmarksColdSleepMs = 50;

double AppConfigBenchmarksThreadMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

QString AppConfigBenchmarksColdPath(const QString &kind, const int index)
{
    return QStringLiteral(
               "modules.cable_test.dac.measurement_logic.executions.raw_data.data.0.%1.%2")
        .arg(kind)
        .arg(index);
}

// Runs pass(number, text) once an iteration, after a 50 ms sleep, the texts written alternating;
// manual time: the thread's CPU time of the pass, the sleep's wake-up left out.
template<typename Pass>
void AppConfigBenchmarksTimeColdPasses(benchmark::State &state, const Pass &pass)
{
    const QString texts[] = {QStringLiteral("Executing step 'retrieve_data' with input 'done'."),
                             QStringLiteral("Finished step 'wait' with result: 'done'")};
    qint64 number = 0;
    for (auto _ : state) {
        QThread::msleep(AppConfigBenchmarksColdSleepMs);
        const double start = AppConfigBenchmarksThreadMicroseconds();
        ++number;
        pass(number, texts[number % 2]);
        state.SetIterationTime((AppConfigBenchmarksThreadMicroseconds() - start) / 1e6);
    }
    state.SetItemsProcessed(state.iterations());
}

// Range: 1 when each written attribute has an examiner after its update (a watched record).
void AppConfigBenchmarksKeptColdPasses(benchmark::State &state)
{
    using namespace Bramlet::Notification;
    AppConfigBenchmarksRepository repository;
    // Paths are kept by the repository that modules are handed.
    QReadWriteLock lock(QReadWriteLock::Recursive);
    const auto managed = std::make_shared<Bramlet::AppConfig::ManagedRepository>(nullptr, &lock);
    const auto manipulation = managed->getAttributesManipulationInterface();
    std::vector<Bramlet::AppConfig::Interfaces::KeptPathInterface::Ptr> writes, creates, reads;
    for (int i = 0; i < AppConfigBenchmarksColdWrites; ++i) {
        manipulation->createAttribute(AppConfigBenchmarksColdPath(QStringLiteral("written"), i),
                                      QString(), PostCreate, 3);
        writes.push_back(
            manipulation->keepPath(AppConfigBenchmarksColdPath(QStringLiteral("written"), i)));
    }
    for (int i = 0; i < AppConfigBenchmarksColdCreates; ++i)
        creates.push_back(
            manipulation->keepPath(AppConfigBenchmarksColdPath(QStringLiteral("count"), i)));
    const auto missing = [](const auto &kept) { return !kept; };
    if (std::any_of(writes.begin(), writes.end(), missing) ||
        std::any_of(creates.begin(), creates.end(), missing)) {
        state.SkipWithError("no kept path");
        return;
    }
    for (int i = 0; i < AppConfigBenchmarksColdReads; ++i)
        reads.push_back(writes[size_t(i % AppConfigBenchmarksColdWrites)]);
    QVector<std::shared_ptr<Interfaces::NotificationHandleInterface>> handles;
    for (int i = 0; state.range(0) == 1 && i < AppConfigBenchmarksColdWrites; ++i) {
        handles.append(
            RepositoryProvider::getInstance()->getNotificationProvider()->registerUpdateExaminer(
                AppConfigBenchmarksColdPath(QStringLiteral("written"), i),
                [](const QString &, const UpdatePoint &, const UpdateResult &, const QVariant &,
                   const QVariant &) {},
                PostUpdate));
    }
    QVariant read;
    AppConfigBenchmarksTimeColdPasses(state, [&](const qint64 pass, const QString &text) {
        for (const auto &kept : writes)
            kept->writeAttributeValue(text, PostUpdate);
        for (const auto &kept : creates)
            kept->createAttribute(pass, PostCreate, 1);
        for (const auto &kept : reads)
            kept->readValue(read, QMetaType::QString);
    });
}

// The substrate: the same values in a table under one lock, the same sleep between passes.
void AppConfigBenchmarksPlainColdPasses(benchmark::State &state)
{
    QReadWriteLock lock;
    QHash<QString, QVariant> values;
    QStringList written, counted;
    for (int i = 0; i < AppConfigBenchmarksColdWrites; ++i)
        written.append(AppConfigBenchmarksColdPath(QStringLiteral("written"), i));
    for (int i = 0; i < AppConfigBenchmarksColdCreates; ++i)
        counted.append(AppConfigBenchmarksColdPath(QStringLiteral("count"), i));
    QVariant read;
    AppConfigBenchmarksTimeColdPasses(state, [&](const qint64 pass, const QString &text) {
        for (const QString &path : written) {
            QWriteLocker locker(&lock);
            values[path] = text;
        }
        for (const QString &path : counted) {
            QWriteLocker locker(&lock);
            values[path] = pass;
        }
        for (int i = 0; i < AppConfigBenchmarksColdReads; ++i) {
            QReadLocker locker(&lock);
            read = values.value(written[i % AppConfigBenchmarksColdWrites]);
        }
    });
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
BENCHMARK(AppConfigBenchmarksKeptColdPasses)->Arg(0)->Arg(1)->UseManualTime()->Iterations(100);
BENCHMARK(AppConfigBenchmarksPlainColdPasses)->UseManualTime()->Iterations(100);
