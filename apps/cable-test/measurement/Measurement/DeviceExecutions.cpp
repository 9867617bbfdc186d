#include "DeviceExecutions.h"

#include "DacGlobalSequenceExecution.h"
#include "DacRetrieveRawDataExecution.h"
#include "DacTestConfigurationExecution.h"
#include "KeepAliveExecution.h"

namespace Measurement {

std::unique_ptr<CommonDRELM::MeasurementLogic::SequenceExecutionProvider>
CreateDeviceExecution(const Devices::ExecutionRole &role,
                      const Shared::GuiContexts::ReaderInterface::ConstPtr &deviceContext)
{
    switch (role) {
    case Devices::ExecutionRole::KeepAlive:
        return std::make_unique<KeepAliveExecution>(deviceContext, true);
    case Devices::ExecutionRole::GlobalSequence:
        return std::make_unique<DacGlobalSequenceExecution>(deviceContext);
    case Devices::ExecutionRole::RetrieveRawData:
        return std::make_unique<DacRetrieveRawDataExecution>(deviceContext);
    case Devices::ExecutionRole::TestConfiguration:
        return std::make_unique<DacTestConfigurationExecution>(deviceContext);
    }
    return nullptr;
}

} // namespace Measurement
