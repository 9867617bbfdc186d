#pragma once

#include <CommonDRELM/MeasurementLogic/SequenceExecutionProvider.h>

namespace Measurement {

// Follows the test procedure and checks the test configuration of a device every 500 ms
// (sequence "test_configuration_check").
class DacTestConfigurationExecution
    : public CommonDRELM::MeasurementLogic::SequenceExecutionProvider
{
    Q_OBJECT

public:
    explicit DacTestConfigurationExecution(
        const Shared::GuiContexts::ReaderInterface::ConstPtr &context);
    ~DacTestConfigurationExecution() override;

protected:
    bool initializeExecutionContext() override;
};

} // namespace Measurement
