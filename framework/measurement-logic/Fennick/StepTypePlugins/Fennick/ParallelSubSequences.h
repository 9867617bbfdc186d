#pragma once

#include <Utilities/MeasurementLogic/PlainStepTypeProvider.h>

namespace StepTypePlugins::Fennick {

// Starts several sequences of the execution context side by side as sub-executions of the
// running execution, waits for the synchronous ones and ends with the result of the one named
// by "resultFrom", or with SUCCESS.
class ParallelSubSequences : public Utilities::MeasurementLogic::PlainStepTypeProvider
{
public:
    ParallelSubSequences();
    ~ParallelSubSequences() override;

    QRegExp getParameterRegExp(const QString &parameterName) const override;

private:
    bool executeStepInternal(
        const Ambrisk::StepTypes::Interfaces::StepExecutionContainer &container) override;
};

} // namespace StepTypePlugins::Fennick
