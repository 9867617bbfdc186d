#pragma once

#include <Utilities/MeasurementLogic/BaseStepTypeProvider.h>

#include <Ambrisk/StepTypes/Interfaces/StepExecutionContainer.h>

namespace Shared::Logging {
class LogStreamProvider;
}

namespace Utilities::MeasurementLogic {

// A step type whose work runs to its end inside executeStep.
class QUENBY_EXPORT PlainStepTypeProvider : public BaseStepTypeProvider
{
public:
    using StepExecutionContainer = Ambrisk::StepTypes::Interfaces::StepExecutionContainer;

    PlainStepTypeProvider();
    ~PlainStepTypeProvider() override;

    QString executeStep(const StepExecutionContainer &container) override;
    QString getResult() const override;

protected:
    virtual void setResult(const QString &result);
    StepExecutionContainer getStepExecutionContainer() const;
    // Logs the signature and the message as critical through the log of the step type's module
    // (MODULE_LOG()) and ends the step with the result ERROR; false, for executeStepInternal to
    // return.
    bool fail(const Shared::Logging::LogStreamProvider &log, const char *signature,
              const QString &message);

private:
    // The step's work; it reports through setResult, the return value is not used.
    virtual bool executeStepInternal(const StepExecutionContainer &container) = 0;

    StepExecutionContainer m_stepExecutionContainer;
    QString m_result;
};

} // namespace Utilities::MeasurementLogic
