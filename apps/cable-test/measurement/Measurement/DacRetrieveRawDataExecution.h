#pragma once

#include <CommonDRELM/MeasurementLogic/SequenceExecutionProvider.h>

namespace Measurement {

// Serves the raw-data requests of a device every 50 ms (sequence "retrieve_data").
class DacRetrieveRawDataExecution : public CommonDRELM::MeasurementLogic::SequenceExecutionProvider
{
    Q_OBJECT

public:
    explicit DacRetrieveRawDataExecution(
        const Shared::GuiContexts::ReaderInterface::ConstPtr &context);
    ~DacRetrieveRawDataExecution() override;

protected:
    bool initializeExecutionContext() override;
};

} // namespace Measurement
