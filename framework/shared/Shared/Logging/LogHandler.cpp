#include "LogHandler.h"

#include "Shared/UnloadedLibraryTls.h"

#include "Shared/Logging/LogMessageContainer.h"
#include "Shared/Logging/utils/StackWalker/StackWalker.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QThread>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <limits>

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Shared::Logging {

// The part of the handler that all modules of a process share, found like the repositories:
// the level for the test without a lock, copies of the filter and sink lists that a message
// takes by reference count, and the process's locks. Lives for the rest of the process.
struct LogHandlerState
{
    LogHandlerState(const LogContext *context, const LogFilterRepository *filters,
                    const LogSinkRepository *sinks)
        : logLevel(context ? context->logLevel.getLogLevel() : LOG)
    {
        if (filters)
            this->filters = filters->getMessageFilter();
        if (sinks)
            this->sinks = sinks->getMessageSinks();
    }

    // Written under mutex together with the context's level.
    std::atomic<int> logLevel;
    // Guards the context, the repositories and the two lists.
    QMutex mutex;
    QList<LogFilter> filters;
    QList<LogSink> sinks;
    // One line at a time from this process; taken before the machine-wide lock.
    QMutex writeMutex;
    // Under writeMutex: whether standard error keeps every write whole, and when that was
    // looked up (coarse monotonic milliseconds).
    bool standardErrorWhole = false;
    qint64 standardErrorCheckedAt = std::numeric_limits<qint64>::min() / 2;
};

namespace {

constexpr int LogHandlerStackTraceLimit = 63;

std::atomic<bool> LogHandlerDestroyed{false};
std::atomic<LogHandler *> LogHandlerInstance{nullptr};
// Calls into this module's handler under way. Threads may outlive the module's static objects
// (the core's repository thread logs while the process exits), so the handler, a static object,
// waits for them before it goes.
std::atomic<int> LogHandlerUsers{0};

// Marks a call under way; taken before the handler is looked up.
class LogHandlerUse
{
public:
    LogHandlerUse() { LogHandlerUsers.fetch_add(1); }
    ~LogHandlerUse() { LogHandlerUsers.fetch_sub(1); }
    LogHandlerUse(const LogHandlerUse &) = delete;
    LogHandlerUse &operator=(const LogHandlerUse &) = delete;
};
std::atomic<bool> LogHandlerQtHandlerInstalled{false};
// Set while this thread holds the machine-wide lock: a Qt message raised meanwhile (while a
// shared object is set up, say) must not wait for it again. The process-wide mutexes guard
// nothing that raises Qt messages.
QUENBY_UNLOADED_LIBRARY_TLS thread_local bool LogHandlerThreadHoldsSemaphore = false;

// A system call costs as much as the write itself: what standard error is gets looked up at
// most this often, and for every line that a pipe could split.
constexpr qint64 LogHandlerStandardErrorRecheckMs = 100;

// The process-wide objects are found through the environment, which every module of the
// process shares: the variable of a key holds "<process id>:<address>" (hexadecimal). System
// shared memory would do too, but its keys are made with ftok and collide between processes.
QByteArray LogHandlerRegistryName(const QString &key)
{
    return "SUITE_LOG_" +
           QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex().toUpper();
}

// Standard error, past stdio: one write(2) unless the kernel takes fewer bytes.
void LogHandlerWriteStandardError(const QByteArray &bytes)
{
    const char *data = bytes.constData();
    size_t left = size_t(bytes.size());
    while (left > 0) {
        const ssize_t written = ::write(STDERR_FILENO, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        data += written;
        left -= size_t(written);
    }
}

// Whether the kernel keeps each write(2) to standard error whole, whatever its length, so that
// lines of several processes cannot interleave: on a regular file (the inode lock of an
// O_APPEND write, the position lock of an open file that processes share) and on a character
// device (a terminal's write lock; /dev/null). A pipe, FIFO or socket keeps only writes of up to
// PIPE_BUF bytes whole, and one of them may still land inside a longer write of another process.
bool LogHandlerStandardErrorKeepsWritesWhole()
{
    struct stat status;
    if (::fstat(STDERR_FILENO, &status) != 0)
        return false;
    return S_ISREG(status.st_mode) || S_ISCHR(status.st_mode);
}

qint64 LogHandlerCoarseMilliseconds()
{
    timespec now;
    ::clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

void LogHandlerWriteDebuggerOutput(const QString &line)
{
    LogHandlerWriteStandardError((line + QLatin1Char('\n')).toLocal8Bit());
}

// Appends the text in upper case; ASCII without a temporary string.
void LogHandlerAppendUpper(QString &line, const QString &text)
{
    const int start = line.size();
    for (const QChar character : text) {
        const ushort code = character.unicode();
        if (code >= 0x80) {
            // Beyond ASCII the mapping may change the length (German sharp s to SS).
            line.truncate(start);
            line += text.toUpper();
            return;
        }
        line += code >= 'a' && code <= 'z' ? QChar(ushort(code - 'a' + 'A')) : character;
    }
}

// "[IDENTIFICATION LEVEL] message" in one allocation, with room for the line break.
QString LogHandlerLine(const QString &identification, const LogLevel &level, const QString &message)
{
    // Never destroyed: static objects may still log while they are.
    static const QStringList *const levelTexts = new QStringList(LogLevel::GetLogLevelStrings());
    const int type = level.getLogLevel();
    const QString levelText =
        type >= 0 && type < levelTexts->size() ? levelTexts->at(type) : QString(level);
    QString line;
    line.reserve(identification.size() + levelText.size() + message.size() + 5);
    line += QLatin1Char('[');
    LogHandlerAppendUpper(line, identification);
    line += QLatin1Char(' ');
    line += levelText;
    line += QLatin1String("] ");
    line += message;
    return line;
}

void LogHandlerQtMessageHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    const LogHandlerUse use;
    LogHandler *handler = LogHandlerInstance.load();
    if (LogHandlerDestroyed.load())
        return;
    if (!handler || LogHandlerThreadHoldsSemaphore) {
        LogHandlerWriteDebuggerOutput(message);
        return;
    }
    handler->onCustomLogMessage(LogMessageContext(), LogLevel(type), message);
}

// The part of a segment key that makes it this process's own: the id, and the start time
// so that a reused id never finds a dead process's segment.
QString LogHandlerProcessTag()
{
    const qint64 pid = QCoreApplication::applicationPid();
    QString tag = QString::number(pid);
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (stat.open(QIODevice::ReadOnly)) {
        const QByteArray text = stat.readAll();
        const int close = text.lastIndexOf(')');
        const QList<QByteArray> fields = text.mid(close + 2).split(' ');
        // Field 22 of the file (start time) is the 20th after the command name.
        if (fields.size() > 19)
            tag += QLatin1Char(':') + QString::fromLatin1(fields.at(19));
    }
    return tag;
}

// The machine-wide lock, held while it lives.
class LogHandlerSemaphoreHold
{
public:
    explicit LogHandlerSemaphoreHold(LogHandlerMachineLock &semaphore)
        : m_semaphore(semaphore), m_previous(LogHandlerThreadHoldsSemaphore)
    {
        m_semaphore.acquire();
        LogHandlerThreadHoldsSemaphore = true;
    }
    ~LogHandlerSemaphoreHold()
    {
        LogHandlerThreadHoldsSemaphore = m_previous;
        m_semaphore.release();
    }
    LogHandlerSemaphoreHold(const LogHandlerSemaphoreHold &) = delete;
    LogHandlerSemaphoreHold &operator=(const LogHandlerSemaphoreHold &) = delete;

private:
    LogHandlerMachineLock &m_semaphore;
    const bool m_previous;
};

} // namespace

LogHandlerMachineLock::LogHandlerMachineLock(const QString &key)
{
    const QString path = FilePath(key);
    if (!path.isEmpty())
        m_file.open(path);
}

QString LogHandlerMachineLock::FilePath(const QString &key)
{
    const QString folder = Synchronization::UserLockFile::Folder();
    if (folder.isEmpty())
        return QString();
    QString name = key;
    for (QChar &character : name) {
        if (!character.isLetterOrNumber() && character != QLatin1Char('_') &&
            character != QLatin1Char('-'))
            character = QLatin1Char('_');
    }
    return QDir(folder).filePath(name + QStringLiteral(".lock"));
}

void LogHandlerMachineLock::acquire()
{
    m_mutex.lock();
    const int file = m_file.handle();
    if (file >= 0) {
        while (::flock(file, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
}

void LogHandlerMachineLock::release()
{
    const int file = m_file.handle();
    if (file >= 0)
        ::flock(file, LOCK_UN);
    m_mutex.unlock();
}

QString LogHandler::SemaphoreKey()
{
    return QStringLiteral("Shared::Logging::LogHandler::LogHandler");
}

QString LogHandler::SegmentKey(const QString &base)
{
    static const QString tag = LogHandlerProcessTag();
    return base + QLatin1Char(':') + tag;
}

LogHandler::LogHandler(const LogLevel &logLevel, const LogLevel &eventLogLevel)
    : m_semaphore(SemaphoreKey())
    , m_sinkSegment(SegmentKey(
          QStringLiteral("Shared::Logging::LogHandler::LogHandler::CustomSinkRepository")))
    , m_filterSegment(SegmentKey(
          QStringLiteral("Shared::Logging::LogHandler::LogHandler::CustomFilterRepository")))
    , m_contextSegment(SegmentKey(QStringLiteral("Shared::Logging::LogHandler::LogContext")))
    , m_stateSegment(SegmentKey(QStringLiteral("Shared::Logging::LogHandler::State")))
{
    m_initialContext.logLevel = logLevel;
    m_initialContext.eventLogLevel = eventLogLevel;
    initializeLogSinkRepository();
    initializeLogFilterRepository();
    initializeLogContext();
    initializeState();
    // This module's view of the process's level, set once its handler was made.
    LogModuleLevel.store(&m_state->logLevel, std::memory_order_release);
    LogHandlerInstance.store(this);
}

LogHandler::~LogHandler()
{
    LogHandlerDestroyed.store(true);
    LogHandlerInstance.store(nullptr);
    // Calls that found the handler alive end before it goes; later ones find it gone.
    while (LogHandlerUsers.load() != 0)
        QThread::yieldCurrentThread();
    // The installed Qt handler must not outlive this module's code.
    if (LogHandlerQtHandlerInstalled.load()) {
        const QtMessageHandler current = qInstallMessageHandler(nullptr);
        if (current != &LogHandlerQtMessageHandler)
            qInstallMessageHandler(current);
    }
}

LogHandler *LogHandler::Instance()
{
    if (LogHandlerDestroyed.load())
        return nullptr;
    static LogHandler handler(LOG, FATAL);
    return &handler;
}

template<typename T, typename Make>
T *LogHandler::setUpSegment(const QString &segment, Make make, bool installQtHandler)
{
    LogHandlerSemaphoreHold hold(m_semaphore);

    T *object = nullptr;
    const QByteArray ownPid = QByteArray::number(QCoreApplication::applicationPid());
    const QByteArray name = LogHandlerRegistryName(segment);
    const QList<QByteArray> fields = qgetenv(name.constData()).split(':');
    const quintptr address = fields.size() == 2 ? fields.at(1).toULongLong(nullptr, 16) : 0;
    if (fields.first() == ownPid && address != 0) {
        object = reinterpret_cast<T *>(address);
    } else {
        // Lives for the rest of the process: other modules hold its address.
        object = make();
        qputenv(name.constData(), ownPid + ':' + QByteArray::number(quintptr(object), 16));
    }

    if (installQtHandler) {
        // Put back whatever handler Qt reports; install ours only where there is none.
        const QtMessageHandler previous = qInstallMessageHandler(nullptr);
        const QtMessageHandler qtDefault = qInstallMessageHandler(nullptr);
        if (previous == nullptr || previous == qtDefault) {
            qInstallMessageHandler(&LogHandlerQtMessageHandler);
            LogHandlerQtHandlerInstalled.store(true);
        } else {
            qInstallMessageHandler(previous);
        }
    }
    return object;
}

void LogHandler::initializeLogSinkRepository()
{
    m_sinks = setUpSegment<LogSinkRepository>(
        m_sinkSegment, [] { return new LogSinkRepository; }, true);
}

void LogHandler::initializeLogFilterRepository()
{
    m_filters = setUpSegment<LogFilterRepository>(
        m_filterSegment, [] { return new LogFilterRepository; }, true);
}

void LogHandler::initializeLogContext()
{
    m_context = setUpSegment<LogContext>(
        m_contextSegment, [this] { return new LogContext(m_initialContext); }, false);
}

void LogHandler::initializeState()
{
    // Made under the machine-wide lock by the first module: no other module of the process
    // can change the context or the repositories before the state exists.
    m_state = setUpSegment<LogHandlerState>(
        m_stateSegment, [this] { return new LogHandlerState(m_context, m_filters, m_sinks); },
        false);
}

void LogHandler::onCustomLogMessage(const LogMessageContext &context, const LogLevel &level,
                                    const QString &message)
{
    if (level.getLogLevel() < m_state->logLevel.load(std::memory_order_relaxed))
        return;

    QList<LogFilter> filters;
    QList<LogSink> sinks;
    QString identification = context.module;
    {
        QMutexLocker hold(&m_state->mutex);
        filters = m_state->filters;
        sinks = m_state->sinks;
        if (identification.isEmpty() && m_context)
            identification = m_context->identification;
    }

    QString line = LogHandlerLine(identification, level, message);

    if (context.flags.testFlag(LogMessageContext::AppendStackTrace)) {
        QStringList entries{QStringLiteral("[STACKTRACE BEGIN]")};
        entries += utils::StackWalker::StackWalker().getStackOutput();
        entries << QStringLiteral("[STACKTRACE END]");
        line +=
            QLatin1Char('\n') + entries.mid(0, LogHandlerStackTraceLimit).join(QLatin1Char('\n'));
    }

    // Filters run without a lock, possibly on several threads at once.
    bool write = filters.isEmpty();
    for (const LogFilter &filter : qAsConst(filters)) {
        if (filter && filter(context, level, message, line)) {
            write = true;
            break;
        }
    }
    if (write) {
        line += QLatin1Char('\n');
        writeLine(line.toLocal8Bit());
    }

    for (const LogSink &sink : qAsConst(sinks)) {
        if (sink)
            sink(context, level, message);
    }

    if (level.getLogLevel() == FATAL)
        std::abort();
}

void LogHandler::writeLine(const QByteArray &bytes)
{
    QMutexLocker hold(&m_state->writeMutex);
    const qint64 now = LogHandlerCoarseMilliseconds();
    if (bytes.size() > PIPE_BUF ||
        now - m_state->standardErrorCheckedAt >= LogHandlerStandardErrorRecheckMs) {
        m_state->standardErrorWhole = LogHandlerStandardErrorKeepsWritesWhole();
        m_state->standardErrorCheckedAt = now;
    }
    if (m_state->standardErrorWhole) {
        LogHandlerWriteStandardError(bytes);
    } else {
        // On a pipe every line of every process goes out under the machine-wide lock.
        LogHandlerSemaphoreHold machine(m_semaphore);
        LogHandlerWriteStandardError(bytes);
    }
}

QString LogHandler::getId() const
{
    return getContext().identification;
}

QString LogHandler::addCustomFilter(const LogFilter &filter)
{
    QMutexLocker hold(&m_state->mutex);
    if (!m_filters)
        return QString();
    const QString id = m_filters->addCustomFilter(filter);
    m_state->filters = m_filters->getMessageFilter();
    return id;
}

QString LogHandler::addCustomSink(const LogSink &sink)
{
    QMutexLocker hold(&m_state->mutex);
    if (!m_sinks)
        return QString();
    const QString id = m_sinks->addCustomSink(sink);
    m_state->sinks = m_sinks->getMessageSinks();
    return id;
}

bool LogHandler::removeCustomFilter(const QString &id)
{
    QMutexLocker hold(&m_state->mutex);
    if (!m_filters || !m_filters->removeCustomFilter(id))
        return false;
    m_state->filters = m_filters->getMessageFilter();
    return true;
}

bool LogHandler::removeCustomSink(const QString &id)
{
    QMutexLocker hold(&m_state->mutex);
    if (!m_sinks || !m_sinks->removeCustomSink(id))
        return false;
    m_state->sinks = m_sinks->getMessageSinks();
    return true;
}

bool LogHandler::setLogLevel(LogMessageType level)
{
    QMutexLocker hold(&m_state->mutex);
    if (!m_context)
        return false;
    m_context->logLevel = level;
    m_state->logLevel.store(level, std::memory_order_relaxed);
    return true;
}

bool LogHandler::setEventLogLevel(LogMessageType level)
{
    QMutexLocker hold(&m_state->mutex);
    if (!m_context)
        return false;
    m_context->eventLogLevel = level;
    return true;
}

bool LogHandler::setLogIdentifier(const QString &identification)
{
    QMutexLocker hold(&m_state->mutex);
    if (!m_context)
        return false;
    if (m_context->identification.isEmpty())
        m_context->identification = identification;
    return true;
}

LogContext LogHandler::getContext() const
{
    QMutexLocker hold(&m_state->mutex);
    return m_context ? *m_context : LogContext();
}

LogLevel LogHandler::getLogLevel() const
{
    return getContext().logLevel;
}

void LogHandler::LogMessage(const LogMessageContext &context, const LogLevel &level,
                            const QString &message)
{
    const LogHandlerUse use;
    if (LogHandler *handler = Instance())
        handler->onCustomLogMessage(context, level, message);
}

QString LogHandler::RegisterMessageFilter(const LogFilter &filter)
{
    const LogHandlerUse use;
    LogHandler *handler = Instance();
    return handler ? handler->addCustomFilter(filter) : QString();
}

QString LogHandler::RegisterMessageSink(const LogSink &sink)
{
    const LogHandlerUse use;
    LogHandler *handler = Instance();
    return handler ? handler->addCustomSink(sink) : QString();
}

bool LogHandler::UnregisterMessageFilter(const QString &id)
{
    const LogHandlerUse use;
    LogHandler *handler = Instance();
    return handler && handler->removeCustomFilter(id);
}

bool LogHandler::UnregisterMessageSink(const QString &id)
{
    const LogHandlerUse use;
    LogHandler *handler = Instance();
    return handler && handler->removeCustomSink(id);
}

void LogHandler::SetLogLevel(LogMessageType level)
{
    const LogHandlerUse use;
    if (LogHandler *handler = Instance())
        handler->setLogLevel(level);
}

void LogHandler::SetEventLogLevel(LogMessageType level)
{
    const LogHandlerUse use;
    if (LogHandler *handler = Instance())
        handler->setEventLogLevel(level);
}

void LogHandler::SetLogIdentification(const QString &identification)
{
    const LogHandlerUse use;
    if (LogHandler *handler = Instance())
        handler->setLogIdentifier(identification);
}

} // namespace Shared::Logging
