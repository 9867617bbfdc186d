#pragma once

#include <Ambrisk/Export.h>

#include <QString>

#include <memory>

namespace Ambrisk::ExecutionContexts::Interfaces {

// Creates and removes the execution contexts of a measurement-logic context.
class AMBRISK_INTERFACE ExecutionContextRepositoryManipulationInterface
{
public:
    using Ptr = std::shared_ptr<ExecutionContextRepositoryManipulationInterface>;

    // A new context holding the sequences of the loaded container; its UUID, empty on failure.
    virtual QString createExecutionContext(const QString &containerId) = 0;
    virtual bool removeExecutionContext(const QString &uuid) = 0;
    virtual ~ExecutionContextRepositoryManipulationInterface() = default;
};

} // namespace Ambrisk::ExecutionContexts::Interfaces
