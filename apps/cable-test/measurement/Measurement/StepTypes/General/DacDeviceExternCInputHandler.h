#pragma once

#include <CommonDRELM/Devices/Interfaces/Request.h>
#include <CommonDRELM/MeasurementLogic/ResultMasking/EventLoopStepTypeProvider.h>

#include <QVariant>

#include <memory>

namespace Utilities {
class NotificationWrapper;
}

namespace Measurement::StepTypes::General {

// Keeps the measure mode of the test set in line with the device parameter "use_extern_c_input":
// dac_extC_mode with the external input on, dac_mode otherwise. Sends "set_measure_mode" for a
// pending request of the parameter or when the device's mode differs, and answers the request
// with the outcome; NEXT on success or when nothing is to change, FAILED on a refusal.
class DacDeviceExternCInputHandler
    : public CommonDRELM::MeasurementLogic::ResultMasking::EventLoopStepTypeProvider
{
public:
    DacDeviceExternCInputHandler();
    ~DacDeviceExternCInputHandler() override;

private:
    bool customInitialize() override;
    bool customStepLogic() override;
    void onResponseReceived(const QVariant &response);

    std::shared_ptr<Utilities::NotificationWrapper> m_responseWatcher;
    bool m_externInputAvailable = false;
    CommonDRELM::Devices::Interfaces::Request m_request;
};

} // namespace Measurement::StepTypes::General
