/*
 * Supplies the "test_configuration_check" sequence to the base class, which gets its names from
 * the constructor and its execution context from the template resource, built on first
 * initialisation.
 */
#include "DacTestConfigurationExecution.h"

#include "SequenceTemplate.h"

#include <Utilities/MeasurementLogic/ExecutionContextVisitor.h>

namespace Measurement {

DacTestConfigurationExecution::DacTestConfigurationExecution(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
    : SequenceExecutionProvider(context, QStringLiteral("dac_test_configuration_sequence"),
                                QStringLiteral("test_configuration_check"))
{}

DacTestConfigurationExecution::~DacTestConfigurationExecution() = default;

bool DacTestConfigurationExecution::initializeExecutionContext()
{
    // An existing context is kept: a repeated call neither reads the template again nor replaces a
    // context in use.
    if (m_executionContext)
        return true;
    m_executionContext = CreateDeviceTemplateContext(
        *this, m_measurementLogic,
        QStringLiteral(":/Sequences/TestConfiguration.sequence.template"), QVariantMap(),
        QStringLiteral("DacTestConfigurationExecution::initializeExecutionContext()"));
    return m_executionContext != nullptr;
}

} // namespace Measurement
