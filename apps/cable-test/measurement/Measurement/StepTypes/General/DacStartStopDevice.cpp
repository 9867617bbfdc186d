/*
 * Sends start_stop_measurement with the configured type to the device and repeats it when refused.
 * customStepLogic starts the exchange, sendRequest writes it, finishRequest judges the answer, and
 * a refusal comes back to sendRequest through the retry timer. A "stop" takes a detour first:
 * readErrorThenStop asks for get_error, then calls sendRequest again. The callbacks check
 * m_running, which endRun clears, so a late answer or timer cannot restart a run that has ended.
 */
#include "Measurement/StepTypes/General/DacStartStopDevice.h"

#include <Measurement/StepTypes/utils/ControllerMessages.h>
#include <Measurement/StepTypes/utils/PellwickStepTypeSelfRegistration.h>
#include <Measurement/StepTypes/utils/ProtocolAnswer.h>

#include <DacUtils/ConfigurationValues.h>
#include <DacUtils/DeletedLater.h>

#include <CommonDRELM/Devices/DeviceRequestResponseProvider.h>

#include <Shared/Logging/Log.h>

#include <Utilities/NotificationWrapper.h>

#include <QJsonDocument>
#include <QPointer>

namespace Measurement::StepTypes::General {
namespace {

const utils::PellwickStepTypeSelfRegistration<DacStartStopDevice>
    DacStartStopDeviceRegistration(QStringLiteral("General.DacStartStopDevice"),
                                   utils::RegistrationInstance());

const QStringList &StartStopMeasureTypes()
{
    static const QStringList types{QStringLiteral("stop"), QStringLiteral("calibration"),
                                   QStringLiteral("measurement"), QStringLiteral("manual_trigger")};
    return types;
}

// Compared with m_retryCount after it was raised. From a count of 0, refusals one and two are
// followed by another attempt and the third ends the step as failed.
constexpr quint64 StartStopMaximumRefusals = 3;

} // namespace

DacStartStopDevice::DacStartStopDevice() : EventLoopStepTypeProvider(5000)
{
    m_retryTimer.setSingleShot(true);
    m_retryTimer.setInterval(10);
    connect(&m_retryTimer, &QTimer::timeout, this, &DacStartStopDevice::onRetryTimeOut);
}

DacStartStopDevice::~DacStartStopDevice() = default;

// An unknown or absent measure_type sets ok to false and returns an empty string; sendRequest then
// uses "stop", so a wrong configuration does not start a measurement.
QString DacStartStopDevice::getMeasurementType(bool &ok) const
{
    const QString type =
        getStepExecutionContainer().typeParameters.value(QStringLiteral("measure_type")).toString();
    ok = StartStopMeasureTypes().contains(type);
    if (ok)
        return type;
    MODULE_LOG().warning()
        << "DacStartStopDevice::getMeasurementType() the retrieved parameter for measure_type="
        << type << " is an invalid type only one of following types are allowed="
        << StartStopMeasureTypes().join(QStringLiteral(" | "));
    return QString();
}

bool DacStartStopDevice::customStepLogic()
{
    const auto parameters = getStepExecutionContainer().typeParameters;
    // The overwrite method is set on both branches, since the step object is reused and would
    // otherwise keep the abort check of an earlier run.
    if (parameters.value(QStringLiteral("use_abort_check")).toBool())
        setStepResultOverwriteMethod(utils::ExitOnModeSwitchRequest());
    else
        setStepResultOverwriteMethod({});
    // The refusals are counted across runs: only an accepted request resets them.
    m_running = true;
    sendRequest();
    return true;
}

// Entered up to twice per stop attempt. The first pass finds m_errorRead false and goes to read
// the error; the second finds it true and sends the stop.
void DacStartStopDevice::sendRequest()
{
    const auto provider = getDeviceRequestResponseProvider();
    bool ok = false;
    QString measureType = getMeasurementType(ok);
    if (!ok)
        measureType = QStringLiteral("stop");
    if (measureType == QLatin1String("stop") && !m_errorRead) {
        readErrorThenStop();
        return;
    }
    // Cleared for each request sent, so a repeated stop reads the error again first.
    m_errorRead = false;
    const QString message = QStringLiteral("start_stop_measurement");
    const QString path = provider->getProtocolMethodPath(message);
    QJsonObject request = provider->getProtocolMessageRequestBuilder().buildMessage(message);
    request.insert(QStringLiteral("type"), measureType);
    const QString text = QString::fromUtf8(QJsonDocument(request).toJson(QJsonDocument::Indented));
    MODULE_LOG().debug() << "DacStartStopDevice::customStepLogic() start stop request=" << text;

    m_responseWatcher = DacUtils::MakeDeletedLater<Utilities::NotificationWrapper>(
        provider->getAppConfig(), path, true, false);
    // Guards against an answer delivered after the step is destroyed.
    const QPointer<DacStartStopDevice> self(this);
    m_responseWatcher->connectUpdateHandler<QVariant>([self](const QVariant &value) {
        if (self)
            self->finishRequest(value);
    });
    m_responseWatcher->setActive(true);
    provider->getAppConfig()->getAttributesManipulationInterface()->writeAttributeValue(
        path, text, Bramlet::Notification::AnyUpdatePoint);
    setStepResult(CommonDRELM::MeasurementLogic::ResultMasking::WAIT,
                  QStringLiteral("wait for stopping the device"));
}

// The content of the get_error answer is ignored here; its arrival only triggers the stop.
void DacStartStopDevice::readErrorThenStop()
{
    const auto provider = getDeviceRequestResponseProvider();
    const QString path = provider->getProtocolMethodPath(QStringLiteral("get_error"));
    // Set before anything can call sendRequest again, which would otherwise come straight back
    // here.
    m_errorRead = true;
    const QPointer<DacStartStopDevice> self(this);
    // Shared by the answer and the 500 ms timer. Whichever comes first resets m_errorWatcher, and
    // the other then finds it null and returns, so one error read leads to one stop.
    const auto stop = [self] {
        if (!self || !self->m_running || !self->m_errorWatcher)
            return;
        self->m_errorWatcher.reset();
        self->sendRequest();
    };
    m_errorWatcher = DacUtils::MakeDeletedLater<Utilities::NotificationWrapper>(
        provider->getAppConfig(), path, true, false);
    m_errorWatcher->connectUpdateHandler<QVariant>([stop](const QVariant &) { stop(); });
    m_errorWatcher->setActive(true);
    provider->getAppConfig()->getAttributesManipulationInterface()->writeAttributeValue(
        path, QStringLiteral("{}"), Bramlet::Notification::AnyUpdatePoint);
    // A test set that does not answer is stopped all the same.
    QTimer::singleShot(500, this, stop);
    setStepResult(CommonDRELM::MeasurementLogic::ResultMasking::WAIT,
                  QStringLiteral("wait for the error before stopping the device"));
}

// Only the status "success" counts as accepted; an answer without a status is treated as a
// refusal. The message is prepared for success and changed on refusal.
void DacStartStopDevice::finishRequest(const QVariant &response)
{
    using namespace CommonDRELM::MeasurementLogic::ResultMasking;
    if (!m_running)
        return;
    const QJsonObject answer = utils::ProtocolAnswerObject(response);
    DacUtils::DacRequestControllerData message =
        utils::ProgressReport(QStringLiteral("device_stopped"));
    message.gui.info = QStringLiteral("device stopped");
    message.ml.lastResult = QStringLiteral("device stopped successfully");
    StepResult result = NEXT;
    if (answer.value(QStringLiteral("status")).toString() == QLatin1String("success")) {
        m_retryCount = 0;
    } else {
        MODULE_LOG().debug()
            << "DacStartStopDevice::finishRequest() could not change the device mode on the device";
        // WAIT keeps the step running for the next attempt. Whether one follows is decided in
        // onRetryTimeOut, after the timer's 10 ms.
        result = WAIT;
        message.step = DacUtils::ControllerNames::Failed;
        message.ml.info = QStringLiteral("device stop failed");
        message.ml.lastResult = QStringLiteral("device stopped failed");
        ++m_retryCount;
        m_retryTimer.start();
    }
    // The report is optional and is written for each answer, so a refusal that is tried again is
    // reported as failed too.
    if (getStepExecutionContainer()
            .typeParameters.value(QStringLiteral("create_controller_request_data"))
            .toBool())
        utils::WriteControllerRequest(getDeviceRequestResponseProvider(), message);
    m_responseWatcher.reset();
    setStepResult(result, message.ml.lastResult);
}

// The count outlives the run: after a run that failed with 3 refusals, one more in the next run
// gives 4 and fails it without a second attempt. An accepted request sets it back to 0.
void DacStartStopDevice::onRetryTimeOut()
{
    if (!m_running)
        return;
    if (m_retryCount < StartStopMaximumRefusals) {
        sendRequest();
        return;
    }
    setStepResult(CommonDRELM::MeasurementLogic::ResultMasking::FAILED,
                  QStringLiteral("the device could not be start / stop the device for 3 times"));
}

// Cleans up before the base class receives the final result, so timers and watchers are already
// inactive by then. Interim results pass through unchanged.
void DacStartStopDevice::setResult(const QString &result, const bool &finished)
{
    if (finished)
        endRun();
    EventLoopStepTypeProvider::setResult(result, finished);
}

// Clears what belongs to one run, so the next stop reads the error anew. m_retryCount is left as
// it is.
void DacStartStopDevice::endRun()
{
    m_running = false;
    m_retryTimer.stop();
    m_responseWatcher.reset();
    m_errorWatcher.reset();
    m_errorRead = false;
}

} // namespace Measurement::StepTypes::General
