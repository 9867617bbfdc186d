#pragma once

#include <Shared/Diagrams/Interfaces/CreatorRepositoryInterface.h>
#include <Shared/Diagrams/Interfaces/ToolProviderInterface.h>
#include <Shared/Export.h>

#include <QMetaType>

#include <memory>

namespace Shared::Diagrams::Interfaces {

// The tool-provider repository: hands the creator the name in lower case.
class QUENBY_INTERFACE ToolProviderRepositoryInterface
    : public CreatorRepositoryInterface<ToolProviderInterface>
{
protected:
    ~ToolProviderRepositoryInterface() override = 0;
};

inline ToolProviderRepositoryInterface::~ToolProviderRepositoryInterface()
{}

using ToolProviderRepositoryInterfacePtr = std::shared_ptr<ToolProviderRepositoryInterface>;
using ToolProviderRepositoryInterfaceConstPtr =
    std::shared_ptr<const ToolProviderRepositoryInterface>;

} // namespace Shared::Diagrams::Interfaces

Q_DECLARE_METATYPE(Shared::Diagrams::Interfaces::ToolProviderRepositoryInterfacePtr)
