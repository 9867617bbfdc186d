#pragma once

#include <CommonDRELM/Export.h>

#include <Utilities/GuiContextVisitor.h>

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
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
// Nothing here waits: the owner ends the execution (endExecution) and deletes the provider from
// the continuation; a provider deleted while its execution runs only asks it to abort.
class TRASTOR_EXPORT SequenceExecutionProvider : public QObject, public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    ~SequenceExecutionProvider() override;

    void setExecutionSequenceName(const QString &name);
    QString getExecutionSequenceName() const;

    // The sequence name is not empty.
    virtual bool isValid() const;

    // Ends the execution: a running one is asked to abort, and ended is called once it has
    // reported its end or is gone, or after the 10 s deadline (with a warning, its abort asked
    // again). At once when nothing runs; else from this thread's event loop, outside the
    // provider's own handlers, so that it may delete the provider. Starts are ignored from now on.
    void endExecution(const std::function<void()> &ended);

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

    // Creates the execution context visitor unless it exists; whether it exists.
    virtual bool initializeExecutionContext() = 0;

    std::shared_ptr<Ambrisk::MeasurementLogic::MeasurementLogicInterface> m_measurementLogic;
    std::shared_ptr<Utilities::MeasurementLogic::ExecutionContextVisitor> m_executionContext;

private:
    bool isRunning() const;
    void completeEnd();
    void onEndDeadline();

    QString m_sequenceName;
    QPointer<Utilities::MeasurementLogic::ExecutionVisitor> m_execution;
    // Set by endExecution: a start delivered while the end is awaited must not run the sequence
    // again, nor reach a derived class that is gone.
    bool m_ending = false;
    std::function<void()> m_ended;
    QTimer m_endDeadline;
};

} // namespace CommonDRELM::MeasurementLogic
