#pragma once

#include <CommonDRELM/MeasurementLogic/ResultMasking/EventLoopStepTypeProvider.h>
#include <CommonDRELM/MeasurementLogic/ResultMasking/PlainStepTypeProvider.h>

#include <QTimer>

namespace Measurement::StepTypes {

// NEXT about 500 ms after it started; EXIT while a mode switch is requested.
class DacLogicEventLoopDummy
    : public CommonDRELM::MeasurementLogic::ResultMasking::EventLoopStepTypeProvider
{
    Q_OBJECT

public:
    DacLogicEventLoopDummy();
    ~DacLogicEventLoopDummy() override;

private:
    bool customStepLogic() override;

    QTimer m_timer;
};

// NEXT at once; EXIT while a mode switch is requested.
class DacLogicPlainDummy
    : public CommonDRELM::MeasurementLogic::ResultMasking::PlainStepTypeProvider
{
public:
    DacLogicPlainDummy();
    ~DacLogicPlainDummy() override;

private:
    bool customStepLogic() override;
};

} // namespace Measurement::StepTypes
