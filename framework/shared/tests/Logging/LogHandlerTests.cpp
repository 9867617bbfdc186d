/*
 * Exercises the logging core: line format, level threshold, filters, sinks, stack traces, Qt's own
 * messages and the lock file that several processes share. Cases inside this process log through
 * MODULE_LOG or a hand-built container and read the result back from a LogCapture. Level,
 * identification, filters and sinks belong to the whole process, so a case that changes them here
 * puts them back. Cases that need a fresh process, a dying one or another user start a child
 * registered under a name and judge it by its output and exit state.
 */
#include <Shared/Logging/Log.h>
#include <Shared/Logging/LogHandler.h>
#include <Testing/ChildProcess.h>
#include <Testing/Helpers.h>
#include <Testing/LogCapture.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <iterator>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Shared::Logging;

namespace {

// Restores the shared level after a test changed it.
struct LevelGuard
{
    // Sets LOG itself, not the level found earlier, so the tests rely on LOG being the level they
    // start from. As a destructor it also runs when a failed ASSERT leaves the test early.
    ~LevelGuard() { LogHandler::SetLogLevel(LOG); }
};

// Takes the level as a value, so loops can go through levels, VERBOSE included. The container is a
// temporary, and its message is delivered when it dies at the end of the statement.
void LogAt(LogMessageType level, const QString &text)
{
    LogMessageContainer(LogMessageContext(QString(), -1, QString(), MODULE_NAME, {}, {}), level)
        << text;
}

} // namespace

TEST(LogHandler, LineFormatForEveryLevel)
{
    LevelGuard guard;
    // With the level at LOG, the VERBOSE and DEBUG lines would be dropped and three would remain
    // instead of five. FATAL is left out of the list because it ends the process.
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

TEST(LogHandler, ModuleNameIsShownInUpperCase)
{
    // Module name and how the line shows it; case mapping may change the length.
    const std::pair<const char *, const char *> table[] = {
        {"Bramlet", "BRAMLET"},
        {"mixed_1-x", "MIXED_1-X"},
        {"stra\u00dfe", "STRASSE"},
        {"\u00e9cran", "\u00c9CRAN"},
    };
    // The third row is the one that changes length: its six letters become the seven of STRASSE,
    // so mapping one character to one character would not pass.
    Testing::LogCapture capture;
    for (const auto &row : table) {
        const LogMessageContext context("", -1, "", QString::fromUtf8(row.first), {}, {});
        LogMessageContainer(context, LOG) << "text";
    }
    const QStringList lines = capture.lines();
    // Guards the loop below, which uses the same index for the lines and the table.
    ASSERT_EQ(lines.size(), int(std::size(table)));
    for (int i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], "[" + QString::fromUtf8(table[i].second) + " LOG] text");
}

TEST(LogHandler, MessagesBelowTheLevelReachNothing)
{
    LevelGuard guard;
    Testing::LogCapture capture;
    MODULE_LOG().debug() << "hidden";
    LogAt(VERBOSE, "hidden too");
    EXPECT_TRUE(capture.messages().isEmpty());
    EXPECT_TRUE(capture.lines().isEmpty());

    // The capture is still empty here, so the single message expected below can come only from the
    // debug statement. VERBOSE lies under DEBUG and stays hidden.
    LogHandler::SetLogLevel(DEBUG);
    MODULE_LOG().debug() << "shown";
    LogAt(VERBOSE, "still hidden");
    ASSERT_EQ(capture.messages().size(), 1);
    EXPECT_EQ(capture.messages()[0].text, "shown");
}

// Every statement of a module's provider against every level: it is written exactly when its
// type is at or above the level.
TEST(LogHandler, EveryStatementIsWrittenExactlyFromItsLevelUp)
{
    LevelGuard guard;
    // The statements are stored as callables so that each one runs again at every level.
    const struct
    {
        LogMessageType type;
        std::function<void()> statement;
    } statements[] = {
        {DEBUG, [] { MODULE_LOG().debug() << "statement"; }},
        {LOG, [] { MODULE_LOG().log() << "statement"; }},
        {WARNING, [] { MODULE_LOG().warning() << "statement"; }},
        {WARNING, [] { MODULE_LOG().warning(QVariant()) << "statement"; }},
        {CRITICAL, [] { MODULE_LOG().critical() << "statement"; }},
    };
    // FATAL is included as a level although no statement has that type: there every statement must
    // stay silent.
    for (const LogMessageType level : {VERBOSE, DEBUG, LOG, WARNING, CRITICAL, FATAL}) {
        LogHandler::SetLogLevel(level);
        for (const auto &statement : statements) {
            // A new capture for each statement keeps the count at 0 or 1 instead of adding up over
            // the loop.
            Testing::LogCapture capture;
            statement.statement();
            // The comparison relies on the enumeration rising with severity. At level WARNING, for
            // example, LOG expects 0 messages, while WARNING and CRITICAL expect 1.
            EXPECT_EQ(capture.messages().size(), statement.type >= level ? 1 : 0)
                << "statement " << statement.type << " at level " << level;
        }
    }
}

