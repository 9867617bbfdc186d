#pragma once

#include <StepTypePlugins/Fennick/StepProgress.h>

#include <Utilities/MeasurementLogic/PlainStepTypeProvider.h>

namespace StepTypePlugins::Fennick {

// The loop counter of a sequence: LOOP while the step has run fewer than "count" times in the
// sub-execution, afterwards its input passed through.
class Repeat : public Utilities::MeasurementLogic::PlainStepTypeProvider
{
public:
    Repeat();
    ~Repeat() override;

    QRegExp getParameterRegExp(const QString &parameterName) const override;

private:
    bool executeStepInternal(
        const Ambrisk::StepTypes::Interfaces::StepExecutionContainer &container) override;

    StepProgress m_progress;
    int m_percent = 0;
};

} // namespace StepTypePlugins::Fennick
