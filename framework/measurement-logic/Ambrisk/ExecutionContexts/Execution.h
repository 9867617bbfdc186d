#pragma once

#include <Ambrisk/ExecutionContexts/ExecutionData.h>
#include <Ambrisk/ExecutionContexts/SubExecutionControl.h>
#include <Ambrisk/Sequences/Interfaces/SequenceInterface.h>

#include <QAtomicInt>
#include <QDeadlineTimer>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QWaitCondition>
#include <QWidget>

#include <optional>

class QThread;

namespace Ambrisk::ExecutionContexts {

class SubExecution;

// One run in an execution context: the main sequence and every sequence its steps launch into
// it. Owns the run's data and a worker thread whose event loop hosts the sub-execution objects
// (which delete themselves there when their loop ends); shares their control blocks with them;
// tells the others to abort when the main sub-execution ends.
//
// The execution lives in the thread that created it, which must run an event loop: it
// receives the start and end reports of the sub-executions there.
class Execution : public QObject
{
    Q_OBJECT

public:
    using Ptr = std::shared_ptr<Execution>;

    Execution(const Ambrisk::utils::MeasurementLogicContextContainer &context,
              const QString &executionName, const QString &executionContextPath);
    ~Execution() override;

    // The new sub-execution's identifier; empty once every sub-execution has ended. A launch
    // after the main sub-execution has ended or was asked to abort is aborted at once.
    QString launchSubExecution(const Sequences::Interfaces::SequenceInterface::Ptr &sequence,
                               QPointer<QWidget> parentWidget, const QString &mode,
                               const int &maxHistoryCount);
    // Blocks until the sub-execution (empty: the main one) has finished; the result of its last
    // step, at once when it has ended already. Empty for an identifier never launched.
    QString waitForResult(const QString &subExecutionId);
    // Empty for an unknown non-empty identifier.
    QString getControlPath(const QString &subExecutionId) const;
    QString getGlobalDataPath() const;
    // Aborts every sub-execution, waits until their threads have ended and stops the worker;
    // later launches are refused. The object itself stays until its owner releases it. Called
    // from one of its own threads, it cannot wait for that one nor stop the worker. Each wait is
    // bounded, and the bound counts from the first wait: an end that follows another (the GUI
    // thread's unload after the shut-down ended the executions from another thread) waits only
    // for what is left of it.
    void end();

Q_SIGNALS:
    void allSubExecutionsFinished();
    void abortAllSubExecutions();

private Q_SLOTS:
    void addRunningSubExecution(const QString &id);
    void removeRunningSubExecution(const QString &id);
    // An abort of the main sub-execution reaches the others at once: a step of the main one may
    // be waiting for them.
    void abortOthersOfMain();

private:
    void requestAbortOfAll();
    // The deadline of a bound that starts at its first wait.
    QDeadlineTimer boundFromFirstWait(std::optional<QDeadlineTimer> &bound);
    // True when every sub-execution thread but the calling one has ended within the time-out.
    // In this object's thread the end reports that arrive meanwhile are handled: a step may be
    // waiting for the result of another.
    bool waitForSubExecutionThreads(const char *method);
    // False when the worker has not ended within the time-out.
    bool stopWorker();
    // Deletes the sub-execution objects that the stopped worker thread left behind.
    void releaseFinishedSubExecutions();

    Ambrisk::utils::MeasurementLogicContextContainer m_context;
    ExecutionData::Ptr m_data;
    QThread *m_worker;
    QString m_name;
    QMap<QString, SubExecutionControl::Ptr> m_controls;
    // The last results of the ended sub-executions: a caller that launched one must get its
    // result also when it has ended before the caller asks.
    QMap<QString, QString> m_results;
    QAtomicInt m_launchCounter{0};
    QString m_mainId;
    QSet<QString> m_running;
    // Guards the controls, the results, the running set, the main identifier and the
    // sub-executions.
    mutable QMutex m_tablesMutex;
    QList<QPointer<SubExecution>> m_subExecutions;
    // The bounds of the waits for the sub-executions and for the worker (under the tables mutex).
    std::optional<QDeadlineTimer> m_subExecutionsBound;
    std::optional<QDeadlineTimer> m_workerBound;

    // The sub-execution threads that have not ended; shared with their end handlers, which may
    // run after this object is gone.
    struct RunningThreads
    {
        QMutex mutex;
        QWaitCondition ended;
        QSet<const QThread *> running;
    };
    std::shared_ptr<RunningThreads> m_threads = std::make_shared<RunningThreads>();
};

} // namespace Ambrisk::ExecutionContexts
