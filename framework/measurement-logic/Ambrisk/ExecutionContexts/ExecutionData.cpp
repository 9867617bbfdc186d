#include "ExecutionData.h"

#include <Ambrisk/StepTypes/utils/StepContext.h>
#include <Ambrisk/utils/AttributeReading.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QDateTime>
#include <QSet>

namespace Ambrisk::ExecutionContexts {
namespace {

const QString ExecutionDataCountName = QStringLiteral("execution_count");
const QString ExecutionDataIdName = QStringLiteral("id");

// Created values are waited for: the step loop and the steps read them back at once.
bool ExecutionDataCreate(const MeasurementLogicContext::RepositoryPtr &repository,
                         const QString &path, const QVariant &value, int accessMode)
{
    const auto manipulation =
        repository ? repository->getAttributesManipulationInterface() : nullptr;
    return manipulation && manipulation->createAttribute(
                               path, value, Bramlet::Notification::PostCreate, accessMode);
}

} // namespace

ExecutionData::ExecutionData(const Ambrisk::utils::MeasurementLogicContextContainer &context)
    : m_context(context)
{}

ExecutionData::~ExecutionData() = default;

QString ExecutionData::join(const QStringList &elements) const
{
    return m_relativePaths.get(elements, [this, &elements] {
        const auto repository = m_context.getRepository();
        return repository ? repository->getPathFromPathElements(elements) : QString();
    });
}

QString ExecutionData::absolutePath(const QString &relativePath, const QString &name) const
{
    const QStringList elements{relativePath, name};
    return m_absolutePaths.get(elements,
                               [this, &elements] { return m_context.getAbsolutePath(elements); });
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
    createVariableAttributes(m_context.getAbsolutePath(sequencePath), sequence->getVariables());
    writeDataValue(sequencePath, QStringLiteral("subexecution_id"), subExecutionId);
    writeDataValue(sequencePath, QStringLiteral("sequence_id"), sequence->getName());
    writeDataValue(sequencePath, QStringLiteral("init_time"), QDateTime::currentMSecsSinceEpoch());
    const auto steps = sequence->getStepsQueryInterface();
    if (!steps)
        return;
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
    const QString localPath = localDataPath(subExecutionId, historyId);
    writeDataValue(localPath, ExecutionDataIdName, historyId);
    writeDataValue(localPath, QStringLiteral("init_time"), QDateTime::currentMSecsSinceEpoch());
}

StepTypes::Interfaces::StepContextInterface::Ptr
ExecutionData::createStepContext(const QString &subExecutionId, const QString &stepName,
                                 const QString &typeName, const QString &historyId)
{
    if (stepName.isEmpty() || typeName.isEmpty())
        return nullptr;
    return std::make_shared<StepTypes::utils::StepContext>(
        m_context.getRepository(), globalDataPath(), sequenceDataPath(subExecutionId),
        stepTypeDataPath(subExecutionId, typeName), stepDataPath(subExecutionId, stepName),
        localDataPath(subExecutionId, historyId), m_context.getContextPath());
}

void ExecutionData::incrementExecutionCounts(const QString &subExecutionId, const QString &stepName,
                                             const QString &typeName)
{
    if (!Ambrisk::utils::GetQueryInterface(m_context))
        return;
    for (const QString &path :
         {stepDataPath(subExecutionId, stepName), stepTypeDataPath(subExecutionId, typeName)}) {
        const QVariant count = m_counts.read(m_context, absolutePath(path, ExecutionDataCountName),
                                             QMetaType::LongLong);
        writeDataValue(path, ExecutionDataCountName, count.toLongLong() + 1);
    }
}

QString ExecutionData::globalDataPath() const
{
    return join({QStringLiteral("global")});
}

QString ExecutionData::sequenceDataPath(const QString &subExecutionId) const
{
    return join({subExecutionId, QStringLiteral("sequence")});
}

QString ExecutionData::stepDataPath(const QString &subExecutionId, const QString &stepName) const
{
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
    ExecutionDataCreate(m_context.getRepository(), absolutePath(relativePath, name), value,
                        Bramlet::AppConfig::ReadAccess);
}

} // namespace Ambrisk::ExecutionContexts
