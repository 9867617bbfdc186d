// Elements appended per second to one volatile entry, each append waiting for its create
// task, with a memory strategy that keeps the last N elements loaded (N = 0: no strategy).
// The strategy's unloading runs in the main thread, so every iteration also serves its events.
#include <Bramlet/AppConfig/utils/RepositoryProvider.h>
#include <Bramlet/AppData/Data/Elements/ElementUpdateData.h>
#include <Bramlet/AppData/Data/Entries/Entry.h>
#include <Bramlet/AppData/utils/RepositoryProvider.h>

#include <QCoreApplication>
#include <QUuid>

#include <benchmark/benchmark.h>

namespace {

void AppDataBenchmarksAppend(benchmark::State &state)
{
    using namespace Bramlet::AppData;
    auto *repository = utils::RepositoryProvider::getInstance();
    Bramlet::AppConfig::utils::RepositoryProvider::NodePtr holder;
    Bramlet::AppConfig::utils::RepositoryProvider::getInstance()->initialize(holder, false);
    repository->initialize(false);

    Data::Entries::EntryDeserializeInformation where;
    where.uuid = QUuid::createUuid().toString();
    where.loadDataHint = LoadData;
    const Data::Entries::Entry::Ptr entry(
        new Data::Entries::Entry(Data::Entries::EntrySerializeInformation(
                                     QStringLiteral("shots"), QStringLiteral("bench"),
                                     Data::Entries::EntryCategory(Float, QString()), QString(),
                                     Volatile, 0),
                                 where),
        [](Data::Entries::Entry *node) { node->deleteLater(); });
    repository->getRootNode()->addChild(entry, nullptr);
    if (state.range(0) > 0) {
        entry->getMemoryStrategyInterface()->installMemoryStrategy(
            QStringLiteral("last"), QStringLiteral(R"({"limit":%1})").arg(state.range(0)));
    }

    quint64 stamp = 0;
    for (auto _ : state) {
        Data::Elements::ElementCreateData data;
        data.setActive(true);
        data.setTimestamp(++stamp);
        data.setData(parsed, double(stamp));
        const auto observer = repository->getThreadPool()->startCreateTask(
            entry, QString(), QVariant::fromValue(data), Bramlet::Notification::PostCreate);
        if (!observer || !observer->wait(-1) || !observer->getLastValue().second) {
            state.SkipWithError("append failed");
            break;
        }
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations());
    repository->initialize(true);
    Bramlet::AppConfig::utils::RepositoryProvider::getInstance()->initialize(holder, true);
}

} // namespace

BENCHMARK(AppDataBenchmarksAppend)->Arg(0)->Arg(1000)->UseRealTime();
