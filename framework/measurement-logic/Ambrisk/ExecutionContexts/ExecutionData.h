#pragma once

#include <Ambrisk/Sequences/Interfaces/SequenceInterface.h>
#include <Ambrisk/StepTypes/Interfaces/StepContextInterface.h>
#include <Ambrisk/utils/AttributeReading.h>
#include <Ambrisk/utils/MeasurementLogicContextContainer.h>

#include <Bramlet/AppConfig/Interfaces/AttributesManipulationInterface.h>

#include <QHash>
#include <QMutex>

namespace Ambrisk::ExecutionContexts {

// The data subtree of one execution (<execution>.data): the global values, per sub-execution
// its sequence variables and identifiers, execution counts per step and step type, and a local
// node per history slot. Makes the step contexts through which steps reach it.
class ExecutionData
{
public:
    using Ptr = std::shared_ptr<ExecutionData>;

    // The container's path is the data node.
    explicit ExecutionData(const Ambrisk::utils::MeasurementLogicContextContainer &context);
    virtual ~ExecutionData();

    void setExecutionGlobalData(const QString &executionName, const QString &executionContextPath);
    void initializeSubExecutionData(const QString &subExecutionId,
                                    const Sequences::Interfaces::SequenceInterface::Ptr &sequence);
    void setLocalData(const QString &subExecutionId, const QString &historyId);
    // For the step of that name and type name, as the loop has read them for its pass; null
    // without either.
    StepTypes::Interfaces::StepContextInterface::Ptr
    createStepContext(const QString &subExecutionId, const QString &stepName,
                      const QString &typeName, const QString &historyId);
    void incrementExecutionCounts(const QString &subExecutionId, const QString &stepName,
                                  const QString &typeName);

    struct StepPass;
    using StepPassPtr = std::shared_ptr<const StepPass>;
    // What the step loop's passes of one step record, for the step, type and history slot names
    // as the loop has read them: made once for those names and kept by the loop, so that a pass
    // looks up none of its scopes. Null without either name.
    StepPassPtr makeStepPass(const QString &subExecutionId, const QString &stepName,
                             const QString &typeName, const QString &historyId);
    // As setLocalData and incrementExecutionCounts for the pass's names.
    void setLocalData(const StepPass &pass);
    void incrementExecutionCounts(const StepPass &pass);

    // The scopes' paths relative to the data node.
    QString globalDataPath() const;
    QString sequenceDataPath(const QString &subExecutionId) const;
    QString stepDataPath(const QString &subExecutionId, const QString &stepName) const;
    QString stepTypeDataPath(const QString &subExecutionId, const QString &typeName) const;
    QString localDataPath(const QString &subExecutionId, const QString &historyId) const;

    // Creates or sets the read-only attribute name below the relative path.
    void writeDataValue(const QString &relativePath, const QString &name, const QVariant &value);

private:
    // A scope of one sub-execution as its passes write it: its relative and absolute paths and
    // the absolute paths of the values written there at every pass (an execution count, or a
    // local node's id and time), joined once.
    struct KeptScope
    {
        QString relativePath;
        QString absolutePath;
        QString firstValuePath;
        QString secondValuePath;
        // The two values' paths as the repository keeps them for their creates (and the
        // execution count's reads); null without.
        Bramlet::AppConfig::Interfaces::KeptPathInterface::Ptr firstValue;
        Bramlet::AppConfig::Interfaces::KeptPathInterface::Ptr secondValue;
    };
    using KeptScopePtr = std::shared_ptr<const KeptScope>;

public:
    struct StepPass
    {
        KeptScopePtr step;
        KeptScopePtr stepType;
        KeptScopePtr local;
        QString localId;
        // The pass's step context (its scopes do not change while the names stay).
        StepTypes::Interfaces::StepContextInterface::Ptr context;
    };

private:
    struct KeptSubExecution
    {
        KeptScopePtr sequence;
        QHash<QString, KeptScopePtr> steps;
        QHash<QString, KeptScopePtr> stepTypes;
        QHash<QString, KeptScopePtr> locals;
    };
    enum ScopeKind { SequenceScope, StepScope, StepTypeScope, LocalScope };

    QString join(const QStringList &elements) const;
    QString absolutePath(const QString &relativePath, const QString &name) const;
    // Maps become nodes, other values writable attributes.
    void createVariableAttributes(const QString &basePath, const QVariantMap &variables);
    // The scope of that name (none for the sequence's) of the sub-execution, made on first use.
    KeptScopePtr keptScope(ScopeKind kind, const QString &subExecutionId, const QString &name);
    KeptScopePtr makeScope(ScopeKind kind, const QString &subExecutionId,
                           const QString &name) const;
    KeptScopePtr globalScope();
    void writeLocalValues(const KeptScope &local, const QString &historyId);
    void incrementCount(const KeptScope &scope);
    // Creates or sets the read-only attribute at the absolute path.
    void writeAbsoluteValue(const QString &path, const QVariant &value);
    // The same through the path kept for it, when there is one.
    void writeKeptValue(const Bramlet::AppConfig::Interfaces::KeptPathInterface::Ptr &kept,
                        const QString &path, const QVariant &value);

    Ambrisk::utils::MeasurementLogicContextContainer m_context;
    QMutex m_keptMutex;
    KeptScopePtr m_global;
    QHash<QString, KeptSubExecution> m_kept;
};

} // namespace Ambrisk::ExecutionContexts
