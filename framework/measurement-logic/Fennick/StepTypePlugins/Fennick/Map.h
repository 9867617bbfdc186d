#pragma once

#include <StepTypePlugins/Fennick/StepProgress.h>

#include <Utilities/MeasurementLogic/PlainStepTypeProvider.h>

namespace StepTypePlugins::Fennick {

// Translates its input through the table of its type parameters: the entry named like the
// input, else the entry "*", else the input itself.
class Map : public Utilities::MeasurementLogic::PlainStepTypeProvider
{
public:
    Map();
    ~Map() override;

    QRegExp getParameterRegExp(const QString &parameterName) const override;

private:
    bool executeStepInternal(
        const Ambrisk::StepTypes::Interfaces::StepExecutionContainer &container) override;

    StepProgress m_progress;
};

} // namespace StepTypePlugins::Fennick
