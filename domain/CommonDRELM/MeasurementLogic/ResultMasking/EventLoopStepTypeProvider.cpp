#include "EventLoopStepTypeProvider.h"

namespace CommonDRELM::MeasurementLogic::ResultMasking {

EventLoopStepTypeProvider::EventLoopStepTypeProvider(const int &timeoutInterval)
    : SingleShotTimeoutDetector(timeoutInterval)
{}

EventLoopStepTypeProvider::~EventLoopStepTypeProvider() = default;

QString EventLoopStepTypeProvider::getResult() const
{
    return getStepTypeResult();
}

QRegExp EventLoopStepTypeProvider::getParameterRegExp(const QString &) const
{
    return QRegExp();
}

bool EventLoopStepTypeProvider::finishEventLoopForStepResult(const StepResult &result) const
{
    return result != WAIT;
}

bool EventLoopStepTypeProvider::executeStepInternal(const StepExecutionContainer &)
{
    return executeInitializedStep(getStepExecutionContainer(),
                                  "EventLoopStepTypeProvider::executeStepInternal()");
}

void EventLoopStepTypeProvider::setStepResultInternal()
{
    setResult(getResult(), finishEventLoopForStepResult(getStepResult()));
}

} // namespace CommonDRELM::MeasurementLogic::ResultMasking
