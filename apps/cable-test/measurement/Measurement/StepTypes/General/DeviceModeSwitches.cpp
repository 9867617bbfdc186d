// The seven device-mode switches of the measure-mode sequences: one execution mode and one
// device mode each, and the texts they report after a successful switch.
#include "Measurement/StepTypes/General/DacSwitchDeviceToMode.h"

#include <Measurement/StepTypes/utils/PellwickStepTypeSelfRegistration.h>

namespace Measurement::StepTypes::General {
namespace {

// Leaves ml.lastResult alone, so the success text set by finishRequest stays the message of the
// step result. The three texts go into the controller request as they stand; changing their
// spelling changes the published values.
void FillDeviceModeSwitchTexts(DacUtils::DacRequestControllerData &message, const QString &step,
                               const QString &guiInfo, const QString &mlInfo)
{
    message.step = step;
    message.gui.info = guiInfo;
    message.ml.info = mlInfo;
}

} // namespace
} // namespace Measurement::StepTypes::General

namespace Measurement::StepTypes::DoubleSide {

// Of the two modes given to the base class, the execution mode is compared with the pending
// request and the device mode is sent to the test set. A wrong pairing would still compile, but
// would put the device into another mode than the sequence expects.
class SwitchDeviceToDoubleSide : public General::DacSwitchDeviceToMode
{
public:
    SwitchDeviceToDoubleSide()
        : DacSwitchDeviceToMode(CommonDRELM::DAC::DoubleSideDacExecution,
                                CommonDRELM::DAC::TwoSideMeasurementMode)
    {}

private:
    // The base class calls this after the device confirmed the switch, and not on a failure, so
    // the texts may state that the mode is active.
    void setSwitchInformation(DacUtils::DacRequestControllerData &message) override
    {
        General::FillDeviceModeSwitchTexts(
            message, QStringLiteral("intialize double side parameter"),
            QStringLiteral("Device mode is in double side mode, initialize now the parameter"),
            QStringLiteral("wait for initalize the double side parameter"));
    }
};

namespace {
// A constant at namespace scope, so the step registers itself during static initialization without
// a call from elsewhere. The object file must therefore be linked in although nothing refers to it
// by name.
const utils::PellwickStepTypeSelfRegistration<SwitchDeviceToDoubleSide>
    SwitchDeviceToDoubleSideRegistration(QStringLiteral("DoubleSide.SwitchDeviceToDoubleSide"),
                                         utils::RegistrationInstance());
} // namespace

} // namespace Measurement::StepTypes::DoubleSide

namespace Measurement::StepTypes::LeakageCurrent {

// Has a device mode of its own, so here the device mode name alone already tells which sequence is
// running.
class SwitchDeviceToLeakageCurrent : public General::DacSwitchDeviceToMode
{
public:
    SwitchDeviceToLeakageCurrent()
        : DacSwitchDeviceToMode(CommonDRELM::DAC::LeakageCurrentExecution,
                                CommonDRELM::DAC::LeakageCurrentMeasurementMode)
    {}

private:
    void setSwitchInformation(DacUtils::DacRequestControllerData &message) override
    {
        General::FillDeviceModeSwitchTexts(
            message, QStringLiteral("intialize leakage current parameter"),
            QStringLiteral("Device mode is in leakage current mode, initialize now the parameter"),
            QStringLiteral("wait for initalize the leakage current parameter"));
    }
};

namespace {
// The registered text is how the step is found by name; renaming the class does not change it, and
// changing the text breaks sequences that use it.
const utils::PellwickStepTypeSelfRegistration<SwitchDeviceToLeakageCurrent>
    SwitchDeviceToLeakageCurrentRegistration(
        QStringLiteral("LeakageCurrent.SwitchDeviceToLeakageCurrent"),
        utils::RegistrationInstance());
} // namespace

} // namespace Measurement::StepTypes::LeakageCurrent

namespace Measurement::StepTypes::Manual {

// Manual, PD calibration, single side and TDR calibration share DacMeasurementMode. The mode name
// sent to the device and kept in "dac_device_mode" is the same for the four, and just the
// execution mode tells them apart.
class SwitchDeviceToManual : public General::DacSwitchDeviceToMode
{
public:
    SwitchDeviceToManual()
        : DacSwitchDeviceToMode(CommonDRELM::DAC::ManualExecution,
                                CommonDRELM::DAC::DacMeasurementMode)
    {}

private:
    void setSwitchInformation(DacUtils::DacRequestControllerData &message) override
    {
        // The step text is "ready" because no parameters are initialized after this switch; the
        // texts of the other modes announce such a phase.
        General::FillDeviceModeSwitchTexts(
            message, QStringLiteral("ready"),
            QStringLiteral("Device mode is in manual mode, ready to use"),
            QStringLiteral("device is ready"));
    }
};

namespace {
const utils::PellwickStepTypeSelfRegistration<SwitchDeviceToManual>
    SwitchDeviceToManualRegistration(QStringLiteral("Manual.SwitchDeviceToManual"),
                                     utils::RegistrationInstance());
} // namespace

} // namespace Measurement::StepTypes::Manual

