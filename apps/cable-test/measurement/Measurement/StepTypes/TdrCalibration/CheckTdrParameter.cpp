/*
 * Adapts the sample time of the reflection measurement to the cable before the next shot. The step
 * writes the search time for the cable length, computes the sample time for the way there and
 * back, and compares it with the one the device reports. If they agree it goes on at once;
 * otherwise it writes a request and waits. The watcher's notification leads, once the provider
 * holds the request, to the method that ends the wait.
 */
#include "Measurement/StepTypes/TdrCalibration/CheckTdrParameter.h"

#include <Measurement/StepTypes/utils/DeviceAttributes.h>
#include <Measurement/StepTypes/utils/PellwickStepTypeSelfRegistration.h>
#include <Measurement/StepTypes/utils/StepConverters.h>

#include <DacUtils/DeletedLater.h>

#include <CommonDRELM/DAC/PeakUtilities.h>

#include <Utilities/NotificationWrapper.h>

#include <QPointer>

#include <algorithm>

namespace Measurement::StepTypes::TdrCalibration {
namespace {

const utils::PellwickStepTypeSelfRegistration<CheckTdrParameter>
    CheckTdrParameterRegistration(QStringLiteral("TdrCalibration.CheckTdrParameter"),
                                  utils::RegistrationInstance());

} // namespace

CheckTdrParameter::CheckTdrParameter() : EventLoopStepTypeProvider(5000)
{}

CheckTdrParameter::~CheckTdrParameter() = default;

bool CheckTdrParameter::customInitialize()
{
    const auto provider = getDeviceRequestResponseProvider();
    if (!provider)
        return false;
    m_sampleTimeConverter = utils::MakeStepConverter(
        provider->getContext(),
        provider->getConverterIdForParameter(QStringLiteral("sample_time")));
    // customStepLogic() dereferences the converter unchecked, so initialisation has to fail
    // without it.
    return bool(m_sampleTimeConverter);
}

bool CheckTdrParameter::customStepLogic()
{
    using namespace CommonDRELM::MeasurementLogic::ResultMasking;
    const auto provider = getDeviceRequestResponseProvider();
    const QString tdr = QStringLiteral("tdr");
    const double length = utils::ReadDeviceValue<double>(
        provider, {tdr, QStringLiteral("tdr_estimated_length")}, 0.0);
    // Written before the sample time is compared, so the search time follows the length even when
    // no new sample time is needed.
    provider->getAppConfig()->getAttributesManipulationInterface()->writeAttributeValue(
        utils::DeviceAttributePath(provider, {tdr, QStringLiteral("energy_criterion_search_time")}),
        CommonDRELM::DAC::utils::CalculateSearchTimeFromCableLength(length),
        Bramlet::Notification::PostUpdate);
    const double velocity =
        utils::ReadDeviceValue<double>(provider, {tdr, QStringLiteral("tdr_velocity")}, 0.0);
    // To the cable end and back; slower propagation than 140 is not taken.
    const double sampleTime = 2.0 * length / std::max(140.0, velocity);
    const QString text = utils::ConvertWithPrefix(*m_sampleTimeConverter, sampleTime,
                                                  Shared::Conversion::UnitConversion::Micro);
    // Texts are compared, not numbers: the same time written with another unit or precision counts
    // as different and leads to a request.
    if (provider->getResponseForParameter(QStringLiteral("sample_time")).toString() == text) {
        setStepResult(NEXT, QString());
        return true;
    }
    const QString path = provider->getRequestPathForParameter(QStringLiteral("sample_time"));
    m_requestWatcher = DacUtils::MakeDeletedLater<Utilities::NotificationWrapper>(
        provider->getAppConfig(), path, true, false);
    // The wait ends once the provider holds the request, so that the parameter step after this
    // one sends the new sample time before the next shot.
    const QPointer<CheckTdrParameter> self(this);
    const std::weak_ptr<CommonDRELM::Devices::DeviceRequestResponseProvider> weakProvider =
        provider;
    // The handler belongs to the watcher, so a shared pointer captured in it would keep the
    // watcher alive through itself.
    const std::weak_ptr<Utilities::NotificationWrapper> owner = m_requestWatcher;
    m_requestWatcher->connectUpdateHandler<QString>(
        std::function<void(const QString &)>([self, weakProvider, owner](const QString &value) {
            const auto watcher = owner.lock();
            if (!self || !watcher)
                return;
            utils::WhenProviderHoldsRequest(weakProvider, QStringLiteral("sample_time"), watcher,
                                            [self, value] {
                                                // Checked a second time because this callback may
                                                // run later than the handler around it, when the
                                                // step may be gone.
                                                if (self)
                                                    self->onRequestNotificationReceived(value);
                                            });
        }));
    // Active before the write below, so that the notification which that write causes is not
    // missed.
    m_requestWatcher->setActive(true);
    provider->getAppConfig()->getAttributesManipulationInterface()->writeAttributeValue(
        path, text, Bramlet::Notification::AnyUpdatePoint);
    setStepResult(WAIT, QString());
    return true;
}

// Ends the wait. The watcher is dropped first, so later changes of the request path no longer
// reach this step; the value itself is not needed.
void CheckTdrParameter::onRequestNotificationReceived(const QString &requestAnswer)
{
    Q_UNUSED(requestAnswer)
    m_requestWatcher.reset();
    setStepResult(CommonDRELM::MeasurementLogic::ResultMasking::NEXT, QString());
}

} // namespace Measurement::StepTypes::TdrCalibration
