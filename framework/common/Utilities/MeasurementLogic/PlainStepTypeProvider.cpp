/*
 * Runs a step synchronously: executeStep keeps the container, lets the derived class do its work
 * and returns the result left behind through setResult.
 */
#include "PlainStepTypeProvider.h"

#include <Shared/Logging/LogStreamProvider.h>

namespace Utilities::MeasurementLogic {

PlainStepTypeProvider::PlainStepTypeProvider() = default;

PlainStepTypeProvider::~PlainStepTypeProvider() = default;

QString PlainStepTypeProvider::executeStep(const StepExecutionContainer &container)
{
    // Stored before the work starts, so that getStepExecutionContainer already returns this step's
    // container inside executeStepInternal.
    m_stepExecutionContainer = container;
    executeStepInternal(m_stepExecutionContainer);
    // m_result is kept between calls, so executeStepInternal has to set a result on every path.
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

bool PlainStepTypeProvider::fail(const Shared::Logging::LogStreamProvider &log,
                                 const char *signature, const QString &message)
{
    log.critical() << signature << message;
    setResult(QStringLiteral("ERROR"));
    return false;
}

} // namespace Utilities::MeasurementLogic
