#include <Shared/Logging/Log.h>
#include <Shared/Logging/LogHandler.h>
#include <Testing/ChildProcess.h>
#include <Testing/LogCapture.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>

using namespace Shared::Logging;

namespace {

// Restores the shared level after a test changed it.
struct LevelGuard
{
    ~LevelGuard() { LogHandler::SetLogLevel(LOG); }
};

void LogAt(LogMessageType level, const QString &text)
{
    LogMessageContainer(LogMessageContext(QString(), -1, QString(), MODULE_NAME, {}, {}), level) << text;
}

} // namespace

TEST(LogHandler, LineFormatForEveryLevel)
{
    LevelGuard guard;
    LogHandler::SetLogLevel(VERBOSE);
    Testing::LogCapture capture;
    const LogMessageType levels[] = {VERBOSE, DEBUG, LOG, WARNING, CRITICAL};
    for (LogMessageType level : levels)
        LogAt(level, "Test::run() text");
    const QStringList lines = capture.lines();
    ASSERT_EQ(lines.size(), 5);
    const QString module = QString(MODULE_NAME).toUpper();
    EXPECT_EQ(lines[0], "[" + module + " VERBOSE] Test::run() text");
    EXPECT_EQ(lines[1], "[" + module + " DEBUG] Test::run() text");
    EXPECT_EQ(lines[2], "[" + module + " LOG] Test::run() text");
    EXPECT_EQ(lines[3], "[" + module + " WARNING] Test::run() text");
    EXPECT_EQ(lines[4], "[" + module + " CRITICAL] Test::run() text");
}

TEST(LogHandler, MessagesBelowTheLevelReachNothing)
{
    LevelGuard guard;
    Testing::LogCapture capture;
    MODULE_LOG().debug() << "hidden";
    LogAt(VERBOSE, "hidden too");
    EXPECT_TRUE(capture.messages().isEmpty());
    EXPECT_TRUE(capture.lines().isEmpty());

    LogHandler::SetLogLevel(DEBUG);
    MODULE_LOG().debug() << "shown";
    LogAt(VERBOSE, "still hidden");
    ASSERT_EQ(capture.messages().size(), 1);
    EXPECT_EQ(capture.messages()[0].text, "shown");
}

TEST(LogHandler, EmptyModuleShowsTheSharedIdentificationAndFirstIdentificationStays)
{
    LogHandler::SetLogIdentification("Ostrel");
    LogHandler::SetLogIdentification("Other");
    Testing::LogCapture capture;
    LogMessageContainer(LogMessageContext(), LOG) << "anonymous";
    LogMessageContainer(LogMessageContext("", -1, "", "Bramlet", {}, {}), LOG) << "core";
    const QStringList lines = capture.lines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], "[OSTREL LOG] anonymous");
    EXPECT_EQ(lines[1], "[BRAMLET LOG] core");
}

TEST(LogHandler, FirstAcceptingFilterWritesOnceAndStopsAsking)
{
    std::atomic<int> first{0}, second{0}, third{0};
    const QString a = LogHandler::RegisterMessageFilter(
        [&](const LogMessageContext &, const LogLevel &, const QString &, const QString &) {
            ++first;
            return false;
        });
    Testing::LogCapture capture; // its filter accepts nothing either
    MODULE_LOG().log() << "nobody accepts";
    EXPECT_EQ(first.load(), 1);
    EXPECT_EQ(capture.messages().size(), 1) << "sinks still receive every message";

    // A filter that accepts: exactly one of the accepting filters runs per message.
    const QString b = LogHandler::RegisterMessageFilter(
        [&](const LogMessageContext &, const LogLevel &, const QString &, const QString &) {
            ++second;
            return true;
        });
    const QString c = LogHandler::RegisterMessageFilter(
        [&](const LogMessageContext &, const LogLevel &, const QString &, const QString &) {
            ++third;
            return true;
        });
    MODULE_LOG().log() << "accepted";
    EXPECT_EQ(second.load() + third.load(), 1);
    EXPECT_TRUE(LogHandler::UnregisterMessageFilter(a));
    EXPECT_TRUE(LogHandler::UnregisterMessageFilter(b));
    EXPECT_TRUE(LogHandler::UnregisterMessageFilter(c));
}

TEST(LogHandler, RegistrationResults)
{
    EXPECT_TRUE(LogHandler::RegisterMessageSink(LogSink()).isEmpty());
    EXPECT_TRUE(LogHandler::RegisterMessageFilter(LogFilter()).isEmpty());
    EXPECT_FALSE(LogHandler::UnregisterMessageSink("{unknown}"));
    const QString id = LogHandler::RegisterMessageSink(
        [](const LogMessageContext &, const LogLevel &, const QString &) {});
    EXPECT_TRUE(QRegularExpression("^\\{[0-9a-f-]{36}\\}$").match(id).hasMatch()) << id.toStdString();
    EXPECT_TRUE(LogHandler::UnregisterMessageSink(id));
    EXPECT_FALSE(LogHandler::UnregisterMessageSink(id));
}

