// Memory strategies: which elements each keeps loaded, and the unloading they cause as
// elements are added.
#include "AppDataTestSupport.h"

#include <Bramlet/AppData/MemoryStrategy/MemoryStrategyRepository.h>
#include <Bramlet/AppData/MemoryStrategy/MemoryStrategyWrapper.h>

#include <Testing/Helpers.h>
#include <Testing/LogCapture.h>

#include <QSignalSpy>

#include <atomic>
#include <thread>
#include <vector>

namespace AppDataTests {

class MemoryStrategies : public AppDataFixture
{};

TEST_F(MemoryStrategies, EachStrategyKeepsExactlyItsElements)
{
    struct Row
    {
        const char *name;
        const char *type;
        const char *parameters;
        std::vector<quint64> stamps;
        // Per element in the order of the stamps: 0 keep loaded, 1 unload.
        std::vector<int> decisions;
    };
    const std::vector<Row> rows{
        {"relative from end",
         "time",
         R"({"from":{"value":1000,"type":"relative_from_end"}})",
         {0, 1000, 2000, 3000, 4000, 5000},
         {1, 1, 1, 1, 0, 0}},
        {"absolute window, swapped ends",
         "timespan",
         R"({"from":{"value":100},"to":{"value":50}})",
         {40, 50, 75, 100, 101},
         {1, 0, 0, 0, 1}},
        {"from beyond the last stamp",
         "time",
         R"({"from":{"value":9000,"type":"relative_from_end"}})",
         {10, 5000},
         {0, 0}},
        {"to relative to from",
         "time",
         R"({"from":{"value":20,"type":"absolute"},"to":{"value":10,"type":"relative_to_from"}})",
         {10, 20, 30, 31},
         {1, 0, 0, 1}},
        {"empty window keeps all", "time", "", {1, 2, 3}, {0, 0, 0}},
        {"last three of ten",
         "last",
         R"({"limit":3})",
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
         {1, 1, 1, 1, 1, 1, 1, 0, 0, 0}},
        {"last without parameters keeps one", "lastadded", "", {5, 6, 7}, {1, 1, 0}},
    };
    Testing::LogCapture capture;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const Entry::Ptr entry = makeEntry(Float);
        QStringList uuids;
        for (const quint64 stamp : row.stamps)
            uuids << appendValue(entry, stamp, double(stamp));
        ASSERT_TRUE(
            entry->getMemoryStrategyInterface()->installMemoryStrategy(row.type, row.parameters));
        QString type;
        EXPECT_TRUE(entry->getMemoryStrategyInterface()->hasMemoryStrategy(&type));
        EXPECT_EQ(type, QString(row.type).startsWith("last") ? "last" : "time");
        for (int i = 0; i < uuids.size(); ++i)
            EXPECT_EQ(entry->getMemoryStrategyWrapper()->evaluateElement(uuids.at(i)),
                      row.decisions.at(size_t(i)))
                << "stamp " << row.stamps.at(size_t(i));
    }
}

TEST_F(MemoryStrategies, ParametersAreCheckedAndTypesMatchExactly)
{
    const Entry::Ptr entry = makeEntry(Float);
    const auto strategies = entry->getMemoryStrategyInterface();
    Testing::LogCapture capture;
    EXPECT_FALSE(strategies->installMemoryStrategy("Time", QString()));
    EXPECT_TRUE(capture.contains("no such memory strategy type registered!"));
    EXPECT_FALSE(strategies->configureMemoryStrategy(R"({"limit":2})"));

    ASSERT_TRUE(strategies->installMemoryStrategy("last", R"({"limit":2})"));
    EXPECT_FALSE(strategies->configureMemoryStrategy(R"({"limit":0})"));
    EXPECT_FALSE(strategies->configureMemoryStrategy(R"({"limit":"3"})"));
    EXPECT_TRUE(strategies->installMemoryStrategy("last", R"({"limit":5})"));
    for (int i = 0; i < 4; ++i)
        appendValue(entry, quint64(i), double(i));
    const QString oldest = entry->getQueryInterface()->getDataElementByIndex(1)->getUuid();
    // Still the first parameters: limit 2 drops the second of four.
    EXPECT_EQ(entry->getMemoryStrategyWrapper()->evaluateElement(oldest), 1);

    EXPECT_TRUE(strategies->uninstallMemoryStrategy());
    EXPECT_FALSE(strategies->hasMemoryStrategy());
    EXPECT_EQ(entry->getMemoryStrategyWrapper()->evaluateElement(oldest), 2);
}

TEST_F(MemoryStrategies, ClassificationNameKeyJoinsWithTheRepositorySeparator)
{
    auto *strategies = MemoryStrategy::MemoryStrategyRepository::getInstance();
    // Ends on ".", the separator the framework core writes at start-up.
    for (const QString &separator : {QStringLiteral("/"), QStringLiteral(".")}) {
        config()->getInternalSettings()->setValue(QStringLiteral("repository"),
                                                  QStringLiteral("path_separator"), separator);
        EXPECT_EQ(strategies->getClassificationNameKey("test", "shots"),
                  "test" + separator + "shots");
    }
    EXPECT_TRUE(strategies->getRegisteredProductIdentifier().contains("lastadded"));
}

