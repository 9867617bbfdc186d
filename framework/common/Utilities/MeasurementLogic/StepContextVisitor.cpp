/*
 * Gives a running step access to its execution through the step context's scoped data and the
 * configuration. The global data holds a path, the attribute at that path holds the execution
 * context object, and that object supplies the control path under which the abort request is read.
 * Lookups that fail along the way end in an empty text or a null pointer, which the callers turn
 * into their own answer.
 */
#include "StepContextVisitor.h"

#include <Ambrisk/ExecutionContexts/Interfaces/ExecutionContextInterface.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

namespace Utilities::MeasurementLogic {

StepContextVisitor::StepContextVisitor(const StepContextPtr &stepContext)
    : m_stepContext(stepContext)
{}

StepContextVisitor::StepContextVisitor(const StepContextVisitor &other) = default;

StepContextVisitor &StepContextVisitor::operator=(const StepContextVisitor &other) = default;

StepContextVisitor::~StepContextVisitor() = default;

std::shared_ptr<Ambrisk::ExecutionContexts::Interfaces::ExecutionContextInterface>
StepContextVisitor::getExecutionContext() const
{
    using Ambrisk::ExecutionContexts::Interfaces::ExecutionContextInterfacePtr;
    // Empty when the step context lacks the entry.
    const QString path = readText(Ambrisk::StepTypes::Interfaces::StepContextInterface::GlobalScope,
                                  QStringLiteral("execution_context_path"));
    const auto repository = configuration();
    if (!repository)
        return nullptr;
    const auto query = repository->getAttributesQueryInterface();
    const auto attribute = query ? query->getAttribute(path) : nullptr;
    if (!attribute)
        return nullptr;
    QVariant value;
    if (!attribute->readValue(value, 0))
        return nullptr;
    // Converts only when the stored type differs from the shared pointer type; a value that cannot
    // be converted counts as no context.
    if (value.userType() != qMetaTypeId<ExecutionContextInterfacePtr>() &&
        !value.convert(qMetaTypeId<ExecutionContextInterfacePtr>())) {
        return nullptr;
    }
    return value.value<ExecutionContextInterfacePtr>();
}

bool StepContextVisitor::isExecutionAbortRequested() const
{
    using Ambrisk::StepTypes::Interfaces::StepContextInterface;
    // Empty when no such entry exists in the sequence scope; the control path is then the one
    // ExecutionVisitor uses, so its requestAbort is seen here.
    const QString subExecutionId =
        readText(StepContextInterface::SequenceScope, QStringLiteral("subexecution_id"));
    const QString executionId =
        readText(StepContextInterface::GlobalScope, QStringLiteral("execution_id"));
    const auto repository = configuration();
    const auto executionContext = getExecutionContext();
    // Without its context a step cannot learn of an abort, so it is told to stop instead of
    // running on unreachable.
    if (!repository || !executionContext)
        return true;
    const QString path = repository->getPathFromPathElements(
        {executionContext->getExecutionControlPath(executionId, subExecutionId),
         QStringLiteral("abort_requested")});
    const auto query = repository->getAttributesQueryInterface();
    QVariant value;
    // Unlike a missing context, an unreadable attribute means that no abort was requested.
    if (!query || !query->readAttributeValue(path, value, 0))
        return false;
    return value.toBool();
}

bool StepContextVisitor::setValue(const Scope &scope, const QString &name, const QVariant &value)
{
    return m_stepContext && m_stepContext->setData(scope, name, value);
}

bool StepContextVisitor::setValue(const Scope &scope, const QStringList &nameElements,
                                  const QVariant &value)
{
    const auto repository = getAppConfig();
    if (!repository)
        return false;
    // The elements become one joined name, so the value is stored as a single entry in the scope.
    return setValue(scope, repository->getPathFromPathElements(nameElements), value);
}

StepContextVisitor::AppConfigPtr StepContextVisitor::configuration() const
{
    // Reading and joining paths do not change the repository.
    return std::const_pointer_cast<Bramlet::AppConfig::Interfaces::RepositoryInterface>(
        getAppConfig());
}

QString StepContextVisitor::readText(const Scope &scope, const QString &name) const
{
    QVariant value;
    // Numbers pass as well: an id stored as the integer 7 is returned as "7". Absent or
    // inconvertible data gives an empty text, which callers cannot tell from a stored empty one.
    if (!m_stepContext || !m_stepContext->getData(scope, name, value) ||
        !value.canConvert<QString>()) {
        return QString();
    }
    return value.toString();
}

} // namespace Utilities::MeasurementLogic
