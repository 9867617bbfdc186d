// Attribute writes through the manipulation provider (each waits for PostUpdate) with 0 and
// 10 update handlers registered, and attribute reads through the query provider.
#include <Bramlet/AppConfig/utils/AttributesManipulationProvider.h>
#include <Bramlet/AppConfig/utils/AttributesQueryProvider.h>
#include <Bramlet/AppConfig/utils/RepositoryProvider.h>
#include <Bramlet/Notification/ThreadPool.h>
#include <Bramlet/Notification/utils/NotificationProvider.h>

#include <benchmark/benchmark.h>

#include <atomic>

namespace {

using Bramlet::AppConfig::utils::RepositoryProvider;

// Initialises the repository for one benchmark and resets it afterwards.
class AppConfigBenchmarksRepository
{
public:
    AppConfigBenchmarksRepository()
    {
        RepositoryProvider::NodePtr holder;
        RepositoryProvider::getInstance()->initialize(holder, false);
        RepositoryProvider::getInstance()->getAttributesManipulationInterface()->createAttribute(
            QStringLiteral("bench.value"), 0, Bramlet::Notification::PostCreate, 3);
    }
    ~AppConfigBenchmarksRepository()
    {
        Bramlet::Notification::ThreadPool::getNotificationThreadPool()->waitForDone();
        RepositoryProvider::NodePtr holder;
        RepositoryProvider::getInstance()->initialize(holder, true);
    }
};

void AppConfigBenchmarksWrite(benchmark::State &state)
{
    using namespace Bramlet::Notification;
    AppConfigBenchmarksRepository repository;
    const auto provider = RepositoryProvider::getInstance();
    const auto manipulation = provider->getAttributesManipulationInterface();
    std::atomic<qint64> calls{0};
    QVector<std::shared_ptr<Interfaces::NotificationHandleInterface>> handles;
    for (int i = 0; i < state.range(0); ++i) {
        handles.append(provider->getNotificationProvider()->registerUpdateExaminer(
            QStringLiteral("bench.value"),
            [&calls](const QString &, const UpdatePoint &, const UpdateResult &, const QVariant &,
                     const QVariant &) { ++calls; },
            AnyUpdatePoint));
    }
    int value = 0;
    for (auto _ : state) {
        if (manipulation->writeAttributeValue(QStringLiteral("bench.value"), ++value, PostUpdate) !=
            UpdateSucceeded) {
            state.SkipWithError("write failed");
            break;
        }
    }
    ThreadPool::getNotificationThreadPool()->waitForDone();
    handles.clear();
    state.SetItemsProcessed(state.iterations());
    state.counters["handler_calls"] = double(calls.load());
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

} // namespace

BENCHMARK(AppConfigBenchmarksWrite)->Arg(0)->Arg(10)->UseRealTime();
BENCHMARK(AppConfigBenchmarksRead)->UseRealTime();