TEST_F(MemoryStrategies, AddedElementsUnloadWhatFallsOutAndReadsLoadItAgain)
{
    const auto backend = MemoryStorageBackend::Make(QStringLiteral("store"));
    const Entry::Ptr entry = makeEntry(Float, 0, makeStorage(backend));
    ASSERT_TRUE(
        entry->getMemoryStrategyInterface()->installMemoryStrategy("last", R"({"limit":2})"));
    QStringList uuids;
    for (int i = 0; i < 3; ++i)
        uuids << appendValue(entry, quint64(i), double(i));
    // Each addition reaches the strategy in the main thread; the oldest falls out.
    ASSERT_TRUE(Testing::WaitUntil([&] { return !isLoaded(element(entry, uuids.at(0))); }));

    uuids << appendValue(entry, 3, 3.0);
    ASSERT_TRUE(Testing::WaitUntil([&] { return !isLoaded(element(entry, uuids.at(1))); }));
    EXPECT_TRUE(isLoaded(element(entry, uuids.at(2))));
    EXPECT_TRUE(isLoaded(element(entry, uuids.at(3))));

    const Element::Ptr oldest = element(entry, uuids.at(0));
    EXPECT_EQ(oldest->getQueryInterface()->getParsedData()->toDouble(), 0.0);
    EXPECT_TRUE(isLoaded(oldest));
    EXPECT_EQ(element(entry, uuids.at(1))->getQueryInterface()->getParsedData()->toDouble(), 1.0);
}

// Elements are made and join their entry's wrapper on pool threads while the main thread passes
// every addition on to the elements loaded already, and unloads the one that falls out. Each
// addition reaches every loaded element: the window keeps the main thread signalling most of the
// time without making the run quadratic in the number of elements.
TEST_F(MemoryStrategies, ElementsJoinTheirWrapperWhileItSignalsInTheMainThread)
{
    const auto backend = MemoryStorageBackend::Make(QStringLiteral("store"));
    const Entry::Ptr entry = makeEntry(Float, 0, makeStorage(backend));
    constexpr int limit = 100;
    ASSERT_TRUE(entry->getMemoryStrategyInterface()->installMemoryStrategy(
        "last", QStringLiteral(R"({"limit":%1})").arg(limit)));
    QSignalSpy invalidated(entry->getMemoryStrategyWrapper().get(),
                           &MemoryStrategy::MemoryStrategy::invalidated);
    constexpr int count = 3000;
    QStringList uuids;
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int i = 0; i < count; ++i)
            uuids << appendValue(entry, quint64(i), double(i));
        done = true;
    });
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    writer.join();
    ASSERT_TRUE(Testing::WaitUntil([&] { return invalidated.count() >= count; }, 20000));
    ASSERT_EQ(uuids.size() - uuids.count(QString()), count);
    EXPECT_FALSE(isLoaded(element(entry, uuids.first())));
    EXPECT_FALSE(isLoaded(element(entry, uuids.at(count - limit - 1))));
    EXPECT_TRUE(isLoaded(element(entry, uuids.at(count - limit))));
    EXPECT_TRUE(isLoaded(element(entry, uuids.last())));
}

TEST_F(MemoryStrategies, PatternsGiveTheTypeOfTheFirstMatchInTextOrder)
{
    auto *strategies = MemoryStrategy::MemoryStrategyRepository::getInstance();
    config()->getInternalSettings()->setValue(
        QStringLiteral("repository"), QStringLiteral("path_separator"), QStringLiteral("."));
    strategies->registerPattern("ordered.shots", "last");
    strategies->registerPattern("ordered.*", "time");
    // The star sorts before letters.
    EXPECT_EQ(strategies->getStrategyType("ordered", "shots"), "time");
    strategies->registerPattern("ordered.*", "lastadded");
    EXPECT_EQ(strategies->getStrategyType("ordered", "shots"), "lastadded");
    EXPECT_EQ(strategies->getStrategyType("Ordered", "shots"), QString());
    EXPECT_EQ(strategies->getStrategyType("unordered", "shots"), QString());
}

TEST_F(MemoryStrategies, ElementsWithoutStorageKeepTheirValueWhenTheStrategyDropsThem)
{
    const Entry::Ptr entry = makeEntry(Float);
    ASSERT_TRUE(
        entry->getMemoryStrategyInterface()->installMemoryStrategy("last", R"({"limit":1})"));
    QSignalSpy invalidated(entry->getMemoryStrategyWrapper().get(),
                           &MemoryStrategy::MemoryStrategy::invalidated);
    QStringList uuids;
    for (int i = 0; i < 3; ++i)
        uuids << appendValue(entry, quint64(i), double(i));
    // Every addition has been evaluated once the wrapper has passed it on.
    ASSERT_TRUE(Testing::WaitUntil([&] { return invalidated.count() >= 3; }));
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(isLoaded(element(entry, uuids.at(i))));
        EXPECT_EQ(element(entry, uuids.at(i))->getQueryInterface()->getParsedData()->toDouble(),
                  double(i));
    }
}

} // namespace AppDataTests
