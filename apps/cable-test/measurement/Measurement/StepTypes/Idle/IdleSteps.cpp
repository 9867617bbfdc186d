// The idle sequence: the switch into idle only reports the device ready (the test set keeps its
// measure mode); the loop's checkpoint leaves the sequence when another mode is asked for.
#include <Measurement/StepTypes/utils/ControllerMessages.h>
#include <Measurement/StepTypes/utils/PellwickStepTypeSelfRegistration.h>

#include <CommonDRELM/MeasurementLogic/ResultMasking/PlainStepTypeProvider.h>

namespace Measurement::StepTypes::Idle {

class SwitchDeviceToIdle
    : public CommonDRELM::MeasurementLogic::ResultMasking::PlainStepTypeProvider
{
    bool customStepLogic() override
    {
        const auto provider = getDeviceRequestResponseProvider();
        // A switch asked for since the main loop chose idle is left in place: the device's
        // execution controller would take this ready for the end of that switch, and the loop
        // below leaves for it. Under the lock no switch request is written between the read and
        // the ready.
        const QMutexLocker locker(&DacUtils::ControllerRequestLock());
        if (utils::ReadControllerRequest(provider).type !=
            DacUtils::ControllerNames::SwitchRequest) {
            DacUtils::DacRequestControllerData message =
                utils::ProgressReport(DacUtils::ControllerNames::Ready);
            message.gui.info = QStringLiteral("device is ready to use");
            utils::WriteControllerRequest(provider, message);
        }
        setStepResult(CommonDRELM::MeasurementLogic::ResultMasking::NEXT, QString());
        return true;
    }
};

class InitializeIdleMode
    : public CommonDRELM::MeasurementLogic::ResultMasking::PlainStepTypeProvider
{
public:
    InitializeIdleMode() { setStepResultOverwriteMethod(utils::ExitOnModeSwitchRequest()); }

private:
    bool customStepLogic() override
    {
        setStepResult(CommonDRELM::MeasurementLogic::ResultMasking::NEXT, QString());
        return true;
    }
};

namespace {
const utils::PellwickStepTypeSelfRegistration<SwitchDeviceToIdle>
    SwitchDeviceToIdleRegistration(QStringLiteral("Idle.SwitchDeviceToIdle"),
                                   utils::RegistrationInstance());
const utils::PellwickStepTypeSelfRegistration<InitializeIdleMode>
    InitializeIdleModeRegistration(QStringLiteral("Idle.InitializeIdleMode"),
                                   utils::RegistrationInstance());
} // namespace

} // namespace Measurement::StepTypes::Idle
