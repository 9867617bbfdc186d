#pragma once

#include <DacUtils/DacControllerData.h>

#include <CommonDRELM/DAC/DacEnumerations.h>
#include <CommonDRELM/MeasurementLogic/ResultMasking/EventLoopStepTypeProvider.h>

#include <QJsonObject>

namespace Utilities {
class NotificationWrapper;
}

namespace Measurement::StepTypes::General {

// The first step of a measure-mode sequence: when the GUI asked for the step's execution mode,
// it puts the test set into the device mode with "set_measure_mode" and reports the outcome
// on the device's request attribute; NEXT when switched, ABORT otherwise.
class DacSwitchDeviceToMode
    : public CommonDRELM::MeasurementLogic::ResultMasking::EventLoopStepTypeProvider
{
public:
    DacSwitchDeviceToMode(const CommonDRELM::DAC::DacExecutionMode &executionMode,
                          const CommonDRELM::DAC::DacDeviceMode &deviceMode);
    ~DacSwitchDeviceToMode() override;

    void finishRequest(const QJsonObject &response);

protected:
    // The texts of a successful switch into this mode.
    virtual void setSwitchInformation(DacUtils::DacRequestControllerData &message) = 0;

private:
    bool customInitialize() override;
    bool customStepLogic() override;

    CommonDRELM::DAC::DacExecutionMode m_executionMode;
    CommonDRELM::DAC::DacDeviceMode m_deviceMode;
    std::shared_ptr<Utilities::NotificationWrapper> m_responseWatcher;
};

} // namespace Measurement::StepTypes::General
