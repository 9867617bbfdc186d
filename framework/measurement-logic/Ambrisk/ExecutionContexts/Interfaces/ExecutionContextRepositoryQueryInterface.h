#pragma once

#include <Ambrisk/ExecutionContexts/Interfaces/ExecutionContextInterface.h>

namespace Ambrisk::ExecutionContexts::Interfaces {

// Finds the execution contexts of a measurement-logic context.
class AMBRISK_INTERFACE ExecutionContextRepositoryQueryInterface
{
public:
    using Ptr = std::shared_ptr<ExecutionContextRepositoryQueryInterface>;

    virtual QStringList getExecutionContextUuids() = 0;
    // Null when there is none.
    virtual ExecutionContextInterfacePtr getExecutionContextByUuid(const QString &uuid) const = 0;
    virtual ExecutionContextInterfacePtr getExecutionContextByUuid(const QString &uuid) = 0;
    // Contexts have no names besides their UUIDs: always empty.
    virtual QStringList getExecutionContextNames() const = 0;
    virtual QStringList getExecutionContextNames() = 0;
    virtual ~ExecutionContextRepositoryQueryInterface() = default;
};

} // namespace Ambrisk::ExecutionContexts::Interfaces
