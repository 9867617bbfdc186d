// A test set whose get_data transfer never ends: packets of 16 data bytes that always announce
// one more, as fast as the link takes them, into the module as the program runs it (connection
// manager, protocol, receive thread, configuration repository). What the process holds at most
// until the transfer ends, and how many packets it took; a run that has not ended after 15 s or
// 3 GiB more resident is stopped there.
#include "../tests/ResidentMemory.h"

#include <TolvekApplication.h>

#include <CommonDRELM/Connections/ConnectionManager.h>

#include <Shared/GuiContexts/GuiContexts.h>

#include <Utilities/CoreLibrary.h>
#include <Utilities/NotificationWrapper.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <FakeTestSet/FakeTestSet.h>
#include <Testing/Helpers.h>

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>

#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>

namespace {

constexpr int cEndlessPacketBytes = 16;
constexpr qint64 cEndlessCapMilliseconds = 15000;
constexpr qint64 cEndlessCapKilobytes = 3 * 1024 * 1024;

void EndlessSmallPacketTransfer(benchmark::State &state)
{
    const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
    if (!appConfig) {
        state.SkipWithError("the framework core (Bramlet) is not loaded");
        return;
    }
    for (auto _ : state) {
        const auto context = std::make_shared<Shared::GuiContexts::GuiContexts>();
        context->setGuiContextByType(
            Shared::GuiContexts::Modules,
            {QStringLiteral("tolvek_benchmarks"), Testing::UniqueName(QStringLiteral("modules"))});
        const auto path = [&](const QStringList &elements) {
            return appConfig->getPathFromPathElements(
                context->getGuiContextByType(Shared::GuiContexts::Modules) + elements);
        };
        const auto manipulation = appConfig->getAttributesManipulationInterface();
        manipulation->createAttribute(path({"dac", "add_device"}), QVariant(),
                                      Bramlet::Notification::PostCreate,
                                      Bramlet::AppConfig::ReadWriteAccess);
        auto application = std::make_shared<TolvekApplication>(context);
        auto testSet = std::make_unique<Testing::FakeTestSet>(5);
        QVariant managerValue;
        const auto managerAttribute = appConfig->getAttributesQueryInterface()->getAttribute(
            path({"classes", "dac", "dac_drelm_1", "connection_manager"}));
        if (managerAttribute)
            managerAttribute->readValue(managerValue, 0);
        const auto manager = managerValue.value<CommonDRELM::Connections::ConnectionManagerPtr>();
        if (!manager || !testSet->start()) {
            state.SkipWithError("no connection manager or test set");
            return;
        }
        const QString connection = manager->connectToDevice(testSet->url());
        const auto read = [&](const QString &at) {
            QVariant value;
            const auto attribute = appConfig->getAttributesQueryInterface()->getAttribute(at);
            if (attribute)
                attribute->readValue(value, 0);
            return value;
        };
        const QString announcement = path({"dac", "add_device"});
        if (!Testing::WaitUntil(
                [&] { return !read(announcement).toJsonDocument().object().isEmpty(); }, 10000)) {
            state.SkipWithError("the test set was not identified");
            return;
        }
        const QString dataPath = path({"drelm", "connections", connection, "protocol", "get_data"});
        std::atomic<qint64> published{0};
        Utilities::NotificationWrapper watcher(appConfig, dataPath, true, false);
        watcher.connectUpdateHandler([&published] { ++published; });
        watcher.setActive(true);

        testSet->streamEndlessDataTransfer(cEndlessPacketBytes);
        const qint64 before = TolvekTests::ResidentKilobytes();
        qint64 peak = before;
        QElapsedTimer clock;
        clock.start();
        manipulation->writeAttributeValue(dataPath, QStringLiteral(R"({"decimation_factor":1})"),
                                          Bramlet::Notification::PostUpdate);
        bool failed = false;
        Testing::WaitUntil(
            [&] {
                peak = qMax(peak, TolvekTests::ResidentKilobytes());
                const QVariant value = read(dataPath);
                const QJsonDocument document =
                    value.userType() == QMetaType::QJsonDocument
                        ? value.toJsonDocument()
                        : QJsonDocument::fromJson(value.toString().toUtf8());
                failed = document.object().contains(QLatin1String("error"));
                return failed || clock.elapsed() > cEndlessCapMilliseconds ||
                       peak - before > cEndlessCapKilobytes;
            },
            int(cEndlessCapMilliseconds) + 1000);
        const qint64 ended = clock.elapsed();
        // What the link still had on its way is dropped with the closed connection.
        Testing::WaitUntil([&] { return testSet->clientCount() <= 1; }, 2000);
        peak = qMax(peak, TolvekTests::ResidentKilobytes());

        state.counters["peak_growth_mib"] = double(peak - before) / 1024.0;
        state.counters["packets_sent"] = double(testSet->endlessPacketsSent());
        state.counters["packets_published"] = double(published.load());
        state.counters["ms_to_end"] = double(ended);
        state.counters["ended_as_failed"] = failed ? 1 : 0;

        watcher.setActive(false);
        manager->disconnectFromDevice(connection, QVariant());
        testSet.reset();
        application.reset();
        Testing::WaitUntil([] { return false; }, 200);
    }
}
BENCHMARK(EndlessSmallPacketTransfer)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
