#pragma once

#include <DacUtils/DacControllerData.h>

#include <CommonDRELM/Devices/DeviceRequestResponseProviderPtr.h>
#include <CommonDRELM/MeasurementLogic/ResultMasking/StepResult.h>

#include <QString>

#include <memory>

namespace Measurement::StepTypes::utils {

using ProviderPtr = std::shared_ptr<CommonDRELM::Devices::DeviceRequestResponseProvider>;

// <device path>/measurement_logic/<name>; empty without provider.
QString ControllerMessagePath(const ProviderPtr &provider, const QString &name);

// The records held at the device's request and response attributes; empty records when the
// attribute is missing or holds something else.
DacUtils::DacRequestControllerData ReadControllerRequest(const ProviderPtr &provider);
DacUtils::DacResponseControllerData ReadControllerResponse(const ProviderPtr &provider);
// Returns once the record is stored.
void WriteControllerRequest(const ProviderPtr &provider,
                            const DacUtils::DacRequestControllerData &request);

// A progress report of a mode switch, the other members empty.
DacUtils::DacRequestControllerData ProgressReport(const QString &step);

// The result overwrite of the steps that leave their sequence while the GUI asks for another
// execution mode: a switch request that the device's execution controller has taken (its
// response pending for the mode asked for) is acknowledged as "leave sequence" and gives EXIT, as
// does such an acknowledgement already present; any other result passes unchanged. A step runs it
// at every pass: it keeps the request attribute's path for the provider it last ran with, and
// its copies share what it keeps.
class ExitOnModeSwitchRequest
{
public:
    ExitOnModeSwitchRequest();
    CommonDRELM::MeasurementLogic::ResultMasking::StepResult
    operator()(const ProviderPtr &provider,
               const CommonDRELM::MeasurementLogic::ResultMasking::StepResult &result) const;

private:
    struct KeptRequest;
    std::shared_ptr<KeptRequest> m_request;
};

} // namespace Measurement::StepTypes::utils
