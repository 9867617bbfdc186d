#pragma once

#include <Shared/Export.h>
#include <Shared/Logging/LogContext.h>
#include <Shared/Logging/LogRepositories.h>
#include <Shared/Synchronization/UserLockFile.h>

#include <QMutex>
#include <QObject>

#include <memory>

namespace Shared::Logging {

struct LogHandlerState;

// A lock of all this user's processes, named by a key: an advisory lock on a file of that name
// in the user's private folder, so that no other key can ever stand for the same lock, no other
// user can hold it and a process that dies releases it. The last holder removes the file. The
// mutex orders the threads of one owner, which share the file.
class QUENBY_EXPORT LogHandlerMachineLock
{
public:
    explicit LogHandlerMachineLock(const QString &key);
    LogHandlerMachineLock(const LogHandlerMachineLock &) = delete;
    LogHandlerMachineLock &operator=(const LogHandlerMachineLock &) = delete;

    // The file of a key's lock; empty when the user has no private folder.
    static QString FilePath(const QString &key);

    // Blocks until held; without its file the lock only orders this owner's threads.
    void acquire();
    void release();

private:
    QMutex m_mutex;
    Synchronization::UserLockFile m_file;
};

// The log handler of one module. The level, identification, filters and sinks it uses are
// shared by every module of the process, found under named keys. The level is tested
// before any lock; a line is written with one write(2) under a process-wide lock, and also
// under the machine-wide lock where the kernel would not keep it whole (DESIGN.md).
class QUENBY_EXPORT LogHandler : public QObject
{
    Q_OBJECT

public:
    LogHandler(const LogLevel &logLevel, const LogLevel &eventLogLevel);
    ~LogHandler() override;

    static void LogMessage(const LogMessageContext &context, const LogLevel &level,
                           const QString &message);
    static QString RegisterMessageFilter(const LogFilter &filter);
    static QString RegisterMessageSink(const LogSink &sink);
    static bool UnregisterMessageFilter(const QString &id);
    static bool UnregisterMessageSink(const QString &id);
    static void SetLogLevel(LogMessageType level);
    static void SetEventLogLevel(LogMessageType level);
    static void SetLogIdentification(const QString &identification);

    // The machine-wide lock's key and the process-local part of the segment keys.
    static QString SemaphoreKey();
    static QString SegmentKey(const QString &base);

public Q_SLOTS:
    void onCustomLogMessage(const Shared::Logging::LogMessageContext &context,
                            const Shared::Logging::LogLevel &level, const QString &message);

protected:
    virtual QString getId() const;

private:
    static LogHandler *Instance();
    // The process's object under the key, made by make() when the process has none yet.
    template<typename T, typename Make>
    T *setUpSegment(const QString &segment, Make make, bool installQtHandler);

    QString addCustomFilter(const LogFilter &filter);
    QString addCustomSink(const LogSink &sink);
    bool removeCustomFilter(const QString &id);
    bool removeCustomSink(const QString &id);
    bool setLogLevel(LogMessageType level);
    bool setEventLogLevel(LogMessageType level);
    bool setLogIdentifier(const QString &identification);
    LogContext getContext() const;
    LogLevel getLogLevel() const;
    void initializeLogContext();
    void initializeLogFilterRepository();
    void initializeLogSinkRepository();
    void initializeState();
    void writeLine(const QByteArray &bytes);

    // Taken to set the shared objects up, and around each line written to a pipe.
    LogHandlerMachineLock m_semaphore;
    // Keys of the process-wide objects.
    const QString m_sinkSegment;
    const QString m_filterSegment;
    const QString m_contextSegment;
    const QString m_stateSegment;
    LogContext m_initialContext;
    LogSinkRepository *m_sinks = nullptr;
    LogFilterRepository *m_filters = nullptr;
    LogContext *m_context = nullptr;
    LogHandlerState *m_state = nullptr;
};

} // namespace Shared::Logging
