#pragma once

#include <CommonDRELM/Export.h>

#include <Utilities/GuiContextVisitor.h>

#include <QObject>
#include <QPointer>

#include <memory>

namespace Ambrisk::MeasurementLogic {
class MeasurementLogicInterface;
}
namespace Utilities::MeasurementLogic {
class ExecutionContextVisitor;
class ExecutionVisitor;
} // namespace Utilities::MeasurementLogic

namespace CommonDRELM::MeasurementLogic {

// Runs one named sequence of a measurement-logic context as a long-lived execution: at most one
// execution at a time, started in mode "AUTO". A derived class creates the execution context
// (which sequence container, which placeholders); everything else happens here. A QObject of the
// thread that creates it, which must run an event loop: the execution reports its end there.
// Waiting for the end runs a local event loop that wakes on the end report or on the 10 s
// deadline, never a polling loop; an execution still running then is asked to abort, with a
// warning. The destructor aborts and waits the same way; a start delivered meanwhile is ignored.
class TRASTOR_EXPORT SequenceExecutionProvider : public QObject, public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    ~SequenceExecutionProvider() override;

    void setExecutionSequenceName(const QString &name);
    QString getExecutionSequenceName() const;

    // The sequence name is not empty.
    virtual bool isValid() const;

public Q_SLOTS:
    // Starts the sequence, or switches a running execution back to mode "AUTO".
    virtual void startExecution();
    // Asks a running execution to abort; it reports its end by itself.
    virtual void abortExecution();

protected Q_SLOTS:
    virtual void onFinished();

protected:
    SequenceExecutionProvider(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                              const QString &executionContextName, const QString &sequenceName);

    // Waits for the running execution's end, processing the thread's events, at most 10 s; an
    // execution that does not end in time is asked to abort. True when it has ended; false at
    // once when nothing runs and no run has ended.
    virtual bool waitForFinish();
    // Creates the execution context visitor unless it exists; whether it exists.
    virtual bool initializeExecutionContext() = 0;

    std::shared_ptr<Ambrisk::MeasurementLogic::MeasurementLogicInterface> m_measurementLogic;
    std::shared_ptr<Utilities::MeasurementLogic::ExecutionContextVisitor> m_executionContext;

private:
    bool isRunning() const;

    QString m_sequenceName;
    QPointer<Utilities::MeasurementLogic::ExecutionVisitor> m_execution;
    bool m_finished = false;
    // Set by the destructor: a start delivered while it waits must not reach the derived class,
    // which is gone.
    bool m_releasing = false;
};

} // namespace CommonDRELM::MeasurementLogic
