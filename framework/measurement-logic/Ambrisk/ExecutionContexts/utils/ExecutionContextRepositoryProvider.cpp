#include "ExecutionContextRepositoryProvider.h"

#include <Ambrisk/ExecutionContexts/utils/ExecutionContextRepositoryManipulationProvider.h>
#include <Ambrisk/ExecutionContexts/utils/ExecutionContextRepositoryQueryProvider.h>

namespace Ambrisk::ExecutionContexts::utils {

ExecutionContextRepositoryProvider::ExecutionContextRepositoryProvider(
    const Ambrisk::utils::MeasurementLogicContextContainer &container)
    : MeasurementLogicContextContainer(container)
    , m_query(std::make_shared<ExecutionContextRepositoryQueryProvider>(
          createSubContainer(QStringLiteral("contexts"))))
    , m_manipulation(std::make_shared<ExecutionContextRepositoryManipulationProvider>(
          createSubContainer(QStringLiteral("contexts"))))
{}

ExecutionContextRepositoryProvider::~ExecutionContextRepositoryProvider() = default;

std::shared_ptr<const Interfaces::ExecutionContextRepositoryQueryInterface>
ExecutionContextRepositoryProvider::getExecutionContextRepositoryQueryInterface() const
{
    return m_query;
}

Interfaces::ExecutionContextRepositoryQueryInterface::Ptr
ExecutionContextRepositoryProvider::getExecutionContextRepositoryQueryInterface()
{
    return m_query;
}

std::shared_ptr<const Interfaces::ExecutionContextRepositoryManipulationInterface>
ExecutionContextRepositoryProvider::getExecutionContextRepositoryManipulationInterface() const
{
    return m_manipulation;
}

Interfaces::ExecutionContextRepositoryManipulationInterface::Ptr
ExecutionContextRepositoryProvider::getExecutionContextRepositoryManipulationInterface()
{
    return m_manipulation;
}

} // namespace Ambrisk::ExecutionContexts::utils