// The first identification of a process stays, so the case runs in a process of its own.
static Testing::ChildMainRegistration
    LogHandlerTestsIdentificationChild("log-identification", [](const QStringList &) {
        LogHandler::SetLogIdentification("Ostrel");
        // Has no effect, because an identification is already set; the parent checks that the
        // first line still shows OSTREL.
        LogHandler::SetLogIdentification("Other");
        Testing::LogCapture capture;
        // A default context has no module name, so the line falls back to the identification. The
        // next message names its module and shows that instead.
        LogMessageContainer(LogMessageContext(), LOG) << "anonymous";
        LogMessageContainer(LogMessageContext("", -1, "", "Bramlet", {}, {}), LOG) << "core";
        for (const QString &line : capture.lines())
            std::fprintf(stdout, "%s\n", qPrintable(line));
        // Standard output to a pipe is buffered in blocks, so the flush hands the lines to the
        // parent.
        std::fflush(stdout);
        return 0;
    });

TEST(LogHandler, EmptyModuleShowsTheSharedIdentificationAndFirstIdentificationStays)
{
    QProcess child;
    Testing::StartChild(child, "log-identification");
    // The lines must be read in the order in which the child logged them.
    EXPECT_EQ(Testing::ReadChildLine(child), "[OSTREL LOG] anonymous");
    EXPECT_EQ(Testing::ReadChildLine(child), "[BRAMLET LOG] core");
    EXPECT_TRUE(Testing::WaitForChildEnd(child));
}

TEST(LogHandler, FirstAcceptingFilterWritesOnceAndStopsAsking)
{
    // The filters hold references to these counters, so they must be unregistered before the test
    // returns; a later message would otherwise reach variables that are gone.
    std::atomic<int> first{0}, second{0}, third{0};
    const QString a = LogHandler::RegisterMessageFilter(
        [&](const LogMessageContext &, const LogLevel &, const QString &, const QString &) {
            ++first;
            return false;
        });
    // The capture is registered before the accepting filters, and a rejected message still reaches
    // its sink. That is why one message is expected although nobody accepted it.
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
    // The sum is checked because the order of asking is left open: 1 + 0 and 0 + 1 both pass,
    // while 1 + 1 would mean that asking went on after an acceptance.
    EXPECT_EQ(second.load() + third.load(), 1);
    EXPECT_TRUE(LogHandler::UnregisterMessageFilter(a));
    EXPECT_TRUE(LogHandler::UnregisterMessageFilter(b));
    EXPECT_TRUE(LogHandler::UnregisterMessageFilter(c));
}

TEST(LogHandler, RegistrationResults)
{
    // An empty callable is not registered, and the caller learns this from the empty id.
    EXPECT_TRUE(LogHandler::RegisterMessageSink(LogSink()).isEmpty());
    EXPECT_TRUE(LogHandler::RegisterMessageFilter(LogFilter()).isEmpty());
    EXPECT_FALSE(LogHandler::UnregisterMessageSink("{unknown}"));
    const QString id = LogHandler::RegisterMessageSink(
        [](const LogMessageContext &, const LogLevel &, const QString &) {});
    // The id has the textual form of a UUID in braces: 36 lower-case hexadecimal digits and
    // hyphens.
    EXPECT_TRUE(QRegularExpression("^\\{[0-9a-f-]{36}\\}$").match(id).hasMatch())
        << id.toStdString();
    EXPECT_TRUE(LogHandler::UnregisterMessageSink(id));
    // An id is good for one removal; the second attempt reports false, as an unknown id does.
    EXPECT_FALSE(LogHandler::UnregisterMessageSink(id));
}

