#include "AmbriskImplementation.h"

#include <Ambrisk/ExecutionContexts/utils/ExecutionContextRepositoryProvider.h>
#include <Ambrisk/Sequences/utils/SequenceRepositoryProvider.h>
#include <Ambrisk/StepTypes/utils/StepTypeManagedRepository.h>
#include <Ambrisk/StepTypes/utils/StepTypeRepositoryProvider.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <Utilities/CoreLibrary.h>

namespace Ambrisk {

AmbriskImplementation::AmbriskImplementation(const QString &basePath, const QString &name)
    : MeasurementLogicContextContainer(
          MeasurementLogicContext(::Utilities::GetAppConfigRepositoryInterface(), basePath, name),
          QString())
    , m_executionContexts(
          std::make_shared<ExecutionContexts::utils::ExecutionContextRepositoryProvider>(
              createSubContainer(QStringLiteral("execution_contexts"))))
    , m_sequences(std::make_shared<Sequences::utils::SequenceRepositoryProvider>(
          createSubContainer(QStringLiteral("sequence_containers"))))
    , m_stepTypes(std::make_shared<StepTypes::utils::StepTypeManagedRepository>(
          createSubContainer(QStringLiteral("step_types")),
          StepTypes::utils::StepTypeRepositoryProvider::getInstance()->getStepTypeLock()))
{
    const auto repository = getRepository();
    const auto manipulation =
        repository ? repository->getAttributesManipulationInterface() : nullptr;
    if (!manipulation)
        return;
    manipulation->createAttribute(
        getAbsolutePath(QStringLiteral("execution_contexts")),
        QVariant::fromValue<ExecutionContexts::Interfaces::ExecutionContextRepositoryInterfacePtr>(
            m_executionContexts),
        Bramlet::Notification::PostCreate, Bramlet::AppConfig::ReadAccess);
    manipulation->createAttribute(
        getAbsolutePath(QStringLiteral("sequence_containers")),
        QVariant::fromValue<Sequences::Interfaces::SequenceRepositoryInterfacePtr>(m_sequences),
        Bramlet::Notification::PostCreate, Bramlet::AppConfig::ReadAccess);
}

AmbriskImplementation::~AmbriskImplementation()
{
    // The repository keeps the providers as attribute values: the contexts are removed here, so
    // that their running executions end while the step types they use are still there.
    const auto query = m_executionContexts->getExecutionContextRepositoryQueryInterface();
    const auto manipulation =
        m_executionContexts->getExecutionContextRepositoryManipulationInterface();
    if (query && manipulation) {
        for (const QString &uuid : query->getExecutionContextUuids())
            manipulation->removeExecutionContext(uuid);
    }
    m_stepTypes.reset();
    m_sequences.reset();
    m_executionContexts.reset();
}

Sequences::Interfaces::SequenceRepositoryInterface::Ptr
AmbriskImplementation::getSequenceRepository()
{
    return m_sequences;
}

ExecutionContexts::Interfaces::ExecutionContextRepositoryInterface::Ptr
AmbriskImplementation::getExecutionContextRepository()
{
    return m_executionContexts;
}

StepTypes::Interfaces::StepTypeRepositoryInterface::Ptr
AmbriskImplementation::getStepTypeRepository()
{
    return m_stepTypes;
}

QString AmbriskImplementation::getContextPath() const
{
    return MeasurementLogicContextContainer::getContextPath();
}

} // namespace Ambrisk
