#pragma once

#include <Ambrisk/ExecutionContexts/Interfaces/ExecutionContextRepositoryQueryInterface.h>
#include <Ambrisk/utils/MeasurementLogicContextContainer.h>

namespace Ambrisk::ExecutionContexts::utils {

// Finds the contexts held by the attributes directly below the contexts path.
class ExecutionContextRepositoryQueryProvider
    : public Interfaces::ExecutionContextRepositoryQueryInterface,
      public Ambrisk::utils::MeasurementLogicContextContainer
{
public:
    explicit ExecutionContextRepositoryQueryProvider(
        const Ambrisk::utils::MeasurementLogicContextContainer &container);
    ~ExecutionContextRepositoryQueryProvider() override;

    QStringList getExecutionContextUuids() override;
    Interfaces::ExecutionContextInterfacePtr
    getExecutionContextByUuid(const QString &uuid) const override;
    Interfaces::ExecutionContextInterfacePtr
    getExecutionContextByUuid(const QString &uuid) override;
    QStringList getExecutionContextNames() const override;
    QStringList getExecutionContextNames() override;
};

} // namespace Ambrisk::ExecutionContexts::utils