TEST(LogHandler, SinkThatLogsDoesNotDeadlock)
{
    Testing::LogCapture capture;
    const QString id = LogHandler::RegisterMessageSink(
        [](const LogMessageContext &, const LogLevel &, const QString &text) {
            // The nested message comes back to this same sink. The comparison ends the recursion
            // after one step, since "inner" does not match.
            if (text == "outer")
                MODULE_LOG().log() << "inner";
        });
    MODULE_LOG().log() << "outer";
    LogHandler::UnregisterMessageSink(id);
    QStringList texts;
    for (const auto &message : capture.messages())
        texts << message.text;
    // Sorted because the nested message may reach the capture before or after the outer one,
    // depending on which sink is called first.
    texts.sort();
    EXPECT_EQ(texts, (QStringList{"inner", "outer"}));
}

namespace {
// Calls itself depth times and logs from the innermost call, so a depth of 200 puts 201 calls on
// the stack, far more than the 63 entries allowed.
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
    // A message and its trace count as one captured line, with the entries inside it separated by
    // line breaks.
    ASSERT_EQ(lines.size(), 2);

    const QStringList shallow = lines[0].split('\n');
    // Four is the least a complete trace can have: the text, the begin marker, one frame and the
    // end marker.
    ASSERT_GE(shallow.size(), 4);
    EXPECT_TRUE(shallow[0].endsWith("shallow"));
    EXPECT_EQ(shallow[1], "[STACKTRACE BEGIN]");
    EXPECT_EQ(shallow.last(), "[STACKTRACE END]");
    // Subtracting one leaves out the message text, so the markers count towards the 63 entries.
    EXPECT_LE(shallow.size() - 1, 63);

    const QStringList deep = lines[1].split('\n');
    EXPECT_EQ(deep.size() - 1, 63) << "a long stack is cut at 63 entries";
    // The cut takes the end marker too, so a reader of the log can't rely on finding one after a
    // long trace.
    EXPECT_NE(deep.last(), "[STACKTRACE END]");
    EXPECT_TRUE(lines[0].contains("Shared::Logging::LogHandler::onCustomLogMessage"))
        << "frames are demangled";
}

TEST(LogHandler, QtMessagesBecomeLogMessages)
{
    Testing::LogCapture capture;
    // Qt's info type has no level of the same name and arrives as LOG. The module stays empty,
    // since Qt's message carries none.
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
static Testing::ChildMainRegistration
    LogHandlerTestsFatalChild("log-fatal", [](const QStringList &) {
        // The sink reports on standard output while the log line goes to standard error, so the
        // parent can check the two routes separately.
        LogHandler::RegisterMessageSink(
            [](const LogMessageContext &, const LogLevel &, const QString &text) {
                std::fprintf(stdout, "sink saw: %s\n", qPrintable(text));
                // The process is about to end abnormally, which does not flush stdio buffers;
                // without this call the parent could miss the text.
                std::fflush(stdout);
            });
        MODULE_LOG().fatal() << "Child::run() fatal end";
        return 0;
    });

// Lines alternate between one that fits one atomic write (under PIPE_BUF) and one that does not.
constexpr int LogHandlerTestsBurstLines = 200;
// The parent uses this function too, to work out the payload it expects. At index 198 the prefix
// takes 24 characters, so with 4000 more and a line break the line has 4025 bytes, under the 4096
// of PIPE_BUF on Linux. An odd index gives 20000, well above it.
int LogHandlerTestsBurstPayload(int index)
{
    return index % 2 == 0 ? 4000 : 20000;
}

static Testing::ChildMainRegistration
    LogHandlerTestsBurstChild("log-burst", [](const QStringList &args) {
        // Differs from the parent's level on purpose: the parent checks at the end that its own
        // level has not moved.
        LogHandler::SetLogLevel(DEBUG);
        // The argument serves as identification, line prefix and fill character, so it must not be
        // empty: at(0) below needs a first character.
        LogHandler::SetLogIdentification(args.value(0));
        for (int i = 0; i < LogHandlerTestsBurstLines; ++i)
            MODULE_LOG().log() << args.value(0) << ' ' << i << ' '
                               << QString(LogHandlerTestsBurstPayload(i), args.value(0).at(0));
        return 0;
    });

TEST(LogHandler, FatalIsWrittenAndSunkBeforeTheProcessEnds)
{
    QProcess child;
    Testing::StartChild(child, "log-fatal");
    ASSERT_TRUE(child.waitForFinished(30000));
    // A normal exit, such as the child's own return after the fatal statement, would fail here.
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
    EXPECT_TRUE(child.readAllStandardError().contains("FATAL] Child::run() fatal end"));
    EXPECT_TRUE(child.readAllStandardOutput().contains("sink saw: Child::run() fatal end"));
}

namespace {

// Drains what the FIFO holds now into the buffer.
void LogHandlerTestsDrain(int fifo, QByteArray &buffer)
{
    // Needs a descriptor opened with O_NONBLOCK. Reading then yields -1 when the pipe is empty and
    // 0 when no writer has it open, and either ends the loop; a blocking descriptor would hang
    // here while a writer lives.
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fifo, chunk, sizeof chunk);
        if (got <= 0)
            return;
        buffer.append(chunk, int(got));
    }
}

} // namespace