TEST(LogHandler, SinkThatLogsDoesNotDeadlock)
{
    Testing::LogCapture capture;
    const QString id = LogHandler::RegisterMessageSink(
        [](const LogMessageContext &, const LogLevel &, const QString &text) {
            if (text == "outer")
                MODULE_LOG().log() << "inner";
        });
    MODULE_LOG().log() << "outer";
    LogHandler::UnregisterMessageSink(id);
    QStringList texts;
    for (const auto &message : capture.messages())
        texts << message.text;
    texts.sort();
    EXPECT_EQ(texts, (QStringList{"inner", "outer"}));
}

namespace {
int LogHandlerTestsRecurse(int depth)
{
    if (depth == 0) {
        MODULE_LOG().warning(MODULE_STACKTRACE) << "deep";
        return 0;
    }
    return LogHandlerTestsRecurse(depth - 1) + 1;
}
} // namespace

TEST(LogHandler, StackTraceHasMarkersAndAtMost63Entries)
{
    Testing::LogCapture capture;
    MODULE_LOG().warning(MODULE_STACKTRACE) << "shallow";
    LogHandlerTestsRecurse(200);
    const QStringList lines = capture.lines();
    ASSERT_EQ(lines.size(), 2);

    const QStringList shallow = lines[0].split('\n');
    ASSERT_GE(shallow.size(), 4);
    EXPECT_TRUE(shallow[0].endsWith("shallow"));
    EXPECT_EQ(shallow[1], "[STACKTRACE BEGIN]");
    EXPECT_EQ(shallow.last(), "[STACKTRACE END]");
    EXPECT_LE(shallow.size() - 1, 63);

    const QStringList deep = lines[1].split('\n');
    EXPECT_EQ(deep.size() - 1, 63) << "a long stack is cut at 63 entries";
    EXPECT_NE(deep.last(), "[STACKTRACE END]");
    EXPECT_TRUE(lines[0].contains("Shared::Logging::LogHandler::onCustomLogMessage")) << "frames are demangled";
}

TEST(LogHandler, QtMessagesBecomeLogMessages)
{
    Testing::LogCapture capture;
    qInfo("from qt info");
    qCritical("from qt critical");
    const auto messages = capture.messages();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0].level, LOG);
    EXPECT_EQ(messages[0].text, "from qt info");
    EXPECT_TRUE(messages[0].context.module.isEmpty());
    EXPECT_EQ(messages[1].level, CRITICAL);
}

// Children for the cross-process cases.
static Testing::ChildMainRegistration LogHandlerTestsFatalChild("log-fatal", [](const QStringList &) {
    LogHandler::RegisterMessageSink([](const LogMessageContext &, const LogLevel &, const QString &text) {
        std::fprintf(stdout, "sink saw: %s\n", qPrintable(text));
        std::fflush(stdout);
    });
    MODULE_LOG().fatal() << "Child::run() fatal end";
    return 0;
});

static Testing::ChildMainRegistration LogHandlerTestsBurstChild("log-burst", [](const QStringList &args) {
    LogHandler::SetLogLevel(DEBUG);
    LogHandler::SetLogIdentification(args.value(0));
    const QString payload(4000, args.value(0).at(0));
    for (int i = 0; i < 300; ++i)
        MODULE_LOG().log() << args.value(0) << ' ' << i << ' ' << payload;
    return 0;
});

TEST(LogHandler, FatalIsWrittenAndSunkBeforeTheProcessEnds)
{
    QProcess child;
    Testing::StartChild(child, "log-fatal");
    ASSERT_TRUE(child.waitForFinished(30000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
    EXPECT_TRUE(child.readAllStandardError().contains("FATAL] Child::run() fatal end"));
    EXPECT_TRUE(child.readAllStandardOutput().contains("sink saw: Child::run() fatal end"));
}

TEST(LogHandler, TwoProcessesLoggingAtOnceNeverInterleaveNorTouchEachOthersSettings)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("log.txt");
    QProcess a, b;
    a.setStandardErrorFile(file, QIODevice::Append);
    b.setStandardErrorFile(file, QIODevice::Append);
    Testing::StartChild(a, "log-burst", {"a"});
    Testing::StartChild(b, "log-burst", {"b"});
    ASSERT_TRUE(a.waitForFinished(60000));
    ASSERT_TRUE(b.waitForFinished(60000));
    ASSERT_EQ(a.exitCode(), 0);
    ASSERT_EQ(b.exitCode(), 0);

    QFile log(file);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = log.readAll().split('\n');
    int counted = 0;
    const QRegularExpression pattern("^\\[QUENBYTESTS LOG\\] ([ab]) \\d+ (.*)$");
    for (const QByteArray &line : lines) {
        // Qt's own messages of a child carry its identification, not a module name.
        if (line.isEmpty() || line.startsWith("[A ") || line.startsWith("[B "))
            continue;
        const auto match = pattern.match(QString::fromLatin1(line));
        ASSERT_TRUE(match.hasMatch()) << line.left(80).toStdString();
        EXPECT_EQ(match.captured(2), QString(4000, match.captured(1).at(0)));
        ++counted;
    }
    EXPECT_EQ(counted, 600);

    // The children set their level and identification; this process keeps its own.
    Testing::LogCapture capture;
    MODULE_LOG().debug() << "still below the level here";
    EXPECT_TRUE(capture.messages().isEmpty());
}
