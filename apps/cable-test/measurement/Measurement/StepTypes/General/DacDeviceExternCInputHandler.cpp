#include "Measurement/StepTypes/General/DacDeviceExternCInputHandler.h"

#include <Measurement/StepTypes/utils/ControllerMessages.h>
#include <Measurement/StepTypes/utils/PellwickStepTypeSelfRegistration.h>
#include <Measurement/StepTypes/utils/ProtocolAnswer.h>

#include <DacUtils/ConfigurationValues.h>
#include <DacUtils/DeletedLater.h>

#include <CommonDRELM/DAC/DacEnumerations.h>
#include <CommonDRELM/Devices/DeviceRequestResponseProvider.h>

#include <Utilities/NotificationWrapper.h>

#include <QJsonDocument>
#include <QPointer>

namespace Measurement::StepTypes::General {
namespace {

const utils::PellwickStepTypeSelfRegistration<DacDeviceExternCInputHandler>
    DacDeviceExternCInputHandlerRegistration(QStringLiteral("General.DacDeviceExternCInputHandler"),
                                             utils::RegistrationInstance());

const QString &ExternCInputParameter()
{
    static const QString name = QStringLiteral("use_extern_c_input");
    return name;
}

CommonDRELM::DAC::DacDeviceMode ExternCTargetMode(const QVariant &useExternInput)
{
    return useExternInput.toBool() ? CommonDRELM::DAC::DacExtCMeasurementMode
                                   : CommonDRELM::DAC::DacMeasurementMode;
}

} // namespace

DacDeviceExternCInputHandler::DacDeviceExternCInputHandler() : EventLoopStepTypeProvider(5000)
{
    setStepResultOverwriteMethod(utils::ExitOnModeSwitchRequest());
}

DacDeviceExternCInputHandler::~DacDeviceExternCInputHandler() = default;

bool DacDeviceExternCInputHandler::customInitialize()
{
    const auto provider = getDeviceRequestResponseProvider();
    if (!provider)
        return false;
    const auto appConfig = provider->getAppConfig();
    m_externInputAvailable =
        DacUtils::ReadConfigurationVariant(
            appConfig,
            appConfig->getPathFromPathElements(
                {provider->getResponseContext(Shared::GuiContexts::Modules),
                 QStringLiteral("hardware_status"), QStringLiteral("extern_input_available")}))
            .toBool();
    return true;
}

bool DacDeviceExternCInputHandler::customStepLogic()
{
    using namespace CommonDRELM::MeasurementLogic::ResultMasking;
    using CommonDRELM::DAC::DacDeviceMode;
    if (!m_externInputAvailable) {
        setStepResult(NEXT, QStringLiteral("extern C support is not possible"));
        return true;
    }
    const auto provider = getDeviceRequestResponseProvider();
    const auto appConfig = provider->getAppConfig();
    m_request = CommonDRELM::Devices::Interfaces::Request();
    DacDeviceMode target = DacDeviceMode(0);
    if (provider->hasRequestPendingForParameter(ExternCInputParameter())) {
        m_request = provider->getRequestForParameter(ExternCInputParameter());
        target = ExternCTargetMode(m_request.getRequestValue());
    } else {
        const DacDeviceMode wanted =
            ExternCTargetMode(provider->getResponseForParameter(ExternCInputParameter()));
        const QString current =
            DacUtils::ReadConfigurationVariant(
                appConfig, appConfig->getPathFromPathElements(
                               {provider->getResponseContext(Shared::GuiContexts::Modules),
                                QStringLiteral("device_status"), QStringLiteral("device_mode")}))
                .toString();
        if (CommonDRELM::DAC::utils::ConvertStringToDacDeviceMode(current) != wanted)
            target = wanted;
    }

    const QString message = QStringLiteral("set_measure_mode");
    QJsonObject request = target != 0
                              ? provider->getProtocolMessageRequestBuilder().buildMessage(message)
                              : QJsonObject();
    if (target != 0 && request.isEmpty()) {
        // A test set of an older protocol has one measure mode: a request keeps the old value.
        if (!m_request.isEmpty())
            m_request.finish(provider->getResponseForParameter(ExternCInputParameter()));
        setStepResult(NEXT, QStringLiteral("the test set cannot change its measure mode"));
        return true;
    }
    if (target != 0) {
        request.insert(QStringLiteral("mode"),
                       CommonDRELM::DAC::utils::ConvertDacDeviceModeToString(target));
        const QString path = provider->getProtocolMethodPath(message);
        m_responseWatcher = DacUtils::MakeDeletedLater<Utilities::NotificationWrapper>(
            appConfig, path, true, false);
        const QPointer<QObject> self(this);
        m_responseWatcher->connectUpdateHandler<QVariant>([self, this](const QVariant &value) {
            if (self)
                onResponseReceived(value);
        });
        m_responseWatcher->setActive(true);
        appConfig->getAttributesManipulationInterface()->writeAttributeValue(
            path, QVariant::fromValue(QJsonDocument(request)),
            Bramlet::Notification::AnyUpdatePoint);
    }
    setStepResult(m_responseWatcher ? WAIT : NEXT, QString());
    return true;
}

void DacDeviceExternCInputHandler::onResponseReceived(const QVariant &response)
{
    using namespace CommonDRELM::MeasurementLogic::ResultMasking;
    const bool success = utils::ProtocolAnswerObject(response).value(QStringLiteral("status")) ==
                         QLatin1String("success");
    if (!m_request.isEmpty())
        m_request.finish(success ? m_request.getRequestValue()
                                 : getDeviceRequestResponseProvider()->getResponseForParameter(
                                       ExternCInputParameter()));
    m_responseWatcher.reset();
    setStepResult(success ? NEXT : FAILED, QString());
}

} // namespace Measurement::StepTypes::General
