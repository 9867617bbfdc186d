/*
 * Writes the data nodes of one execution and gives steps a context holding the paths to them.
 * initializeSubExecutionData creates a sub-execution's variables, identifiers and zeroed counts;
 * it belongs before the passes, since it sets the counts back to 0. makeStepPass then resolves a
 * step's scopes once, and setLocalData and incrementExecutionCounts write through that pass.
 * Scopes do not change once made and are shared by pointer; the caches m_kept and m_global are
 * touched only under m_keptMutex. Without a repository the joined paths are empty and writes do
 * nothing.
 */
#include "ExecutionData.h"

#include <Ambrisk/StepTypes/utils/StepContext.h>
#include <Ambrisk/utils/AttributeReading.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QDateTime>
#include <QSet>

namespace Ambrisk::ExecutionContexts {
namespace {

// Shared by initializeSubExecutionData and makeScope, so that the counts zeroed at the start are
// the same attributes that incrementCount later raises.
const QString ExecutionDataCountName = QStringLiteral("execution_count");
const QString ExecutionDataIdName = QStringLiteral("id");
const QString ExecutionDataTimeName = QStringLiteral("init_time");

// Created values are waited for: the step loop and the steps read them back at once.
bool ExecutionDataCreate(const MeasurementLogicContext::RepositoryPtr &repository,
                         const QString &path, const QVariant &value, int accessMode)
{
    // A missing repository or manipulation interface gives false rather than an error.
    // writeAbsoluteValue and createVariableAttributes ignore the result, so a failed create does
    // not stop the caller.
    const auto manipulation =
        repository ? repository->getAttributesManipulationInterface() : nullptr;
    return manipulation && manipulation->createAttribute(
                               path, value, Bramlet::Notification::PostCreate, accessMode);
}

// The path kept for the creates of a pass's record; null without a repository that keeps them.
Bramlet::AppConfig::Interfaces::KeptPathInterface::Ptr
ExecutionDataKeepPath(const MeasurementLogicContext::RepositoryPtr &repository, const QString &path)
{
    // The empty check matters for scopes that write fewer than two values per pass: makeScope
    // leaves their unused value paths empty, and these must yield null instead of a kept path.
    const auto manipulation =
        repository && !path.isEmpty() ? repository->getAttributesManipulationInterface() : nullptr;
    return manipulation ? manipulation->keepPath(path) : nullptr;
}

} // namespace

ExecutionData::ExecutionData(const Ambrisk::utils::MeasurementLogicContextContainer &context)
    : m_context(context)
{}

ExecutionData::~ExecutionData() = default;

QString ExecutionData::join(const QStringList &elements) const
{
    // The separator belongs to the repository, so without one nothing can be joined and the result
    // is an empty string.
    const auto &repository = m_context.getRepository();
    return repository ? repository->getPathFromPathElements(elements) : QString();
}

QString ExecutionData::absolutePath(const QString &relativePath, const QString &name) const
{
    return m_context.getAbsolutePath(QStringList{relativePath, name});
}

// Touches no cache and takes no lock of this class, so keptScope can call it with m_keptMutex
// released. The result is never null, which lets callers dereference it unchecked.
ExecutionData::KeptScopePtr ExecutionData::makeScope(ScopeKind kind, const QString &subExecutionId,
                                                     const QString &name) const
{
    auto scope = std::make_shared<KeptScope>();
    switch (kind) {
    case SequenceScope:
        // No value paths here: the sequence's identifiers are written once by
        // initializeSubExecutionData, not at every pass.
        scope->relativePath = sequenceDataPath(subExecutionId);
        break;
    case StepScope:
        scope->relativePath = stepDataPath(subExecutionId, name);
        // A step or step type has a single value that changes per pass, its count; secondValuePath
        // stays empty and secondValue therefore null.
        scope->firstValuePath = absolutePath(scope->relativePath, ExecutionDataCountName);
        break;
    case StepTypeScope:
        scope->relativePath = stepTypeDataPath(subExecutionId, name);
        scope->firstValuePath = absolutePath(scope->relativePath, ExecutionDataCountName);
        break;
    case LocalScope:
        scope->relativePath = localDataPath(subExecutionId, name);
        scope->firstValuePath = absolutePath(scope->relativePath, ExecutionDataIdName);
        scope->secondValuePath = absolutePath(scope->relativePath, ExecutionDataTimeName);
        break;
    }
    // As a step context joins its scopes' paths below the data node.
    scope->absolutePath = join({m_context.getContextPath(), scope->relativePath});
    const auto &repository = m_context.getRepository();
    scope->firstValue = ExecutionDataKeepPath(repository, scope->firstValuePath);
    scope->secondValue = ExecutionDataKeepPath(repository, scope->secondValuePath);
    return scope;
}

ExecutionData::KeptScopePtr ExecutionData::keptScope(ScopeKind kind, const QString &subExecutionId,
                                                     const QString &name)
{
    // Falls through to the locals for any other kind, SequenceScope included, so it must not be
    // called for the sequence scope, which is a single pointer and not a hash.
    const auto scopesOf = [kind](KeptSubExecution &kept) -> QHash<QString, KeptScopePtr> & {
        return kind == StepScope       ? kept.steps
               : kind == StepTypeScope ? kept.stepTypes
                                       : kept.locals;
    };
    {
        // First of two locked sections: a hit returns a copy of the shared pointer while the lock
        // is held. The lookup also inserts an empty entry for a sub-execution not seen before.
        QMutexLocker locker(&m_keptMutex);
        KeptSubExecution &kept = m_kept[subExecutionId];
        if (kind == SequenceScope && kept.sequence)
            return kept.sequence;
        if (kind != SequenceScope) {
            const auto &scopes = scopesOf(kept);
            const auto found = scopes.constFind(name);
            if (found != scopes.cend())
                return found.value();
        }
    }
    // Joined outside the lock: joining may take the repository's own locks.
    const KeptScopePtr scope = makeScope(kind, subExecutionId, name);
    QMutexLocker locker(&m_keptMutex);
    // Looked up afresh, because another thread may have inserted into m_kept while the lock was
    // released and moved its entries. That thread may also have made the same scope; the later one
    // then replaces it, which is harmless as both hold the same paths and the earlier one lives on
    // with its holders.
    KeptSubExecution &kept = m_kept[subExecutionId];
    if (kind == SequenceScope) {
        kept.sequence = scope;
        return scope;
    }
    // The bound applies to each kind within each sub-execution. With 1024 names kept, the next
    // scope made empties the hash and is left as its only entry. Dropped scopes are made again on
    // demand, and passes that hold one keep it alive.
    auto &scopes = scopesOf(kept);
    // History identifiers without bound (no maximum history count) never come again.
    if (scopes.size() >= 1024)
        scopes.clear();
    scopes.insert(name, scope);
    return scope;
}

ExecutionData::KeptScopePtr ExecutionData::globalScope()
{
    {
        QMutexLocker locker(&m_keptMutex);
        if (m_global)
            return m_global;
    }
    // Has no value paths: the global values are written by setExecutionGlobalData through
    // writeDataValue, and the scope serves only for its absolute path in step contexts.
    auto scope = std::make_shared<KeptScope>();
    scope->relativePath = globalDataPath();
    scope->absolutePath = join({m_context.getContextPath(), scope->relativePath});
    QMutexLocker locker(&m_keptMutex);
    m_global = scope;
    return m_global;
}

void ExecutionData::setExecutionGlobalData(const QString &executionName,
                                           const QString &executionContextPath)
{
    writeDataValue(globalDataPath(), QStringLiteral("execution_id"), executionName);
    writeDataValue(globalDataPath(), QStringLiteral("execution_context_path"),
                   executionContextPath);
}

void ExecutionData::initializeSubExecutionData(
    const QString &subExecutionId, const Sequences::Interfaces::SequenceInterface::Ptr &sequence)
{
    if (!sequence)
        return;
    const QString sequencePath = sequenceDataPath(subExecutionId);
    // Variables go into the same node as the identifiers written after them, so a variable called
    // sequence_id would share its path with the identifier of that name.
    createVariableAttributes(m_context.getAbsolutePath(sequencePath), sequence->getVariables());
    writeDataValue(sequencePath, QStringLiteral("subexecution_id"), subExecutionId);
    writeDataValue(sequencePath, QStringLiteral("sequence_id"), sequence->getName());
    writeDataValue(sequencePath, ExecutionDataTimeName, QDateTime::currentMSecsSinceEpoch());
    const auto steps = sequence->getStepsQueryInterface();
    if (!steps)
        return;
    // Collects each type once, however many steps use it. Steps A and B of type T and step C of
    // type U give three step counts but two type counts, and T's count then rises for passes of
    // both A and B.
    QSet<QString> typeNames;
    for (const QString &stepName : steps->getStepNames()) {
        const auto step = steps->getStepByName(stepName);
        if (!step)
            continue;
        typeNames.insert(step->getTypeName());
        const QString stepPath = stepDataPath(subExecutionId, stepName);
        writeDataValue(stepPath, ExecutionDataIdName, stepName);
        writeDataValue(stepPath, ExecutionDataCountName, 0);
    }
    for (const QString &typeName : qAsConst(typeNames)) {
        const QString typePath = stepTypeDataPath(subExecutionId, typeName);
        writeDataValue(typePath, ExecutionDataIdName, typeName);
        writeDataValue(typePath, ExecutionDataCountName, 0);
    }
}

void ExecutionData::createVariableAttributes(const QString &basePath, const QVariantMap &variables)
{
    for (auto it = variables.cbegin(); it != variables.cend(); ++it) {
        // A variable map of {"a": {"b": 1}} creates the attribute b with value 1 below the node a.
        // An empty map has nothing to recurse into and so creates nothing. Unlike the bookkeeping
        // values, variables are created writable.
        const QString path = join({basePath, it.key()});
        if (it.value().canConvert<QVariantMap>())
            createVariableAttributes(path, it.value().toMap());
        else
            ExecutionDataCreate(m_context.getRepository(), path, it.value(),
                                Bramlet::AppConfig::ReadWriteAccess);
    }
}

void ExecutionData::setLocalData(const QString &subExecutionId, const QString &historyId)
{
    writeLocalValues(*keptScope(LocalScope, subExecutionId, historyId), historyId);
}

void ExecutionData::setLocalData(const StepPass &pass)
{
    writeLocalValues(*pass.local, pass.localId);
}

void ExecutionData::writeLocalValues(const KeptScope &local, const QString &historyId)
{
    // A history slot that comes round again is written at the same paths, so its id and time then
    // describe the latest pass.
    writeKeptValue(local.firstValue, local.firstValuePath, historyId);
    writeKeptValue(local.secondValue, local.secondValuePath, QDateTime::currentMSecsSinceEpoch());
}

StepTypes::Interfaces::StepContextInterface::Ptr
ExecutionData::createStepContext(const QString &subExecutionId, const QString &stepName,
                                 const QString &typeName, const QString &historyId)
{
    if (stepName.isEmpty() || typeName.isEmpty())
        return nullptr;
    const auto &repository = m_context.getRepository();
    if (!repository) {
        // The step context joins the paths in the process's repository then.
        return std::make_shared<StepTypes::utils::StepContext>(
            repository, globalDataPath(), sequenceDataPath(subExecutionId),
            stepTypeDataPath(subExecutionId, typeName), stepDataPath(subExecutionId, stepName),
            localDataPath(subExecutionId, historyId), m_context.getContextPath());
    }
    // The order is global, sequence, step type, step, local. All five are strings, so a swapped
    // pair would still compile and send a step's data to the wrong node.
    return std::make_shared<StepTypes::utils::StepContext>(
        repository, StepTypes::utils::StepContext::ScopePaths{
                        globalScope()->absolutePath,
                        keptScope(SequenceScope, subExecutionId, QString())->absolutePath,
                        keptScope(StepTypeScope, subExecutionId, typeName)->absolutePath,
                        keptScope(StepScope, subExecutionId, stepName)->absolutePath,
                        keptScope(LocalScope, subExecutionId, historyId)->absolutePath});
}

void ExecutionData::incrementExecutionCounts(const QString &subExecutionId, const QString &stepName,
                                             const QString &typeName)
{
    // The new count depends on the stored one, so without a way to read it neither count is
    // written.
    if (!Ambrisk::utils::GetQueryInterface(m_context))
        return;
    incrementCount(*keptScope(StepScope, subExecutionId, stepName));
    incrementCount(*keptScope(StepTypeScope, subExecutionId, typeName));
}

void ExecutionData::incrementExecutionCounts(const StepPass &pass)
{
    // Kept paths come from a repository that reads; only a pass without them asks for one.
    if ((!pass.step->firstValue || !pass.stepType->firstValue) &&
        !Ambrisk::utils::GetQueryInterface(m_context))
        return;
    incrementCount(*pass.step);
    incrementCount(*pass.stepType);
}

void ExecutionData::incrementCount(const KeptScope &scope)
{
    // Read through the path kept for its creates: one object per count.
    QVariant count;
    if (!scope.firstValue) {
        count = Ambrisk::utils::ReadAttributeValue(m_context, scope.firstValuePath,
                                                   QMetaType::LongLong);
    } else if (!scope.firstValue->readValue(count, QMetaType::LongLong)) {
        // Discards whatever a failed read left behind, so that it counts as no value.
        count = QVariant();
    }
    // An invalid count converts to 0, so it is written as 1, while a stored 4 becomes 5. The first
    // pass after initialization likewise turns 0 into 1.
    writeKeptValue(scope.firstValue, scope.firstValuePath, count.toLongLong() + 1);
}

ExecutionData::StepPassPtr ExecutionData::makeStepPass(const QString &subExecutionId,
                                                       const QString &stepName,
                                                       const QString &typeName,
                                                       const QString &historyId)
{
    // Rejects an empty step or type name by returning null; the history id is not checked. With a
    // repository this call has also cached the scopes, so the look-ups below normally find them.
    auto context = createStepContext(subExecutionId, stepName, typeName, historyId);
    if (!context)
        return nullptr;
    auto pass = std::make_shared<StepPass>();
    // The pass shares ownership of its scopes, so it stays usable after keptScope clears a full
    // hash. All three are set here, which is why the StepPass overloads dereference them
    // unchecked.
    pass->step = keptScope(StepScope, subExecutionId, stepName);
    pass->stepType = keptScope(StepTypeScope, subExecutionId, typeName);
    pass->local = keptScope(LocalScope, subExecutionId, historyId);
    pass->localId = historyId;
    pass->context = std::move(context);
    return pass;
}

QString ExecutionData::globalDataPath() const
{
    // The only scope that is not below a sub-execution id, hence common to all sub-executions of
    // the execution.
    return join({QStringLiteral("global")});
}

QString ExecutionData::sequenceDataPath(const QString &subExecutionId) const
{
    return join({subExecutionId, QStringLiteral("sequence")});
}

QString ExecutionData::stepDataPath(const QString &subExecutionId, const QString &stepName) const
{
    // The fixed middle element keeps the scopes apart: a step and a step type may bear the same
    // name and still have separate nodes and counts.
    return join({subExecutionId, QStringLiteral("steps"), stepName});
}

QString ExecutionData::stepTypeDataPath(const QString &subExecutionId,
                                        const QString &typeName) const
{
    return join({subExecutionId, QStringLiteral("step_types"), typeName});
}

QString ExecutionData::localDataPath(const QString &subExecutionId, const QString &historyId) const
{
    return join({subExecutionId, QStringLiteral("local"), historyId});
}

void ExecutionData::writeDataValue(const QString &relativePath, const QString &name,
                                   const QVariant &value)
{
    writeAbsoluteValue(absolutePath(relativePath, name), value);
}

void ExecutionData::writeAbsoluteValue(const QString &path, const QVariant &value)
{
    ExecutionDataCreate(m_context.getRepository(), path, value, Bramlet::AppConfig::ReadAccess);
}

void ExecutionData::writeKeptValue(
    const Bramlet::AppConfig::Interfaces::KeptPathInterface::Ptr &kept, const QString &path,
    const QVariant &value)
{
    // Null when the repository keeps no path for this value; the write then takes the plain path
    // with the same access and notification, so both routes leave the same attribute.
    if (!kept) {
        writeAbsoluteValue(path, value);
        return;
    }
    kept->createAttribute(value, Bramlet::Notification::PostCreate, Bramlet::AppConfig::ReadAccess);
}

} // namespace Ambrisk::ExecutionContexts
