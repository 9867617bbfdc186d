#pragma once

#include <CommonDRELM/Devices/DeviceRequestResponseProviderPtr.h>

#include <Utilities/MeasurementLogic/PlainStepTypeProvider.h>

namespace Measurement::StepTypes::General {

// The mode check of a device's main loop: the name of the sub-sequence of the execution mode
// that the GUI asked for ("VLF", "SINGLE_SIDE", ...), "IDLE" when no switch is pending. An
// accepted switch is reported as "enter_new_sequence".
class DacSequenceModeSwitch : public Utilities::MeasurementLogic::PlainStepTypeProvider
{
public:
    DacSequenceModeSwitch();
    ~DacSequenceModeSwitch() override;

    QRegExp getParameterRegExp(const QString &parameterName) const override;

private:
    bool executeStepInternal(const StepExecutionContainer &container) override;

    std::shared_ptr<CommonDRELM::Devices::DeviceRequestResponseProvider> m_requestProvider;
};

} // namespace Measurement::StepTypes::General
