#pragma once

#include <Utilities/MeasurementLogic/BaseStepTypeProvider.h>

#include <Ambrisk/StepTypes/Interfaces/StepExecutionContainer.h>

#include <QObject>
#include <QWaitCondition>

#include <functional>
#include <memory>

class QEventLoop;

namespace Utilities::MeasurementLogic {

// A step type whose work runs inside a local event loop of the executing thread, so that it
// can wait for timers, signals and other threads. The step ends an execution with
// setResult(result, true), from any thread.
class QUENBY_EXPORT EventLoopStepTypeProvider : public QObject, public BaseStepTypeProvider
{
    Q_OBJECT

public:
    using StepExecutionContainer = Ambrisk::StepTypes::Interfaces::StepExecutionContainer;

    EventLoopStepTypeProvider();
    ~EventLoopStepTypeProvider() override;

    // A null text at once while an earlier execution still runs.
    QString executeStep(const StepExecutionContainer &container) override;
    QString getResult() const override;

Q_SIGNALS:
    void executionFinished() const;

protected:
    // A finished result ends the running execution.
    virtual void setResult(const QString &result, const bool &finished);
    StepExecutionContainer getStepExecutionContainer() const;
    // True while an execution runs its event loop or sleeps (in the executing thread).
    bool isExecuting() const;
    // Runs one execution without the event loop, for a step whose whole work is to wait: the
    // thread sleeps until a finished result is set (from any thread) or the milliseconds are
    // up, and then calls onTimeUp, which sets the finished result, unless one came first. The
    // thread's pending events (posted ones, due timers) are handled before it sleeps; what comes
    // meanwhile waits for its next execution.
    QString sleepForResult(const StepExecutionContainer &container, int milliseconds,
                           const std::function<void()> &onTimeUp);

private Q_SLOTS:
    void onExecutionFinished();

private:
    // Starts the step's work; false when the step cannot run.
    virtual bool executeStepInternal(const StepExecutionContainer &container) = 0;
    void executionHandler();

    StepExecutionContainer m_stepExecutionContainer;
    std::unique_ptr<QEventLoop> m_eventLoop;
    QString m_result;
    mutable QMutex m_resultLock;
    // Guarded by the result lock: an execution sleeps, and its finished result is set.
    bool m_sleeping = false;
    bool m_sleepEnded = false;
    QWaitCondition m_sleepEnd;
};

} // namespace Utilities::MeasurementLogic
