#pragma once

#include <CommonDRELM/MeasurementLogic/ResultMasking/ResultMaskingStepTypeProvider.h>

#include <Utilities/MeasurementLogic/PlainStepTypeProvider.h>

namespace CommonDRELM::MeasurementLogic::ResultMasking {

// A device step that ends as soon as its logic returns, with the last result it set.
class TRASTOR_EXPORT PlainStepTypeProvider
    : public Utilities::MeasurementLogic::PlainStepTypeProvider,
      public ResultMaskingStepTypeProvider
{
public:
    PlainStepTypeProvider();
    ~PlainStepTypeProvider() override;

    QString getResult() const override;
    QRegExp getParameterRegExp(const QString &parameterName) const override;

private:
    bool executeStepInternal(const StepExecutionContainer &container) override;
    void setStepResultInternal() override;
};

} // namespace CommonDRELM::MeasurementLogic::ResultMasking
