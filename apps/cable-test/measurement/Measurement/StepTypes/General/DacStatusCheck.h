#pragma once

#include <CommonDRELM/MeasurementLogic/ResultMasking/PlainStepTypeProvider.h>

#include <QElapsedTimer>

namespace Measurement::StepTypes::General {

// 1 to 5 for "NEXT", "WAIT", "ABORT", "EXIT", "FAILED" in any case; 0 (logged) for other texts.
int ConvertStringToStepResult(const QString &text);

// Sets NEXT, WAIT or FAILED from the device's published status bits and the conditions of its
// type parameters ("repeat_condition", "next_condition", "abort_condition", "priority");
// "abort_timeout" holds FAILED back as WAIT for that many milliseconds.
class DacStatusCheck : public CommonDRELM::MeasurementLogic::ResultMasking::PlainStepTypeProvider
{
public:
    DacStatusCheck();
    ~DacStatusCheck() override;

private:
    bool customStepLogic() override;

    bool m_abortTimeoutValid = false;
    bool m_graceTimerRunning = false;
    int m_abortTimeout = 0;
    QElapsedTimer m_graceTimer;
};

} // namespace Measurement::StepTypes::General
