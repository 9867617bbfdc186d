#include "Measurement/StepTypes/DacLogicDummies.h"

#include <Measurement/StepTypes/utils/ControllerMessages.h>
#include <Measurement/StepTypes/utils/PellwickStepTypeSelfRegistration.h>

namespace Measurement::StepTypes {
namespace {

const utils::PellwickStepTypeSelfRegistration<DacLogicEventLoopDummy>
    DacLogicEventLoopDummyRegistration(QStringLiteral("DacLogicEventLoopDummy"),
                                       utils::RegistrationInstance());
const utils::PellwickStepTypeSelfRegistration<DacLogicPlainDummy>
    DacLogicPlainDummyRegistration(QStringLiteral("DacLogicPlainDummy"),
                                   utils::RegistrationInstance());

} // namespace

DacLogicEventLoopDummy::DacLogicEventLoopDummy() : EventLoopStepTypeProvider(5000)
{
    setStepResultOverwriteMethod(utils::ExitOnModeSwitchRequest());
    m_timer.setSingleShot(true);
    m_timer.setInterval(500);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        setStepResult(CommonDRELM::MeasurementLogic::ResultMasking::NEXT, QString());
    });
}

DacLogicEventLoopDummy::~DacLogicEventLoopDummy() = default;

bool DacLogicEventLoopDummy::customStepLogic()
{
    m_timer.start();
    setStepResult(CommonDRELM::MeasurementLogic::ResultMasking::WAIT, QString());
    return true;
}

DacLogicPlainDummy::DacLogicPlainDummy()
{
    setStepResultOverwriteMethod(utils::ExitOnModeSwitchRequest());
}

DacLogicPlainDummy::~DacLogicPlainDummy() = default;

bool DacLogicPlainDummy::customStepLogic()
{
    setStepResult(CommonDRELM::MeasurementLogic::ResultMasking::NEXT, QString());
    return true;
}

} // namespace Measurement::StepTypes
