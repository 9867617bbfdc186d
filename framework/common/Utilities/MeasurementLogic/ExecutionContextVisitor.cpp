/*
 * Sets up an execution context from a sequence container and starts sequences in it. The
 * constructor works as a chain: the container's name goes into creating the context, the returned
 * id looks up the context object, and setSetting then writes the given settings below that
 * context's path in the configuration. A broken chain shows only in the state it leaves: without
 * m_executionContext, execute returns null and setSetting does nothing.
 */
#include "ExecutionContextVisitor.h"

#include <Utilities/CoreLibrary.h>
#include <Utilities/MeasurementLogic/ExecutionVisitor.h>

#include <Ambrisk/MeasurementLogic/MeasurementLogicInterface.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

namespace Utilities::MeasurementLogic {

ExecutionContextVisitor::ExecutionContextVisitor(
    const std::shared_ptr<Ambrisk::MeasurementLogic::MeasurementLogicInterface> &measurementLogic,
    const QVariant &containerData, const QMap<QString, QVariant> &settings)
{
    if (!measurementLogic)
        return;
    const auto sequences = measurementLogic->getSequenceRepository();
    const auto sequenceManipulation = sequences ? sequences->getManipulationInterface() : nullptr;
    if (sequenceManipulation)
        m_containerName = sequenceManipulation->loadSequenceContainer(containerData);

    const auto contexts = measurementLogic->getExecutionContextRepository();
    if (!contexts)
        return;
    // Has to follow the container load, because the context is created for m_containerName; that
    // name is empty when no manipulation interface was there to load it.
    if (const auto manipulation = contexts->getManipulationInterface())
        m_executionContextId = manipulation->createExecutionContext(m_containerName);
    if (const auto query = contexts->getQueryInterface())
        m_executionContext = query->getExecutionContextByUuid(m_executionContextId);

    for (auto it = settings.constBegin(); it != settings.constEnd(); ++it)
        setSetting(it.key(), it.value());
}

// Copies share one execution context, so a setting written through one copy applies to the others
// too.
ExecutionContextVisitor::ExecutionContextVisitor(const ExecutionContextVisitor &other) = default;

ExecutionContextVisitor &
ExecutionContextVisitor::operator=(const ExecutionContextVisitor &other) = default;

ExecutionContextVisitor::~ExecutionContextVisitor() = default;

QPointer<ExecutionVisitor>
ExecutionContextVisitor::execute(QObject *parent, const QString &sequenceName, QWidget *widget)
{
    if (!m_executionContext)
        return nullptr;
    // A non-null parent owns the visitor, and the QPointer turns null once it is deleted. A
    // non-null result does not prove a start: getId() may still be empty.
    return new ExecutionVisitor(parent, m_executionContext, sequenceName, widget);
}

void ExecutionContextVisitor::setSetting(const QString &name, const QVariant &value)
{
    const auto repository = Utilities::GetAppConfigRepositoryInterface();
    if (!m_executionContext || !repository)
        return;
    const QString path = repository->getPathFromPathElements(
        {m_executionContext->getContextPath(), QStringLiteral("settings"), name});
    const auto manipulation = repository->getAttributesManipulationInterface();
    if (!manipulation)
        return;
    // Only "mode" exists beforehand; a setting written to nothing would be lost.
    const auto query = repository->getAttributesQueryInterface();
    // Without a query interface existence cannot be checked, and the value goes to the plain write
    // below.
    if (query && !query->getAttribute(path)) {
        manipulation->createAttribute(path, value, Bramlet::Notification::PostCreate,
                                      Bramlet::AppConfig::ReadWriteAccess);
        return;
    }
    // Waited for: the next execute reads it, and "STEP" must not start as "AUTO".
    manipulation->writeAttributeValue(path, value, Bramlet::Notification::PostUpdate);
}

} // namespace Utilities::MeasurementLogic
