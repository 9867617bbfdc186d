#pragma once

#include <CommonDRELM/MeasurementLogic/ResultMasking/ResultMaskingStepTypeProvider.h>

#include <Utilities/MeasurementLogic/EventLoopStepTypeProvider.h>
#include <Utilities/SingleShotTimeoutDetector.h>

namespace CommonDRELM::MeasurementLogic::ResultMasking {

// A device step that keeps running in its local event loop while its result is WAIT: it can
// write a device request and decide once the response, a timer or its time-out arrives. The
// time-out detector runs only while a step type has started it.
// Runs in its sub-execution's thread and turns that thread's loop until a result other than WAIT
// is set, so its handlers and its time-out detector run there as well.
class TRASTOR_EXPORT EventLoopStepTypeProvider
    : public Utilities::MeasurementLogic::EventLoopStepTypeProvider,
      public ResultMaskingStepTypeProvider,
      public Utilities::SingleShotTimeoutDetector
{
public:
    // The interval of the time-out detector, in milliseconds.
    explicit EventLoopStepTypeProvider(const int &timeoutInterval = 5000);
    ~EventLoopStepTypeProvider() override;

    QString getResult() const override;
    QRegExp getParameterRegExp(const QString &parameterName) const override;

protected:
    // Every result but WAIT ends the step.
    virtual bool finishEventLoopForStepResult(const StepResult &result) const;

private:
    bool executeStepInternal(const StepExecutionContainer &container) override;
    void setStepResultInternal() override;
};

} // namespace CommonDRELM::MeasurementLogic::ResultMasking
