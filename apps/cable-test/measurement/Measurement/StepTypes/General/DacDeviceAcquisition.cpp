#include "Measurement/StepTypes/General/DacDeviceAcquisition.h"

#include <Measurement/StepTypes/General/DacStatusCheck.h>
#include <Measurement/StepTypes/utils/ControllerMessages.h>
#include <Measurement/StepTypes/utils/PellwickStepTypeSelfRegistration.h>

#include <DacUtils/DeletedLater.h>

#include <CommonDRELM/Devices/DeviceRequestResponseProvider.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <Utilities/NotificationWrapper.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QPointer>

namespace Measurement::StepTypes::General {
namespace {

const utils::PellwickStepTypeSelfRegistration<DacChangeDeviceAcquisition>
    DacChangeDeviceAcquisitionRegistration(QStringLiteral("General.DacChangeDeviceAcquisition"),
                                           utils::RegistrationInstance());
const utils::PellwickStepTypeSelfRegistration<DacCheckDeviceAcquisition>
    DacCheckDeviceAcquisitionRegistration(QStringLiteral("General.DacCheckDeviceAcquisition"),
                                          utils::RegistrationInstance());

const QString &AcquisitionParameter()
{
    static const QString name = QStringLiteral("start_acquisition");
    return name;
}

} // namespace

DacChangeDeviceAcquisition::DacChangeDeviceAcquisition() : EventLoopStepTypeProvider(5000)
{
    setStepResultOverwriteMethod(utils::ExitOnModeSwitchRequest());
}

DacChangeDeviceAcquisition::~DacChangeDeviceAcquisition() = default;

bool DacChangeDeviceAcquisition::customStepLogic()
{
    const auto provider = getDeviceRequestResponseProvider();
    const QString path = provider->getRequestPathForParameter(AcquisitionParameter());
    m_requestWatcher = DacUtils::MakeDeletedLater<Utilities::NotificationWrapper>(
        provider->getAppConfig(), path, true, false);
    const QPointer<QObject> self(this);
    m_requestWatcher->connectUpdateHandler<QVariant>([self, this](const QVariant &) {
        if (!self)
            return;
        m_requestWatcher.reset();
        setStepResult(CommonDRELM::MeasurementLogic::ResultMasking::NEXT, QString());
    });
    m_requestWatcher->setActive(true);
    provider->getAppConfig()->getAttributesManipulationInterface()->writeAttributeValue(
        path, getStepExecutionContainer().typeParameters.value(QStringLiteral("request_value")),
        Bramlet::Notification::AnyUpdatePoint);
    setStepResult(CommonDRELM::MeasurementLogic::ResultMasking::WAIT,
                  QStringLiteral("wait for stopping the device"));
    return true;
}

DacCheckDeviceAcquisition::DacCheckDeviceAcquisition()
{
    setStepResultOverwriteMethod(utils::ExitOnModeSwitchRequest());
}

DacCheckDeviceAcquisition::~DacCheckDeviceAcquisition() = default;

bool DacCheckDeviceAcquisition::readResults(int &whenTrue, int &whenFalse) const
{
    const auto parameters = getStepExecutionContainer().typeParameters;
    whenTrue = ConvertStringToStepResult(parameters.value(QStringLiteral("true")).toString());
    whenFalse = ConvertStringToStepResult(parameters.value(QStringLiteral("false")).toString());
    return whenTrue != 0 && whenFalse != 0;
}

bool DacCheckDeviceAcquisition::customInitialize()
{
    int whenTrue = 0;
    int whenFalse = 0;
    return readResults(whenTrue, whenFalse);
}

bool DacCheckDeviceAcquisition::customStepLogic()
{
    using CommonDRELM::MeasurementLogic::ResultMasking::StepResult;
    int whenTrue = 0;
    int whenFalse = 0;
    const bool valid = readResults(whenTrue, whenFalse);
    const bool running = getDeviceRequestResponseProvider()
                             ->getResponseForParameter(AcquisitionParameter())
                             .toBool();
    setStepResult(StepResult(running ? whenTrue : whenFalse), QString());
    return valid;
}

} // namespace Measurement::StepTypes::General
