#include "PlainStepTypeProvider.h"

namespace Utilities::MeasurementLogic {

PlainStepTypeProvider::PlainStepTypeProvider() = default;

PlainStepTypeProvider::~PlainStepTypeProvider() = default;

QString PlainStepTypeProvider::executeStep(const StepExecutionContainer &container)
{
    m_stepExecutionContainer = container;
    executeStepInternal(m_stepExecutionContainer);
    return getResult();
}

QString PlainStepTypeProvider::getResult() const
{
    return m_result;
}

void PlainStepTypeProvider::setResult(const QString &result)
{
    m_result = result;
}

PlainStepTypeProvider::StepExecutionContainer
PlainStepTypeProvider::getStepExecutionContainer() const
{
    return m_stepExecutionContainer;
}

} // namespace Utilities::MeasurementLogic
