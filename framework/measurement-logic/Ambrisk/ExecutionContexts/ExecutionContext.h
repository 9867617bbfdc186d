#pragma once

#include <Ambrisk/ExecutionContexts/Execution.h>
#include <Ambrisk/ExecutionContexts/Interfaces/ExecutionContextInterface.h>
#include <Ambrisk/utils/MeasurementLogicContextContainer.h>

#include <Shared/Synchronization/SharedLockable.h>

#include <QAtomicInt>
#include <QMap>
#include <QMutex>

namespace Ambrisk::ExecutionContexts {

// An execution context: the sequences of one loaded container, instantiated below the
// context's path, and the executions started on them. Everything observable lives in the
// configuration; in memory it keeps only its running executions.
class ExecutionContext : public Shared::Synchronization::SharedLockable<ExecutionContext>,
                         public Interfaces::ExecutionContextInterface,
                         public Ambrisk::utils::MeasurementLogicContextContainer
{
public:
    // The container's relative path ends in the context's name.
    explicit ExecutionContext(const Ambrisk::utils::MeasurementLogicContextContainer &container);
    ~ExecutionContext() override;

    QString getId() const override;

    QString getName() const override;
    QString getContextPath() const override;
    bool loadSequencesFromContainer(const QString &containerId) override;
    QStringList getSequences() const override;
    QString execute(const QString &executionName, const QString &sequenceName,
                    QWidget *parentWidget) override;
    QString execute(const QString &sequenceName, QWidget *parentWidget) override;
    QString waitForResult(const QString &executionName, const QString &subExecutionId) override;
    QString getExecutionPath(const QString &executionName) const override;
    QString getExecutionGlobalDataPath(const QString &executionName) const override;
    QString getExecutionControlPath(const QString &executionName,
                                    const QString &subExecutionId) const override;

    // Null when the sequence is not loaded.
    Sequences::Interfaces::SequenceInterface::Ptr getSequence(const QString &sequenceName) const;
    // True when every step's type can be created.
    bool isSequenceExecutable(const Sequences::Interfaces::SequenceInterface::Ptr &sequence) const;
    // Ends every execution (see Execution::end()) before the context goes: their loops use its
    // subtree and the core.
    void endExecutions();

    // The contexts of the process, for the library's stop. A context is listed once it is made
    // by its repository.
    static void List(const std::shared_ptr<ExecutionContext> &context);
    // The library's stop: from now on no execution starts (a launch under way is aborted before
    // its first step), and every execution of every listed context ends, its threads joined.
    static void EndAllExecutions();
    // After EndAllExecutions, until AllowExecutions (the library's next start).
    static bool ExecutionsRefused();
    static void AllowExecutions();

private:
    // Null (with the line "<method>() no execution with name=<name>") when unknown.
    Execution::Ptr findExecution(const QString &executionName, const char *method) const;

    // Guarded by the table lock, held only for a look-up or an insertion: readers never take
    // the context lock.
    QMap<QString, Execution::Ptr> m_executions;
    mutable QMutex m_tableLock;
    QMutex m_contextLock{QMutex::Recursive};
    QAtomicInt m_executionCount{0};
};

} // namespace Ambrisk::ExecutionContexts
