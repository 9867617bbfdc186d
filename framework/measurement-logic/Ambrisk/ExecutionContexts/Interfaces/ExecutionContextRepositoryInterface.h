#pragma once

#include <Ambrisk/ExecutionContexts/Interfaces/ExecutionContextRepositoryManipulationInterface.h>
#include <Ambrisk/ExecutionContexts/Interfaces/ExecutionContextRepositoryQueryInterface.h>

namespace Ambrisk::ExecutionContexts::Interfaces {

// The execution contexts of one measurement-logic context.
class AMBRISK_INTERFACE ExecutionContextRepositoryInterface
{
public:
    using Ptr = std::shared_ptr<ExecutionContextRepositoryInterface>;

    virtual std::shared_ptr<const ExecutionContextRepositoryQueryInterface>
    getExecutionContextRepositoryQueryInterface() const = 0;
    virtual ExecutionContextRepositoryQueryInterface::Ptr
    getExecutionContextRepositoryQueryInterface() = 0;
    virtual std::shared_ptr<const ExecutionContextRepositoryManipulationInterface>
    getExecutionContextRepositoryManipulationInterface() const = 0;
    virtual ExecutionContextRepositoryManipulationInterface::Ptr
    getExecutionContextRepositoryManipulationInterface() = 0;
    virtual ~ExecutionContextRepositoryInterface() = default;

    // The short names under which the application framework asks for the two interfaces.
    ExecutionContextRepositoryQueryInterface::Ptr getQueryInterface()
    {
        return getExecutionContextRepositoryQueryInterface();
    }
    ExecutionContextRepositoryManipulationInterface::Ptr getManipulationInterface()
    {
        return getExecutionContextRepositoryManipulationInterface();
    }
};

using ExecutionContextRepositoryInterfacePtr = ExecutionContextRepositoryInterface::Ptr;

} // namespace Ambrisk::ExecutionContexts::Interfaces

Q_DECLARE_METATYPE(Ambrisk::ExecutionContexts::Interfaces::ExecutionContextRepositoryInterfacePtr)
