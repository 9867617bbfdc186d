#pragma once

#include <StepTypePlugins/Fennick/StepProgress.h>

#include <Utilities/MeasurementLogic/PlainStepTypeProvider.h>

namespace StepTypePlugins::Fennick {

// Writes the value of its type parameters into a variable of a scope: SUCCESS or ERROR.
class SetVar : public Utilities::MeasurementLogic::PlainStepTypeProvider
{
public:
    SetVar();
    ~SetVar() override;

    QRegExp getParameterRegExp(const QString &parameterName) const override;

private:
    bool executeStepInternal(
        const Ambrisk::StepTypes::Interfaces::StepExecutionContainer &container) override;

    StepProgress m_progress;
};

} // namespace StepTypePlugins::Fennick