TEST(LogHandler, TwoProcessesLoggingAtOnceNeverInterleaveNorTouchEachOthersSettings)
{
    // Both children share one standard error: a file each opened for appending, or a FIFO
    // that the test drains while they write (so the pipe is full most of the time).
    for (const bool fifo : {false, true}) {
        SCOPED_TRACE(fifo ? "FIFO" : "file");
        QTemporaryDir dir;
        const QString path = dir.filePath(fifo ? "log.fifo" : "log.txt");
        int reader = -1;
        if (fifo) {
            ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
            // Opened first, so that the children's opening for writing does not block.
            reader = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            ASSERT_GE(reader, 0);
        }
        QProcess a, b;
        // Appending makes each write land at the current end of the file, so the children cannot
        // overwrite each other's lines.
        a.setStandardErrorFile(path, QIODevice::Append);
        b.setStandardErrorFile(path, QIODevice::Append);
        Testing::StartChild(a, "log-burst", {"a"});
        Testing::StartChild(b, "log-burst", {"b"});

        QByteArray output;
        QDeadlineTimer deadline(120000);
        // Runs for the FIFO only. A full pipe blocks its writers, so without draining the children
        // would not finish; the file needs no reader.
        while (fifo && (a.state() != QProcess::NotRunning || b.state() != QProcess::NotRunning) &&
               !deadline.hasExpired()) {
            // Waits at most 5 milliseconds for data, so that the state of the children and the
            // deadline are looked at again even when nothing arrives.
            pollfd poll{reader, POLLIN, 0};
            ::poll(&poll, 1, 5);
            LogHandlerTestsDrain(reader, output);
            // No event loop runs here, so QProcess is given a chance to notice that its child has
            // ended; otherwise state() could go on reporting it as running.
            a.waitForFinished(0);
            b.waitForFinished(0);
        }
        // For the file this is the actual wait; for the FIFO the children have normally ended by
        // now.
        for (QProcess *child : {&a, &b}) {
            ASSERT_TRUE(child->state() == QProcess::NotRunning || child->waitForFinished(60000));
            ASSERT_EQ(child->exitStatus(), QProcess::NormalExit);
            ASSERT_EQ(child->exitCode(), 0);
        }
        if (fifo) {
            // Picks up what was written between the last drain and the end of the children. The
            // data stays in the pipe as long as the reader is open.
            LogHandlerTestsDrain(reader, output);
            ::close(reader);
        } else {
            QFile log(path);
            ASSERT_TRUE(log.open(QIODevice::ReadOnly));
            output = log.readAll();
        }

        // Every line whole, and each child's lines in their order.
        QHash<QChar, int> next{{'a', 0}, {'b', 0}};
        // Captures the child, the index and the payload. A payload mixing both letters still
        // matches the pattern and is caught by the exact comparison at the end of the loop.
        const QRegularExpression pattern("^\\[QUENBYTESTS LOG\\] ([ab]) (\\d+) ([ab]*)$");
        for (const QByteArray &line : output.split('\n')) {
            // Qt's own messages of a child carry its identification, not a module name.
            if (line.isEmpty() || line.startsWith("[A ") || line.startsWith("[B "))
                continue;
            const auto match = pattern.match(QString::fromLatin1(line));
            ASSERT_TRUE(match.hasMatch())
                << line.left(80).toStdString() << " (" << line.size() << " bytes)";
            const QChar child = match.captured(1).at(0);
            const int index = match.captured(2).toInt();
            EXPECT_EQ(index, next[child]);
            // Continues from the index actually seen, so one missing line is reported once and not
            // again for every line after it.
            next[child] = index + 1;
            EXPECT_EQ(match.captured(3), QString(LogHandlerTestsBurstPayload(index), child));
        }
        // Reaching 200 shows that the last line, with index 199, arrived as well.
        EXPECT_EQ(next['a'], LogHandlerTestsBurstLines);
        EXPECT_EQ(next['b'], LogHandlerTestsBurstLines);
    }

    // The children set their level and identification; this process keeps its own.
    Testing::LogCapture capture;
    MODULE_LOG().debug() << "still below the level here";
    EXPECT_TRUE(capture.messages().isEmpty());
}

