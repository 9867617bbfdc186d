#include "Measurement/StepTypes/Initialization/DacInitializeMeasurement.h"

#include <Measurement/StepTypes/utils/ControllerMessages.h>
#include <Measurement/StepTypes/utils/DeviceAttributes.h>
#include <Measurement/StepTypes/utils/StepConverters.h>

#include <DacUtils/DeletedLater.h>

#include <Utilities/BindingNotificationWrapper.h>

#include <CommonDRELM/Devices/DeviceRequestResponseProvider.h>

#include <QPointer>

#include <functional>

namespace Measurement::StepTypes::Initialization {

DacInitializeMeasurement::DacInitializeMeasurement() : EventLoopStepTypeProvider(5000)
{}

DacInitializeMeasurement::~DacInitializeMeasurement() = default;

int DacInitializeMeasurement::calibrationAttenuatorIndex()
{
    return utils::ReadDeviceValue<int>(getDeviceRequestResponseProvider(),
                                       {QStringLiteral("cal_attenuator_index")}, 15);
}

bool DacInitializeMeasurement::customStepLogic()
{
    using namespace CommonDRELM::MeasurementLogic::ResultMasking;
    const auto provider = getDeviceRequestResponseProvider();
    m_pendingRequestPaths.clear();
    m_notifications =
        DacUtils::MakeDeletedLater<Utilities::BindingNotificationWrapper>(provider->getAppConfig());

    const auto converter = utils::MakeStepConverter(
        provider->getContext(),
        provider->getConverterIdForParameter(QStringLiteral("sample_time")));
    Parameters mode = parameters();
    mode.values.insert(
        QStringLiteral("sample_time"),
        utils::ConvertWithPrefix(*converter, mode.sampleTime, mode.sampleTimePrefix));

    const QPointer<DacInitializeMeasurement> self(this);
    const std::weak_ptr<CommonDRELM::Devices::DeviceRequestResponseProvider> weakProvider =
        provider;
    const std::weak_ptr<Utilities::BindingNotificationWrapper> owner = m_notifications;
    const auto manipulation = provider->getAppConfig()->getAttributesManipulationInterface();
    for (auto parameter = mode.values.cbegin(); parameter != mode.values.cend(); ++parameter) {
        const QString path = provider->getRequestPathForParameter(parameter.key());
        const QString name = parameter.key();
        // The write counts as acknowledged once the provider holds the request, so that the
        // parameter step after this one sends what was placed here and not the values the test
        // set had.
        m_notifications->addBinding<QString>(
            std::function<void(const QString &)>(
                [self, path, name, weakProvider, owner](const QString &value) {
                    const auto held = weakProvider.lock();
                    const auto notifications = owner.lock();
                    if (!self || !held || !notifications)
                        return;
                    const std::function<void()> acknowledge = [self, path, value] {
                        if (self)
                            self->onRequestNotificationReceived(path, value);
                    };
                    utils::WhenProviderHoldsRequest(weakProvider, name, notifications, acknowledge);
                }),
            path);
        m_pendingRequestPaths.append(path);
        manipulation->writeAttributeValue(path, parameter.value(),
                                          Bramlet::Notification::AnyUpdatePoint);
    }
    if (!m_pendingRequestPaths.isEmpty())
        startTimeoutDetection();
    setStepResult(m_pendingRequestPaths.isEmpty() ? NEXT : WAIT, QString());
    return true;
}

void DacInitializeMeasurement::onRequestNotificationReceived(const QString &path,
                                                             const QVariant &requestAnswer)
{
    Q_UNUSED(requestAnswer)
    using namespace CommonDRELM::MeasurementLogic::ResultMasking;
    if (!m_pendingRequestPaths.contains(path))
        return;
    m_pendingRequestPaths.removeAll(path);
    if (!m_pendingRequestPaths.isEmpty()) {
        startTimeoutDetection();
        setStepResult(WAIT, QString());
        return;
    }
    stopTimeoutDetection();
    m_notifications.reset();
    reportProgress(DacUtils::ControllerNames::Ready, QStringLiteral("device is ready to use"));
    setStepResult(NEXT, QString());
}

void DacInitializeMeasurement::timeoutDetected()
{
    m_notifications.reset();
    m_pendingRequestPaths.clear();
    reportProgress(DacUtils::ControllerNames::Failed,
                   QStringLiteral("could not initialize the device"));
    setStepResult(CommonDRELM::MeasurementLogic::ResultMasking::FAILED, QString());
}

void DacInitializeMeasurement::reportProgress(const QString &step, const QString &text)
{
    DacUtils::DacRequestControllerData message = utils::ProgressReport(step);
    message.gui.info = text;
    utils::WriteControllerRequest(getDeviceRequestResponseProvider(), message);
}

} // namespace Measurement::StepTypes::Initialization
