/*
 * Polls the device's controller response and turns a pending mode request into the name of a
 * sub-sequence. The provider is looked up on the first run from the sequence variable
 * "device_path" and kept for later runs. Each run then reads the response, maps the requested mode
 * through the table and, if a switch is pending, writes a progress report back before setting the
 * result. Whatever cannot be resolved ends as "IDLE".
 */
#include "Measurement/StepTypes/General/DacSequenceModeSwitch.h"

#include <Measurement/StepTypes/utils/ControllerMessages.h>
#include <Measurement/StepTypes/utils/PellwickStepTypeSelfRegistration.h>

#include <CommonDRELM/DAC/DacEnumerations.h>
#include <CommonDRELM/Devices/DeviceRequestResponseProvider.h>
#include <CommonDRELM/Devices/utils/DeviceUtils.h>

#include <Shared/Logging/Log.h>

#include <QMap>

namespace Measurement::StepTypes::General {
namespace {

const utils::PellwickStepTypeSelfRegistration<DacSequenceModeSwitch>
    DacSequenceModeSwitchRegistration(QStringLiteral("General.DacSequenceModeSwitch"),
                                      utils::RegistrationInstance());

const QString SequenceModeSwitchIdle = QStringLiteral("IDLE");

// The values are the results the step hands to the sequence, so a renamed text needs the same
// change wherever the sequence compares it. Built once, on the first call.
const QMap<int, QString> &SequenceModeSwitchResults()
{
    using namespace CommonDRELM::DAC;
    static const QMap<int, QString> results{
        {IdleExecution, SequenceModeSwitchIdle},
        {ManualExecution, QStringLiteral("MANUAL")},
        {TdrCalibrationExecution, QStringLiteral("TDR_CALIBRATION")},
        {PdCalibrationExecution, QStringLiteral("PD_CALIBRATION")},
        {VlfExecution, QStringLiteral("VLF")},
        {SingleSideDacExecution, QStringLiteral("SINGLE_SIDE")},
        {LeakageCurrentExecution, QStringLiteral("LEAKAGE_CURRENT")},
        {DoubleSideDacExecution, QStringLiteral("DOUBLE_SIDE")}};
    return results;
}

} // namespace

DacSequenceModeSwitch::DacSequenceModeSwitch() = default;
DacSequenceModeSwitch::~DacSequenceModeSwitch() = default;

QRegExp DacSequenceModeSwitch::getParameterRegExp(const QString &) const
{
    return QRegExp();
}

// Starts from "IDLE", so each early exit leaves a valid result. A device path that cannot be read
// returns false, while a path without a provider returns true with "IDLE"; in both cases
// m_requestProvider stays null and the next run looks again.
bool DacSequenceModeSwitch::executeStepInternal(const StepExecutionContainer &container)
{
    QString result = SequenceModeSwitchIdle;
    if (!m_requestProvider) {
        QVariant devicePath;
        // The order matters: the context is checked for null before it is used, and devicePath is
        // filled by getData before its type is tested.
        if (!container.stepContext ||
            !container.stepContext->getData(
                Ambrisk::StepTypes::Interfaces::StepContextInterface::SequenceScope,
                QStringLiteral("device_path"), devicePath) ||
            !devicePath.canConvert<QString>()) {
            MODULE_LOG().debug() << "DacSequenceModeSwitch::executeStepInternal() could not "
                                    "retrieve the device path";
            setResult(result);
            return false;
        }
        m_requestProvider =
            CommonDRELM::Devices::utils::GetDeviceRequestResponseProvider(devicePath.toString());
        if (!m_requestProvider) {
            setResult(result);
            return true;
        }
    }

    const DacUtils::DacResponseControllerData response =
        utils::ReadControllerResponse(m_requestProvider);
    if (response.status == DacUtils::ControllerNames::Pending) {
        // The mode arrives as text, is converted to the enumeration and then looked up: text that
        // converts to VlfExecution gives "VLF". A mode outside the table falls back to "IDLE".
        result = SequenceModeSwitchResults().value(
            CommonDRELM::DAC::utils::ConvertStringToDacExecutionMode(
                response.requested.executionMode),
            SequenceModeSwitchIdle);
        DacUtils::DacRequestControllerData report =
            utils::ProgressReport(QStringLiteral("enter_new_sequence"));
        report.gui.info = QStringLiteral("Try to start new sequence");
        report.gui.displayedMode = QStringLiteral("idle_mode");
        report.ml.info = QStringLiteral("sequence enter");
        utils::WriteControllerRequest(m_requestProvider, report);
    }
    setResult(result);
    return true;
}

} // namespace Measurement::StepTypes::General
