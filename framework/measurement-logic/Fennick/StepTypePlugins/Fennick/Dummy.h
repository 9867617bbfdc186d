#pragma once

#include <Utilities/MeasurementLogic/PlainStepTypeProvider.h>

namespace StepTypePlugins::Fennick {

// Does nothing and ends with SUCCESS: a placeholder or junction of a sequence.
class Dummy : public Utilities::MeasurementLogic::PlainStepTypeProvider
{
public:
    Dummy();
    ~Dummy() override;

    QRegExp getParameterRegExp(const QString &parameterName) const override;

private:
    bool executeStepInternal(
        const Ambrisk::StepTypes::Interfaces::StepExecutionContainer &container) override;
};

} // namespace StepTypePlugins::Fennick
