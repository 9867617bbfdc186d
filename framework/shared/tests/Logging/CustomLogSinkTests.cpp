/*
 * Drives a sink object that re-emits log messages as Qt signals and turns values written to it
 * into log messages. Signal spies record what a sink emits, and the assertions compare the level,
 * text and module found in the recorded arguments. Two cases bring in a second thread: one
 * destroys sinks while messages keep flowing, the other carries a message over a queued connection
 * to a receiver on the test's thread.
 */
#include <Utilities/Logging/CustomLogSink.h>

#include <Shared/Logging/Log.h>
#include <Shared/Logging/LogHandler.h>
#include <Testing/LogCapture.h>
#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

using Shared::Logging::LogLevel;
using Shared::Logging::LogMessageContext;
using Utilities::Logging::CustomLogSink;

TEST(CustomLogSink, ReEmitsLogMessagesAtOrAboveTheLevelWithContextOnlyWhenAsked)
{
    Testing::LogCapture capture;
    CustomLogSink plain;
    CustomLogSink withContext(true);
    QSignalSpy plainMessages(&plain, &CustomLogSink::messageReceived);
    // Watches the context signal of the sink built without the flag, so that it can be shown to
    // stay silent.
    QSignalSpy plainContexts(&plain, &CustomLogSink::messageReceivedWithContext);
    QSignalSpy contextMessages(&withContext, &CustomLogSink::messageReceivedWithContext);

    MODULE_LOG().debug() << "below the level";
    MODULE_LOG().warning() << "Sink::test() seen";

    // The debug line lies below the level, which leaves one message. The size is asserted because
    // the next lines index element 0.
    ASSERT_EQ(plainMessages.size(), 1);
    EXPECT_EQ(plainMessages[0][0].value<LogLevel>().getLogLevel(), Shared::Logging::WARNING);
    EXPECT_EQ(plainMessages[0][1].toString(), "Sink::test() seen");
    EXPECT_TRUE(plainContexts.isEmpty());
    ASSERT_EQ(contextMessages.size(), 1);
    EXPECT_EQ(contextMessages[0][0].value<LogMessageContext>().module, QString(MODULE_NAME));
}

TEST(CustomLogSink, ReceivesTheMessagesOfAnotherModuleOfTheProcess)
{
    const auto repository = Utilities::GetAppConfigRepositoryInterface();
    ASSERT_TRUE(repository) << "the framework core (Bramlet) is not loaded beside Quenby";
    const auto manipulation = repository->getAttributesManipulationInterface();
    const QString path = QStringLiteral("custom_log_sink_tests.read_only");
    // This first creation fixes read access. The second one below asks for write access to the
    // same path and is refused, which produces the message under test.
    ASSERT_TRUE(manipulation->createAttribute(path, 1, Bramlet::Notification::PostCreate,
                                              Bramlet::AppConfig::ReadAccess));

    Testing::LogCapture capture;
    CustomLogSink sink(true);
    QSignalSpy messages(&sink, &CustomLogSink::messageReceivedWithContext);
    // The core refuses to make the attribute writable, and says so in its own log.
    EXPECT_FALSE(manipulation->createAttribute(path, 2, Bramlet::Notification::PostCreate,
                                               Bramlet::AppConfig::ReadWriteAccess));

    bool fromCore = false;
    // Other messages may arrive too, so the whole list is searched. Argument 0 is the context, 1
    // the level and 2 the text.
    for (const QList<QVariant> &message : messages) {
        fromCore = fromCore ||
                   (message[0].value<LogMessageContext>().module == QStringLiteral("Bramlet") &&
                    message[2].toString().contains(QStringLiteral("refused to re-create")));
    }
    EXPECT_TRUE(fromCore);
}

TEST(CustomLogSink, WrittenAttributeValuesBecomeLogMessagesAndStayUnstored)
{
    CustomLogSink sink;
    QSignalSpy messages(&sink, &CustomLogSink::messageReceived);
    QVariant stored(QStringLiteral("kept"));

    EXPECT_TRUE(sink.write(stored, QVariant(42)));
    // An invalid value is turned down and logs nothing, which is why the count below is one and
    // not two.
    EXPECT_FALSE(sink.write(stored, QVariant()));
    QVariant read;
    EXPECT_TRUE(sink.read(stored, read));

    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0][0].value<LogLevel>().getLogLevel(), Shared::Logging::LOG);
    EXPECT_EQ(messages[0][1].toString(), "42");
    EXPECT_EQ(stored.toString(), "kept");
}

TEST(CustomLogSink, SinksDestroyedWhileOtherThreadsLogAreNeverCalledAgain)
{
    Testing::LogCapture capture;
    std::atomic<bool> stop{false};
    // Logs without pause, so that sinks are created and destroyed while messages are being
    // delivered.
    std::unique_ptr<QThread> logger(QThread::create([&stop] {
        while (!stop.load())
            MODULE_LOG().log() << "Sink::flood() line";
    }));
    logger->start();
    for (int round = 0; round < 200; ++round) {
        auto sink = std::make_unique<CustomLogSink>(true);
        // A direct connection runs the slot on the logging thread, inside the sink's emission.
        QObject::connect(sink.get(), &CustomLogSink::messageReceived, sink.get(),
                         [] {}, Qt::DirectConnection);
    }
    // The logger's loop ends on this flag alone, so it must be set before the wait.
    stop.store(true);
    ASSERT_TRUE(logger->wait(10000));
}

TEST(CustomLogSink, QueuedReceiversGetTheLevelAndContext)
{
    CustomLogSink sink(true);
    QObject receiver;
    LogLevel receivedLevel;
    QString receivedModule;
    QObject::connect(&sink, &CustomLogSink::messageReceivedWithContext, &receiver,
                     [&](const LogMessageContext &context, const LogLevel &level, const QString &) {
                         receivedLevel = level;
                         receivedModule = context.module;
                     }, Qt::QueuedConnection);
    std::unique_ptr<QThread> logger(QThread::create([] {
        Testing::LogCapture capture;
        MODULE_LOG().critical() << "Sink::thread() text";
    }));
    logger->start();
    ASSERT_TRUE(logger->wait(10000));
    // The queued call runs here, on the receiver's thread. Waiting for the logger first makes sure
    // the call is already posted.
    QCoreApplication::processEvents();
    EXPECT_EQ(receivedLevel.getLogLevel(), Shared::Logging::CRITICAL);
    EXPECT_EQ(receivedModule, QString(MODULE_NAME));
}
