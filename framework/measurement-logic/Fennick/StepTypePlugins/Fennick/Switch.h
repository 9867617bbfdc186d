#pragma once

#include <StepTypePlugins/Fennick/StepProgress.h>

#include <Utilities/MeasurementLogic/PlainStepTypeProvider.h>

namespace StepTypePlugins::Fennick {

// Ends with its input, so that the sequence branches on the previous step's result.
class Switch : public Utilities::MeasurementLogic::PlainStepTypeProvider
{
public:
    Switch();
    ~Switch() override;

    QRegExp getParameterRegExp(const QString &parameterName) const override;

private:
    bool executeStepInternal(
        const Ambrisk::StepTypes::Interfaces::StepExecutionContainer &container) override;

    StepProgress m_progress;
};

} // namespace StepTypePlugins::Fennick
