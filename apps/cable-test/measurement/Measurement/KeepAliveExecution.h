#pragma once

#include <CommonDRELM/MeasurementLogic/SequenceExecutionProvider.h>

namespace Measurement {

// Keeps the status of a device current (sequence "keep_alive"). It needs no request/response
// provider, so it can run before the device's parameters are in place.
class KeepAliveExecution : public CommonDRELM::MeasurementLogic::SequenceExecutionProvider
{
    Q_OBJECT

public:
    // With autoStart the execution starts itself 100 ms later.
    KeepAliveExecution(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                       bool autoStart);
    ~KeepAliveExecution() override;

protected:
    bool initializeExecutionContext() override;
};

} // namespace Measurement
