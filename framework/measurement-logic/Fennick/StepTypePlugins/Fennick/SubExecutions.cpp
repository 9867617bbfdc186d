/*
 * Gives steps access to the running execution's identity, its execution context in the
 * configuration, and the list of sub-executions they started. The path read from the global step
 * data is what a caller can hand to the context lookup, together with the query object obtained
 * from the repository. The list is kept as text in the sequence data, so it outlives the single
 * call that extends it.
 */
#include "SubExecutions.h"

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <Utilities/CoreLibrary.h>

namespace StepTypePlugins::Fennick {

QString
SubExecutionsReadExecution(const Ambrisk::StepTypes::Interfaces::StepContextInterface::Ptr &context,
                           QString &executionName, QString &contextPath)
{
    using Scope = Ambrisk::StepTypes::Interfaces::StepContextInterface::Scope;
    QVariant name;
    // The null check comes first in the condition, so a missing context returns the same message
    // as a missing variable and the second read can rely on the context.
    if (!context || !context->getData(Scope::GlobalScope, QStringLiteral("execution_id"), name))
        return QStringLiteral("Could not retrieve global var 'execution_id'");
    QVariant path;
    if (!context->getData(Scope::GlobalScope, QStringLiteral("execution_context_path"), path))
        return QStringLiteral("Could not retrieve global var 'execution_context_path'");
    // Both outputs are written only after both reads succeeded; on failure the caller's strings
    // stay as they were.
    executionName = name.toString();
    contextPath = path.toString();
    return QString();
}

Bramlet::AppConfig::Interfaces::AttributesQueryInterface::Ptr SubExecutionsAttributesQuery()
{
    const auto repository = Utilities::GetAppConfigRepositoryInterface();
    return repository ? repository->getAttributesQueryInterface() : nullptr;
}

Ambrisk::ExecutionContexts::Interfaces::ExecutionContextInterfacePtr
SubExecutionsContextAt(Bramlet::AppConfig::Interfaces::AttributesQueryInterface &query,
                       const QString &path)
{
    // The measurement logic, which loads this plug-in, registered the type when it loaded.
    using Ambrisk::ExecutionContexts::Interfaces::ExecutionContextInterfacePtr;
    const auto attribute = query.getAttribute(path);
    if (!attribute)
        return nullptr;
    return attribute->getValue<ExecutionContextInterfacePtr>(ExecutionContextInterfacePtr());
}

void SubExecutionsAppendAsynchronous(Ambrisk::StepTypes::Interfaces::StepContextInterface &context,
                                     const QStringList &identifiers)
{
    using Scope = Ambrisk::StepTypes::Interfaces::StepContextInterface::Scope;
    // Failed reads leave invalid values: a missing step id gives the key "_subexecution_ids".
    QVariant stepId;
    context.getData(Scope::StepScope, QStringLiteral("id"), stepId);
    // The step id keeps the lists of different steps apart within one sequence: id "7" gives the
    // key "7_subexecution_ids".
    const QString key = QStringLiteral("%1_subexecution_ids").arg(stepId.toString());
    QVariant stored;
    context.getData(Scope::SequenceScope, key, stored);
    // Skipping empty parts matters for the first append: an unset list reads as empty text, which
    // would otherwise split into one empty entry and be stored as ";c" instead of "c". With "a;b"
    // stored, appending "c" gives "a;b;c". An identifier must not contain ";" itself, or it is
    // read back as two.
    QStringList list = stored.toString().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    list += identifiers;
    context.setData(Scope::SequenceScope, key, list.join(QLatin1Char(';')));
}

} // namespace StepTypePlugins::Fennick
