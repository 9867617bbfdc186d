#pragma once

#include <StepTypePlugins/Fennick/StepProgress.h>

#include <Utilities/MeasurementLogic/PlainStepTypeProvider.h>

namespace StepTypePlugins::Fennick {

// Runs another sequence of the execution context as a new sub-execution of the running
// execution: "sync" waits for it and takes over its last step's result, "async" records its
// identifier in the sequence data and goes on at once.
class CallSubSequence : public Utilities::MeasurementLogic::PlainStepTypeProvider
{
public:
    CallSubSequence();
    ~CallSubSequence() override;

    QRegExp getParameterRegExp(const QString &parameterName) const override;

private:
    bool executeStepInternal(
        const Ambrisk::StepTypes::Interfaces::StepExecutionContainer &container) override;

    StepProgress m_progress;
};

} // namespace StepTypePlugins::Fennick
