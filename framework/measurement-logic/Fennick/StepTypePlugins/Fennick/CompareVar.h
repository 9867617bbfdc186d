#pragma once

#include <StepTypePlugins/Fennick/StepProgress.h>

#include <Utilities/MeasurementLogic/PlainStepTypeProvider.h>

namespace StepTypePlugins::Fennick {

// Compares a variable of a scope with the value of its type parameters: TRUE, FALSE, or ERROR
// when it cannot decide.
class CompareVar : public Utilities::MeasurementLogic::PlainStepTypeProvider
{
public:
    CompareVar();
    ~CompareVar() override;

    QRegExp getParameterRegExp(const QString &parameterName) const override;

private:
    bool executeStepInternal(
        const Ambrisk::StepTypes::Interfaces::StepExecutionContainer &container) override;

    StepProgress m_progress;
};

} // namespace StepTypePlugins::Fennick