TEST(LogHandler, LevelAndFiltersChangingWhileThreadsLogLoseNoPassingMessage)
{
    LevelGuard guard;
    Testing::LogCapture capture;
    constexpr int threadCount = 4;
    constexpr int perThread = 500;
    std::atomic<bool> stop{false};
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < threadCount; ++t) {
        // The thread's number is captured by value, because the loop variable changes while the
        // threads run.
        threads.emplace_back(QThread::create([t] {
            for (int i = 0; i < perThread; ++i) {
                // Warnings pass both levels the changer switches between, so none may be lost. The
                // debug line passes at DEBUG and not at LOG, so its count is left open.
                MODULE_LOG().warning() << "Race::run() " << t << ' ' << i;
                MODULE_LOG().debug() << "Race::run() maybe";
            }
        }));
    }
    std::unique_ptr<QThread> changer(QThread::create([&stop] {
        for (int round = 0; !stop.load(); ++round) {
            LogHandler::SetLogLevel(round % 2 ? DEBUG : LOG);
            // The filter rejects everything, so it takes no message away; what matters is that the
            // list of filters changes while messages pass through it.
            const QString id = LogHandler::RegisterMessageFilter(
                [](const LogMessageContext &, const LogLevel &, const QString &, const QString &) {
                    return false;
                });
            LogHandler::UnregisterMessageFilter(id);
        }
    }));
    changer->start();
    for (auto &thread : threads)
        thread->start();
    // The loggers are awaited before the changer is stopped, so that the changes go on until the
    // last message.
    for (auto &thread : threads)
        ASSERT_TRUE(thread->wait(60000));
    stop.store(true);
    ASSERT_TRUE(changer->wait(10000));

    QSet<QString> warnings;
    for (const auto &message : capture.messages()) {
        if (message.level == WARNING)
            warnings.insert(message.text);
        else
            EXPECT_EQ(message.text, "Race::run() maybe");
    }
    // Counts every warning, while the set above keeps distinct texts. With 4 threads of 500 both
    // must be 2000: one loss hidden by one duplicate would still count 2000, but leave 1999 in the
    // set.
    int warningCount = 0;
    for (const auto &message : capture.messages())
        warningCount += message.level == WARNING ? 1 : 0;
    EXPECT_EQ(warningCount, threadCount * perThread)
        << "every message above the level arrives once";
    EXPECT_EQ(warnings.size(), warningCount);
    // A line torn or mixed with another would not begin with the module's prefix.
    for (const QString &line : capture.lines())
        EXPECT_TRUE(line.startsWith("[QUENBYTESTS ")) << line.toStdString();
}

namespace {

// Arguments: user id, the path of the parent's log lock. Becomes that user, prints whether it can
// open the parent's lock ("reached" or "out of reach"), then takes its own lock of the same key
// and prints "held" once it has it.
const Testing::ChildMainRegistration
    LogHandlerTestsOtherUserChild("log-lock-other-user", [](const QStringList &arguments) {
        const uid_t user = uid_t(arguments.value(0).toUInt());
        // The order matters: once the user id is given up, the process may no longer change its
        // groups. Exit code 2 tells the parent that the switch failed.
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid_t(user)) != 0 || ::setuid(user) != 0)
            return 2;
        const int parents = ::open(QFile::encodeName(arguments.value(1)).constData(), O_RDONLY);
        std::printf(parents >= 0 ? "reached\n" : "out of reach\n");
        // Flushed before the lock is taken, so the parent gets this answer even if acquire() has
        // to wait.
        std::fflush(stdout);
        LogHandlerMachineLock own(LogHandler::SemaphoreKey());
        own.acquire();
        std::printf("held\n");
        std::fflush(stdout);
        own.release();
        return 0;
    });

