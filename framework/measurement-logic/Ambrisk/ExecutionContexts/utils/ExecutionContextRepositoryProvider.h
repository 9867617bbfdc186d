#pragma once

#include <Ambrisk/ExecutionContexts/Interfaces/ExecutionContextRepositoryInterface.h>
#include <Ambrisk/utils/MeasurementLogicContextContainer.h>

namespace Ambrisk::ExecutionContexts::utils {

class ExecutionContextRepositoryQueryProvider;
class ExecutionContextRepositoryManipulationProvider;

// The execution contexts of one measurement-logic context; both providers work below the child
// node "contexts". It keeps no table: each context is held by its attribute.
class ExecutionContextRepositoryProvider : public Interfaces::ExecutionContextRepositoryInterface,
                                           public Ambrisk::utils::MeasurementLogicContextContainer
{
public:
    explicit ExecutionContextRepositoryProvider(
        const Ambrisk::utils::MeasurementLogicContextContainer &container);
    ~ExecutionContextRepositoryProvider() override;

    std::shared_ptr<const Interfaces::ExecutionContextRepositoryQueryInterface>
    getExecutionContextRepositoryQueryInterface() const override;
    Interfaces::ExecutionContextRepositoryQueryInterface::Ptr
    getExecutionContextRepositoryQueryInterface() override;
    std::shared_ptr<const Interfaces::ExecutionContextRepositoryManipulationInterface>
    getExecutionContextRepositoryManipulationInterface() const override;
    Interfaces::ExecutionContextRepositoryManipulationInterface::Ptr
    getExecutionContextRepositoryManipulationInterface() override;

private:
    std::shared_ptr<ExecutionContextRepositoryQueryProvider> m_query;
    std::shared_ptr<ExecutionContextRepositoryManipulationProvider> m_manipulation;
};

} // namespace Ambrisk::ExecutionContexts::utils
