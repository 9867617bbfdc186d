#pragma once

#include <CommonDRELM/MeasurementLogic/ResultMasking/EventLoopStepTypeProvider.h>
#include <CommonDRELM/MeasurementLogic/ResultMasking/PlainStepTypeProvider.h>

#include <memory>

namespace Utilities {
class NotificationWrapper;
}

namespace Measurement::StepTypes::General {

// Requests the value of the type parameter "request_value" for the device parameter
// "start_acquisition" and waits (WAIT) until the request attribute reports the update (NEXT).
class DacChangeDeviceAcquisition
    : public CommonDRELM::MeasurementLogic::ResultMasking::EventLoopStepTypeProvider
{
public:
    DacChangeDeviceAcquisition();
    ~DacChangeDeviceAcquisition() override;

private:
    bool customStepLogic() override;

    std::shared_ptr<Utilities::NotificationWrapper> m_requestWatcher;
};

// The result named by the type parameter "true" or "false", chosen by the response value of
// "start_acquisition".
class DacCheckDeviceAcquisition
    : public CommonDRELM::MeasurementLogic::ResultMasking::PlainStepTypeProvider
{
public:
    DacCheckDeviceAcquisition();
    ~DacCheckDeviceAcquisition() override;

private:
    bool customInitialize() override;
    bool customStepLogic() override;

    // Both results named by the type parameters; false when one names no result.
    bool readResults(int &whenTrue, int &whenFalse) const;
};

} // namespace Measurement::StepTypes::General
