#include "LogHandler.h"

#include "Shared/Logging/utils/StackWalker/StackWalker.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Shared::Logging {

namespace {

constexpr int LogHandlerStackTraceLimit = 63;

std::atomic<bool> LogHandlerDestroyed{false};
std::atomic<LogHandler *> LogHandlerInstance{nullptr};
std::atomic<bool> LogHandlerQtHandlerInstalled{false};
// Set while this thread holds the log semaphore: a Qt message raised meanwhile (by Qt's
// shared-memory classes, say) must not wait for the semaphore again.
thread_local bool LogHandlerThreadHoldsSemaphore = false;

// The process-wide objects are found through the environment, which every module of the
// process shares: the variable of a key holds "<process id>:<address>" (hexadecimal). System
// shared memory would do too, but its keys are made with ftok and collide between processes.
QByteArray LogHandlerRegistryName(const QString &key)
{
    return "SUITE_LOG_" +
           QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex().toUpper();
}

void LogHandlerWriteDebuggerOutput(const QString &line)
{
    const QByteArray bytes = line.toLocal8Bit() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

void LogHandlerQtMessageHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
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

class LogHandlerSemaphoreHold
{
public:
    explicit LogHandlerSemaphoreHold(LogHandlerMachineLock &semaphore)
        : m_semaphore(semaphore)
        , m_held(semaphore.acquire())
    {
        LogHandlerThreadHoldsSemaphore = m_held;
    }
    ~LogHandlerSemaphoreHold() { release(); }
    void release()
    {
        if (m_held) {
            LogHandlerThreadHoldsSemaphore = false;
            m_semaphore.release();
            m_held = false;
        }
    }
    bool held() const { return m_held; }

private:
    LogHandlerMachineLock &m_semaphore;
    bool m_held;
};

} // namespace

LogHandlerMachineLock::LogHandlerMachineLock(const QString &key)
{
    QString name = key;
    for (QChar &character : name) {
        if (!character.isLetterOrNumber() && character != QLatin1Char('_') &&
            character != QLatin1Char('-'))
            character = QLatin1Char('_');
    }
    const QByteArray path =
        QFile::encodeName(QDir::tempPath() + QLatin1Char('/') + name + QStringLiteral(".lock"));
    m_file = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
}

LogHandlerMachineLock::~LogHandlerMachineLock()
{
    if (m_file >= 0)
        ::close(m_file);
}

bool LogHandlerMachineLock::acquire()
{
    m_mutex.lock();
    if (m_file >= 0) {
        while (::flock(m_file, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    return true;
}

void LogHandlerMachineLock::release()
{
    if (m_file >= 0)
        ::flock(m_file, LOCK_UN);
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
    , m_sinkSegment(SegmentKey(QStringLiteral("Shared::Logging::LogHandler::LogHandler::CustomSinkRepository")))
    , m_filterSegment(SegmentKey(QStringLiteral("Shared::Logging::LogHandler::LogHandler::CustomFilterRepository")))
    , m_contextSegment(SegmentKey(QStringLiteral("Shared::Logging::LogHandler::LogContext")))
{
    m_initialContext.logLevel = logLevel;
    m_initialContext.eventLogLevel = eventLogLevel;
    initializeLogSinkRepository();
    initializeLogFilterRepository();
    initializeLogContext();
    LogHandlerInstance.store(this);
}

LogHandler::~LogHandler()
{
    LogHandlerDestroyed.store(true);
    LogHandlerInstance.store(nullptr);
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

template<typename T>
T *LogHandler::setUpSegment(const QString &segment, const T &initial, bool installQtHandler)
{
    LogHandlerSemaphoreHold hold(m_semaphore);
    if (!hold.held())
        return nullptr;

    T *object = nullptr;
    const QByteArray ownPid = QByteArray::number(QCoreApplication::applicationPid());
    const QByteArray name = LogHandlerRegistryName(segment);
    const QList<QByteArray> fields = qgetenv(name.constData()).split(':');
    const quintptr address = fields.size() == 2 ? fields.at(1).toULongLong(nullptr, 16) : 0;
    if (fields.first() == ownPid && address != 0) {
        object = reinterpret_cast<T *>(address);
    } else {
        // Lives for the rest of the process: other modules hold its address.
        object = new T(initial);
        qputenv(name.constData(),
                ownPid + ':' + QByteArray::number(quintptr(object), 16));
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
    m_sinks = setUpSegment(m_sinkSegment, LogSinkRepository(), true);
}

void LogHandler::initializeLogFilterRepository()
{
    m_filters = setUpSegment(m_filterSegment, LogFilterRepository(), true);
}

void LogHandler::initializeLogContext()
{
    m_context = setUpSegment(m_contextSegment, m_initialContext, false);
}

void LogHandler::onCustomLogMessage(const LogMessageContext &context, const LogLevel &level,
                                    const QString &message)
{
    QList<LogSink> sinks;
    {
        LogHandlerSemaphoreHold hold(m_semaphore);
        if (!hold.held())
            return;
        const LogContext shared = m_context ? *m_context : LogContext();
        if (level.getLogLevel() < shared.logLevel.getLogLevel())
            return;

        QList<LogFilter> filters;
        if (m_sinks)
            sinks = m_sinks->getMessageSinks();
        if (m_filters)
            filters = m_filters->getMessageFilter();

        const QString identification = context.module.isEmpty() ? shared.identification : context.module;
        QString line = QLatin1Char('[') + identification.toUpper() + QLatin1Char(' ') + QString(level)
                       + QStringLiteral("] ") + message;

        if (context.flags.testFlag(LogMessageContext::AppendStackTrace)) {
            QStringList entries{QStringLiteral("[STACKTRACE BEGIN]")};
            entries += utils::StackWalker::StackWalker().getStackOutput();
            entries << QStringLiteral("[STACKTRACE END]");
            line += QLatin1Char('\n') + entries.mid(0, LogHandlerStackTraceLimit).join(QLatin1Char('\n'));
        }

        if (filters.isEmpty()) {
            LogHandlerWriteDebuggerOutput(line);
        } else {
            for (const LogFilter &filter : qAsConst(filters)) {
                if (filter && filter(context, level, message, line)) {
                    LogHandlerWriteDebuggerOutput(line);
                    break;
                }
            }
        }
    }

    for (const LogSink &sink : qAsConst(sinks)) {
        if (sink)
            sink(context, level, message);
    }

    if (level.getLogLevel() == FATAL)
        std::abort();
}

QString LogHandler::getId() const
{
    return getContext().identification;
}

QString LogHandler::addCustomFilter(const LogFilter &filter)
{
    LogHandlerSemaphoreHold hold(m_semaphore);
    return hold.held() && m_filters ? m_filters->addCustomFilter(filter) : QString();
}

QString LogHandler::addCustomSink(const LogSink &sink)
{
    LogHandlerSemaphoreHold hold(m_semaphore);
    return hold.held() && m_sinks ? m_sinks->addCustomSink(sink) : QString();
}

bool LogHandler::removeCustomFilter(const QString &id)
{
    LogHandlerSemaphoreHold hold(m_semaphore);
    return hold.held() && m_filters && m_filters->removeCustomFilter(id);
}

bool LogHandler::removeCustomSink(const QString &id)
{
    LogHandlerSemaphoreHold hold(m_semaphore);
    return hold.held() && m_sinks && m_sinks->removeCustomSink(id);
}

bool LogHandler::setLogLevel(LogMessageType level)
{
    LogHandlerSemaphoreHold hold(m_semaphore);
    if (!hold.held() || !m_context)
        return false;
    m_context->logLevel = level;
    return true;
}

bool LogHandler::setEventLogLevel(LogMessageType level)
{
    LogHandlerSemaphoreHold hold(m_semaphore);
    if (!hold.held() || !m_context)
        return false;
    m_context->eventLogLevel = level;
    return true;
}

bool LogHandler::setLogIdentifier(const QString &identification)
{
    LogHandlerSemaphoreHold hold(m_semaphore);
    if (!hold.held() || !m_context)
        return false;
    if (m_context->identification.isEmpty())
        m_context->identification = identification;
    return true;
}

LogContext LogHandler::getContext() const
{
    LogHandlerSemaphoreHold hold(m_semaphore);
    return hold.held() && m_context ? *m_context : LogContext();
}

LogLevel LogHandler::getLogLevel() const
{
    return getContext().logLevel;
}

void LogHandler::LogMessage(const LogMessageContext &context, const LogLevel &level, const QString &message)
{
    if (LogHandler *handler = Instance())
        handler->onCustomLogMessage(context, level, message);
}

QString LogHandler::RegisterMessageFilter(const LogFilter &filter)
{
    LogHandler *handler = Instance();
    return handler ? handler->addCustomFilter(filter) : QString();
}

QString LogHandler::RegisterMessageSink(const LogSink &sink)
{
    LogHandler *handler = Instance();
    return handler ? handler->addCustomSink(sink) : QString();
}

bool LogHandler::UnregisterMessageFilter(const QString &id)
{
    LogHandler *handler = Instance();
    return handler && handler->removeCustomFilter(id);
}

bool LogHandler::UnregisterMessageSink(const QString &id)
{
    LogHandler *handler = Instance();
    return handler && handler->removeCustomSink(id);
}

void LogHandler::SetLogLevel(LogMessageType level)
{
    if (LogHandler *handler = Instance())
        handler->setLogLevel(level);
}

void LogHandler::SetEventLogLevel(LogMessageType level)
{
    if (LogHandler *handler = Instance())
        handler->setEventLogLevel(level);
}

void LogHandler::SetLogIdentification(const QString &identification)
{
    if (LogHandler *handler = Instance())
        handler->setLogIdentifier(identification);
}

} // namespace Shared::Logging
