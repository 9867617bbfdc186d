#pragma once

#include <Ambrisk/Export.h>

#include <QMetaType>
#include <QString>
#include <QStringList>

#include <memory>

class QWidget;

namespace Ambrisk::ExecutionContexts::Interfaces {

// The unit in which the sequences of one loaded container run: each main execute starts an
// execution whose sub-executions run sequences in threads of their own.
class AMBRISK_INTERFACE ExecutionContextInterface
{
public:
    using Ptr = std::shared_ptr<ExecutionContextInterface>;

    // The context's UUID; empty when its attribute is missing.
    virtual QString getName() const = 0;
    virtual QString getContextPath() const = 0;
    // Refused once an execution has started.
    virtual bool loadSequencesFromContainer(const QString &containerId) = 0;
    virtual QStringList getSequences() const = 0;
    // Launches the sequence into a running execution; the new sub-execution's identifier, empty
    // on failure.
    virtual QString execute(const QString &executionName, const QString &sequenceName,
                            QWidget *parentWidget) = 0;
    // Starts a new execution with the sequence as its main sub-execution; the execution's
    // name, empty on failure.
    virtual QString execute(const QString &sequenceName, QWidget *parentWidget) = 0;
    // Blocks until the sub-execution (empty: the main one) has finished and returns the result
    // of its last step, at once for one that has ended. The thread that started the execution
    // must not call it while it runs: that thread delivers the end report.
    virtual QString waitForResult(const QString &executionName, const QString &subExecutionId) = 0;
    virtual QString getExecutionPath(const QString &executionName) const = 0;
    virtual QString getExecutionGlobalDataPath(const QString &executionName) const = 0;
    virtual QString getExecutionControlPath(const QString &executionName,
                                            const QString &subExecutionId) const = 0;
    virtual ~ExecutionContextInterface() = default;
};

using ExecutionContextInterfacePtr = ExecutionContextInterface::Ptr;

} // namespace Ambrisk::ExecutionContexts::Interfaces

Q_DECLARE_METATYPE(Ambrisk::ExecutionContexts::Interfaces::ExecutionContextInterfacePtr)
