#pragma once

#include <CommonDRELM/MeasurementLogic/ResultMasking/PlainStepTypeProvider.h>

namespace Bramlet::AppData::Interfaces {
class DataEntryInterface;
}

namespace Measurement::StepTypes::TdrCalibration {

// After a TDR calibration shot was stored: asks the calibration analysis for the shot named in
// the global variable "result" by appending a request to the volatile request entry. Always
// NEXT; EXIT while a mode switch is asked for.
class EvaluateTdrCalibration
    : public CommonDRELM::MeasurementLogic::ResultMasking::PlainStepTypeProvider
{
public:
    EvaluateTdrCalibration();
    ~EvaluateTdrCalibration() override;

private:
    bool customStepLogic() override;

    std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> m_requestEntry;
};

} // namespace Measurement::StepTypes::TdrCalibration