// The environment variable set to a value while it lives.
class LogHandlerTestsEnvironment
{
public:
    // The previous value is read in the initializer list, before the body overwrites the variable.
    LogHandlerTestsEnvironment(const char *name, const QByteArray &value)
        : m_name(name), m_previous(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~LogHandlerTestsEnvironment() { qputenv(m_name, m_previous); }

private:
    // Keeps the pointer and not a copy of the text, so the name must outlive the object, as a
    // string literal does.
    const char *m_name;
    const QByteArray m_previous;
};

} // namespace

TEST(LogHandler, LockFileIsPrivateToItsUserAndGoesWithItsLastHolder)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    ASSERT_TRUE(QFile::setPermissions(runtime.path(),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // Declared after the directory, so the variable is put back before the directory is removed.
    const LogHandlerTestsEnvironment environment("XDG_RUNTIME_DIR",
                                                 QFile::encodeName(runtime.path()));
    // A key of its own keeps this file apart from the one the log handler uses, whose holder would
    // outlast this test.
    const QString key = Testing::UniqueName("LogHandlerTests::Lock");
    const QString path = LogHandlerMachineLock::FilePath(key);
    EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(runtime.path()).absoluteFilePath());

    auto first = std::make_unique<LogHandlerMachineLock>(key);
    auto second = std::make_unique<LogHandlerMachineLock>(key);
    struct stat file = {};
    // Nothing has been acquired yet, so construction alone creates the file. lstat does not follow
    // a symbolic link, which would therefore fail the check for a regular file.
    ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &file), 0);
    EXPECT_TRUE(S_ISREG(file.st_mode));
    // The mask keeps the permission bits; 0600 means that the owner can read and write and nobody
    // else can do either.
    EXPECT_EQ(file.st_mode & 0777, 0600u) << "another user could hold it";
    EXPECT_EQ(file.st_uid, ::geteuid());
    first->acquire();
    first->release();
    second->acquire();
    second->release();

    // The file goes with the last object that uses the key, not with the first one destroyed.
    first.reset();
    EXPECT_TRUE(QFileInfo::exists(path)) << "the second holder still uses it";
    second.reset();
    EXPECT_FALSE(QFileInfo::exists(path));
}

// Another user of the machine cannot reach this user's log lock, and takes a lock of its own
// while this user holds theirs.
TEST(LogHandler, AnotherUserNeitherStallsNorIsStalledByTheLogLock)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "running a process under another user id needs root";
    const QString path = LogHandlerMachineLock::FilePath(LogHandler::SemaphoreKey());
    ASSERT_FALSE(path.isEmpty());
    // Logging a line makes the handler create its lock file, which the child is then told to try
    // to open.
    LogMessageContainer(LogMessageContext(QString(), -1, QString(), MODULE_NAME, {}, {}), LOG)
        << "LogHandlerTests::run() the handler holds its lock file";
    ASSERT_TRUE(QFileInfo::exists(path));

    // Held on a thread of its own, for at most a bound: this thread's own lines may need it.
    std::atomic<bool> done{false};
    std::atomic<bool> holding{false};
    std::thread holder([&] {
        LogHandlerMachineLock held(LogHandler::SemaphoreKey());
        held.acquire();
        // Set after acquire() has returned, so whoever sees it knows that the lock has been taken.
        holding = true;
        const QDeadlineTimer bound(30000);
        while (!done && !bound.hasExpired())
            QThread::msleep(5);
        held.release();
    });
    // The child must start after the lock is taken; otherwise it could get its own while there was
    // nothing to wait for.
    ASSERT_TRUE(Testing::WaitUntil([&] { return holding.load(); }, 20000));
    QProcess other;
    other.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    Testing::StartChild(other, "log-lock-other-user", {"65534", path});
    const QString reach = Testing::ReadChildLine(other);
    const QString taken = Testing::ReadChildLine(other);
    const bool stillHolding = !done && holding;
    // Lets the holder release the lock at its next look, within about 5 milliseconds; without it
    // join() would last until the 30 second bound.
    done = true;
    holder.join();
    ASSERT_TRUE(Testing::WaitForChildEnd(other));
    EXPECT_TRUE(stillHolding);
    EXPECT_EQ(reach, "out of reach");
    EXPECT_EQ(taken, "held");
    EXPECT_EQ(other.exitCode(), 0);
}
