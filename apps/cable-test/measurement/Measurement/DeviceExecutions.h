#pragma once

#include <Devices/Device.h>

#include <CommonDRELM/MeasurementLogic/SequenceExecutionProvider.h>

namespace Measurement {

// The execution of the role for a device (its GUI-context reader): the keep-alive execution
// starts itself 100 ms later, the others when the device's parameters are initialised.
std::unique_ptr<CommonDRELM::MeasurementLogic::SequenceExecutionProvider>
CreateDeviceExecution(const Devices::ExecutionRole &role,
                      const Shared::GuiContexts::ReaderInterface::ConstPtr &deviceContext);

// The device's test handler (made first) and measurement storage controller, which publishes its
// empty request and starts watching when the device has bound its connection.
std::unique_ptr<Devices::DeviceAttachment>
CreateDeviceAttachment(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                       const QString &deviceIdentification);

} // namespace Measurement
