// Appending elements to one volatile entry and deleting whole entries, through the repository's
// tasks as the providers start them.
#include <Bramlet/AppConfig/utils/RepositoryProvider.h>
#include <Bramlet/AppData/Data/Elements/ElementUpdateData.h>
#include <Bramlet/AppData/Data/Entries/Entry.h>
#include <Bramlet/AppData/utils/RepositoryProvider.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

namespace {

namespace AppData = Bramlet::AppData;

// Fresh configuration and data repositories for one benchmark run.
class AppDataBenchmarksRepositories
{
public:
    AppDataBenchmarksRepositories()
    {
        Bramlet::AppConfig::utils::RepositoryProvider::getInstance()->initialize(m_holder, false);
        repository()->initialize(false);
    }
    ~AppDataBenchmarksRepositories()
    {
        repository()->initialize(true);
        Bramlet::AppConfig::utils::RepositoryProvider::getInstance()->initialize(m_holder, true);
    }
    static AppData::utils::RepositoryProvider *repository()
    {
        return AppData::utils::RepositoryProvider::getInstance();
    }

private:
    Bramlet::AppConfig::utils::RepositoryProvider::NodePtr m_holder;
};

AppData::Data::Entries::Entry::Ptr AppDataBenchmarksEntry()
{
    AppData::Data::Entries::EntryDeserializeInformation where;
    where.uuid = QUuid::createUuid().toString();
    where.loadDataHint = AppData::LoadData;
    const AppData::Data::Entries::Entry::Ptr entry(
        new AppData::Data::Entries::Entry(
            AppData::Data::Entries::EntrySerializeInformation(
                QStringLiteral("shots"), QStringLiteral("bench"),
                AppData::Data::Entries::EntryCategory(AppData::Float, QString()), QString(),
                AppData::Volatile, 0),
            where),
        [](AppData::Data::Entries::Entry *node) { node->deleteLater(); });
    AppDataBenchmarksRepositories::repository()->getRootNode()->addChild(entry, nullptr);
    return entry;
}

AppData::Data::Elements::ElementCreateData AppDataBenchmarksElement(const quint64 &stamp)
{
    AppData::Data::Elements::ElementCreateData data;
    data.setActive(true);
    data.setTimestamp(stamp);
    data.setData(AppData::parsed, double(stamp));
    return data;
}

// Appends count elements through one create task.
bool AppDataBenchmarksFill(const AppData::Data::Entries::Entry::Ptr &entry, const int &count)
{
    AppData::Data::Elements::ElementsCreateData list;
    list.reserve(count);
    for (int i = 0; i < count; ++i)
        list.append(AppDataBenchmarksElement(quint64(i) + 1));
    const auto observer =
        AppDataBenchmarksRepositories::repository()->getThreadPool()->startCreateTask(
            entry, QString(), QVariant::fromValue(list), Bramlet::Notification::PostCreate);
    return observer && observer->wait(-1) && observer->getLastValue().second &&
           entry->getNumberOfChildren() == quint64(count);
}

// What an application's event loop does between two appends. processEvents() alone leaves the
// deferred deletions outside a running loop, and each later pass scans all of them.
void AppDataBenchmarksServeEvents()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Elements appended per second to an entry that already holds state.range(1) elements, each
// append waiting for its create task, with a memory strategy that keeps the last
// state.range(0) elements loaded (0: no strategy). The strategy's unloading runs in the main
// thread, so every iteration also serves its events.
void AppDataBenchmarksAppend(benchmark::State &state)
{
    const AppDataBenchmarksRepositories repositories;
    const auto entry = AppDataBenchmarksEntry();
    if (state.range(0) > 0) {
        entry->getMemoryStrategyInterface()->installMemoryStrategy(
            QStringLiteral("last"), QStringLiteral(R"({"limit":%1})").arg(state.range(0)));
    }
    if (!AppDataBenchmarksFill(entry, static_cast<int>(state.range(1)))) {
        state.SkipWithError("filling the entry failed");
        return;
    }
    AppDataBenchmarksServeEvents();

    quint64 stamp = quint64(state.range(1));
    for (auto _ : state) {
        const auto observer = repositories.repository()->getThreadPool()->startCreateTask(
            entry, QString(), QVariant::fromValue(AppDataBenchmarksElement(++stamp)),
            Bramlet::Notification::PostCreate);
        if (!observer || !observer->wait(-1) || !observer->getLastValue().second) {
            state.SkipWithError("append failed");
            break;
        }
        AppDataBenchmarksServeEvents();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(AppDataBenchmarksAppend)->ArgsProduct({{0, 1000}, {1000, 10000, 100000}})->UseRealTime();

// Deleting a volatile entry of state.range(0) elements through its delete task, as the data-entry
// provider does; only the deletion is timed. Reported per element; its floor, the same number
// of children leaving a plain node, is HierarchyRemoveChildrenOneByOne of QuenbyBenchmarks.
void AppDataBenchmarksDeleteEntry(benchmark::State &state)
{
    const AppDataBenchmarksRepositories repositories;
    const int count = static_cast<int>(state.range(0));
    double cpuSeconds = 0;
    double destroyedSeconds = 0;
    for (auto _ : state) {
        auto entry = AppDataBenchmarksEntry();
        if (!AppDataBenchmarksFill(entry, count)) {
            state.SkipWithError("filling the entry failed");
            break;
        }
        // As an application's event loop would: the new nodes move on to the repository thread.
        QCoreApplication::processEvents();
        std::vector<std::weak_ptr<Shared::Hierarchy::HierarchyNode>> elements;
        elements.reserve(size_t(count));
        for (const auto &element : entry->getChildren(false))
            elements.push_back(element);
        const std::clock_t cpuBefore = std::clock();
        QElapsedTimer timer;
        timer.start();
        // The entry hangs right below the unnamed root: its path is its uuid.
        const auto observer = repositories.repository()->getThreadPool()->startDeleteTask(
            entry, entry->getUuid(), Bramlet::Notification::PostDelete);
        const bool deleted = observer && observer->wait(-1) && observer->getLastValue().second;
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        // The whole process: on a loaded machine the wall time mostly waits for a core.
        cpuSeconds += double(std::clock() - cpuBefore) / CLOCKS_PER_SEC;
        // The elements are destroyed in their own thread once the task has ended (this one
        // serves its events meanwhile, as an application would).
        while (std::any_of(elements.cbegin(), elements.cend(),
                           [](const auto &element) { return !element.expired(); }) &&
               timer.elapsed() < 60000) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        destroyedSeconds += double(timer.nsecsElapsed()) / 1e9;
        if (!deleted || entry->getNumberOfChildren() != 0) {
            state.SkipWithError("entry not deleted");
            break;
        }
        entry.reset();
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["delete_cpu_ms"] = 1000 * cpuSeconds / double(state.iterations());
    // Until the last element is destroyed, wall time.
    state.counters["destroyed_ms"] = 1000 * destroyedSeconds / double(state.iterations());
}
BENCHMARK(AppDataBenchmarksDeleteEntry)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