namespace Measurement::StepTypes::PdCalibration {

// Differs from the manual switch in the execution mode and the texts, not in what is sent to the
// device. A request for manual mode makes this step abort, even though the device mode would be
// the same.
class SwitchDeviceToPdCalibration : public General::DacSwitchDeviceToMode
{
public:
    SwitchDeviceToPdCalibration()
        : DacSwitchDeviceToMode(CommonDRELM::DAC::PdCalibrationExecution,
                                CommonDRELM::DAC::DacMeasurementMode)
    {}

private:
    void setSwitchInformation(DacUtils::DacRequestControllerData &message) override
    {
        // The step text names the PD parameters as the next phase, so the published report differs
        // from the one for TDR calibration, which leaves the device in the same mode.
        General::FillDeviceModeSwitchTexts(
            message, QStringLiteral("intialize pd calibration parameter"),
            QStringLiteral("Device mode is in pd calibration mode, initialize now the parameter"),
            QStringLiteral("wait for initalize the pd parameter"));
    }
};

namespace {
const utils::PellwickStepTypeSelfRegistration<SwitchDeviceToPdCalibration>
    SwitchDeviceToPdCalibrationRegistration(
        QStringLiteral("PdCalibration.SwitchDeviceToPdCalibration"), utils::RegistrationInstance());
} // namespace

} // namespace Measurement::StepTypes::PdCalibration

namespace Measurement::StepTypes::SingleSide {

// Uses the plain DAC device mode, whereas the double-side switch needs TwoSideMeasurementMode. The
// two are not interchangeable, although their reports read alike.
class SwitchDeviceToSingleSide : public General::DacSwitchDeviceToMode
{
public:
    SwitchDeviceToSingleSide()
        : DacSwitchDeviceToMode(CommonDRELM::DAC::SingleSideDacExecution,
                                CommonDRELM::DAC::DacMeasurementMode)
    {}

private:
    void setSwitchInformation(DacUtils::DacRequestControllerData &message) override
    {
        General::FillDeviceModeSwitchTexts(
            message, QStringLiteral("intialize dac single side parameter"),
            QStringLiteral("Device mode is in single side mode, initialize now the parameter"),
            QStringLiteral("wait for initalize the parameter"));
    }
};

namespace {
const utils::PellwickStepTypeSelfRegistration<SwitchDeviceToSingleSide>
    SwitchDeviceToSingleSideRegistration(QStringLiteral("SingleSide.SwitchDeviceToSingleSide"),
                                         utils::RegistrationInstance());
} // namespace

} // namespace Measurement::StepTypes::SingleSide

namespace Measurement::StepTypes::TdrCalibration {

// The device itself gets no sign of a calibration from this step, as the mode sent is the ordinary
// DAC mode. The difference lies in the execution mode and in the reported step.
class SwitchDeviceToTdrCalibration : public General::DacSwitchDeviceToMode
{
public:
    SwitchDeviceToTdrCalibration()
        : DacSwitchDeviceToMode(CommonDRELM::DAC::TdrCalibrationExecution,
                                CommonDRELM::DAC::DacMeasurementMode)
    {}

private:
    void setSwitchInformation(DacUtils::DacRequestControllerData &message) override
    {
        General::FillDeviceModeSwitchTexts(
            message, QStringLiteral("intialize tdr parameter"),
            QStringLiteral("Device mode is in tdr calibration mode, initialize now the parameter"),
            QStringLiteral("wait for initalize the tdr parameter"));
    }
};

namespace {
const utils::PellwickStepTypeSelfRegistration<SwitchDeviceToTdrCalibration>
    SwitchDeviceToTdrCalibrationRegistration(
        QStringLiteral("TdrCalibration.SwitchDeviceToTdrCalibration"),
        utils::RegistrationInstance());
} // namespace

} // namespace Measurement::StepTypes::TdrCalibration

namespace Measurement::StepTypes::Vlf {

// VlfMeasurementMode reaches further than the switch: the shot storage looks for it in
// "dac_device_mode" and then searches the first period after the VLF cut-off, with the offset flag
// off. Another device mode here would change how the shots are analysed.
class SwitchDeviceToVlf : public General::DacSwitchDeviceToMode
{
public:
    SwitchDeviceToVlf()
        : DacSwitchDeviceToMode(CommonDRELM::DAC::VlfExecution,
                                CommonDRELM::DAC::VlfMeasurementMode)
    {}

private:
    void setSwitchInformation(DacUtils::DacRequestControllerData &message) override
    {
        General::FillDeviceModeSwitchTexts(
            message, QStringLiteral("initialize device for vlf"),
            QStringLiteral("Device mode is in vlf mode, initialize vlf depending parameters"),
            QStringLiteral("wait for parameter initialization"));
    }
};

namespace {
// The prefix is "VLF" in capitals, unlike the namespace, so the registered name cannot be derived
// from the C++ name.
const utils::PellwickStepTypeSelfRegistration<SwitchDeviceToVlf>
    SwitchDeviceToVlfRegistration(QStringLiteral("VLF.SwitchDeviceToVlf"),
                                  utils::RegistrationInstance());
} // namespace

} // namespace Measurement::StepTypes::Vlf
