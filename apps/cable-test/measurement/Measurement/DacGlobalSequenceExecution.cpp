/*
 * Supplies the execution context for the global sequence by filling a sequence template with mode
 * names for one device. The base class receives the names of the sequence, and the override
 * creates the context on first use.
 */
#include "DacGlobalSequenceExecution.h"

#include "SequenceTemplate.h"

#include <CommonDRELM/DAC/DacEnumerations.h>

#include <Utilities/MeasurementLogic/ExecutionContextVisitor.h>

namespace Measurement {

DacGlobalSequenceExecution::DacGlobalSequenceExecution(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
    : SequenceExecutionProvider(context, QStringLiteral("dac_global_sequence"),
                                QStringLiteral("global_sequence"))
{}

DacGlobalSequenceExecution::~DacGlobalSequenceExecution() = default;

bool DacGlobalSequenceExecution::initializeExecutionContext()
{
    // Repeated calls keep the existing context and report success.
    if (m_executionContext)
        return true;
    using namespace CommonDRELM::DAC;
    // The sequence files use none of these; the container is given them all the same.
    const QVariantMap modeNames{
        {QStringLiteral("%CALIBRATION_MODE_NAME%"), QStringLiteral("*_calibration")},
        {QStringLiteral("%MEASUREMENT_MODE_NAME%"), QStringLiteral("*_dac_mode")},
        {QStringLiteral("%MANUAL_MODE_NAME%"),
         utils::ConvertDacExecutionModeToString(ManualExecution)},
        {QStringLiteral("%VLF_MODE_NAME%"), utils::ConvertDacExecutionModeToString(VlfExecution)},
        {QStringLiteral("%LEAKAGE_CURRENT_MODE_NAME%"),
         utils::ConvertDacExecutionModeToString(LeakageCurrentExecution)}};
    // The helper may return null. The member then stays empty, false is returned, and a later call
    // tries again.
    m_executionContext = CreateDeviceTemplateContext(
        *this, m_measurementLogic, QStringLiteral(":/Sequences/GlobalSequence.sequence.template"),
        modeNames, QStringLiteral("DacGlobalSequenceExecution::initializeExecutionContext()"));
    return m_executionContext != nullptr;
}

} // namespace Measurement
