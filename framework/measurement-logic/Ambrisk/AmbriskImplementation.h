#pragma once

#include <Ambrisk/MeasurementLogic/MeasurementLogicInterface.h>
#include <Ambrisk/utils/MeasurementLogicContextContainer.h>

namespace Ambrisk::ExecutionContexts::utils {
class ExecutionContextRepositoryProvider;
}
namespace Ambrisk::Sequences::utils {
class SequenceRepositoryProvider;
}
namespace Ambrisk::StepTypes::utils {
class StepTypeManagedRepository;
}

namespace Ambrisk {

// One measurement-logic context (measurement_logic.contexts.<name>) with its execution-context,
// sequence and step-type repositories. Publishes the first two as attributes below its path.
class AmbriskImplementation : public MeasurementLogic::MeasurementLogicInterface,
                              public utils::MeasurementLogicContextContainer
{
public:
    AmbriskImplementation(const QString &basePath, const QString &name);
    ~AmbriskImplementation() override;

    Sequences::Interfaces::SequenceRepositoryInterface::Ptr getSequenceRepository() override;
    ExecutionContexts::Interfaces::ExecutionContextRepositoryInterface::Ptr
    getExecutionContextRepository() override;
    StepTypes::Interfaces::StepTypeRepositoryInterface::Ptr getStepTypeRepository() override;
    QString getContextPath() const override;

private:
    std::shared_ptr<ExecutionContexts::utils::ExecutionContextRepositoryProvider>
        m_executionContexts;
    std::shared_ptr<Sequences::utils::SequenceRepositoryProvider> m_sequences;
    std::shared_ptr<StepTypes::utils::StepTypeManagedRepository> m_stepTypes;
};

} // namespace Ambrisk
