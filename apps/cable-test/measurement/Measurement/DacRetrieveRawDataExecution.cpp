/*
 * Binds the "retrieve_data" sequence to a device: the constructor names it for the base class, and
 * the first successful initialisation fills the template resource into m_executionContext, which
 * later calls keep.
 */
#include "DacRetrieveRawDataExecution.h"

#include "SequenceTemplate.h"

#include <Utilities/MeasurementLogic/ExecutionContextVisitor.h>

namespace Measurement {

DacRetrieveRawDataExecution::DacRetrieveRawDataExecution(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
    : SequenceExecutionProvider(context, QStringLiteral("dac_retrieve_data_sequence"),
                                QStringLiteral("retrieve_data"))
{}

DacRetrieveRawDataExecution::~DacRetrieveRawDataExecution() = default;

bool DacRetrieveRawDataExecution::initializeExecutionContext()
{
    if (m_executionContext)
        return true;
    // A null result leaves the member empty, so the next call tries the template again.
    m_executionContext = CreateDeviceTemplateContext(
        *this, m_measurementLogic, QStringLiteral(":/Sequences/RetrieveData.sequence.template"),
        QVariantMap(), QStringLiteral("DacRetrieveRawDataExecution::initializeExecutionContext()"));
    return m_executionContext != nullptr;
}

} // namespace Measurement
