#include "PlainStepTypeProvider.h"

namespace CommonDRELM::MeasurementLogic::ResultMasking {

PlainStepTypeProvider::PlainStepTypeProvider() = default;

PlainStepTypeProvider::~PlainStepTypeProvider() = default;

QString PlainStepTypeProvider::getResult() const
{
    return getStepTypeResult();
}

QRegExp PlainStepTypeProvider::getParameterRegExp(const QString &) const
{
    return QRegExp();
}

bool PlainStepTypeProvider::executeStepInternal(const StepExecutionContainer &)
{
    return executeInitializedStep(getStepExecutionContainer(),
                                  "PlainStepTypeProvider::executeStepInternal()");
}

void PlainStepTypeProvider::setStepResultInternal()
{
    setResult(getResult());
}

} // namespace CommonDRELM::MeasurementLogic::ResultMasking
