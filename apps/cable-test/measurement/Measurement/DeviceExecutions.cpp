/*
 * Turns an execution role into the sequence execution that serves it, and ties a device's test
 * handling and measurement storage together in one attachment. The attachment's construction, its
 * connection event and its destruction set the order in which the two parts start and stop.
 */
#include "DeviceExecutions.h"

#include "DacGlobalSequenceExecution.h"
#include "DacMeasurementStorageController.h"
#include "DacRetrieveRawDataExecution.h"
#include "DacTestConfigurationExecution.h"
#include "KeepAliveExecution.h"
#include "ResultDataHandler.h"

namespace Measurement {

namespace {

// The destructor body runs while both members still exist, so a running test gets its end time
// written before the storage controller goes.
class MeasurementAttachment : public Devices::DeviceAttachment
{
public:
    MeasurementAttachment(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                          const QString &deviceIdentification)
        : m_resultDataHandler(context, deviceIdentification)
        , m_storageController(context, deviceIdentification)
    {}

    // Before the storage is closed.
    ~MeasurementAttachment() override { m_resultDataHandler.finishRunningTest(); }

    void connectionBound() override { m_storageController.initializeStorageController(); }

private:
    // Members are made in the order declared and destroyed in reverse: the handler is made first
    // and outlives the controller.
    ResultDataHandler m_resultDataHandler;
    DacMeasurementStorageController m_storageController;
};

} // namespace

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
    // Reached by a role that has no case above, so a new role needs its own case here or its
    // caller gets null.
    return nullptr;
}

std::unique_ptr<Devices::DeviceAttachment>
CreateDeviceAttachment(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                       const QString &deviceIdentification)
{
    return std::make_unique<MeasurementAttachment>(context, deviceIdentification);
}

} // namespace Measurement
