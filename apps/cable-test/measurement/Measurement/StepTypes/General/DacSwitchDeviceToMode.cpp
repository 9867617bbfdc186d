/*
 * Carries out a requested change of the device mode in two halves. customStepLogic checks that the
 * pending request matches this step, switches the acquisition off and sends the mode to the
 * device, leaving the step in WAIT. The answer arrives through a watcher on the method's path and
 * ends in finishRequest, which writes the report for the controller and sets the final result.
 * Derived classes supply the two modes and the texts of a success.
 */
#include "Measurement/StepTypes/General/DacSwitchDeviceToMode.h"

#include <Measurement/StepTypes/utils/ControllerMessages.h>
#include <Measurement/StepTypes/utils/ProtocolAnswer.h>

#include <DacUtils/ConfigurationValues.h>
#include <DacUtils/DeletedLater.h>

#include <CommonDRELM/Devices/DeviceRequestResponseProvider.h>

#include <Shared/Logging/Log.h>

#include <Utilities/NotificationWrapper.h>

#include <QJsonDocument>
#include <QPointer>

namespace Measurement::StepTypes::General {

DacSwitchDeviceToMode::DacSwitchDeviceToMode(
    const CommonDRELM::DAC::DacExecutionMode &executionMode,
    const CommonDRELM::DAC::DacDeviceMode &deviceMode)
    : EventLoopStepTypeProvider(5000), m_executionMode(executionMode), m_deviceMode(deviceMode)
{}

DacSwitchDeviceToMode::~DacSwitchDeviceToMode() = default;

bool DacSwitchDeviceToMode::customInitialize()
{
    // The value 0 stands for no mode in both enumerations. customStepLogic relies on this, as it
    // uses 0 for "nothing requested".
    return m_executionMode != 0 && m_deviceMode != 0;
}

bool DacSwitchDeviceToMode::customStepLogic()
{
    using namespace CommonDRELM::DAC::utils;
    const auto provider = getDeviceRequestResponseProvider();
    const DacUtils::DacResponseControllerData response = utils::ReadControllerResponse(provider);
    // A request that is no longer pending counts as none: the 0 differs from any execution mode
    // that customInitialize accepts, so the check below aborts the step instead of switching a
    // second time.
    const auto requestedMode =
        response.status == DacUtils::ControllerNames::Pending
            ? ConvertStringToDacExecutionMode(response.requested.executionMode)
            : CommonDRELM::DAC::DacExecutionMode(0);
    const QString deviceModeName = ConvertDacDeviceModeToString(m_deviceMode);
    const auto container = getStepExecutionContainer();
    // Written before the request is checked, so an aborted step leaves its mode name here as well.
    // The shot storage reads this global value to choose the analysis for VLF shots.
    if (container.stepContext)
        container.stepContext->setData(
            Ambrisk::StepTypes::Interfaces::StepContextInterface::GlobalScope,
            QStringLiteral("dac_device_mode"), deviceModeName);

    if (requestedMode != m_executionMode || m_deviceMode == 0) {
        MODULE_LOG().warning() << "DacSwitchDeviceToMode::customStepLogic() expected device mode="
                               << ConvertDacExecutionModeToString(m_executionMode)
                               << " is not requested, the requested mode was="
                               << ConvertDacExecutionModeToString(requestedMode)
                               << ", or dac device mode=" << deviceModeName << " is invalid";
        setStepResult(CommonDRELM::MeasurementLogic::ResultMasking::ABORT,
                      QStringLiteral("execution mode: %1 (expected %2), dac device mode: %3")
                          .arg(ConvertDacExecutionModeToString(requestedMode),
                               ConvertDacExecutionModeToString(m_executionMode), deviceModeName));
        return true;
    }

    // The acquisition is off before the device changes its mode. The switch ends a test that ran
    // when it was asked for; one begun since (Begin Test just after the request) and the one of
    // the mode asked for again after a reconnect go on.
    const auto appConfig = provider->getAppConfig();
    const QString acquisition = QStringLiteral("start_acquisition");
    // Both the response and the request attribute go to false, so neither side still shows a
    // running acquisition. The test flag joins them unless the request says that the test is kept.
    QStringList switchedOff{provider->getResponsePathForParameter(acquisition),
                            provider->getRequestPathForParameter(acquisition)};
    if (response.requested.keepsTest != DacUtils::ControllerNames::KeepsTest)
        switchedOff << provider->getDeviceContextPath(Shared::GuiContexts::Modules,
                                                      QStringLiteral("start_stop_test"));
    for (const QString &path : switchedOff)
        appConfig->getAttributesManipulationInterface()->writeAttributeValue(
            path, false, Bramlet::Notification::PostUpdate);

    const QString message = QStringLiteral("set_measure_mode");
    QJsonObject request = provider->getProtocolMessageRequestBuilder().buildMessage(message);
    // An empty message means that the device offers no such method. The step then goes through the
    // same success path as a real answer, without waiting for one.
    if (request.isEmpty()) {
        MODULE_LOG().debug()
            << "DacSwitchDeviceToMode::customStepLogic() 'set_measure_mode' is not available, "
               "success the "
            << "request per default";
        finishRequest(QJsonObject{{QStringLiteral("status"), QStringLiteral("success")}});
        return true;
    }
    request.insert(QStringLiteral("mode"), deviceModeName);
    const QString path = provider->getProtocolMethodPath(message);
    m_responseWatcher =
        DacUtils::MakeDeletedLater<Utilities::NotificationWrapper>(appConfig, path, true, false);
    // The handler can be called after this step object is gone, as the step and its watcher need
    // not end together. The guarded pointer turns null in that case and the answer is dropped.
    const QPointer<QObject> self(this);
    m_responseWatcher->connectUpdateHandler<QVariant>([self, this](const QVariant &value) {
        if (self)
            finishRequest(utils::ProtocolAnswerObject(value));
    });
    // The handler is connected and active before the request is written; a quick answer could
    // otherwise arrive with nobody listening.
    m_responseWatcher->setActive(true);
    appConfig->getAttributesManipulationInterface()->writeAttributeValue(
        path, QVariant::fromValue(QJsonDocument(request)), Bramlet::Notification::AnyUpdatePoint);
    setStepResult(CommonDRELM::MeasurementLogic::ResultMasking::WAIT,
                  QStringLiteral("wait for switching the device"));
    return true;
}

// Reached from the watcher's handler, or directly when the device lacks the method. An answer
// without a "status" text, such as an empty object, counts as a failure.
void DacSwitchDeviceToMode::finishRequest(const QJsonObject &response)
{
    using namespace CommonDRELM::MeasurementLogic::ResultMasking;
    DacUtils::DacRequestControllerData message = utils::ProgressReport(QString());
    message.gui.info = QStringLiteral("device mode changed");
    // Set before setSwitchInformation, so a derived class may replace it. The same text becomes
    // the message of the step result at the end.
    message.ml.lastResult = QStringLiteral("Changed device mode successfully");
    StepResult result = NEXT;
    if (response.value(QStringLiteral("status")).toString() == QLatin1String("success")) {
        setSwitchInformation(message);
    } else {
        MODULE_LOG().debug() << "DacSwitchDeviceToMode::finishRequest() could not change the "
                                "device mode on the device";
        result = ABORT;
        message.step = DacUtils::ControllerNames::Failed;
        message.ml.info = QStringLiteral("device initialization failed");
        message.ml.lastResult = QStringLiteral("dac device mode could not be changed");
    }
    // The report is written before the step result is set, so it is already in place when the
    // sequence moves on.
    utils::WriteControllerRequest(getDeviceRequestResponseProvider(), message);
    // This can run inside the watcher's own handler, where an immediate deletion could destroy the
    // function that is still executing. Keep the watcher created through MakeDeletedLater.
    m_responseWatcher.reset();
    setStepResult(result, message.ml.lastResult);
}

} // namespace Measurement::StepTypes::General
