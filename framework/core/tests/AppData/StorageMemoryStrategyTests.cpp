// The strategy wrapper that every entry keeps, and the patterns that choose the strategy of
// entries created later.
#include <Bramlet/AppConfig/utils/RepositoryProvider.h>
#include <Bramlet/AppData/MemoryStrategy/MemoryStrategyRepository.h>
#include <Bramlet/AppData/MemoryStrategy/MemoryStrategyWrapper.h>

#include <Shared/SettingsWrapper/SettingsWrapper.h>

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace StorageMemoryStrategyTests {

using Bramlet::AppData::MemoryStrategy::MemoryStrategy;
using Bramlet::AppData::MemoryStrategy::MemoryStrategyRepository;
using Bramlet::AppData::MemoryStrategy::MemoryStrategyWrapper;

// A strategy that keeps every element it is asked about.
class KeepingStrategy : public MemoryStrategy
{
public:
    explicit KeepingStrategy(const QString &type) : MemoryStrategy(type, type) {}
    // The fixed answer differs from NoDecision, so a test can tell whether the wrapper asked its
    // inner strategy or answered by itself.
    int evaluateElement(const QString &) override { return KeepLoaded; }
};

TEST(StorageMemoryStrategy, WrapperWithoutInnerStrategyDecidesNothingAndStaysQuiet)
{
    MemoryStrategyWrapper wrapper;
    QSignalSpy invalidated(&wrapper, &MemoryStrategy::invalidated);
    EXPECT_EQ(wrapper.evaluateElement("{element}"), MemoryStrategy::NoDecision);
    EXPECT_TRUE(wrapper.getType().isEmpty());
    // Parameters need an inner strategy to take them; without one the call reports failure.
    EXPECT_FALSE(wrapper.setParameters("{}"));
    wrapper.onNotifyElementAdded("{element}");
    EXPECT_EQ(invalidated.count(), 0);
}

TEST(StorageMemoryStrategy, ReplacedInnerStrategyNoLongerReachesTheReceivers)
{
    MemoryStrategyWrapper wrapper;
    QSignalSpy invalidated(&wrapper, &MemoryStrategy::invalidated);
    // The test keeps its own reference to both strategies, so first is still alive and can emit
    // after the wrapper has let go of it.
    const auto first = std::make_shared<KeepingStrategy>("first");
    const auto second = std::make_shared<KeepingStrategy>("second");

    EXPECT_TRUE(wrapper.setStrategy(first));
    // Setting a strategy raises invalidated once by itself. The inner strategy's own signal is
    // then passed on, which makes it two.
    EXPECT_EQ(invalidated.count(), 1);
    Q_EMIT first->invalidated();
    EXPECT_EQ(invalidated.count(), 2);
    EXPECT_EQ(wrapper.evaluateElement("{element}"), MemoryStrategy::KeepLoaded);

    EXPECT_TRUE(wrapper.setStrategy(second));
    EXPECT_EQ(invalidated.count(), 3);
    Q_EMIT first->invalidated();
    // The count stays at 3: the replaced strategy must be disconnected, or its signal would still
    // arrive here and make it 4.
    EXPECT_EQ(invalidated.count(), 3);
    Q_EMIT second->invalidated();
    EXPECT_EQ(invalidated.count(), 4);
    EXPECT_EQ(wrapper.getType(), "second");
    EXPECT_EQ(wrapper.getStrategy(), second);

    // Removing the inner strategy raises nothing.
    EXPECT_TRUE(wrapper.setStrategy(nullptr));
    EXPECT_EQ(invalidated.count(), 4);
    wrapper.onNotifyElementAdded("{element}");
    EXPECT_EQ(invalidated.count(), 4);
}

TEST(StorageMemoryStrategy, FirstPatternInTextOrderChoosesTheType)
{
    // The patterns below join classification and name with a dot, so the separator is set to a dot
    // before they are registered and looked up.
    Bramlet::AppConfig::utils::RepositoryProvider::getInstance()->getInternalSettings()->setValue(
        QStringLiteral("repository"), QStringLiteral("path_separator"), QStringLiteral("."));
    // The repository is a singleton shared by the whole process, so the test uses a classification
    // that no other test here touches.
    auto *strategies = MemoryStrategyRepository::getInstance();
    // The star sorts before letters, so the pattern over the whole classification comes first.
    strategies->registerPattern("patternprobe.values", "last");
    // Registered second, this pattern still wins for "values", because the order of the texts
    // decides and not the order of registration.
    strategies->registerPattern("patternprobe.*", "time");
    EXPECT_EQ(strategies->getStrategyType("patternprobe", "values"), "time");
    // Registering a pattern again replaces its type instead of adding a second one.
    strategies->registerPattern("patternprobe.*", "timespan");
    EXPECT_EQ(strategies->getStrategyType("patternprobe", "values"), "timespan");
    // No pattern names "other", so the star alone covers it.
    EXPECT_EQ(strategies->getStrategyType("patternprobe", "other"), "timespan");
    // Matching is case-sensitive, and the star stands for the name after the dot, so it does not
    // stretch to a longer classification such as "patternprobe2".
    EXPECT_TRUE(strategies->getStrategyType("PatternProbe", "values").isEmpty());
    EXPECT_TRUE(strategies->getStrategyType("patternprobe2", "values").isEmpty());
}

} // namespace StorageMemoryStrategyTests
