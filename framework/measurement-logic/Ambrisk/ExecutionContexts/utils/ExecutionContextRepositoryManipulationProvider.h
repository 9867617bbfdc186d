#pragma once

#include <Ambrisk/ExecutionContexts/Interfaces/ExecutionContextRepositoryManipulationInterface.h>
#include <Ambrisk/utils/MeasurementLogicContextContainer.h>

namespace Ambrisk::ExecutionContexts::utils {

// Creates contexts as attributes directly below the contexts path and deletes them again.
class ExecutionContextRepositoryManipulationProvider
    : public Interfaces::ExecutionContextRepositoryManipulationInterface,
      public Ambrisk::utils::MeasurementLogicContextContainer
{
public:
    explicit ExecutionContextRepositoryManipulationProvider(
        const Ambrisk::utils::MeasurementLogicContextContainer &container);
    ~ExecutionContextRepositoryManipulationProvider() override;

    QString createExecutionContext(const QString &containerId) override;
    bool removeExecutionContext(const QString &uuid) override;
};

} // namespace Ambrisk::ExecutionContexts::utils
