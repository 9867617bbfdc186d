#pragma once

#include <CommonDRELM/MeasurementLogic/SequenceExecutionProvider.h>

namespace Measurement {

// The main loop of a device over its measure-mode sequences (sequence "global_sequence" of
// the global container), started once the device's parameters are initialised.
class DacGlobalSequenceExecution : public CommonDRELM::MeasurementLogic::SequenceExecutionProvider
{
    Q_OBJECT

public:
    explicit DacGlobalSequenceExecution(
        const Shared::GuiContexts::ReaderInterface::ConstPtr &context);
    ~DacGlobalSequenceExecution() override;

protected:
    bool initializeExecutionContext() override;
};

} // namespace Measurement
