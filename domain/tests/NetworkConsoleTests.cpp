// The network console: command registrations wait for a console published in the modules
// context and go to it, and away from it, as components register and unregister.
#include <CommonDRELM/NetworkConsole.h>

#include "Devices/DeviceTestSupport.h"

#include <QMutex>

namespace NetworkConsoleTests {
namespace {

// A console that records what reaches it and keeps the handlers it holds.
class RecordingConsole : public Shared::Communication::NetworkConsoleInterface
{
public:
    bool registerForCommand(const QString &first, const QString &second,
                            const CommandHandler &handler) override
    {
        QMutexLocker locker(&mutex);
        calls << "register " + first + " " + second;
        handlers.insert(first + " " + second, handler);
        return true;
    }
    bool unregisterForCommand(const QString &first, const QString &second) override
    {
        QMutexLocker locker(&mutex);
        calls << "unregister " + first + " " + second;
        handlers.remove(first + " " + second);
        return true;
    }
    int callCount()
    {
        QMutexLocker locker(&mutex);
        return calls.size();
    }
    QStringList takeCalls()
    {
        QMutexLocker locker(&mutex);
        return std::exchange(calls, {});
    }
    // The answer of the held handler; empty when there is none.
    QString run(const QString &command)
    {
        QMutexLocker locker(&mutex);
        const auto handler = handlers.value(command);
        return handler ? handler(command, {}) : QString();
    }

    QMutex mutex;
    QStringList calls;
    QHash<QString, CommandHandler> handlers;
};

Shared::Communication::NetworkConsoleInterface::CommandHandler Answer(const QString &text)
{
    return [text](QString, QStringList) { return text; };
}

class NetworkConsoleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(TrastorTests::ConfigurationRepositoryLoaded());
        context = TrastorTests::NewModulesContext(QStringLiteral("console"));
        path = TrastorTests::ModulesPath(context, {QStringLiteral("network_console")});
    }
    bool publish(const std::shared_ptr<RecordingConsole> &published)
    {
        const QVariant value =
            QVariant::fromValue(Shared::Communication::NetworkConsoleInterfacePtr(published));
        return TrastorTests::AttributeExists(path) ? TrastorTests::WriteAttribute(path, value)
                                                   : TrastorTests::CreateAttribute(path, value);
    }

    std::shared_ptr<Shared::GuiContexts::GuiContexts> context;
    QString path;
};

TEST_F(NetworkConsoleTest, PendingRegistrationsReachAConsolePublishedLater)
{
    CommonDRELM::NetworkConsole network(context);
    EXPECT_TRUE(network.registerForCommand("get", "status", Answer("first")));
    EXPECT_TRUE(network.registerForCommand("get", "status", Answer("second")));
    EXPECT_TRUE(network.registerForCommand("set", "gain", Answer("gain")));
    EXPECT_TRUE(network.registerForCommand("reset", "all", Answer("reset")));
    // Only pending: nothing to take back from a console.
    EXPECT_FALSE(network.unregisterForCommand("reset", "all"));

    const auto console = std::make_shared<RecordingConsole>();
    ASSERT_TRUE(publish(console));
    ASSERT_TRUE(Testing::WaitUntil([&] { return console->callCount() == 2; }));
    QStringList calls = console->takeCalls();
    calls.sort();
    EXPECT_EQ(calls, QStringList({"register get status", "register set gain"}));
    EXPECT_EQ(console->run("get status"), QStringLiteral("second"));

    // Registered again: the earlier command leaves before the new one arrives.
    EXPECT_TRUE(network.registerForCommand("set", "gain", Answer("gain again")));
    EXPECT_EQ(console->takeCalls(), QStringList({"unregister set gain", "register set gain"}));
    EXPECT_EQ(console->run("set gain"), QStringLiteral("gain again"));

    EXPECT_TRUE(network.unregisterForCommand("get", "status"));
    EXPECT_FALSE(network.unregisterForCommand("get", "status"));
    EXPECT_EQ(console->takeCalls(), QStringList({"unregister get status"}));
}

TEST_F(NetworkConsoleTest, ConsolePublishedBeforeTakesCommandsAtOnceAndLosesThemAtTheEnd)
{
    const auto console = std::make_shared<RecordingConsole>();
    ASSERT_TRUE(publish(console));
    {
        CommonDRELM::NetworkConsole network(context);
        EXPECT_TRUE(network.registerForCommand("get", "level", Answer("3")));
        EXPECT_EQ(console->takeCalls(), QStringList({"register get level"}));
        EXPECT_EQ(console->run("get level"), QStringLiteral("3"));
    }
    EXPECT_EQ(console->takeCalls(), QStringList({"unregister get level"}));
}

TEST_F(NetworkConsoleTest, ValueThatIsNoConsoleKeepsRegistrationsPending)
{
    ASSERT_TRUE(publish(nullptr));
    CommonDRELM::NetworkConsole network(context);
    EXPECT_TRUE(network.registerForCommand("get", "level", Answer("3")));
    ASSERT_TRUE(publish(nullptr));

    const auto console = std::make_shared<RecordingConsole>();
    ASSERT_TRUE(publish(console));
    ASSERT_TRUE(Testing::WaitUntil([&] { return console->callCount() == 1; }));
    EXPECT_EQ(console->takeCalls(), QStringList({"register get level"}));
    EXPECT_EQ(console->run("get level"), QStringLiteral("3"));
}

} // namespace
} // namespace NetworkConsoleTests
